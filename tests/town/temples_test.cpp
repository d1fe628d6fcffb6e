/*
 * Checks the skill temples, first as plain rules and then through the panel in the home scene. The
 * rules turn a temple's level into a price and a currency, decide which temples are open, and give
 * the first reason to refuse a purchase. In the panel, tapping a temple fills the shared detail
 * view, and the upgrade button there acts on the temple last shown. The tests write levels and
 * balances to the player's data before the panel draws them, then read back the data, the texts
 * and the lock images.
 */
#include "town/temples/eh_skill_temple.h"

#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

using Temple = temples::TempleType;

// The level is the one held before the purchase, so the row for 4 is the price of reaching 5.
// Levels 0 to 4 are paid in elf stones and 5 to 9 in crystals; at 10 there is nothing left to buy.
TEST(TempleRules, PriceAndCurrencyFollowTheLevel) {
    const struct {
        int level;
        int price;
        temples::Currency currency;
    } cases[] = {
        {0, 1000, temples::Currency::ElfStone}, {4, 800000, temples::Currency::ElfStone},
        {5, 50, temples::Currency::Crystal},    {9, 20000, temples::Currency::Crystal},
        {10, 0, temples::Currency::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(temples::price(c.level), c.price) << c.level;
        EXPECT_EQ(temples::currency(c.level), c.currency) << c.level;
    }
}

TEST(TempleRules, ChildrenOpenWhenEveryParentReachesFive) {
    // The braces set every level to 0, so a temple counts as raised only where the test says so.
    std::array<int, temples::kNodes> levels{};
    levels[static_cast<std::size_t>(Temple::Dodge)] = 5;
    EXPECT_TRUE(temples::isOpen(Temple::Cri, levels));
    EXPECT_FALSE(temples::isOpen(Temple::Hp, levels));  // CriDmg is still 0
    levels[static_cast<std::size_t>(Temple::CriDmg)] = 5;
    EXPECT_TRUE(temples::isOpen(Temple::Hp, levels));
    EXPECT_FALSE(temples::isOpen(Temple::Str, levels));
    EXPECT_FALSE(temples::isOpen(Temple::MgDmg, levels));
    // Cri at 5 is the step that opens both MgDmg and Str; Dodge and CriDmg at 5 were not enough
    // for either.
    levels[static_cast<std::size_t>(Temple::Cri)] = 5;
    EXPECT_TRUE(temples::isOpen(Temple::MgDmg, levels));
    EXPECT_TRUE(temples::isOpen(Temple::Str, levels));
    EXPECT_FALSE(temples::isOpen(Temple::Skill1, levels));
    levels[static_cast<std::size_t>(Temple::Hp)] = 5;
    EXPECT_TRUE(temples::isOpen(Temple::Skill1, levels));
}

// The arguments are whether the career is open, the level, the elf stones and the crystals. The
// first row would fail on career, level and funds alike, and the career is what gets reported.
// Only the currency of the level counts: at level 5 a million elf stones do not make up for 49
// crystals against a price of 50.
TEST(TempleRules, RefusalsComeInTheirOrder) {
    EXPECT_EQ(temples::refusal(false, 10, Number(0), Number(0)), temples::Refusal::CareerClosed);
    EXPECT_EQ(temples::refusal(true, 10, Number(1000000), Number(1000000)), temples::Refusal::MaxLevel);
    EXPECT_EQ(temples::refusal(true, 0, Number(999), Number(100000)), temples::Refusal::ElfStonesShort);
    EXPECT_EQ(temples::refusal(true, 0, Number(1000), Number(0)), temples::Refusal::None);
    EXPECT_EQ(temples::refusal(true, 5, Number(1000000), Number(49)), temples::Refusal::CrystalsShort);
    EXPECT_EQ(temples::refusal(true, 5, Number(0), Number(50)), temples::Refusal::None);
    EXPECT_EQ(temples::skillIndex(CareerType::Pugilist, Temple::Skill3), 32);
    EXPECT_TRUE(temples::isPercentSkill(23));
    EXPECT_FALSE(temples::isPercentSkill(24));
}

class TemplePanel : public RulesTest {
protected:
    // Loads the home scene anew and shows one career's tree; career 0 is the Soldier. After a
    // second call, go on with the newly returned panel, not with references taken from the earlier
    // one.
    EHSkillTemple& open(int career = 0) {
        scenes().loadNow("HomeScene");
        step();
        EHSkillTemple& panel = *scenes().findFirst<EHSkillTemple>(Search::All);
        panel.object().setActive(true);
        panel.showCareer(career);
        return panel;
    }

    std::string lastToast() const {
        std::string text;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) text = popout->messageText->text();
        return text;
    }

    // Writes straight into the career's own list and redraws nothing. Call it before open(), or
    // tap the temple again afterwards, for the panel to show the new level.
    static void setLevel(CareerType career, Temple type, int level) {
        manager().getTempleByCareer(career)[static_cast<std::size_t>(type)] = level;
    }
    static int level(CareerType career, Temple type) { return manager().getTempleLevelByType(career, type); }

    // Replaces both balances instead of adding to them, so the later checks can name exact
    // remainders.
    static void give(int elfStones, int crystals) {
        player().n_elfStone(std::to_string(elfStones));
        player().n_crystal(std::to_string(crystals));
    }
};

