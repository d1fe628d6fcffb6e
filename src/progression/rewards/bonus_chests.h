#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "progression/rewards/reward_rules.h"

namespace tw {

class Image;
class Text;

/// The three chests after every tenth level. All hold the same reward, drawn when they appear; one tap opens one (or
/// all three while a knight's trait says so), credits it once, and hands the battle back its next level.
class BXBonus : public Component {
public:
    static constexpr int kChests = 3;
    static constexpr float kAutoOpenSeconds = 3;

    std::array<rewards::Bonus, kChests> bonuses;
    std::array<Ref<Image>, kChests> bonusImgs;
    std::array<Ref<Object>, kChests> bonusTrans;
    std::array<Ref<Object>, kChests> lights;
    std::array<Ref<Image>, kChests> bonusPictures;
    std::array<Ref<Text>, kChests> bonusLvTexts;
    float OPEN_BONUS_TIME = 0.5f;
    bool isProcessing = false;
    /// The closed chest, then the open one.
    std::array<Sprite, 2> boxState;
    bool canUseInGame = false;

    void InitAllBonus();
    void bonus1BtnTapped() { chestTapped(0); }
    void bonus2BtnTapped() { chestTapped(1); }
    void bonus3BtnTapped() { chestTapped(2); }
    void autoOpenARandomBonus();
    void openAllBonus();
    void closeBonusLayer();

private:
    void chestTapped(int chest);
    void open(std::vector<int> chests, bool hideOtherBox);
    /// Shows a chest's reward; the credit came with the tap.
    void showBonus(int chest);
    bool potionUsableInGame(const rewards::Bonus& bonus);
    Sequence IEOpenBonus(std::vector<int> chests, bool hideOtherBox);

    bool _closed = false;
};

}  // namespace tw
