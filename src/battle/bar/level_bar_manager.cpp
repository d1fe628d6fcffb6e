/*
 * Lights the dots up to the current level and slides the flag to the last of them. setUpLevelAnim
 * picks the dot and raises startActionFlag; update repaints the dots each frame and lowers the
 * flag once the slide has arrived.
 */
#include "battle/bar/level_bar_manager.h"

#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"

namespace tw {

TW_COMPONENT(LevelBarManager) {
    TW_FIELD(levelPos);
    TW_FIELD(levelFlag);
    TW_OPTIONAL(speed);
}

namespace {

// World units a second at speed 1; game time, so a faster battle slides the flag faster too.
constexpr float kFlagSpeed = 0.5f;

void showChild(const Ref<Object>& dot, const char* name, bool shown) {
    if (!dot) return;
    if (const Ref<Object> part = dot->find(name)) part->setActive(shown);
}

}  // namespace

// Level 23 gives dot 3; level 20 leaves no remainder and gives dot 10.
int LevelBarManager::dotOfLevel(int level) {
    const int dot = level % kDots;
    return dot == 0 ? kDots : dot;
}

void LevelBarManager::setUpLevelAnim() {
    currLv = dotOfLevel(BXGameManager::Instance().currentLevel);
    startActionFlag = true;
}

void LevelBarManager::update() {
    if (object().timeHeld()) return;
    // The loop below only lights dots, so this is the step that clears the previous decade before
    // dot 1 is lit again.
    if (currLv == 1)
        for (const Ref<Object>& dot : levelPos) {
            showChild(dot, "Image", false);
            showChild(dot, "anim", false);
        }
    for (int i = 0; i < currLv && i < static_cast<int>(levelPos.size()); ++i) {
        showChild(levelPos[i], "Image", true);
        showChild(levelPos[i], "anim", i + 1 == currLv);
    }
    if (!startActionFlag || !levelFlag || levelPos.empty()) return;
    if (currLv == 1) {
        levelFlag->setWorldPosition(levelPos[0]->worldPosition());
        startActionFlag = false;
        return;
    }
    const auto target = static_cast<std::size_t>(currLv - 1);
    if (target >= levelPos.size() || !levelPos[target]) return;
    Vec2 at = levelFlag->worldPosition();
    const float goal = levelPos[target]->worldPosition().x;
    at.x += frameTime().delta * kFlagSpeed * speed;
    // Clamping to the goal ends the slide exactly on the dot, however long the frame was.
    if (at.x >= goal) {
        at.x = goal;
        startActionFlag = false;
    }
    levelFlag->setWorldPosition(at);
}

}  // namespace tw
