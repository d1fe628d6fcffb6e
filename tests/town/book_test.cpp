/*
 * Opens the illustration panel in the real home scene and checks how its cards show owned and
 * locked knights, then checks the stone lookup and the hint text by themselves. The panel test
 * goes from the saved roster through the panel's set-up to each card's lock, model and animation
 * speed. The second test needs no scene, as it calls the book's functions directly.
 */
#include "town/book/eh_illustration_panel.h"

#include <gtest/gtest.h>

#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "data/rules_fixture.h"
#include "engine/rig/armature.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

class Book : public RulesTest {
protected:
    EHIllustarionPanel& open() {
        scenes().loadNow("HomeScene");
        step();
        EHIllustarionPanel& panel = *scenes().findFirst<EHIllustarionPanel>(Search::All);
        panel.initIllustrationPanel();
        return panel;
    }
};

TEST_F(Book, OwnedKnightsMoveAndLockedOnesStandStill) {
    // The knight is added before the panel is set up. Its id is the third counting from 10000001,
    // so card 2 is the one expected to be unlocked.
    addKnight(7, 10000003, 5);
    EHIllustarionPanel& panel = open();
    // Stops here if there are fewer than eight cards, since index 7 is read below.
    ASSERT_GT(panel.items.size(), 7u);
    for (int card = 0; card < 7; ++card) {
        SCOPED_TRACE(card);
        const Ref<EHSingleIllustration> item = panel.items[card];
        EXPECT_EQ(item->itemId, book::kFirstRareKnight + card);
        EXPECT_EQ(item->lockState->activeSelf(), card != 2);
        const auto& model = item->characterModel->currentCharacterModel();
        ASSERT_TRUE(model && model->_armatureComp);
        // A time scale of 0 freezes a locked knight's armature, while the owned one plays at
        // normal speed.
        EXPECT_EQ(model->_armatureComp->timeScale, card == 2 ? 1.0f : 0.0f);
    }
    // The eighth card stands for no knight: its id is 0, and it shows a notice instead of a lock.
    const Ref<EHSingleIllustration> extra = panel.items[7];
    EXPECT_EQ(extra->itemId, 0);
    EXPECT_FALSE(extra->lockState->activeSelf());
    EXPECT_EQ(extra->hintText->text(), "More knights are coming");
}

TEST_F(Book, EveryLockedCardNamesItsOwnStoneAndKnight) {
    // The two classes' knights have stones of their own too, not empty names.
    EXPECT_EQ(book::summonStoneOf(10000006), 10079);
    EXPECT_EQ(book::summonStoneOf(10000007), 10074);
    // The id just past the seven knights has no stone, which is answered with 0.
    EXPECT_EQ(book::summonStoneOf(10000008), 0);
    EXPECT_EQ(
        book::lockedHint(10000001),
        "Gather 50 Keith's Oathstone to call Brave Keith. Open Keith's Oathstone in the bag once you hold enough.");
    EXPECT_EQ(
        book::lockedHint(10000007),
        "Gather 50 Nairo's Oathstone to call Fighter Nairo. Open Nairo's Oathstone in the bag once you hold enough.");
}

}  // namespace
}  // namespace tw
