/*
 * Carries a rebirth from the home screen's door to the new run. The door works out from the
 * records whether a rebirth is open and whether it also unlocks a chapter, then hands the second
 * answer to the panel. Confirming starts one timed sequence, shared by both panels, which calls
 * back into the panel to pay the yield and reset the records, and only afterwards chooses between
 * the story scene and the crossing at home. The yield has to be settled before the reset, because
 * the reset lowers the level it is counted from.
 */
#include "progression/rebirth/eh_relic_panel.h"

#include <cmath>
#include <functional>

#include "battle/effects/wm_effect_manager.h"
#include "battle/effects/wm_game_object_pool.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "platform/random.h"
#include "progression/dimension/eh_dimension_boss.h"
#include "progression/rebirth/eh_reborn_info.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/eh_league.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {

// Has to agree with the constant of the same name in rebirth_yield.cpp. With different values the
// level set by a reset would no longer match the thresholds the door compares it with.
constexpr int kChapterLevels = 500;
constexpr int kFirstLevelOfChapter = 1;
constexpr int kToastOrder = 901;
constexpr Vec2 kRevivePosition{0, 0};
// Fourteen digits, down to the second; the day stamp below has only the first eight. resetRun()
// writes each form to its own fields, so the two can't be swapped.
constexpr char kNoStamp[] = "19700101000000";
constexpr char kNoDayStamp[] = "19700101";
constexpr char kStoryScene[] = "new";
constexpr char kStoryMusic[] = "musicMapScene";
constexpr float kGlitchStep = 0.06f;
constexpr float kGlitchShift = 40;

/// What the two rebirth panels' sequences show and do.
struct RebirthStages {
    // Made transparent just before the reset and faded out when the sequence ends.
    Ref<Object> panel;
    Ref<Object> rebornAnim;
    Ref<EHGlitchEffect> glitch;
    /// Pays the yield and resets the run.
    std::function<void()> clearData;
};

/// The rebirth as the player sees it: the light, the reset, then the story again below the fifth dimension or the
/// crossing on the home screen.
Sequence rebirthStages(RebirthStages stages) {
    // The waits add up to 3 + 1 + 0.5 = 4.5 seconds before the story scene loads; the crossing
    // waits another 1.5 before its box appears.
    stages.rebornAnim->setActive(true);
    WMSoundManager::Play(EHRelicPanel::kRebirthSound);
    co_await waitSeconds(EHRelicPanel::kAnimSeconds);

    // Only the alpha changes, so the object itself stays active. InitRelicPanel() sets the alpha
    // back to 1 at the next opening.
    if (const Ref<CanvasGroup> group = stages.panel->get<CanvasGroup>()) group->alpha = 0;
    stages.clearData();
    co_await waitSeconds(EHRelicPanel::kAfterResetSeconds);

    // Read after clearData(), so it already counts this rebirth. A rebirth begun in dimension 3
    // reads 4 and goes to the story; one begun in dimension 4 reads 5 and crosses on the home
    // screen.
    const int dimension = dm().GetDimension();
    if (dimension >= EHRelicPanel::kStoryDimensions) stages.glitch->object().setActive(true);
    co_await waitSeconds(EHRelicPanel::kGlitchSeconds);

    if (dimension < EHRelicPanel::kStoryDimensions) {
        dm().settingData->openSceneAnimPlayed(0);
        // While that flag is set no scene is loaded, and the sequence just fades the panel out.
        if (!BXGameManager::Instance().isUploadingKTData) {
            WMLoadingSceneController::loadingScenePreAnimationName = "";
            WMLoadingSceneController::LoadScene(kStoryScene);
            if (const Ref<WMSoundManager>& audio = BXGameManager::Instance().audioManager)
                audio->ChangeMusicTo(kStoryMusic);
        }
        UIEffectManager::Instance().hideAnimFadeOut(stages.panel);
        co_return;
    }
    co_await waitSeconds(EHRelicPanel::kCrossSeconds);

    // The flicker ends before the box opens, so the message is not read through moving bands.
    stages.glitch->object().setActive(false);
    // The rebirth that reaches the story's end tells it once the box is closed.
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("C7CrossDimension", dimension), kToastOrder, true, PopoutWindowAlertType::ConfrimMessage,
        [](WMPopoutController&, PopoutWindowAlertActionType) {
            if (const Ref<EHTutsController> story = EHTutsController::Instance()) story->checkEnding();
        },
        "");
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshHomeInfo();
    // Without a scene change the widget would keep counting the rebirths before this one.
    if (const Ref<EHRebornInfo> widget = scenes().findFirst<EHRebornInfo>()) widget->initRebornInfoPanel();
    co_await waitSeconds(EHRelicPanel::kBoxSeconds);

    stages.rebornAnim->setActive(false);
    UIEffectManager::Instance().hideAnimFadeOut(stages.panel);
}

