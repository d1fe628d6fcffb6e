#include "core/game_manager.h"

#include "core/constants.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "platform/clock.h"
#include "platform/device.h"

namespace tw {

TW_COMPONENT(BXGameManager) {
    TW_FIELD(channelType);
    TW_FIELD(isOfficialParvoVersion);
    TW_FIELD(isTapTapVersion);
    TW_FIELD(isHideToApple);
    TW_FIELD(useByteDance);
    TW_FIELD(isDebug);
    TW_FIELD(DEBUG_NOT_CONSUME_MP);
    TW_FIELD(DEBUG_GODLIKE);
    TW_FIELD(DEBUG_UNLOCK_ALL_CAREER);
    TW_FIELD(DEBUG_DISABLE_VIP);
    TW_FIELD(DEBUG_DISABLE_PURCHASE);
    TW_FIELD(DEBUG_SHOW_GIFT);
    TW_FIELD(DEBUG_HIDE_ADS);
    TW_FIELD(DEBUG_HIDE_EQUIP);
    TW_FIELD(DEBUG_GP_LOGIN_BEFORE_GAME);
    TW_FIELD(DEBUG_CN_VERSION);
    TW_FIELD(DEBUG_SKIP_INTRO);
    TW_FIELD(DEBUG_SKIP_ADS_AND_PAY);
    TW_FIELD(DEBUG_ENABLE_TCN);
    TW_FIELD(DEBUG_TEST_TCN);
    TW_FIELD(DEBUG_ENABLE_SHARE);
    TW_FIELD(DEBUG_KEEP_SIX_KNIGHT);
    TW_FIELD(DEBUG_ENBLE_PAY);
    TW_FIELD(DEBUG_SHOW_INVITE);
}

void BXGameManager::start() {
    service<Device>().setKeepAwake(true);
    deviceStartTime = localNow();
}

void BXGameManager::update() {
    runTime += frameTime().delta;
    deviceUseTime = truncateToInt(runTime);
}

void BXGameManager::prepareRun(GameType kind, int firstLevel, const Number& coins) {
    gameType = kind;
    startLevel = firstLevel;
    freeCoinGetTimes = 0;
    prepareReplay(coins);
}

void BXGameManager::prepareReplay(const Number& coins) {
    gameStartGoldNum = coins;
    isGameFinished = false;
    dropMaterials.assign(BXConstants::materialTypeNum, 0);
    currentLevel = startLevel;
}

}  // namespace tw
