/*
 * Runs the title screen: its animation, language, notices, name entry and the checks between the
 * start button and the game. LogoAnimControl plays the logo and then calls refreshBottomPanel,
 * which shows the button behind a short spinner. A tap goes through CanStartCheck, then the energy
 * animation, then startBtnTapped, which goes through the name, partner and permission steps again
 * before it asks for the scene. Both halves work on the data manager's settings and player
 * records, so a name or consent stored by one step is seen by the next.
 */
#include "core/flow/start_scene.h"

#include "core/constants.h"
#include "core/flow/kingdom_name.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "data/data_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "engine/widgets/toggle.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/game_services.h"
#include "platform/host_activity.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/analytics/af_helper.h"
#include "services/online/eh_orlisk_lean_cloud.h"
#include "services/online/eh_privacy.h"
#include "services/online/eh_submit_controller.h"
#include "services/online/remote_checks.h"
#include "shop/eh_orlisk_pay.h"
#include "state/record_ref.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"
#include "ui/story/select_sex.h"

namespace tw {

// The optional parts are tested before they are used, so a layout may leave them out; the plain
// fields are used untested and have to be filled. The operations at the end are reached by name
// from outside the class.
TW_COMPONENT(EHStartScene) {
    TW_FIELD(animControl);
    TW_FIELD(kingdomNamePanel);
    TW_OPTIONAL(kingdomSexPanel);
    TW_FIELD(inputField);
    TW_FIELD(kingdomNameHint);
    TW_FIELD(logoImg);
    TW_FIELD(logoSps);
    TW_FIELD(buttonStart);
    TW_FIELD(buttonStartText_EN);
    TW_FIELD(buttonStartText_CN);
    TW_FIELD(buttonStartText_CNT);
    TW_FIELD(buttonStartLoading);
    TW_OPTIONAL(buttonStartBeckon);
    TW_OPTIONAL(permissionPanel);
    TW_OPTIONAL(permissionCN);
    TW_OPTIONAL(permissionEN);
    TW_OPTIONAL(lordChoice);
    TW_FIELD(privacyToggle);
    TW_FIELD(privacy);
    TW_OPTIONAL(orliskLeanCloud);
    TW_OPTIONAL(serverAddress);
    TW_FIELD(ifCheckPermission);
    TW_OPERATION(startBtnTapped);
    TW_OPERATION(getRandomNameBtnTapped);
    TW_OPERATION(confirmNameBtnTapped);
    TW_OPERATION(nextBtnTapped);
    TW_OPERATION(refreshBottomPanel);
}

TW_COMPONENT(LogoAnimControl) {
    TW_FIELD(startScene);
    TW_FIELD(firePoint);
    TW_FIELD(energy);
    TW_FIELD(main);
    TW_FIELD(startAnimDuration);
    TW_FIELD(firePointShowTime);
    TW_FIELD(energyDuration);
    TW_OPERATION(StartBtnTapped);
}

namespace {

// The data manager's records, so that every panel that holds them sees what the title writes.
RecordRef<GDESettingData> settings() {
    return BXDataManager::Instance().settingData;
}

RecordRef<GDEPlayerData> player() {
    return BXDataManager::Instance().playerData;
}

// The host activity is a phone's; on this machine the stand-in keeps its calls, and no reply comes.
void callHost(std::string_view method, std::string_view argument) {
    logInfo("host call {}", method);
    service<HostActivity>().call(std::string(method), {std::string(argument)});
}

// The value refreshBottomPanel writes over a sex that is still 0.
constexpr int kSexWoman = 2;
constexpr const char* kBeckonState = "beckon";

}  // namespace

// The lists are built once and live as long as the program, so the returned reference stays valid.
// Any language other than English and Traditional Chinese gets the Simplified list. The lists
// differ in length, 17 English names against 18 Chinese, so an index must be drawn from the size
// of the list in use.
const std::vector<std::string>& kingdomNamesFor(std::string_view language) {
    static const std::vector<std::string> english{"William", "Henry",     "Stephen",   "Richard", "John",   "Edward",
                                                  "Mary",    "Elizabeth", "James",     "Ann",     "George", "Victoria",
                                                  "Anna",    "Alice",     "Katherine", "Maria",   "Melody"};
    static const std::vector<std::string> simplified{"亚历山大", "威廉", "亨利",     "斯蒂芬", "理查",   "约翰",
                                                     "爱德华",   "玛丽", "伊丽莎白", "詹姆士", "安妮",   "乔治",
                                                     "维多利亚", "路易", "安娜",     "爱丽丝", "凯特琳", "玛丽亚"};
    // The same names, as a reader of Traditional characters writes them.
    static const std::vector<std::string> traditional{"亞歷山大", "威廉", "亨利",     "斯蒂芬", "理查",   "約翰",
                                                      "愛德華",   "瑪麗", "伊麗莎白", "詹姆士", "安妮",   "喬治",
                                                      "維多利亞", "路易", "安娜",     "愛麗絲", "凱特琳", "瑪麗亞"};
    if (language == kChineseTraditional) return traditional;
    return language == kEnglishLanguage ? english : simplified;
}

void EHStartScene::start() {
    // A name is typed no longer than every screen shows it.
    inputField->maxLength = kKingdomNameLongest;
    // The refusal of an empty name goes as soon as the player writes one.
    inputField->onChanged.add(*this, [this](const std::string& text) {
        if (!text.empty()) kingdomNameHint->object().setActive(false);
    });
    startAnalytics();
    initPrivacy();
    settings()->IsDebug(false);
    EHTimeManager& clock = EHTimeManager::Instance();
    if (!clock.flag) clock.flag = true;
    refreshLogo();
    // A language change redoes only the pictures and labels. Calling refreshLogo again would also
    // hide the start button and close an open name panel.
    onLanguageChange(*this, [this] { showLanguage(); });
    loginGp();
    // Without an address neither check runs, and both flags keep the values they had.
    if (!serverAddress.empty()) {
        BXGameManager& game = BXGameManager::Instance();
        if (game.channelType == ChannelType::IOS) run(check());
        if (game.channelType == ChannelType::ORLISK && game.isTapTapVersion) run(checkTapTap());
    }
    // This comes after refreshLogo, which hides the start button; the animation brings the button
    // back through refreshBottomPanel.
    animControl->StartAnimation();
    BXGameManager::Instance().isUploadingKTData = false;
    // The opening asks for this same tune, so the title names it again for a launch that arrives
    // by another way.
    if (const Ref<WMSoundManager> sound = BXGameManager::Instance().audioManager) sound->ChangeMusicTo("musicMapScene");
}

void EHStartScene::loginGp() {
    // With GPDontLogin set, neither the sign-in nor the permission request is made here; the
    // permission step then belongs to the start button.
    if (settings()->GPDontLogin()) return;
    service<GameServices>().signIn();
    callHost("checkGoogleSupport", "");
    if (ifCheckPermission) callHost("checkAllPermission", "cn");
}

Sequence EHStartScene::check() {
    const std::optional<std::string> reply = remote_checks::askCross(
        serverAddress, {{"appName", "tarnwick"}, {"platform", "ios"}, {"language", "chinese"}, {"channel", "ios"}});
    bool& hideAds = BXGameManager::Instance().DEBUG_HIDE_ADS;
    if (!serverAddress.empty()) {
        switch (remote_checks::readCrossReply(reply)) {
            case remote_checks::CrossAnswer::On: hideAds = false; break;
            case remote_checks::CrossAnswer::Unchanged: break;
            // Only On shows the ads and only Unchanged leaves the flag alone; every other answer
            // hides them.
            default: hideAds = true; break;
        }
    }
    co_await nextFrame();
}

Sequence EHStartScene::checkTapTap() {
    const std::optional<std::string> reply = remote_checks::askCross(
        serverAddress,
        {{"appName", "tarnwick"}, {"platform", "android"}, {"language", "chinese"}, {"channel", "official_taptap"}});
    bool& pay = BXGameManager::Instance().DEBUG_ENBLE_PAY;
    if (!serverAddress.empty()) {
        switch (remote_checks::readCrossReply(reply)) {
            case remote_checks::CrossAnswer::On: pay = true; break;
            case remote_checks::CrossAnswer::Unchanged: break;
            // Payment follows the same pattern with the flag the other way round: an answer that
            // is neither On nor Unchanged switches it off.
            default: pay = false; break;
        }
    }
    co_await nextFrame();
}

bool EHStartScene::CheckIosVersion() {
    if (remote_checks::deviceRecentEnough(service<Device>().model)) return true;
    PopoutLowVersionAlert();
    return false;
}

// The handler ignores which action was chosen and opens the alert again, so closing it does not
// get the player past it. It holds a Ref and tests it, because the answer comes later than this
// call.
void EHStartScene::PopoutLowVersionAlert() {
    WMPopoutController::CreateForgeUnlockPopoutAlert(
        "", BXGameManager::T("LowVersion"), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimMessage,
        [self = Ref<EHStartScene>(*this)](WMPopoutController&, PopoutWindowAlertActionType) {
            if (self) self->PopoutLowVersionAlert();
        },
        "Windows/PopoutForgeUnlockConfirmCon");
}

bool EHStartScene::checkKTLogin() const {
    return BXGameManager::Instance().isKTLogin;
}

void EHStartScene::changeKTAccount() {
    callHost("changeKTAccount", "");
}

// Narrower than the channel tests in showLanguage and refreshBottomPanel: a TapTap build on the
// ORLISK channel counts as ORLISK there, for the logo and the default sex, but skips the partner
// sign-in that hangs on this method.
bool EHStartScene::isPartnerEdition() const {
    const BXGameManager& game = BXGameManager::Instance();
    return game.channelType == ChannelType::ORLISK && !game.isTapTapVersion;
}

// Puts the title into its opening state, with no panel and no button, until the animation reaches
// refreshBottomPanel.
void EHStartScene::refreshLogo() {
    showLanguage();
    kingdomNamePanel->setActive(false);
    if (kingdomSexPanel) kingdomSexPanel->setActive(false);
    buttonStart->setActive(false);
}

// Sprite 0 is the general logo, 1 the English one and 2 the Traditional Chinese one. On the ORLISK
// channel Traditional keeps sprite 0, and English leaves the picture that is already there.
void EHStartScene::showLanguage() {
    const bool partner = BXGameManager::Instance().channelType == ChannelType::ORLISK;
    const std::string_view language = currentLanguage();
    const bool english = language == kEnglishLanguage;
    if (permissionEN) permissionEN->setActive(english);
    if (permissionCN) permissionCN->setActive(!english);
    if (english) {
        if (!partner) logoImg->setSprite(logoSps[1]);
    } else {
        logoImg->setSprite(logoSps[0]);
        if (language == kChineseTraditional && !partner) logoImg->setSprite(logoSps[2]);
    }
    // While the spinner turns no label shows; it puts up the language's own when it stops.
    if (!buttonStartLoading->activeSelf()) showStartLabel();
}

// Exactly one label ends up active. A language that is neither form of Chinese gets the English
// label, even where showLanguage gives it logo 0.
void EHStartScene::showStartLabel() {
    const std::string_view language = currentLanguage();
    buttonStartText_CN->setActive(language == kChineseSimplified);
    buttonStartText_CNT->setActive(language == kChineseTraditional);
    buttonStartText_EN->setActive(language != kChineseSimplified && language != kChineseTraditional);
}

void EHStartScene::refreshBottomPanel() {
    buttonStart->setActive(true);
    kingdomNamePanel->setActive(false);
    if (kingdomSexPanel) kingdomSexPanel->setActive(false);
    run(IEShowButtonStart());
    // A sex still at 0 becomes 2 here, except on the ORLISK channel, where the 0 is left in the
    // record.
    if (player()->sex() == 0 && BXGameManager::Instance().channelType != ChannelType::ORLISK) player()->sex(kSexWoman);
}

// The active spinner is also the lock on the button: CanStartCheck and startBtnTapped both refuse
// while it shows. This runs when the button first appears and again after a name is confirmed.
Sequence EHStartScene::IEShowButtonStart() {
    buttonStartText_EN->setActive(false);
    buttonStartText_CN->setActive(false);
    buttonStartText_CNT->setActive(false);
    buttonStartLoading->setActive(true);
    // The angle is reset because a second run would otherwise begin where the last one stopped;
    // -720 degrees is two full turns.
    buttonStartLoading->rotation = 0;
    tween::rotate(buttonStartLoading, -720, kSpinnerTurnSeconds);
    co_await waitSeconds(kSpinnerSeconds);
    showStartLabel();
    tween::kill(buttonStartLoading);
    buttonStartLoading->setActive(false);
    // The button beckons only to a player who has a name, as a tap without one may lead to the
    // name panel instead of the game.
    if (buttonStartBeckon && !player()->kingdomName().empty()) {
        buttonStartBeckon->object().setActive(true);
        buttonStartBeckon->play(kBeckonState);
    }
}

void EHStartScene::initPrivacy() {
    // Where the panel carries its own notice component, that component decides what shows;
    // otherwise the panel shows until the notice is marked as read.
    if (const Ref<EHPrivacy> notice = privacy->get<EHPrivacy>()) return notice->Init();
    privacy->setActive(!settings()->hasReadPrivacy());
}

bool EHStartScene::CheckPrivacy() {
    const RecordRef<GDESettingData> record = settings();
    // A ticked box counts only while the notice is really on screen, parents included. Once the
    // consent is stored, later calls pass without looking at the box.
    if (!record->hasReadPrivacy() && privacyToggle->isOn() && privacy->activeInHierarchy()) {
        record->hasReadPrivacy(true);
    }
    if (record->hasReadPrivacy()) return true;
    WMPopoutController::CreatePopoutMessage(BXGameManager::T("NeedPrivacy"));
    return false;
}

// A false result does not mean that nothing happens: the missing permissions have already set off
// a delayed change to HomeScene, so the caller must stop and not load a scene of its own. With
// ifCheckPermission off, the step only starts the analytics and passes.
bool EHStartScene::passPermissionStep() {
    if (ifCheckPermission) {
        callHost("checkAllPermission", "cn");
        logInfo("isAllPermissionOK {}", isAllPermissionOK);
        if (!isAllPermissionOK) {
            run(IEHandOverHome());
            return false;
        }
    }
    startAnalytics();
    return true;
}

Sequence EHStartScene::IEHandOverHome() {
    co_await waitSeconds(kPermissionHandOverSeconds);
    WMLoadingSceneController::LoadScene("HomeScene");
}

// Lets the player through once the partner account is signed in and the saved player belongs to
// it. A saved account that is empty or differs from p_userId starts a download instead, unless
// canEnterGameFlag is set. The sign-in is tested first, as the comparison needs the signed-in
// account's id.
bool EHStartScene::passPartnerSteps() {
    BXGameManager& game = BXGameManager::Instance();
    if (!game.isKTLogin) {
        callHost("loginBtnTapped", "");
        return false;
    }
    const std::string account = player()->KTAccount();
    if ((account.empty() || account != EHOrliskPay::Instance().p_userId) && !canEnterGameFlag) {
        // The partner's cloud restore enters the game by itself when it has finished.
        logInfo("partner restore needed");
        if (orliskLeanCloud) orliskLeanCloud->downloadData();
        return false;
    }
    return true;
}

void EHStartScene::showNamePanel() {
    // A refusal left from an earlier try must not greet the player when the panel opens again.
    kingdomNameHint->object().setActive(false);
    kingdomNamePanel->setActive(true);
    kingdomNamePanel->scale = {0.6f, 0.6f};
    // OutBack carries the panel slightly past full size before it settles at 1.
    tween::scale(kingdomNamePanel, 1, kPanelSeconds).ease(Ease::OutBack);
}

// More than a question: on the way to its answer it may store the consent, open the name panel,
// call the host or begin a download. True means that the energy animation may play. The privacy
// consent is tested here and not in startBtnTapped, so a start has to come through this method
// first.
bool EHStartScene::CanStartCheck() {
    if (buttonStartLoading->activeSelf() || !CheckPrivacy()) return false;
    const RecordRef<GDEPlayerData> record = player();
    const bool partner = isPartnerEdition();
    if (!record->kingdomName().empty() || partner) {
        const bool permissions = settings()->GPDontLogin();
        // The permission step runs only with GPDontLogin set; otherwise the expression is true at
        // once and the step is not called.
        if (!partner) return !permissions || passPermissionStep();
        if (!passPartnerSteps()) return false;
        if (!record->kingdomName().empty()) {
            BXGameManager::Instance().lastKTLoginAccount = EHOrliskPay::Instance().p_userId;
            EHSubmitController::enterGameSubmit();
            // Only now may the missing permissions send the player home: the partner account is known.
            return !permissions || passPermissionStep();
        }
    }
    // Reached without a name only: by other editions directly, and by the partner edition after
    // its account steps have passed.
    showNamePanel();
    return false;
}

void EHStartScene::startBtnTapped() {
    // The flag is set once a scene has been asked for, so a second call cannot ask for another.
    if (buttonStartLoading->activeSelf() || flag) return;
    const RecordRef<GDEPlayerData> record = player();
    const bool partner = isPartnerEdition();
    if (record->kingdomName().empty() && !partner) {
        showNamePanel();
        return;
    }
    // From here the order matches CanStartCheck: for the partner edition the account comes first,
    // then the name, then the permissions.
    const bool permissions = settings()->GPDontLogin();
    if (!partner) {
        if (permissions && !passPermissionStep()) return;
    } else {
        if (!passPartnerSteps()) return;
        if (record->kingdomName().empty()) {
            showNamePanel();
            return;
        }
        BXGameManager::Instance().lastKTLoginAccount = EHOrliskPay::Instance().p_userId;
        EHSubmitController::enterGameSubmit();
        if (permissions && !passPermissionStep()) return;
    }
    if (const Ref<WMSoundManager> sound = WMSoundManager::Instance()) sound->playStartButtonEffect();
    // A player whose openSceneAnimPlayed is 1 goes straight to HomeScene; any other value leads to
    // the scene "new".
    WMLoadingSceneController::LoadScene(settings()->openSceneAnimPlayed() == 1 ? "HomeScene" : "new");
    // The opening leaves this at "black", which would keep the loading screen's picture and hints
    // hidden; any other text, the empty one included, shows them.
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    flag = true;
}

void EHStartScene::getRandomNameBtnTapped() {
    const std::vector<std::string>& names = kingdomNamesFor(currentLanguage());
    inputField->setText(names[static_cast<std::size_t>(randomIndex(names.size()))]);
    // The refusal is cleared here directly, so that this does not depend on setText raising the
    // field's change event.
    kingdomNameHint->object().setActive(false);
}

// The channel follows the language of the device, not the one chosen in the game: a Korean phone
// reports gp_ko even while the game is played in English. Called at the start of the title and
// again whenever the permission step passes.
void EHStartScene::startAnalytics() {
    const SystemLanguage language = service<Device>().systemLanguage;
    const char* channel = language == SystemLanguage::English              ? "gp_en"
                          : language == SystemLanguage::Japanese           ? "gp_jp"
                          : language == SystemLanguage::Korean             ? "gp_ko"
                          : language == SystemLanguage::ChineseSimplified  ? "gp_cn"
                          : language == SystemLanguage::ChineseTraditional ? "gp_cnt"
                                                                           : "gp_other";
    service<Analytics>().start(BXConstants::AnalyticsKey(), channel);
    AFHelper::trackRichEvent("af_activate");
}

void EHStartScene::confirmNameBtnTapped() {
    const std::string name = inputField->text();
    if (name.empty()) {
        kingdomNameHint->object().setActive(true);
        return;
    }
    kingdomNameHint->object().setActive(false);
    // Stored before the spinner runs, because IEShowButtonStart reads the name when it ends to
    // decide whether the button beckons.
    player()->kingdomName(name);
    if (lordChoice) lordChoice->storeChoice();
    logInfo("saveName:{}", name);
    UIEffectManager::Instance().hideAnimFadeOutByScale(kingdomNamePanel);
    // The spinner turns again and locks the button meanwhile, so the player has to tap start once
    // more after naming the kingdom.
    run(IEShowButtonStart());
    EHSubmitController::createRoleSubmit();
}

void EHStartScene::nextBtnTapped() {
    if (permissionPanel) UIEffectManager::Instance().hideAnimToTop(permissionPanel);
    const std::string_view language = currentLanguage();
    // The host is told only "en" or "cn"; both forms of Chinese, and any other language, go out as
    // "cn".
    callHost("checkPermission", language == kEnglishLanguage ? "en" : "cn");
}

void LogoAnimControl::StartAnimation() {
    run(IEStartAnimation());
}

Sequence LogoAnimControl::IEStartAnimation() {
    logInfo("{}timeScale", frameTime().scale);
    main->play("start");
    co_await waitSeconds(firePointShowTime);
    const Ref<Image> fire = firePoint->object().get<Image>();
    // Made transparent before the object is switched on, so that it fades in and does not flash at
    // full strength. Without an image the animation simply plays unfaded.
    if (fire) fire->color = Color::rgb(0xffffff, 0);
    firePoint->object().setActive(true);
    if (fire) tween::fade(fire, 1, kFireFadeSeconds);
    firePoint->play("firepoint");
    // The button appears only from here, firePointShowTime after the logo began, so it cannot be
    // tapped during the first part of the animation.
    startScene->refreshBottomPanel();
}

void LogoAnimControl::StartBtnTapped() {
    if (!startScene->CanStartCheck()) return;
    run(IEStart());
}

// The start waits for the energy animation to play out. A second tap in that time may run this
// sequence again, but the flag set by the first startBtnTapped stops the later one from asking for
// a scene.
Sequence LogoAnimControl::IEStart() {
    energy->object().setActive(true);
    energy->play("energy");
    co_await waitSeconds(energyDuration);
    startScene->startBtnTapped();
}

}  // namespace tw
