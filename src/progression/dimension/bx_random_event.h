#pragma once

#include "engine/scene/component.h"

namespace tw {

class BXBattleManager;
class BXGoldController;
class Image;

/// Two doors of the battle's event layer. Either door gives a random event: the knights healed and cleansed, a burst of
/// gold, five levels skipped, or a bad one, everyone asleep or poisoned. With a lucky knight alive every event is good.
class BXRandomEvent : public Component {
public:
    static constexpr int kGoldBonus = 100;
    static constexpr int kSkippedLevels = 5;
    static constexpr int kPoisonTurns = 5;
    static constexpr int kSleepTurns = 1;
    static constexpr float kPoisonHintSeconds = 0.5f;

    bool isProcessing = false;
    Ref<BXBattleManager> battleManager;
    float skillLastTime = 1;
    Ref<Object> eventSelectPanel;
    Ref<Image> eventBg;
    Ref<BXGoldController> goldController;

    void InitEvent();
    void leftDoorBtnTapped() { doorTapped(); }
    void rightDoorBtnTapped() { doorTapped(); }
    void getARandomEvent();
    void chooseAGoodEvent();
    void chooseABadEvent();
    void recoverAllStatus() { run(IERecoverAllStatus()); }
    void getGoldBonus() { run(IEGetGoldBonus()); }
    void skipFiveLevels() { run(IESkipFiveLevels()); }
    void allHeroSleep() { run(IEAllHeroSleep()); }
    void allHeroPoison() { run(IEAllHeroPoison()); }
    void contineBtnTapeed() { finish(); }
    void closeEventLayer() { finish(); }

    Sequence IERecoverAllStatus();
    Sequence IEGetGoldBonus();
    Sequence IESkipFiveLevels();
    Sequence IEAllHeroSleep();
    Sequence IEAllHeroPoison();

private:
    void doorTapped();
    void finish();
    void showGoodPicture(int index);
};

}  // namespace tw