/// What every rebirth clears once its yield is paid: the run, the best level back to the chapter's first, the door,
/// the features that no special tool keeps and the refresh stamps; then the records are set up again.
void resetRun(const Ref<BXReactiveDoor>& door) {
    BXDataManager& data = dm();
    data.resetPlayerData();
    // Chapter 0 restarts at level 1, chapter 2 at 2 * 500 + 1 = 1001. A rebirth that unlocks a
    // chapter has to raise the chapter count before this line, or the run would restart in the old
    // chapter.
    data.SetMaxPassLevel(data.getUnlockedChapter() * kChapterLevels + kFirstLevelOfChapter);
    data.SetDimension(data.GetDimension() + 1);
    // Comes after the level and the dimension are written, since the door reads both. At level 1
    // in chapter 0 the door's threshold of 100 is out of reach, so it closes again.
    if (door) door->initReactiveDoor();
    GDESettingData& settings = *data.settingData;
    // The two keeps are asked separately, and after resetPlayerData(), so each answer comes from
    // the player record as the reset left it.
    if (!data.playerData->keepJob()) settings.JobsLockState(0);
    if (!data.playerData->keepForge()) settings.ForgeLockState(0);
    settings.missionRefreshTime(kNoStamp);
    settings.goodsRefreshTime(kNoDayStamp);
    settings.employersRefreshTime(kNoStamp);
    // The start-up pass replaces the records the data manager holds; nothing here keeps one across it.
    data.SetupDatas();
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshRedDots();
}

/// The one-time elf stones for the dimensions crossed before the stones were paid for them.
void offerElfStoneCompensation(int passLv) {
    GDESettingData& settings = *dm().settingData;
    const int dimension = dm().GetDimension();
    // The call with an argument writes the flag and the one without reads it. In dimension 0 there
    // is nothing to make up for, so the matter is settled at once and the next line returns
    // without a box.
    if (dimension == 0) settings.GetElfStoneCompensation(1);
    if (settings.GetElfStoneCompensation() == 1) return;
    // The dimension counts squared: level 150 in dimension 3 gives 150 * 3 * 3 = 1350. The product
    // is built as a Number from the first factor on, so it does not pass through an int. The box
    // captures this amount, and accepting pays it even if the level has changed since.
    const Number amount = Number(passLv) * static_cast<float>(dimension) * static_cast<float>(dimension);
    WMPopoutController::CreateAnnoucePopout("PopoutConfirmConLong", "", T("ElfStoneCompensation", amount), kToastOrder,
                                            true, PopoutWindowAlertType::ConfrimOrCancel,
                                            [amount](WMPopoutController&, PopoutWindowAlertActionType answer) {
                                                // Declining leaves the flag as it was, so the next
                                                // check offers the same compensation again.
                                                if (answer != PopoutWindowAlertActionType::OnConfirm) return;
                                                // A second box accepted after the first pays nothing more.
                                                if (dm().settingData->GetElfStoneCompensation() == 1) return;
                                                // Payment and flag are written together; the flag is
                                                // what makes the offer a one-time one.
                                                dm().addElfStoneNum(amount);
                                                dm().settingData->GetElfStoneCompensation(1);
                                            });
}

}  // namespace

TW_COMPONENT(EHGlitchEffect) {
    TW_FIELD(bands);
}

void EHGlitchEffect::update() {
    _clock += kGlitchStep;
    // Each band jumps sideways and flickers; seen for two seconds it reads as a torn picture.
    for (const Ref<Image>& band : bands) {
        // An empty slot in the list is skipped, so the remaining bands still flicker.
        if (!band) continue;
        // This replaces the position instead of adding to it: whatever x a band was laid out with
        // is lost, and it jumps within 40 either side of zero.
        band->object().anchoredPosition.x = randomRange(-kGlitchShift, kGlitchShift);
        band->color.a = randomRange(0.15f, 0.6f);
    }
}