TEST_F(TemplePanel, ABuyPaysInElfStonesThenCrystals) {
    // A closed career is refused before the price is looked at, so the rest of the test means
    // nothing without this.
    ASSERT_TRUE(manager().checkCareerUnlocked(CareerType::Soldier));
    // Enough for exactly two purchases: 800000 elf stones for level 4 to 5, leaving 1000, then 50
    // crystals for level 5 to 6, leaving 0.
    give(801000, 50);
    setLevel(CareerType::Soldier, Temple::Dodge, 4);
    EHSkillTemple& panel = open();
    EHTempleDetail& detail = *panel.templeDetail;
    EXPECT_EQ(detail.buyPriceText->text(), "800000");
    EXPECT_EQ(detail.coinTypeImg->sprite(), detail.coinsSps[0]);

    detail.upgradeBtnTapped();
    EXPECT_EQ(level(CareerType::Soldier, Temple::Dodge), 5);
    EXPECT_EQ(manager().getElfStoneNum(), Number(1000));
    EXPECT_EQ(lastToast(), T("UpgradeSuccess"));
    // From level 5 the price is in crystals, and the icon says so.
    EXPECT_EQ(detail.buyPriceText->text(), "50");
    EXPECT_EQ(detail.coinTypeImg->sprite(), detail.coinsSps[1]);
    EXPECT_EQ(detail.itemDes->text(), T("dodge_DES", "", 5, ""));

    // A second tap while the first is still shown buys nothing.
    detail.upgradeBtnTapped();
    EXPECT_EQ(level(CareerType::Soldier, Temple::Dodge), 5);
    stepSeconds(0.5f);
    // Half a second later the button works again. This purchase takes crystals alone, so the 1000
    // elf stones stay as they were.
    detail.upgradeBtnTapped();
    EXPECT_EQ(level(CareerType::Soldier, Temple::Dodge), 6);
    EXPECT_EQ(manager().getCrystalNum(), Number(0));
    EXPECT_EQ(manager().getElfStoneNum(), Number(1000));

    // Too few crystals: told, nothing taken.
    stepSeconds(0.5f);
    detail.upgradeBtnTapped();
    EXPECT_EQ(level(CareerType::Soldier, Temple::Dodge), 6);
    EXPECT_EQ(lastToast(), T("C7StatueText10"));
}

TEST_F(TemplePanel, TheTopLevelHidesTheButtonAndRefuses) {
    // Both balances are ample, so the refusal can come only from the level.
    give(10000000, 1000000);
    setLevel(CareerType::Soldier, Temple::Dodge, 10);
    EHSkillTemple& panel = open();
    EHTempleDetail& detail = *panel.templeDetail;
    EXPECT_FALSE(detail.buyBtn->activeSelf());
    // Hiding the button is not the only guard: the handler called directly also refuses and takes
    // nothing.
    detail.upgradeBtnTapped();
    EXPECT_EQ(level(CareerType::Soldier, Temple::Dodge), 10);
    EXPECT_EQ(lastToast(), T("MAX"));
    EXPECT_EQ(manager().getCrystalNum(), Number(1000000));
}

