#pragma once

#include <array>
#include <string>
#include <vector>

#include "town/quests/class_quest_panel.h"

namespace tw {

class BXHeroesSelect;
class EHSingleTrainItem;

/// The Pugilist's quest: hand in four forge materials, reach four counters that the forge, the relics, training and
/// the goods store raise during this step, then send knights away until their stars reach 100.
class FightingTavernPanel : public ClassQuestPanel {
public:
    /// Forge material, gems, then gold, battle potions and gold for the three steps.
    FightingTavernPanel() : ClassQuestPanel(10074, {{{5, 50, 50000}, {5, 50, 20}, {5, 50, 100000}}}) {}

    static constexpr int kFull = 100;
    static constexpr int kAskFromStars = 4;

    std::array<int, 4> tab1NeedItemId{10075, 10076, 10077, 10078};
    std::array<int, 4> tab1NeedNum{100, 100, 50, 5};
    std::array<int, 4> tab2NeedNum{30, 5, 40, 20};
    int rewardPotion = 10076;

    std::vector<Ref<FightingTavernItem>> tab1Items;
    std::vector<Ref<FightingTavernItem>> tab2Items;
    std::vector<Ref<EHSingleTrainItem>> heroes;
    Ref<BXHeroesSelect> heroesSelectPanel;

    /// The knights chosen for sending, in the order they were chosen.
    std::vector<int> knightHashcodeArr;
    int _selectId = 0;

    int FightingTavernLevel() const;
    int stage() const override { return FightingTavernLevel(); }

    void RefreshTab1();
    void RefreshTab2();
    void RefreshTab3();
    bool Tab1Finish() const;
    bool Tab2Finish() const;
    bool Tab3Finish() const;
    void AddHeroBtnTapped(int slot);
    void chooseKnight(int hashcode);
    void RemoveHero(int hashcode);
    /// A slot's remove button.
    void RemoveSlotBtnTapped(int slot);
    void SendKnightBtnTapped();
    void Add1StarHeroBtnTapped() {}

    /// A knight's stars, and whether sending it away asks first (four stars or more, or a named knight).
    static int starsOf(int hashcode);
    static bool asksBeforeSending(int hashcode);

private:
    void redrawTab(int tab) override;
    bool stepMet(int step) const override;
    void payStep(int step) override;
    void grantThirdGift(int step, int amount) override;
    void advanceStage() override;
    std::string finishedKey() const override { return "finishPugilistTask"; }
    void takeKnight(int hashcode);
    void sendChosen();
};

}  // namespace tw
