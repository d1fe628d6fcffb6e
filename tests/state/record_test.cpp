/*
 * Checks how typed records read and write the keyed store beneath them. The fixture fills the
 * store with small defaults; a test then changes one record and builds another under the same key,
 * which shows what was stored and not just what the first object holds. Plain fields store a
 * change at once, while a list changed in place needs its Set_ call first. The last test loads the
 * shipped defaults instead and compares them with the records' own fields.
 */
#include "state/record.h"

#include <gmock/gmock.h>

#include <limits>

#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using testing::ElementsAre;

class RecordTest : public EngineTest {
protected:
    RecordTest() {
        // `forge` and `npcs` name other records by key, so `smithy` and `clerk` hold the defaults
        // that a reset of the player must bring back. The `gem` of 1 in the schema must lose to
        // the 50 in `playerData`.
        GDEDataManager::InitFromText(R"({
            "_gdeSchema_Player": {"gem": 1},
            "playerData": {"gem": 50, "heroesTeam": [1, 2], "speedBattleTime": 2, "forge": "smithy", "npcs": ["clerk"]},
            "smithy": {"forgeExp": 7},
            "clerk": {"state": 1}})");
    }

    static RecordRef<GDEPlayerData> buildPlayer() { return makeRecord<GDEPlayerData>("playerData"); }
    // Looks at stored values and not at defaults, so a field still at its default answers false.
    // The key must already have a stored item.
    static bool isStored(const char* key, const char* field) { return GDEDataManager::GetStored(key)->contains(field); }
};

TEST_F(RecordTest, StoredValuesWinOverDefaultsAndOnlyChangesAreStored) {
    const auto player = buildPlayer();
    const auto earlier = buildPlayer();
    EXPECT_EQ(player->speedBattleTime(), 2.0f);
    EXPECT_EQ(GDEDataManager::Get("_gdeSchema_Player"), nullptr);
    EXPECT_EQ(GDEDataManager::GetString("playerData", "_gdeSchema", ""), "Player");

    // Setting a field to the value it already has stores nothing.
    player->gem(50);
    EXPECT_FALSE(isStored("playerData", "gem"));
    player->gem.add(-60);
    EXPECT_EQ(buildPlayer()->gem(), -10);
    // A record built before the change keeps the value it loaded.
    EXPECT_EQ(earlier->gem(), 50);
}

TEST_F(RecordTest, AnIntFieldWrapsAtBothEndsAndStoresTheWrappedValue) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const auto player = buildPlayer();
    player->gem(kMax);
    // One past the largest int is the smallest, so two past it is kMin + 1; taking 3 from that
    // passes the lower end and gives kMax - 1.
    player->gem.add(2);
    EXPECT_EQ(buildPlayer()->gem(), kMin + 1);
    player->gem.add(-3);
    EXPECT_EQ(buildPlayer()->gem(), kMax - 1);
}

// The keys differ from the field names, the second one oddly. Changing either key would leave
// values saved under it unread.
TEST_F(RecordTest, TwoFieldsAreStoredUnderOtherKeys) {
    buildPlayer()->FreeNoviceGiftGet(true);
    makeRecord<GDESettingData>("settings")->hasReadPrivacy(true);
    EXPECT_TRUE(GDEDataManager::GetBool("playerData", "freeNoviceGiftGet", false));
    EXPECT_TRUE(GDEDataManager::GetBool("settings", "isMuhasReadPrivacysicOn", false));
}

TEST_F(RecordTest, AListOfIntsIsSharedWithTheStoreOnceStored) {
    const auto player = buildPlayer();
    // This list still belongs to this one object, so a fresh record reads the default 1, 2.
    player->heroesTeam()[0] = 8;
    EXPECT_THAT(buildPlayer()->heroesTeam(), ElementsAre(1, 2));

    player->Set_heroesTeam();
    // No Set_ call follows: once the list is stored, a write through another record's list lands
    // in the store itself.
    buildPlayer()->heroesTeam()[1] = 9;
    EXPECT_THAT(*GDEDataManager::GetIntList("playerData", "heroesTeam", nullptr), ElementsAre(8, 9));
    EXPECT_THROW(player->heroesTeam()[2], std::out_of_range);
}

