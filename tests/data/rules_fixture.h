#pragma once

#include <string>

#include "core/flow/scene_loader.h"
#include "data/data_manager.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {

/// A new game's records behind the one data manager, with helpers to give the player knights and equipment.
class RulesTest : public EngineTest {
protected:
    RulesTest() {
        GDEDataManager::Init();
        manager();
    }

    static BXDataManager& manager() { return BXDataManager::Instance(); }
    static GDEPlayerData& player() { return *manager().playerData; }
    static GDESettingData& settings() { return *manager().settingData; }

    /// The scene loader's state is the process's: no scene is on its way when a test begins or ends.
    static void settleLoader() {
        WMLoadingSceneController::isTransitingScene = false;
        WMLoadingSceneController::sceneToLoad.clear();
    }

    /// A knight of this id and base star, in state `state`.
    GDEHeroData& addKnight(int hashCode, int id = 100001, int lv = 1, int state = 0) {
        RecordRef<GDEHeroData> hero = makeRecord<GDEHeroData>("testHero" + std::to_string(++_knights));
        hero->id(id);
        hero->lv(lv);
        hero->hashCode(hashCode);
        hero->state(state);
        hero->n_exp("1");
        for (auto gain : {&GDEHeroData::n_hpPotionAdd, &GDEHeroData::n_strPotionAdd, &GDEHeroData::n_defPotionAdd,
                          &GDEHeroData::n_mpPotionAdd, &GDEHeroData::n_mgDamagePotionAdd}) {
            ((*hero).*gain)("0");
        }
        player().heroesOwned().push_back(hero);
        player().Set_heroesOwned();
        return *hero;
    }

    /// Puts a piece in one of the knight's slots, making the slot record when it has none.
    static void wear(GDEHeroData& hero, Field<RecordRef<GDEEquipmentData>> GDEHeroData::*slot, int id, int lv = 1,
                     int upLv = 0) {
        if (!(hero.*slot)()) (hero.*slot)(makeRecord<GDEEquipmentData>(hero.Key() + (hero.*slot).key().data()));
        const RecordRef<GDEEquipmentData>& equipment = (hero.*slot)();
        equipment->equipId(id);
        equipment->equipLv(lv);
        equipment->equipUpLv(upLv);
    }

    template <class Stack>
    static RecordRef<Stack> addStack(SavedList<RecordRef<Stack>>& stacks, int id, int num, int lv = 1, int upLv = 0,
                                     int type = 0) {
        static int made = 0;
        RecordRef<Stack> stack = makeRecord<Stack>("testStack" + std::to_string(++made));
        stack->id(id);
        stack->num(num);
        stack->lv(lv);
        stack->upLv(upLv);
        stack->index(made);
        setType(*stack, type);
        stacks.push_back(stack);
        return stack;
    }

private:
    static void setType(GDEArmorData& stack, int type) { stack.armorType(type); }
    static void setType(GDEHandheldData& stack, int type) { stack.handheldType(type); }
    static void setType(GDEStoneData& stack, int type) { stack.stoneType(type); }

    int _knights = 0;
};

}  // namespace tw
