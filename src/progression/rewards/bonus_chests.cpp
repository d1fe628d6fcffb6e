/*
 * Shows three chests with one shared reward, credits what is opened and then lets the battle go
 * on. InitAllBonus must run before each showing, as it draws the reward and clears isProcessing
 * and _closed. A tap, or the timer under auto battle, enters chestTapped; open credits the reward
 * first and then plays IEOpenBonus, which closes the layer at its end. The credit does not depend
 * on the animation being seen through.
 */
#include "progression/rewards/bonus_chests.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/random.h"
#include "progression/rewards/bonus_draw.h"
#include "state/records/settings.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

using BXConstants::BonusType;
namespace {
constexpr float kDimmedChest = 0.4f;
constexpr float kShowDelay = 0.2f;
constexpr float kRewardSeconds = 1;
}  // namespace

TW_COMPONENT(BXBonus) {
    TW_FIELD(bonusImgs);
    TW_FIELD(bonusTrans);
    TW_FIELD(lights);
    TW_FIELD(bonusPictures);
    TW_FIELD(bonusLvTexts);
    TW_FIELD(OPEN_BONUS_TIME);
    TW_FIELD(boxState);
    TW_OPERATION(InitAllBonus);
    TW_OPERATION(bonus1BtnTapped);
    TW_OPERATION(bonus2BtnTapped);
    TW_OPERATION(bonus3BtnTapped);
    TW_OPERATION(autoOpenARandomBonus);
    TW_OPERATION(openAllBonus);
    TW_OPERATION(closeBonusLayer);
}

void BXBonus::InitAllBonus() {
    const rewards::Bonus drawn = rewards::createRandomBonus(BXGameManager::Instance().currentLevel);
    bonuses.fill(drawn);
    // Full alpha undoes the dimming that an earlier opening left on the chests not picked.
    const Color closed = bonusImgs[0]->color.withAlpha(1);
    for (std::size_t chest = 0; chest < kChests; ++chest) {
        bonusTrans[chest]->setActive(false);
        lights[chest]->setActive(false);
        bonusImgs[chest]->color = closed;
        bonusImgs[chest]->setSprite(boxState[0]);
    }
    isProcessing = false;
    _closed = false;
    if (BXDataManager::Instance().settingData->isAutoBattle()) {
        // A tap does not cancel this timer. It finds isProcessing still set, even after the layer
        // has closed, and does nothing.
        after(kAutoOpenSeconds, [this] { autoOpenARandomBonus(); });
    }
}

void BXBonus::chestTapped(int chest) {
    // One opening per showing: a second tap, or the automatic one, finds the chests busy.
    if (isProcessing) return;
    isProcessing = true;
    if (BXGameManager::Instance().openAllBonus) {
        openAllBonus();
        return;
    }
    open({chest}, true);
}

void BXBonus::autoOpenARandomBonus() {
    chestTapped(randomRange(0, kChests));
}

void BXBonus::openAllBonus() {
    // Set here too, because this is also an operation of its own and then does not pass through
    // chestTapped.
    isProcessing = true;
    open({0, 1, 2}, false);
}

void BXBonus::open(std::vector<int> chests, bool hideOtherBox) {
    // Each opened chest is credited at the tap, all in one step; the opening only shows it, and while it runs the
    // layer takes no taps.
    const auto credit = [this, chests] {
        // Runs once per opened chest: with all three open, a reward of 100 gold pays 300.
        for (const int chest : chests) {
            const rewards::Bonus& bonus = bonuses[static_cast<std::size_t>(chest)];
            rewards::addBonus(bonus, potionUsableInGame(bonus));
        }
    };
    // The credit holds its own copy of the list, so moving chests into the sequence leaves it
    // whole.
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    if (guard) {
        guard->commit(credit, IEOpenBonus(std::move(chests), hideOtherBox));
    } else {
        credit();
        run(IEOpenBonus(std::move(chests), hideOtherBox));
    }
}

Sequence BXBonus::IEOpenBonus(std::vector<int> chests, bool hideOtherBox) {
    if (hideOtherBox) {
        for (std::size_t other = 0; other < kChests; ++other) {
            if (std::find(chests.begin(), chests.end(), static_cast<int>(other)) == chests.end()) {
                tween::fade(bonusImgs[other], kDimmedChest, OPEN_BONUS_TIME);
            }
        }
    }
    // The dimming takes the same time as this wait, so it is done when the chest opens. With the
    // default opening time the layer closes after 0.5 + 0.2 + 1 = 1.7 s.
    co_await waitSeconds(OPEN_BONUS_TIME);
    for (const int chest : chests) {
        const auto index = static_cast<std::size_t>(chest);
        bonusImgs[index]->setSprite(boxState[1]);
        lights[index]->setActive(true);
        showBonus(chest);
    }
    co_await waitSeconds(kShowDelay);
    for (const int chest : chests) bonusTrans[static_cast<std::size_t>(chest)]->setActive(true);
    co_await waitSeconds(kRewardSeconds);
    closeBonusLayer();
}

bool BXBonus::potionUsableInGame(const rewards::Bonus& bonus) {
    // Other kinds leave canUseInGame as it was; a potion with no row in the table counts as not
    // usable.
    if (bonus.type != BonusType::Potion) return false;
    const TableList potions = BXDataManager::Instance().ReadFromCSV("potion");
    const TableRow* row = potions->findById(static_cast<int>(bonus.id));
    canUseInGame = row && DataTables::getInteger(row, "canUseInGame") == 1;
    return canUseInGame;
}

void BXBonus::showBonus(int chest) {
    const auto index = static_cast<std::size_t>(chest);
    const rewards::Bonus& bonus = bonuses[index];
    const int id = static_cast<int>(bonus.id);
    std::string picture;
    std::string label;
    // For gold and gems the id is an amount and goes into the label; for equipment and potions it
    // finds the picture. Stones, potions and speed keep an empty label, which is still set so that
    // the last reward's text goes away.
    switch (bonus.type) {
        case BonusType::Armor:
        case BonusType::Handheld:
            picture = "Sprites/EquipImage/" +
                      rewards::getImageName(bonus.type == BonusType::Armor ? "armor" : "handheld", id);
            label = BXGameManager::GetTranslation("LV.") + std::to_string(bonus.lv);
            break;
        case BonusType::Stone: picture = "Sprites/EquipImage/" + rewards::getImageName("stone", id); break;
        case BonusType::Potion: picture = "Sprites/PotionImage/" + rewards::getImageName("potion", id); break;
        case BonusType::Gold:
            picture = "Sprites/ShareImage/Gold";
            label = Number(bonus.id).ToString() + " " + T("Coins");
            break;
        case BonusType::Gem:
            picture = "Sprites/ShareImage/diamond";
            label = Number(bonus.id).ToString() + " " + T("Diamonds");
            break;
        case BonusType::SpeedX5: picture = "Sprites/ShareImage/sudduX3"; break;
    }
    bonusPictures[index]->setSprite(picture);
    bonusLvTexts[index]->setText(label);
}

void BXBonus::closeBonusLayer() {
    // The sequence's end and the bound operation can both arrive here; without this test the
    // battle would be told twice to move on.
    if (_closed) return;
    _closed = true;
    // The battle hears this, unpauses and goes on to the next level.
    object().sendUp("hideBonusLayer");
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

}  // namespace tw
