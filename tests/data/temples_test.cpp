/*
 * Raises temples through data() and follows the bonus into the saved list, the skill values and a
 * knight's stat block. The block takes up temple levels in initHeroData(), so it must be
 * initialised again after a temple rises; relic bonuses are added afterwards by addRelicEffect().
 */
#include "battle/stats/basic_property.h"
#include "data_test.h"

namespace tw {
namespace {

using Temple = DataBuffs::TempleType;
using Temples = DataTest;

TEST_F(Temples, ARaisedTempleGrowsItsCareerAndIsSaved) {
    data().addTempleLevelByType(CareerType::Pugilist, Temple::Hp);
    EXPECT_EQ(data().getTempleLevelByType(CareerType::Tramp, Temple::Hp), 1) << "the Pugilist prays at the Tramp's";
    for (int level = 0; level < 3; ++level) data().addTempleLevelByType(CareerType::Mage, Temple::Hp);
    // Three levels at 30 each.
    EXPECT_EQ(data().getSkillBuffByType(CareerType::Mage, Temple::Hp), 90);
    // Reads the stored list directly, to show that the level reached the store.
    EXPECT_EQ(GDEDataManager::GetIntList("playerData", "templeMage", nullptr)->at(3), 3);

    for (int level = 0; level < 4; ++level) data().addTempleLevelByType(CareerType::Soldier, Temple::Skill1);
    EXPECT_EQ(data().getSkillBuffByType(CareerType::Soldier, Temple::Skill1), 40) << "it loses 5 a level";
    // The buff of 40 as a fraction.
    EXPECT_FLOAT_EQ(data().getSkillTempleValByType(0), 0.4f);
    // Index 32 is 10 * 3 + 2: three skills for each career, counted from 0.
    EXPECT_FLOAT_EQ(data().getSkillTempleValByType(32), 2.0f) << "the Pugilist's third skill";
}

TEST_F(Temples, TheStatBlockTakesTheCareersTemples) {
    const Ref<BXBasicProperty> block = Object::create("Detail")->add<BXBasicProperty>();
    const Stats base{.HP = 100, .STR = 20, .CRI = 5, .MP = 10};
    block->initHeroData(CareerType::Archer, 1, base, 0);
    const Number plain = block->HP;
    const int cri = block->CRI;
    data().addTempleLevelByType(CareerType::Archer, Temple::Hp);
    data().addTempleLevelByType(CareerType::Archer, Temple::Hp);
    data().addTempleLevelByType(CareerType::Archer, Temple::Cri);
    block->initHeroData(CareerType::Archer, 1, base, 0);
    // Two levels at 30 add 60 percent.
    EXPECT_EQ(block->HP, plain * 160.0f / 100.0f);
    EXPECT_EQ(block->CRI, cri + 2);
    block->initHeroData(CareerType::Assassin, 1, base, 0);
    // Initialising starts from the base again, so the Archer's bonus does not linger in the block.
    EXPECT_EQ(block->HP, plain) << "each career its own temples";

    player().addHpPerc(50);
    // 50 percent is added to the block as it stands, hence 1.5 times.
    block->addRelicEffect();
    EXPECT_EQ(block->HP, plain * 1.5f);
}

}  // namespace
}  // namespace tw
