/*
 * Tests the row of skill icons on the knight screen and the detail panel that it opens: names,
 * icons, locked slots, and the numbers put into the descriptions. The fixture loads both panels in
 * one scene; a test either opens a knight and taps its row, or fills the row by hand and asks it
 * to show the detail. Values come from two sources: a base figure with its temple bonus, and an
 * extra bracket computed from the shown knight's strength or magic. Temple levels add up within a
 * test, so the order of the raises matters.
 */
#include <string>
#include <vector>

#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "skills/panels/skill_panels.h"
#include "state/records/items.h"

namespace tw {
namespace {

using Temple = DataBuffs::TempleType;

/// The knight screen with its row of skills, and the detail panel that the row opens.
class SkillPanels : public RulesTest {
protected:
    SkillPanels() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><town.Decorations/><knights.KnightSelect/><skills.SkillDetailPanel/></object>");
        manage = root.find("Panels/KnightManagePanel")->get<EHKnightManagePanel>();
        detail = root.find("Panels/SkillDetailPanel")->get<BXSkillDetailController>();
        player().armors().clear();
    }

    // Looked up afresh through the knight screen at each call, so the helpers and tests share the
    // row of the knight detail in use.
    BXSkillPanelController& row() const { return *manage->heroDetail->skillPanel; }

    /// Opens the knight's detail and taps its row of skills.
    void openKnight(int id, int star) {
        addKnight(11, id, star);
        manage->showPanel();
        row().object().get<Button>()->tap();
        // The detail slides in, so it gets 30 frames before a test reads it.
        step(30);
    }

    // Adds levels one by one on top of those already there; nothing here takes them back, so later
    // cases in the same test see them.
    static void raiseTemple(CareerType career, Temple slot, int levels) {
        for (int i = 0; i < levels; ++i) manager().addTempleLevelByType(career, slot);
    }

    std::string description(int slot) const { return detail->skillTexts[static_cast<std::size_t>(slot)]->text(); }

