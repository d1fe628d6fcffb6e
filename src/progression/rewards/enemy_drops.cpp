/*
 * Rolls the materials a slain enemy leaves, credits them and animates the images that show them.
 * The roll functions take the level from the game manager and the candidates from the material
 * table, leave the odds to the reward rules and pass each id to `creditDrop`. `EnemyDrops` shows
 * what they return, so the stock is already raised when an animation starts and does not depend on
 * it finishing.
 */
#include "progression/rewards/enemy_drops.h"

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "platform/random.h"
#include "progression/rewards/reward_rules.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {
constexpr float kGroupFade = 0.2f, kStagger = 0.03f, kHold = 0.3f, kFadeOut = 0.3f;
constexpr int kRiseSpread = 20, kRiseLess = 10;

std::string materialSprite(int id) {
    return "Sprites/Material_assets/material" + std::to_string(id);
}

// Collects depth first, an object's own image before those of its children. An inactive child is
// skipped with everything below it, but `holder` itself is not tested. The order decides which
// drop appears on which image.
std::vector<Ref<Image>> imagesUnder(const Object& holder) {
    std::vector<Ref<Image>> images;
    if (const Ref<Image> own = holder.get<Image>()) images.push_back(own);
    for (const Ref<Object>& child : holder.children()) {
        if (!child->activeSelf()) continue;
        for (const Ref<Image>& image : imagesUnder(*child)) images.push_back(image);
    }
    return images;
}
}  // namespace

void creditDrop(int materialId) {
    BXDataManager& data = BXDataManager::Instance();
    data.addMaterial(materialId, 1);
    WMPopoutController::CreatePopoutMessage(data.getMaterialNameById(materialId) + "+1");
    std::vector<int>& tally = BXGameManager::Instance().dropMaterials;
    const int slot = rewards::tallyIndex(materialId);
    // Material 10005 counts in slot 4. An id whose slot falls outside the tally is still stocked
    // and announced, only not counted.
    if (slot >= 0 && slot < static_cast<int>(tally.size())) ++tally[static_cast<std::size_t>(slot)];
}

// The result 0 means that nothing dropped, and `showDropItem` relies on it to skip the animation.
int rollDropItem() {
    const int level = BXGameManager::Instance().currentLevel;
    if (randomRange(0.0f, 1.0f) >= rewards::dropChance(level)) return 0;
    const std::vector<int> list = rewards::dropList(*BXDataManager::Instance().ReadFromCSV("material"), level);
    // A level without materials drops nothing rather than reading past an empty list.
    if (list.empty()) return 0;
    // Ids stand in the list once for every ten of their weight, so an even pick over the positions
    // is a weighted pick over the materials.
    const int id = list[static_cast<std::size_t>(randomIndex(list.size()))];
    creditDrop(id);
    return id;
}

std::vector<int> rollDropItems() {
    const int level = BXGameManager::Instance().currentLevel;
    const TableList materials = BXDataManager::Instance().ReadFromCSV("material");
    const std::vector<int> drops =
        rewards::bossDrops(rewards::dropList(*materials, level), rewards::badgeId(*materials, level));
    for (const int id : drops) creditDrop(id);
    return drops;
}

TW_COMPONENT(EnemyDrops) {
    TW_FIELD(dropItemImg);
    TW_FIELD(dropItems);
    TW_FIELD(MOVE_UP_TIME);
    TW_FIELD(MOVE_UP_HEIGHT);
    TW_FIELD(MOVE_UP_SCALE);
    TW_OPERATION(showDropItem);
    TW_OPERATION(showDropItems);
}

void EnemyDrops::showDropItem() {
    const int id = rollDropItem();
    if (id == 0) return;
    dropItemImg->setSprite(materialSprite(id));
    run(IEShowDropItemAnim());
}

void EnemyDrops::showDropItems() {
    const std::vector<int> drops = rollDropItems();
    const std::vector<Ref<Image>> images = imagesUnder(dropItems->object());
    // Stops at the shorter of the two lists; a drop beyond the last image has been credited all
    // the same.
    for (std::size_t i = 0; i < drops.size() && i < images.size(); ++i) images[i]->setSprite(materialSprite(drops[i]));
    run(IEShowDropItemsAnim());
}

Sequence EnemyDrops::IEShowDropItemAnim() {
    const Ref<Object> shown(dropItemImg->object());
    shown->setActive(true);
    // An earlier showing ends with the image faded to 0, so its alpha must be restored before it
    // can be seen again.
    dropItemImg->color = dropItemImg->color.withAlpha(1);
    tween::moveY(shown, tween::Space::Anchored, shown->anchoredPosition.y + MOVE_UP_HEIGHT, MOVE_UP_TIME);
    tween::scale(shown, Vec2{MOVE_UP_SCALE, MOVE_UP_SCALE}, MOVE_UP_TIME);
    // The wait covers the rise and a short hold: with the default 0.6 seconds the fade begins
    // after 0.9.
    co_await waitSeconds(MOVE_UP_TIME + kHold);
    tween::fade(dropItemImg, 0, kFadeOut);
}

Sequence EnemyDrops::IEShowDropItemsAnim() {
    tween::fade(dropItems, 1, kGroupFade);
    for (const Ref<Image>& image : imagesUnder(dropItems->object())) {
        const Ref<Object> shown(image->object());
        // With the default height the rise is 90 to 109 units, since the upper bound of the
        // integer roll is excluded. The images therefore stop at uneven heights.
        const float rise = MOVE_UP_HEIGHT - kRiseLess + static_cast<float>(randomRange(0, kRiseSpread));
        tween::moveY(shown, tween::Space::Anchored, shown->anchoredPosition.y + rise, MOVE_UP_TIME);
        tween::scale(shown, Vec2{MOVE_UP_SCALE, MOVE_UP_SCALE}, MOVE_UP_TIME);
        // Each image starts 0.03 seconds after the one before, so six of them set off within 0.15
        // seconds. The wait after the loop runs from the last one, which lets it finish its rise
        // before the group fades.
        co_await waitSeconds(kStagger);
    }
    co_await waitSeconds(MOVE_UP_TIME + kHold);
    tween::fade(dropItems, 0, kFadeOut);
}

}  // namespace tw
