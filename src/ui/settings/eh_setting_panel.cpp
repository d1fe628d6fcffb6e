/*
 * Fills the settings page when it opens and answers its buttons. The switches live in the settings
 * record: a tap flips the stored value, passes the record to shareChanges and then redraws from
 * the record, so the look follows what is stored. Opening runs through initSettingPanel, where the
 * way home is shown or hidden before the window is fitted around it. The page and its introduction
 * each hold the game paused under their own object, and closing one releases only that hold.
 */
#include "ui/settings/eh_setting_panel.h"

#include <cmath>

#include "core/flow/countdown.h"
#include "core/flow/kingdom_name.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/math/arithmetic.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "platform/device.h"
#include "platform/log.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/shared_records.h"
#include "ui/tutorial/popout_intro.h"
#include "ui/widgets/screen_adapters.h"

namespace tw {
namespace {

constexpr float kOffAlpha = 125.0f / 255;
constexpr float kOffTextAlpha = 0.5f;
constexpr char kBattleScene[] = "GameScene";
constexpr char kHomeScene[] = "HomeScene";
// The height of the row the way home takes at the foot of the basic page.
constexpr float kHomeRowHeight = 140;

// Draws one switch from its state: the image dims to an alpha of 125/255, about 0.49, when off,
// and the children "Image" and "Image1" serve as the on and off marks. The children are found by
// name, so renaming them in the scene leaves the marks unchanged without an error.
void showSwitch(Image& image, bool on) {
    image.color = on ? Color{} : Color{}.withAlpha(kOffAlpha);
    const Object& holder = image.object();
    if (const Ref<Object> onMark = holder.find("Image")) onMark->setActive(on);
    if (const Ref<Object> offMark = holder.find("Image1")) offMark->setActive(!on);
    // Turning a switch on leaves its label as dim as it was.
    if (!on) {
        if (const Ref<Object> label = holder.find("Text")) {
            if (const Ref<Text> text = label->get<Text>()) text->color = Color{}.withAlpha(kOffTextAlpha);
        }
    }
}

// Generation 0 gives an empty text, so a kingdom in its first state shows its name alone. From 1
// on, the number is put into the translated "Generation" pattern.
std::string generation() {
    const int dimension = BXDataManager::Instance().GetDimension();
    return dimension == 0 ? ""
                          : formatText(BXGameManager::T("Generation"), EHSettingPanel::getKindomDimension(dimension));
}

}  // namespace

// Fields declared optional may be absent from a layout, and the code tests them before use. The
// plain fields are used without a test, so a field moved to optional needs a null check wherever
// it is read.
TW_COMPONENT(EHSettingPanel) {
    TW_FIELD(musicImage);
    TW_FIELD(soundImage);
    TW_OPTIONAL(hapticImage);
    TW_OPTIONAL(hapticBgImage);
    TW_FIELD(backHomeBtn);
    TW_OPTIONAL(pageWindow);
    TW_OPTIONAL(pageButtons);
    TW_OPTIONAL(inviteRedDot1);
    TW_OPTIONAL(inviteRedDot2);
    TW_OPTIONAL(kingdomNamePart1);
    TW_FIELD(kingdomNamePart2);
    TW_FIELD(playerInfoPanel);
    TW_FIELD(playerInfoText);
    TW_FIELD(playerInfoText2);
    TW_FIELD(kingdomNameInfo1);
    TW_FIELD(kingdomNameInfo2);
    TW_FIELD(introPanel);
    TW_OPTIONAL(intro);
    TW_OPTIONAL(FeedBackBtn);
    TW_OPTIONAL(uploadCD);
    TW_OPTIONAL(downloadCD);
    TW_FIELD(storePageUrl);
    TW_OPERATION(initSettingPanel);
    TW_OPERATION(musicBtnTapped);
    TW_OPERATION(soundEffectBtnTapped);
    TW_OPERATION(hapticTouchBtnTapped);
    TW_OPERATION(backHomeBtnTapped);
    TW_OPERATION(showPlayerInfoPanel);
    TW_OPERATION(hidePlayerInfoPanel);
    TW_OPERATION(introBtnTapped);
    TW_OPERATION(introCloseBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(FeedbackBtnTapped);
    TW_OPERATION(VersionContentBtnTapped);
}

void EHSettingPanel::start() {
    // The review button shows only until the reward has been taken, which the record's feedback
    // mark remembers.
    if (FeedBackBtn) FeedBackBtn->object().setActive(!settingsRecord()->feedback());
}

void EHSettingPanel::initSettingPanel() {
    refreshSoundSwitches();
    const std::string scene = scenes().active().name();
    logInfo("Current Scene Name:{}", scene);
    // Only the battle scene offers the way home. This has to come before fitWindow, which reads
    // the button's active state to choose the height.
    backHomeBtn->setActive(scene == kBattleScene);
    fitWindow();
    refreshHapticSwitch();
    refreshKingdomName();
    if (hapticBgImage) {
        // On a tablet the haptic row's background is hidden, found through the helper on a parent
        // object. A layout without that helper keeps the row.
        const Ref<iPadHelper> tablet = object().inParents<iPadHelper>();
        if (tablet && tablet->isIpad) hapticBgImage->object().setActive(false);
    }
    if (uploadCD) uploadCD->initState();
    if (downloadCD) downloadCD->initState();
    // An invitation may have been opened, or the player signed in or out, since the last opening.
    if (inviteRedDot1) inviteRedDot1->CheckRedDot();
    if (inviteRedDot2) inviteRedDot2->CheckRedDot();
}

// Sets the window to one of two heights, always worked out from the saved layout values, so it can
// be called again after each change of page. With a layout height of 1000 and the buttons at 200,
// the shorter form is 860 with the buttons at 60, and the other form restores 1000 and 200.
void EHSettingPanel::fitWindow() {
    if (!pageWindow || !pageButtons) return;
    // The sizes the layout gave, read once, so that fitting again never shrinks twice.
    if (fullHeight <= 0) {
        // A fullHeight of 0 means the layout has not been read yet, so both values must be taken
        // before the first change below.
        fullHeight = pageWindow->sizeDelta.y;
        buttonsY = pageButtons->anchoredPosition.y;
    }
    const Ref<Object> basicPage = pageButtons->parent();
    // The row is dropped only while the basic page is the one showing and has no way home; with
    // the page hidden, the window returns to its full height.
    const bool shorter = !backHomeBtn->activeSelf() && basicPage && basicPage->activeSelf();
    pageWindow->sizeDelta.y = shorter ? fullHeight - kHomeRowHeight : fullHeight;
    pageButtons->anchoredPosition.y = shorter ? buttonsY - kHomeRowHeight : buttonsY;
}

void EHSettingPanel::refreshSoundSwitches() {
    const RecordRef<GDESettingData> settings = settingsRecord();
    showSwitch(*musicImage, settings->isMusicOn());
    showSwitch(*soundImage, settings->isSoundEffectOn());
    // Both the opening of the page and the sound taps end here, so the audio state is updated from
    // the record each time. A tap must therefore change the record before it calls this method.
    BXGameManager::Instance().UpdateMusicAndSoundState();
}

void EHSettingPanel::refreshHapticSwitch() {
    if (!hapticImage || !hapticBgImage) return;
    // Full or dimmed, each in the tint its layout gave: the well is a dark tint of its sprite, and plain white would
    // turn a switched-on row into a grey one that reads as disabled.
    if (!_hapticTintsRead) {
        // The tints are kept before the first dimming. Reading them again later could take the
        // dimmed alpha for the layout's own, and the row would never return to full strength.
        _hapticTint = hapticImage->color;
        _hapticWellTint = hapticBgImage->color;
        _hapticTintsRead = true;
    }
    const bool on = settingsRecord()->enableHapticTouch();
    hapticImage->color = on ? _hapticTint : _hapticTint.withAlpha(kOffAlpha);
    hapticBgImage->color = on ? _hapticWellTint : _hapticWellTint.withAlpha(kOffAlpha);
}

void EHSettingPanel::refreshKingdomName() {
    // The first part stands for the whole name row: a layout without it skips the second part too.
    if (!kingdomNamePart1) return;
    const RecordRef<GDEPlayerData> player = playerRecord();
    kingdomNamePart1->setText(shownKingdomName(player->kingdomName()));
    kingdomNamePart2->setText(generation());
}

// Flips the stored value and redraws from it. The redraw comes last because it reads the record
// again and does not take the new value as an argument.
void EHSettingPanel::musicBtnTapped() {
    const RecordRef<GDESettingData> settings = settingsRecord();
    settings->isMusicOn(!settings->isMusicOn());
    shareChanges(*settings);
    refreshSoundSwitches();
}

void EHSettingPanel::soundEffectBtnTapped() {
    const RecordRef<GDESettingData> settings = settingsRecord();
    settings->isSoundEffectOn(!settings->isSoundEffectOn());
    shareChanges(*settings);
    refreshSoundSwitches();
}

void EHSettingPanel::hapticTouchBtnTapped() {
    const RecordRef<GDESettingData> settings = settingsRecord();
    settings->enableHapticTouch(!settings->enableHapticTouch());
    shareChanges(*settings);
    // Only the haptic row is redrawn; the sound switches and the audio state do not depend on this
    // value.
    refreshHapticSwitch();
}

// Leaving a battle needs a confirmation, and any other answer leaves the battle as it is.
void EHSettingPanel::backHomeBtnTapped() {
    WMPopoutController::CreatePopoutAlert(
        BXGameManager::T("Tip"), BXGameManager::T("BACK_HOME_HINT"), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer != PopoutWindowAlertActionType::OnConfirm) return;
            BXGameManager& game = BXGameManager::Instance();
            // The unfinished battle is counted before the home scene is requested. The gold rate
            // and the ad switch are then set back to 1 and true, so values changed during the
            // battle do not carry over.
            game.countBattleLeftUnfinished();
            WMLoadingSceneController::loadingScenePreAnimationName = "";
            WMLoadingSceneController::LoadScene(kHomeScene);
            game.goldRate = 1;
            game.isShowInteAds = true;
        },
        "con");
}