TEST_F(TemplePanel, ParentsAtFiveOpenTheirChildren) {
    // Exactly the price of raising Cri from 4 to 5, the purchase that opens MgDmg.
    give(800000, 0);
    setLevel(CareerType::Soldier, Temple::Cri, 4);
    setLevel(CareerType::Soldier, Temple::Dodge, 5);
    EHSkillTemple& panel = open();
    // These references are kept across the purchase, which shows that the same temples are updated
    // in place, without opening the panel again.
    const Ref<EHSingleTemple> mgDmg = panel.temples[static_cast<std::size_t>(Temple::MgDmg)];
    const Ref<EHSingleTemple> hp = panel.temples[static_cast<std::size_t>(Temple::Hp)];
    EXPECT_TRUE(mgDmg->lockImg->activeSelf());
    EXPECT_TRUE(hp->lockImg->activeSelf());  // CriDmg is still 0

    // A locked temple shows its detail without the button.
    mgDmg->BtnTapped();
    EXPECT_EQ(lastToast(), T("C7Knight33"));
    EXPECT_FALSE(panel.templeDetail->buyBtn->activeSelf());

    // The detail view still shows the locked MgDmg, so Cri must be tapped first for the upgrade to
    // go to it.
    panel.temples[static_cast<std::size_t>(Temple::Cri)]->BtnTapped();
    panel.templeDetail->upgradeBtnTapped();
    EXPECT_FALSE(mgDmg->lockImg->activeSelf());
    EXPECT_TRUE(mgDmg->enable);
    EXPECT_TRUE(hp->lockImg->activeSelf());
}

TEST_F(TemplePanel, SkillTemplesDescribeTheirValue) {
    EHSkillTemple& panel = open();
    const Ref<EHSingleTemple> taunt = panel.temples[static_cast<std::size_t>(Temple::Skill1)];
    taunt->BtnTapped();
    EHTempleDetail& detail = *panel.templeDetail;
    // At level 0 only the base value; the Soldier's first skill falls by 5 a level.
    EXPECT_EQ(detail.itemDes->text(), T("Skill_DES_0", "60"));
    EXPECT_EQ(detail.itemNextDes->text(), T("C7Knight29", "-5"));
    EXPECT_EQ(detail.itemName->text(), T("Skill_Name_0") + T("C7Knight32"));

    // The new level shows only after the second tap fills the detail again. The value is then 60 -
    // 5 * 10 = 10, with the total change of -50 in brackets.
    setLevel(CareerType::Soldier, Temple::Skill1, 10);
    taunt->BtnTapped();
    EXPECT_EQ(detail.itemDes->text(), T("Skill_DES_0", "10<color=#68C26CFF>(-50)</color>"));
    EXPECT_EQ(manager().getSkillBuffByType(CareerType::Soldier, Temple::Skill1), 10);

    // The Pugilist's tree reads the Tramp's levels, with its own skills.
    setLevel(CareerType::Tramp, Temple::Skill3, 2);
    EHSkillTemple& same = open(static_cast<int>(CareerType::Pugilist));
    const Ref<EHSingleTemple> justice = same.temples[static_cast<std::size_t>(Temple::Skill3)];
    justice->BtnTapped();
    EXPECT_EQ(justice->skillIndex, 32);
    EXPECT_EQ(same.templeDetail->levelText->text(), T("LV.") + "2");
}

// The button stays visible here, unlike at the top level or on a locked temple, so the refusal
// rests on the upgrade handler. The funds would cover the price, which leaves the closed career as
// the only reason.
TEST_F(TemplePanel, AClosedCareerShowsItsTreeButRefusesEveryPurchase) {
    give(10000000, 100000);
    ASSERT_FALSE(manager().checkCareerUnlocked(CareerType::Angel));
    EHSkillTemple& panel = open(static_cast<int>(CareerType::Angel));
    EXPECT_EQ(panel.careerType, CareerType::Angel);
    EXPECT_TRUE(panel.templeDetail->buyBtn->activeSelf());
    panel.templeDetail->upgradeBtnTapped();
    EXPECT_EQ(lastToast(), T("unlockCareer"));
    EXPECT_EQ(level(CareerType::Angel, Temple::Dodge), 0);
    EXPECT_EQ(manager().getElfStoneNum(), Number(10000000));
}

}  // namespace
}  // namespace tw