TW_COMPONENT(EHRebornAnim) {
    TW_FIELD(rays);
    TW_FIELD(glow);
}

void EHRebornAnim::update() {
    constexpr float kTurnPerSecond = 40;
    constexpr float kBreathsPerSecond = 1.5f;
    _clock += frameTime().delta;
    // Rotation and scale are both derived from the total time, not added up frame by frame, so a
    // change in frame rate does not alter their speed.
    rays->rotation = -_clock * kTurnPerSecond;
    // The scale swings between 0.88 and 1.12, one and a half times a second; 6.283 is a full
    // circle in radians.
    glow->setScale(1 + 0.12f * std::sin(_clock * kBreathsPerSecond * 6.283f));
}

TW_COMPONENT(EHRelicPanel) {
    TW_FIELD(reactiveDoor);
    TW_FIELD(rebornAnim);
    TW_FIELD(glitch);
    TW_FIELD(stoneBg1);
    TW_FIELD(stoneNum1);
    TW_FIELD(stoneBg2);
    TW_FIELD(stoneNum2);
    TW_FIELD(crystalNum);
    TW_FIELD(towerLevel);
    TW_FIELD(castleLevel);
    TW_FIELD(knightNum);
    TW_FIELD(itemNum);
    TW_FIELD(goldNum);
    TW_FIELD(equipNum);
    TW_FIELD(zoomNum);
    // May be absent; ConfirmReactiveBtnTapped() then starts the rebirth without the closing
    // dialog.
    TW_OPTIONAL(dimensionBoss);
    TW_OPERATION(InfoBtnTapped);
    TW_OPERATION(ConfirmReactiveBtnTapped);
    TW_OPERATION(CheckElfStoneCompensation);
    TW_OPERATION(CloseBtnTapped);
}

void EHRelicPanel::InitRelicPanel(bool canUnlockChapter) {
    isCanUnlockChapter = canUnlockChapter;
    // An earlier rebirth may have left the group transparent, and the panel would then open
    // invisible.
    if (const Ref<CanvasGroup> group = object().get<CanvasGroup>()) group->alpha = 1;
    if (const Ref<WMGameObjectPool> pool = WMGameObjectPool::Instance())
        pool->RegisterPoolingObject(WMEffectManager::Instance().commonEffectNewRevive, 1);
    // The inputs are read once here. UpdateStone() shows this result and AddStone() pays it, so
    // what the player saw is what is paid, even if the records move while the panel is open.
    stoneNumAdd.GetData(RebirthInputs::current());
    UpdateStone();
}

void EHRelicPanel::UpdateStone() {
    // Both layouts are switched off first, so that reopening with a different yield can't leave
    // the other one showing.
    stoneBg1->setActive(false);
    stoneBg2->setActive(false);
    towerLevel->setText(stoneNumAdd.TowerLevelStone.ToString());
    castleLevel->setText(stoneNumAdd.CastleLevelStone.ToString());
    knightNum->setText(stoneNumAdd.KnightNumStone.ToString());
    itemNum->setText(stoneNumAdd.ItemNumStone.ToString());
    goldNum->setText(stoneNumAdd.GoldNumStone.ToString());
    equipNum->setText(stoneNumAdd.EquipNumStone.ToString());
    zoomNum->setText(T("RelicStoneZoom", stoneNumAdd.SumZoom(), stoneNumAdd.passLv));
    // The crystal amount picks the layout, not the chapter: with a chapter unlocked but a yield of
    // zero, the layout without crystals is shown.
    if (stoneNumAdd.CrystalNum == Number()) {
        stoneBg1->setActive(true);
        stoneNum1->setText(stoneNumAdd.StoneSumNum.ToString());
    } else {
        stoneBg2->setActive(true);
        stoneNum2->setText(stoneNumAdd.StoneSumNum.ToString());
        crystalNum->setText(stoneNumAdd.CrystalNum.ToString());
    }
}

void EHRelicPanel::InfoBtnTapped() {
    BXGameManager::createHintPopout(stoneNumAdd.BillingInfo, "Windows/PopoutConfirm_Elf");
}

