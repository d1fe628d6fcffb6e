#pragma once

#include <array>
#include <vector>

#include "town/quests/class_quest_panel.h"

namespace tw {

/// The Assassin's quest: hand in three forge materials, then twelve others, then offer elf stones until the bar is
/// full.
class ShadowHallPanel : public ClassQuestPanel {
public:
    /// Forge material, gems, then gold, elf stones and crystals for the three steps.
    ShadowHallPanel() : ClassQuestPanel(10079, {{{5, 50, 50000}, {5, 50, 50000}, {5, 50, 5}}}) {}

    static constexpr int kStep1Need = 40;
    static constexpr int kStep2Need = 100;
    static constexpr int kOfferStones = 5000;
    static constexpr int kOfferStep = 5;
    static constexpr int kFull = 100;

    std::vector<int> tab1NeedItemId{10080, 10081, 10082};
    std::vector<int> tab2NeedItemId{10058, 10063, 10048, 10053, 10059, 10064, 10049, 10054, 10060, 10065, 10050, 10055};

    std::vector<Ref<FightingTavernItem>> tab1Items;
    /// Four texts for each of the three groups of step 2, group by group.
    std::vector<Ref<Text>> tab2Needs;
    std::vector<Ref<Object>> tab2Finish;

    int ShadowHallLevel() const;
    int stage() const override { return ShadowHallLevel(); }

    void RefreshTab1();
    void RefreshTab2();
    void RefreshTab3();
    void UseStoneBtnTapped();

private:
    void redrawTab(int tab) override;
    bool stepMet(int step) const override;
    void payStep(int step) override;
    void grantThirdGift(int step, int amount) override;
    void advanceStage() override;
    std::string finishedKey() const override { return "finishAssassinTask"; }
};

}  // namespace tw