std::string EHSettingPanel::timePlayed(int seconds) {
    // Whole minutes, and hours once there are any: hundredths of a minute read like seconds.
    constexpr int kSecondsPerMinute = 60;
    constexpr int kMinutesPerHour = 60;
    // Negative time counts as 0, and leftover seconds are dropped. 3599 seconds give 59 minutes,
    // while 7265 give 121 minutes, shown as 2 hours and 1 minute.
    const int minutes = std::max(seconds, 0) / kSecondsPerMinute;
    if (minutes < kMinutesPerHour) return tw::T("PlayedMinutes", minutes);
    return tw::T("PlayedHours", minutes / kMinutesPerHour, minutes % kMinutesPerHour);
}

void EHSettingPanel::showPlayerInfoPanel() {
    playerInfoPanel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(playerInfoPanel);
    const RecordRef<GDEPlayerData> player = playerRecord();
    // Labels and values are two separate texts of three lines each, in the order time, battles,
    // highest level. A new entry needs a line at the same place in both, or the rows no longer
    // match.
    playerInfoText->setText(fmt::format("{}\n{}\n{}\n", labelled(BXGameManager::T("PlayerGameTime"), ""),
                                        labelled(BXGameManager::T("PlayerBattleTimes"), ""),
                                        labelled(BXGameManager::T("PlayerMaxPassLevel"), "")));
    const BXDataManager& data = BXDataManager::Instance();
    playerInfoText2->setText(fmt::format("{}\n{}\n{}\n", timePlayed(data.GetPlayerOnlineTime()),
                                         settingsRecord()->battleTimes(), data.GetMaxPassLevel()));
    kingdomNameInfo1->setText(shownKingdomName(player->kingdomName()));
    kingdomNameInfo2->setText(generation());
}