void EHRelicPanel::ConfirmReactiveBtnTapped() {
    GDEPlayerData& player = *dm().playerData;
    if (player.PugilistLv() == 1 && player.Pugilist2_2() + 1 <= kPugilistRebirthSteps) player.Pugilist2_2.add(1);
    if (isProcessReactive || _awaitingEndDialog) return;
    // The dialog belongs to a rebirth that opens a chapter; every other one begins at once.
    if (!isCanUnlockChapter || !dimensionBoss) {
        begin(isCanUnlockChapter);
        return;
    }
    // Set before the dialog starts, so a second tap can't open it twice and the close button is
    // refused meanwhile.
    _awaitingEndDialog = true;
    const Ref<EHRelicPanel> self = this;
    // The callback holds its own reference and tests it before use, as the panel may be gone when
    // the dialog ends. The waiting flag is cleared first, whatever follows, so a panel that was
    // hidden meanwhile accepts taps when it opens again.
    dimensionBoss->showEndDia([self] {
        if (!self) return;
        self->_awaitingEndDialog = false;
        // Closed while the dialog played: the player has turned the rebirth down.
        if (!self->isProcessReactive && self->object().activeInHierarchy()) self->begin(true);
    });
}

void EHRelicPanel::begin(bool unlockChapter) {
    // Raised before the effect and the sequence, so no later tap can start a second rebirth and
    // pay twice.
    isProcessReactive = true;
    PlayReactiveAnim();
    Sequence shown = IeReactiveAnim(unlockChapter);
    if (const Ref<CommitGuard> guard = object().get<CommitGuard>()) {
        // The action handed over is empty because the payment and the reset happen inside the
        // sequence, after the light has played.
        guard->commit([] {}, std::move(shown));
    } else {
        run(std::move(shown));
    }
}

void EHRelicPanel::PlayReactiveAnim() {
    WMEffectManager::Instance().playCommonTestRevive(kRevivePosition);
}

Sequence EHRelicPanel::IeReactiveAnim(bool unlockChapter) {
    // The callback keeps a bare pointer to the panel, so the panel has to live at least until the
    // reset has run.
    RebirthStages stages{object(), rebornAnim, glitch, [this, unlockChapter] { ClearData(unlockChapter); }};
    return rebirthStages(std::move(stages));
}

void EHRelicPanel::AddStone() {
    dm().addElfStoneNum(stoneNumAdd.StoneSumNum);
    // In the rebirth that opens the first chapter the count is already 1 here, but the crystals
    // were computed at opening with no chapter unlocked, so zero is added.
    if (dm().getUnlockedChapter() > 0) dm().addCrystalNum(stoneNumAdd.CrystalNum);
}

void EHRelicPanel::ClearData(bool unlockChapter) {
    if (unlockChapter) {
        // The chapter goes up before resetRun(), which takes the new starting level from it.
        dm().playerData->killDimensionBoss.add(1);
        dm().addUnlockedChapter();
    }
    AddStone();
    resetRun(reactiveDoor);
}

void EHRelicPanel::CheckElfStoneCompensation() {
    // The level is 0 until the panel has computed a yield; the record's level stands in for it
    // then.
    offerElfStoneCompensation(stoneNumAdd.passLv > 0 ? stoneNumAdd.passLv : dm().GetMaxPassLevel());
}

void EHRelicPanel::CloseBtnTapped() {
    if (isProcessReactive || _awaitingEndDialog) return;
    UIEffectManager::Instance().hideAnimFadeOut(object());
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshHomeInfo();
    // Without a scene change the widget would keep counting the rebirths before this one.
    if (const Ref<EHRebornInfo> widget = scenes().findFirst<EHRebornInfo>()) widget->initRebornInfoPanel();
}