    Ref<EHKnightManagePanel> manage;
    Ref<BXSkillDetailController> detail;
};

TEST_F(SkillPanels, AOneStarKnightShowsOneSkillAndTheDetailLeavesTheOtherSlotsEmpty) {
    openKnight(400001, 1);
    // -1 marks a slot without a skill; its icon is hidden.
    EXPECT_EQ(row().skillIds, (std::vector<int>{12, -1, -1}));
    EXPECT_TRUE(row().skillImgs[0]->object().activeSelf());
    EXPECT_FALSE(row().skillImgs[1]->object().activeSelf());
    EXPECT_EQ(row().skillImgs[0]->sprite().name(), "sk12_bless");

    ASSERT_TRUE(detail->object().activeSelf()) << "the row's tap slides the detail in";
    EXPECT_EQ(detail->skillNameTexts[0]->text(), T("Skill_Name_12") + T("C7Knight32"));
    EXPECT_EQ(detail->skillMpConsumeTexts[0]->text(), T("MpConsumeText") + "0") << "outside battle no cost is known";
    EXPECT_EQ(detail->panelBgs_Img[0]->sprite().name(), "well");
    EXPECT_EQ(detail->panelBgs_Img[1]->sprite().name(), "inset");
    EXPECT_EQ(detail->skillNameTexts[1]->text(), "");
    // A locked slot shows a padlock and the stars it needs, in place of a description.
    EXPECT_EQ(description(1), "");
    EXPECT_EQ(detail->lockTexts[1]->text(), "Opens at 3 stars");
    EXPECT_EQ(detail->lockTexts[2]->text(), "Opens at 5 stars");
    EXPECT_TRUE(detail->lockImgs[2]->activeSelf());
    EXPECT_FALSE(detail->lockImgs[0]->activeSelf());
    // Bless has no value of its own to add.
    EXPECT_EQ(description(0), formatText(T("Skill_DES_12"), 180));
}

TEST_F(SkillPanels, TheDescriptionShowsTheTempleValueWithItsBonusInGreen) {
    struct Case {
        int skill;
        CareerType career;
        Temple slot;
        int levels;
        std::string value;
    };
    // The order counts, because raises stay: Paladin is read at level 0 before its three levels
    // are added. The figure is base plus gain, with the gain in brackets: 180 + 3 x 10 = 210, and
    // for the Soldier 60 - 2 x 5 = 50.
    const std::vector<Case> cases = {
        {12, CareerType::Paladin, Temple::Skill1, 0, "180"},
        {12, CareerType::Paladin, Temple::Skill1, 3, "210<color=#68C26CFF>(30)</color>"},
        // The Soldier's first skill loses a little at each level.
        {0, CareerType::Soldier, Temple::Skill1, 2, "50<color=#68C26CFF>(-10)</color>"},
        // The Pugilist's last skill, on the temple it shares with the Tramp.
        {32, CareerType::Pugilist, Temple::Skill3, 1, "215<color=#68C26CFF>(15)</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        raiseTemple(c.career, c.slot, c.levels);
        EXPECT_EQ(detail->skillValueText(c.skill), c.value);
    }
}

// The panel states what each skill uses: for every skill of every career, unraised and with its temple raised.
TEST_F(SkillPanels, EverySkillsValueIsTheOneItsSkillUses) {
    // Eleven careers with three skills each; the panel's two tables must have one entry for each
    // skill.
    constexpr int kSkills = 33;
    EXPECT_EQ(detail->skillOriginBuffs.size(), static_cast<std::size_t>(kSkills));
    EXPECT_EQ(detail->skillBuffs.size(), static_cast<std::size_t>(kSkills));
    // Skill ids run career by career, three at a time: skill 32 gives career 32 / 3 = 10 and slot
    // 32 % 3 = 2, which is Skill3. Both casts rest on the numeric order of the enums.
    const auto careerOf = [](int skill) { return static_cast<CareerType>(skill / 3); };
    const auto slotOf = [](int skill) { return static_cast<Temple>(static_cast<int>(Temple::Skill1) + skill % 3); };
    // The unraised pass has to come first, since the levels added for the second pass stay.
    for (const bool raised : {false, true}) {
        if (raised)
            for (int skill = 0; skill < kSkills; ++skill) raiseTemple(careerOf(skill), slotOf(skill), 1);
        for (int skill = 0; skill < kSkills; ++skill) {
            SCOPED_TRACE(skill);
            const DataBuffs& buffs = manager();
            const int base = buffs.skillOriginBuffs.at(careerOf(skill)).at(slotOf(skill));
            // The level is read back instead of taken as 1, so a temple that two careers share,
            // and that the loop therefore raises more than once, still gives the right gain.
            const int gain = manager().getTempleLevelByType(careerOf(skill), slotOf(skill)) *
                             buffs.skillBuffs.at(careerOf(skill)).at(slotOf(skill));
            // A raised value shows its gain even when it is negative; to_string supplies the minus
            // sign, and a positive gain gets no plus.
            EXPECT_EQ(detail->skillValueText(skill),
                      raised ? std::to_string(base + gain) + "<color=#68C26CFF>(" + std::to_string(gain) + ")</color>"
                             : std::to_string(base));
        }
    }
}

TEST_F(SkillPanels, TheComputedValueFollowsTheKnightsStrengthOrMagic) {
    openKnight(481201, 5);
    EXPECT_EQ(row().skillIds, (std::vector<int>{12, 13, 14}));
    BXHeroDetail& knight = *manage->heroDetail;
    // Round stats are written over the knight's own after it is opened, so the results can be
    // worked out by hand: 1000 x 150 % = 1500 for skill 2, and 1000 x 1.2 x 100 % = 1200 for skill
    // 3, where the 1.2 comes from an MGRate of 20.
    knight.STR = Number(1000);
    knight.MGDamage = Number(1000);
    knight.MGRate = 20;
    const struct {
        int skill;
        std::string extra;
    } cases[] = {
        {2, " (<color=#ea4f45>1500</color>)"},   // STR x 150 %
        {3, " (<color=#ea4f45>1200</color>)"},   // magic x 1.2 x 100 %
        {99, " (<color=#ea4f45>1000</color>)"},  // the attack shows STR
        {12, ""},
        {23, ""},
    };
    // Skills 12 and 23 have no computed value, so they must give an empty string and not an empty
    // bracket.
    for (const auto& c : cases) EXPECT_EQ(BXSkillDetailController::getExtraSkillDesVal(c.skill, &knight), c.extra);
    // After a Chinese full stop the bracket follows without a space.
    service<Localization>().setLanguage("Chinese (Simplified)");
    EXPECT_EQ(BXSkillDetailController::getExtraSkillDesVal(2, &knight), "(<color=#ea4f45>1500</color>)");
    // The language belongs to a shared service. It must go back to English before the next check,
    // which expects the space in front of the bracket.
    service<Localization>().setLanguage("English");
    // Shows the detail again so that its texts are built from the stats written above; slot 2 then
    // holds skill 14, with 1000 x 50 % = 500 in its bracket.
    row().showSkillsDetailPanel();
    EXPECT_EQ(description(2), formatText(T("Skill_DES_14"), 50) + " (<color=#ea4f45>500</color>)");
    EXPECT_EQ(detail->skillNameTexts[1]->text(), T("Skill_Name_13") + T("C7Knight32"));
}

TEST_F(SkillPanels, ANamedKnightShowsItsGildedSkillsButItsFirstKeepsItsPlainName) {
    manage->showPanel();
    // Fills the row by skill name, with no knight added to the roster; the names resolve to ids 0,
    // 1 and 2, and the last argument is the knight's id, which selects the gilded look.
    row().initSkillPanel({"Taunt", "Block", "Slash"}, {}, 10000001);
    // The row gilds all three icons, the first included; the detail below differs from it in slot
    // 0, which keeps the plain name and icon.
    for (const Ref<Image>& icon : row().skillImgs) EXPECT_TRUE(icon->sprite().name().ends_with("_2"));
    row().showSkillsDetailPanel();
    EXPECT_EQ(detail->skillNameTexts[0]->text(), T("Skill_Name_0") + T("C7Knight32"));
    EXPECT_EQ(detail->skillImgs[0]->sprite().name(), "sk00_taunt");
    EXPECT_EQ(detail->skillNameTexts[1]->text(), T("Skill_Name_1_2"));
    EXPECT_EQ(detail->skillImgs[1]->sprite().name(), "sk01_block_2");
    // An unknown name shows the first skill.
    row().initSkillPanel({"NoSuchSkill"}, {}, 1);
    EXPECT_EQ(row().skillIds[0], 0);
}

}  // namespace
}  // namespace tw