void EHSettingPanel::hidePlayerInfoPanel() {
    UIEffectManager::Instance().hideAnimFadeOut(playerInfoPanel);
}

// Swaps the settings for the introduction. The scale is set to 1 before the fade, so a panel
// stored at another scale appears at its full size.
void EHSettingPanel::introBtnTapped() {
    UIEffectManager& effects = UIEffectManager::Instance();
    effects.hideAnimFadeOut(object());
    introPanel->setScale(1);
    effects.showAnimFadeIn(introPanel);
    // The page takes the settings' place over the game.
    BXGameManager& game = BXGameManager::Instance();
    // The hold moves from this page to the introduction, which is why introCloseBtnTapped releases
    // introPanel and not this object.
    game.releasePause(object());
    game.pauseGameFor(introPanel);
}

void EHSettingPanel::introCloseBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(introPanel);
    BXGameManager& game = BXGameManager::Instance();
    game.releasePause(*introPanel);
    // The game resumes only if no other overlay still holds it, so the flag is asked for after the
    // release and not simply set to false.
    game.isGamePaused = game.pausedByOverlay();
    const RecordRef<GDESettingData> settings = settingsRecord();
    // The tutorial starts after the first reading only. Where the layout has no intro, the method
    // leaves before the mark is set, so the first reading is not used up.
    if (settings->tut_introFIGHT() != 0 || !intro) return;
    settings->tut_introFIGHT(1);
    // Without a tutorial manager an empty Ref is passed, which avoids reading through a null
    // Instance.
    intro->StartTut(WMTutsManager::Instance ? WMTutsManager::Instance->tut_fight : Ref<WMTutManager>());
}