TEST_F(RecordTest, AKnightComesBackWithWhatItWears) {
    const auto player = buildPlayer();
    const auto knight = makeRecord<GDEHeroData>("hero7");
    knight->equipedArmor(makeRecord<GDEEquipmentData>("heroEquipedArmor7"));
    knight->equipedArmor()->equipId(31);
    player->heroesOwned().push_back(knight);
    EXPECT_TRUE(buildPlayer()->heroesOwned().empty());

    player->Set_heroesOwned();
    const auto loaded = buildPlayer()->heroesOwned()[0];
    EXPECT_EQ(loaded->equipedArmor()->equipId(), 31);
    // A slot that was never filled can be asked for, but reading through it throws.
    EXPECT_THROW(loaded->equipedStone1()->equipId(), std::logic_error);
    EXPECT_EQ(GDEDataManager::GetCustom<GDEEquipmentData>("hero7", "equipedArmor", nullptr)->equipId(), 31);
    EXPECT_EQ(GDEDataManager::GetCustomList<GDEHeroData>("playerData", "heroesOwned", {})[0]->Key(), "hero7");
}

TEST_F(RecordTest, AResetReachesIntoSubRecords) {
    const auto player = buildPlayer();
    player->forge()->forgeExp(900);
    // The 900 was written to `smithy` before the forge was replaced, so the reset must both point
    // back to `smithy` and undo the change there.
    player->forge(makeRecord<GDEForgeData>("another"));
    player->npcs()[0]->state(3);
    player->npcs({makeRecord<GDENpcData>("NPC1"), makeRecord<GDENpcData>("NPC2")});

    player->Reset_forge();
    player->Reset_npcs();

    for (const auto& seen : {player, buildPlayer()}) {
        EXPECT_EQ(seen->forge()->forgeExp(), 7);
        ASSERT_EQ(seen->npcs().count(), 1);
        EXPECT_EQ(seen->npcs()[0]->state(), 1);
    }
    // The reset takes the stored value away; it does not store the default 7 in its place.
    EXPECT_FALSE(isStored("smithy", "forgeExp"));
}

TEST_F(RecordTest, AStoredValueOfAnotherTypeIsConvertedOrPassedOver) {
    // 1e30 does not fit an int, so `gem` falls back to its default of 50, while 2.5 becomes 2.
    // Text in place of a list gives an empty list, not the default 1, 2.
    GDEDataManager::SetFloat("playerData", "gem", 1e30f);
    GDEDataManager::SetFloat("playerData", "dimension", 2.5f);
    GDEDataManager::SetInt("playerData", "n_coin", 12);
    GDEDataManager::SetInt("playerData", "keepJob", 2);
    GDEDataManager::SetString("playerData", "heroesTeam", "six");
    const auto player = buildPlayer();
    EXPECT_EQ(player->gem(), 50);
    EXPECT_EQ(player->dimension(), 2);
    EXPECT_EQ(player->n_coin(), "12");
    EXPECT_TRUE(player->keepJob());
    EXPECT_TRUE(player->heroesTeam().empty());
}

TEST_F(RecordTest, ARecordOutlivesAWipe) {
    const auto player = buildPlayer();
    player->bossKeys({4, 5});
    GDEDataManager::ClearSaved();
    EXPECT_THAT(player->bossKeys(), ElementsAre(4, 5));
    // A record from before the wipe can still store. This writes `gem` alone, so the boss keys
    // that it still holds do not come back.
    player->gem(3);
    EXPECT_EQ(buildPlayer()->gem(), 3);
    EXPECT_TRUE(buildPlayer()->bossKeys().empty());
}

using ShippedDefaults = EngineTest;

TEST_F(ShippedDefaults, NameOnlyRealFieldsAndLetANewGameStart) {
    ASSERT_TRUE(GDEDataManager::Init());
    const auto player = makeRecord<GDEPlayerData>("playerData");
    const auto settings = makeRecord<GDESettingData>("settings");
    const std::vector<const IGDEData*> records = {&*player,           &*settings,           &*player->employeeTeam(),
                                                  &*player->league(), &*player->dispatch(), &*player->decorations(),
                                                  &*player->forge()};
    for (const IGDEData* record : records) {
        const SavedItem* defaults = GDEDataManager::Get(record->Key());
        ASSERT_NE(defaults, nullptr) << record->Key();
        // The record's full set of fields, so a default whose name is misspelled is found missing
        // here.
        const SavedItem fields = record->SaveToDict();
        for (const auto& [field, value] : *defaults) {
            ASSERT_TRUE(fields.contains(field)) << field;
            // Compared as text, so that equal values held in different types can match.
            EXPECT_EQ(convertValue<std::string>(fields.at(field)), convertValue<std::string>(value)) << field;
        }
    }
    EXPECT_EQ(player->maxPassLevel(), 1) << "at 0 the first levels are locked";
    EXPECT_EQ(player->oldGodUnlock(), 3) << "a divine offer needs three powers";
    EXPECT_TRUE(settings->isMusicOn() && settings->isSoundEffectOn());
}

}  // namespace
}  // namespace tw
