/*
 * Tests the panel where the player picks the ruler's portrait, and the wording that must suit
 * either choice. The fixture starts from empty records and a small panel; the tests call the
 * button handlers directly, let time pass for the portrait's flip, and read the result back from
 * the player record. The wording test needs no panel state and goes through the localization
 * terms.
 */
#include "ui/story/select_sex.h"

#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "state/record_ref.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class LordChoiceTest : public EngineTest {
protected:
    LordChoiceTest() {
        // Set before the scene loads, so that no stored choice is there when the panel starts.
        GDEDataManager::InitFromText("{}");
        loadScene(R"(
            <object name="Panel">
              <EHSelectSex headSps="Portrait/lord-man, Portrait/lord-woman" maleSps="Kit/medallion-grey, Kit/medallion-blue"
                           femaleSps="Kit/medallion-grey, Kit/medallion-purple" maleImg="maleBtn" femaleImg="femaleBtn"/>
              <image name="headImg"/>
              <object name="frameImg"/>
              <image name="maleBtn"><Button/></image>
              <image name="femaleBtn"><Button/></image>
            </object>)");
        choice = scenes().findFirst<EHSelectSex>();
    }
    // Reads the player record rather than the panel, so the assertions see what was stored and not
    // just what is displayed.
    static int sex() { return makeRecord<GDEPlayerData>("playerData")->sex(); }
    Ref<EHSelectSex> choice;
};

TEST_F(LordChoiceTest, TheManIsPreselectedAndAChoiceHoldsFromTheStartOfTheFlip) {
    step();
    // The button of the current choice is the disabled one; the enabled one is the choice that can
    // be switched to.
    EXPECT_FALSE(choice->maleBtn->interactable);
    choice->storeChoice();
    EXPECT_EQ(sex(), EHSelectSex::kMan);

    choice->femaleBtnTapped();
    EXPECT_FALSE(choice->femaleBtn->interactable);
    EXPECT_FALSE(choice->maleBtn->interactable) << "both wait for the flip";
    stepSeconds(0.5f);
    EXPECT_EQ(choice->headImg->sprite(), Sprite::load("Sprites/Portrait/lord-woman"));
    EXPECT_TRUE(choice->maleBtn->interactable);
    EXPECT_FALSE(choice->femaleBtn->interactable);

    // No time passes between these three calls, so the flip back to the man is still under way
    // when the woman is chosen again. Calling the handlers directly also passes over the disabled
    // buttons. Confirming must store the latest choice without waiting for the portrait.
    choice->maleBtnTapped();
    choice->femaleBtnTapped();
    choice->confirmBtnTapped();
    EXPECT_EQ(sex(), EHSelectSex::kWoman) << "confirmed during the flip";
}

// The ruler may be either sex, and the default edition never asks, so no text addresses the ruler as one of them.
TEST_F(LordChoiceTest, NoTextAddressesTheRulerAsOneSex) {
    const std::vector<std::string> words{"my lord", "my lady", "my king", "my queen", "his majesty", "her majesty"};
    for (const auto& [key, texts] : service<Localization>().terms()) {
        std::string english = texts[0];
        // The phrases are in lower case, so the text is lowered before the search. The unsigned
        // char parameter matters: std::tolower is undefined for negative values, which bytes
        // outside ASCII can give as plain char.
        std::transform(english.begin(), english.end(), english.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        for (const std::string& word : words)
            EXPECT_EQ(english.find(word), std::string::npos) << key << ": " << texts[0];
    }
}

}  // namespace
}  // namespace tw