// Releases this page's hold before asking whether the game is still paused; in the other order the
// page would count itself as an overlay that still pauses it.
void EHSettingPanel::closeBtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    game.releasePause(object());
    game.isGamePaused = game.pausedByOverlay();
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

void EHSettingPanel::FeedbackBtnTapped() {
    const RecordRef<GDESettingData> settings = settingsRecord();
    // Once the reward is taken, a tap just opens the store page, with no box and no gems.
    if (settings->feedback()) {
        service<Device>().openUrl(storePageUrl);
        return;
    }
    WMPopoutController::CreatePopoutAlert(
        BXGameManager::T("Tip"), BXGameManager::T("FeedbackInfo"), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimMessage, [this](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer != PopoutWindowAlertActionType::OnConfirm) return;
            const RecordRef<GDESettingData> record = settingsRecord();
            // The mark is read again when the box is answered, because it may have been set since
            // the box was opened. This keeps a second box from paying the 20 gems again.
            if (record->feedback()) return;
            service<Device>().openUrl(storePageUrl);
            BXDataManager::Instance().ChangeGem(kReviewGems);
            if (FeedBackBtn) FeedBackBtn->object().setActive(false);
            record->feedback(true);
            shareChanges(*record);
        });
}

void EHSettingPanel::VersionContentBtnTapped() {
    BXGameManager::Instance().popVersionContent();
}

// The range is tested before the table is read, so -1 or 10 gives an empty text and not a read
// outside the ten numerals.
std::string EHSettingPanel::getChar(int digit) {
    static constexpr std::array<std::string_view, 10> kNumerals{"零", "一", "二", "三", "四",
                                                                "五", "六", "七", "八", "九"};
    return digit >= 0 && digit <= 9 ? std::string(kNumerals[static_cast<std::size_t>(digit)]) : std::string();
}

// English gets plain digits. Other languages get Chinese numerals below 1000 and digits from there
// on, because the hundreds digit must be a single numeral: 1000 / 100 is 10, for which getChar has
// none.
std::string EHSettingPanel::getKindomDimension(int d) {
    std::string text;
    if (currentLanguage() == kEnglishLanguage) {
        text = std::to_string(d);
    } else if (d >= 1000) {
        text = std::to_string(d);
    } else if (d < 10) {
        text = getChar(d);
    } else {
        if (d >= 100) text = getChar(d / 100) + "百";
        const int rest = d % 100;
        const int units = d % 10;
        // The tens are always written with their numeral, so 12 becomes 一十二 and 110 becomes 一百一十.
        // A zero unit adds nothing.
        if (rest >= 10) {
            text += getChar(rest / 10) + "十";
            if (units != 0) text += getChar(units);
        } else if (units != 0) {
            // Reached only from 100 up, when the tens digit is 0: 105 becomes 一百零五. For 200 both
            // tests fail and the text stays 二百.
            text += "零" + getChar(units);
        }
    }
    logInfo("{}:{}", d, text);
    return text;
}

}  // namespace tw