TW_COMPONENT(EHRelicSelect) {
    // Optional here: resetRun() skips the door when there is none.
    TW_OPTIONAL(_reactiveDoor);
    TW_OPTIONAL(_league);
    TW_OPTIONAL(homeScene);
    TW_FIELD(relicConfirmText);
    TW_FIELD(rebornAnim);
    TW_FIELD(glitch);
    TW_FIELD(scrollRect);
    TW_OPERATION(initRelicSelectPanel);
    TW_OPERATION(confirmBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHRelicSelect::initRelicSelectPanel() {
    if (const Ref<WMGameObjectPool> pool = WMGameObjectPool::Instance())
        pool->RegisterPoolingObject(WMEffectManager::Instance().commonEffectRevive, 1);
    checkElfStoneCompensation();
    const bool keepSix = BXGameManager::Instance().DEBUG_KEEP_SIX_KNIGHT;
    std::string text = T(keepSix ? "ReincarnateTextSix" : "ReincarnateText");
    text += "\n\n" + T("ElfStoneCalcuInfo") + "\n" + getElfInfo() + "\n\n" + T("ConfirmRebornText");
    relicConfirmText->setText(std::move(text));
    // Done after the new text is set, so the view starts at the top of that text.
    scrollRect->scrollToTop();
}

std::string EHRelicSelect::getElfInfo() const {
    // The same count that addElfStone() pays from, so text and payment agree as long as the
    // records stay unchanged in between.
    return elfStoneBreakdown(RebirthInputs::current());
}

void EHRelicSelect::confirmBtnTapped() {
    // In dimension 0 the offer settles itself without a box, so this can't hold up a first rebirth
    // for long.
    if (dm().settingData->GetElfStoneCompensation() == 0) {
        checkElfStoneCompensation();
        return;
    }
    if (isProcessReactive) return;
    isProcessReactive = true;
    playReactiveAnim();
    run(IEReactiveAnim());
}

void EHRelicSelect::playReactiveAnim() {
    WMEffectManager::Instance().playCommonEffectRevive(kRevivePosition);
}

Sequence EHRelicSelect::IEReactiveAnim() {
    RebirthStages stages{object(), rebornAnim, glitch, [this] { clearData(); }};
    return rebirthStages(std::move(stages));
}

void EHRelicSelect::addElfStone() {
    const BreakdownYield yield = BreakdownYield::of(RebirthInputs::current());
    dm().addElfStoneNum(yield.stones);
    if (dm().getUnlockedChapter() > 0) dm().addCrystalNum(yield.crystals);
}

void EHRelicSelect::clearData() {
    // Must come before the reset, as the yield is read from the records at this moment. Counted
    // afterwards, at level 1, the multiplier would be 0 and nothing would be paid.
    addElfStone();
    resetRun(_reactiveDoor);
}

void EHRelicSelect::checkElfStoneCompensation() {
    offerElfStoneCompensation(dm().GetMaxPassLevel());
}

void EHRelicSelect::closeBtnTapped() {
    if (isProcessReactive) return;
    UIEffectManager::Instance().hideAnimFadeOut(object());
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshHomeInfo();
}

TW_COMPONENT(BXReactiveDoor) {
    TW_FIELD(door);
    TW_FIELD(relicPanel);
    TW_FIELD(unlockTip);
    TW_OPERATION(initReactiveDoor);
    TW_OPERATION(activeBtnTapped);
}

void BXReactiveDoor::initReactiveDoor() {
    BXDataManager& data = dm();
    // The door opens by the highest level passed, while the chapter test below goes by the new
    // best level, so the two answers can differ.
    isDoorActive = rebirthDoorActive(data.GetMaxPassLevel(), data.getUnlockedChapter(), data.GetDimension(),
                                     data.settingData->tut_reborn());
    isCanUnlockChapter = rebirthUnlocksChapter(data.GetNewBestLevel(), data.getUnlockedChapter());
    refreshDoorState();
}

void BXReactiveDoor::refreshDoorState() {
    unlockTip->setActive(isCanUnlockChapter);
    // Puts the plain colour back; otherwise the door would stay at whatever shade the flash last
    // reached.
    if (!isCanUnlockChapter) door->color = Color{1, 1, 1, 1};
}

void BXReactiveDoor::update() {
    if (!isCanUnlockChapter || !door) return;
    // The flash: the door brightens and dims about once a second.
    _flash += 1.0f / 60;
    // One cycle takes 60 updates. The glow runs from 0.7 to 1, so at its dimmest green falls to
    // 0.7 and blue to 0.76 while red stays full.
    const float glow = 0.85f + 0.15f * std::sin(_flash * 6.283f);
    door->color = Color{1, glow, glow * 0.8f + 0.2f, 1};
}

void BXReactiveDoor::activeBtnTapped() {
    if (!isDoorActive) {
        WMPopoutController::CreatePopoutMessage(T("reactiveDisable"), kToastOrder);
        return;
    }
    relicPanel->scale = {1, 1};
    // The panel is filled before it fades in, so old numbers are not shown. It receives the
    // chapter answer from the last initReactiveDoor(), which is not worked out again here.
    if (const Ref<EHRelicPanel> panel = relicPanel->get<EHRelicPanel>()) panel->InitRelicPanel(isCanUnlockChapter);
    UIEffectManager::Instance().showAnimFadeIn(relicPanel);
}

}  // namespace tw
