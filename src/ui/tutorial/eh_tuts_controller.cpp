/*
 * Runs the lessons of the home scene by chaining dialog lists to spotlight sets. checkTutDialoge
 * reads the saved checkpoints and resumes the first run at the earliest one not reached. A typical
 * step goes through playList, which shows the dialog layer, plays the lines and hides the layer,
 * and then through IEStartSet, which waits TIME seconds before popoutIntro starts the set. Lists
 * and sets are passed as pointers to members of the two managers, so a step is little more than a
 * pair of fields.
 */
#include "ui/tutorial/eh_tuts_controller.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/fight_force.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/strings.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/scroll_view.h"
#include "goals/eh_main_target.h"
#include "goals/red_dots.h"
#include "items/store/eh_store_panel.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/hire_rules.h"
#include "knights/improve/eh_star_up_panel.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/rebirth/eh_relic_panel.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/eh_league.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {

TW_COMPONENT(EHTutsController) {
    TW_FIELD(uiController);
    TW_FIELD(popoutIntro);
    TW_FIELD(tutsManager);
    TW_FIELD(dialogsManager);
    TW_OPTIONAL(levelContent);
    TW_OPTIONAL(homeScene);
    TW_OPTIONAL(reactiveDoor);
    TW_OPTIONAL(targetRedDot);
    TW_OPTIONAL(mainTarget);
    TW_FIELD(TIME);
    TW_OPTIONAL(transformsHideHire);
    TW_OPTIONAL(transformsHideDeco);
    TW_OPTIONAL(transformsHideTarget);
    TW_OPTIONAL(transformsHideAll);
    TW_OPTIONAL(leagueHideCg);
    TW_OPTIONAL(storePanel);
    TW_OPTIONAL(scrollRectHome);
    TW_OPTIONAL(scrollRectField);
    TW_OPERATION(checkTutDialoge);
    TW_OPERATION(checkOpenTut);
    TW_OPERATION(checkVersion);
    TW_OPERATION(refreshTransformsShowState);
    TW_OPERATION(showDiaHirePart1);
    TW_OPERATION(showDiaHirePart2);
    TW_OPERATION(showDiaHirePart3);
    TW_OPERATION(showDiaStartGame);
    TW_OPERATION(findLevel1Btn);
    TW_OPERATION(showDiaDecoPart1);
    TW_OPERATION(showDiaDecoPart2);
    TW_OPERATION(showDiaDecoPart3);
    TW_OPERATION(showDiaTrain1);
    TW_OPERATION(showDiaTrain2);
    TW_OPERATION(showDiaTrain3);
    TW_OPERATION(showDiaTarget);
    TW_OPERATION(sendPlayerAltarMaterial);
    TW_OPERATION(showAltarTutPart3);
    TW_OPERATION(showDiaRebornPart1);
    TW_OPERATION(showDiaRebornPart2);
    TW_OPERATION(showDiaEnding);
    TW_OPERATION(showDiaRebornFirstTimeEnterCongress);
    TW_OPERATION(showDiaHut);
    TW_OPERATION(showDiaMountain);
    TW_OPERATION(showTutHousePart2);
    TW_OPERATION(showTutHousePart3);
    TW_OPERATION(hutTutEnd);
    TW_OPERATION(showDiaAltar);
    TW_OPERATION(showTutShare);
    TW_OPERATION(showTutField);
    TW_OPERATION(showTutWake);
    TW_OPERATION(showTutRefine);
    TW_OPERATION(showTutSpecialItem);
    TW_OPERATION(showTutSkillTemple);
    TW_OPERATION(showTutPromote);
    TW_OPERATION(showTutDimensionAltar);
    TW_OPERATION(showTutSelectChapter);
    TW_OPERATION(showTutDimensionBoss);
    TW_OPERATION(addNewPlayerTagets);
}

namespace {

// `refreshTransformsShowState` leaves these two of the always-hidden controls off.
constexpr std::size_t kStaysHidden[] = {5, 14};
constexpr Vec2 kAltarMapPos{400, 350};
constexpr float kAltarMapSeconds = 0.5f;
constexpr Vec2 kHouseMapPos{-350, 0};
constexpr float kHouseMapSeconds = 0.7f;
constexpr float kFieldMoveX = -200;
constexpr float kFieldMoveSeconds = 0.5f;
constexpr float kTargetMapSeconds = 0.3f;
constexpr float kAltarPart2Wait = 0.5f;

constexpr int kAltarFirstStarMaterial = 10021;
constexpr int kAltarFirstStarCount = 20;
constexpr int kAltarSecondStarMaterial = 10022;
constexpr int kAltarSecondStarCount = 80;

GDESettingData& settings() {
    return *BXDataManager::Instance().settingData;
}

}  // namespace

void EHTutsController::start() {
    s_instance = Ref<EHTutsController>(this);
}

// A newer controller may already have taken the place, and then it must not be cleared.
void EHTutsController::onDestroy() {
    if (s_instance.get() == this) s_instance = {};
}

// --- checkpoints ---

void EHTutsController::checkTutDialoge() {
    GDESettingData& s = settings();
    BXDataManager& data = BXDataManager::Instance();
    // The tests follow the order of the first run, so the earliest checkpoint still at 0 is
    // replayed from its beginning. With tut_hire and tut_start_game at 1 and tut_deco at 0, the
    // castle's story starts again. The rebirth story and the ending come up only after all three.
    if (s.tut_hire() == 0) {
        firstRunSetup();
        showDiaHirePart1();
        backButtonOff();
    } else if (s.tut_start_game() == 0) {
        refreshTransformsShowState();
        showDiaStartGame();
        backButtonOff();
    } else if (s.tut_deco() == 0) {
        refreshTransformsShowState();
        showDiaDecoPart1();
        backButtonOff();
    } else if (data.GetDimension() == 0 && data.GetMaxPassLevel() >= kRebirthStoryLevel && s.tut_reborn() == 0) {
        // showDiaRebornPart1 does not set tut_reborn, so this story returns at later checks until
        // part 2 has begun.
        showDiaRebornPart1();
    } else {
        checkEnding();
    }
}

void EHTutsController::checkOpenTut() {
    if (settings().tut_hire() != 0) return;
    firstRunSetup();
    showDiaHirePart1();
    backButtonOff();
}

void EHTutsController::firstRunSetup() {
    // Runs again at each replay until tut_hire is set, so what is put here must bear repeating.
    GDESettingData& s = settings();
    s.show7DaysActivity(true);
    s.show7Days0524(true);
    checkVersion();
    refreshTransformsShowState();
    s.enablePush(true);
}

void EHTutsController::checkVersion() {
    GDESettingData& s = settings();
    s.PlayerVersion(BXDataManager::getCurrVersion());
    s.orliskNewVersion(true);
    s.allNewVersion(true);
}

// The order matters: the whole list goes on first, and entries 5 and 14 go off after it. A control
// that is also in one of the three later lists ends up on. The size test lets a shorter list pass,
// so one of 10 entries has just entry 5 switched off.
void EHTutsController::refreshTransformsShowState() {
    for (const Ref<Object>& control : transformsHideAll)
        if (control) control->setActive(true);
    for (const std::size_t entry : kStaysHidden)
        if (entry < transformsHideAll.size() && transformsHideAll[entry]) transformsHideAll[entry]->setActive(false);
    for (const auto* list : {&transformsHideHire, &transformsHideDeco, &transformsHideTarget})
        for (const Ref<Object>& control : *list)
            if (control) control->setActive(true);
    for (const Ref<CanvasGroup>& group : leagueHideCg)
        if (group) group->alpha = 1;
}

void EHTutsController::backButtonOff() {
    // The key stays off through the first run; showDiaTarget turns it on again when its story
    // ends.
    EHAndroidBackController::Instance().enableBackBtn = false;
}

// --- the ways a story plays ---

Ref<WMDialogManager> EHTutsController::dialogBox() const {
    // An empty result means that no story can be shown, and the callers then leave without an
    // error.
    if (!uiController || !uiController->dialogLayer) return {};
    return uiController->dialogLayer->inChildren<WMDialogManager>();
}

void EHTutsController::showLayer() {
    // uiController is not tested here: callers have first got a box from dialogBox, which proves
    // that it is set.
    const Ref<Object> layer = uiController->dialogLayer;
    const Ref<CanvasGroup> group = layer ? layer->get<CanvasGroup>() : Ref<CanvasGroup>();
    // The eye-blink opening already shows the layer; fading it in again would flash the dark away.
    if (layer && layer->activeSelf() && group && group->alpha >= 1 && group->blocksTaps) return;
    uiController->ShowDialogLayer();
}

// Everything that can fail is tested before the layer is shown, since here the layer is hidden
// only by the end of the story. If a test fails, `then` is not run, so the lesson stops there and
// whatever `then` would mark stays unmarked.
void EHTutsController::playList(ListField list, const std::string& name, std::function<void()> then) {
    const Ref<WMDialogManager> box = dialogBox();
    if (!box || !dialogsManager) return;
    const DialogList& lines = (*dialogsManager).*list;
    if (lines.empty()) {
        logWarning("the dialog list {} has no lines", name);
        return;
    }
    showLayer();
    const Ref<EHHomeUIController> layer = uiController;
    // The layer goes down before `then` runs, so a following set does not start under the dialog.
    // The callback holds its own references and does not touch `this`.
    box->ShowDialogs(lines, name, {}, {}, [layer, then = std::move(then)](WMDialogManager&) {
        if (layer) layer->HideDialogLayer();
        if (then) then();
    });
}

// The story can outlast this controller, so the callback tests its own reference before it starts
// the wait.
void EHTutsController::listThenSet(ListField list, const std::string& name, SetField set) {
    const Ref<EHTutsController> self(*this);
    playList(list, name, [self, set] {
        if (self) self->run(self->IEStartSet(self->TIME, set));
    });
}

void EHTutsController::listThenHide(ListField list, const std::string& name) {
    playList(list, name, {});
}

// The set is looked up when it is due, so a change made to tutsManager during the story counts. A
// set that is missing ends the chain quietly.
void EHTutsController::startSet(SetField set) {
    if (!popoutIntro || !tutsManager) return;
    const Ref<WMTutManager> chosen = (*tutsManager).*set;
    if (!chosen) return;
    popoutIntro->StartTut(chosen);
}

Sequence EHTutsController::IEStartSet(float wait, SetField set) {
    co_await waitSeconds(wait);
    startSet(set);
}

void EHTutsController::moveHomeMap(Vec2 to, float seconds) {
    if (scrollRectHome && scrollRectHome->content)
        tween::move(scrollRectHome->content, tween::Space::Local, to, seconds);
}

// --- the first run ---

void EHTutsController::showDiaHirePart1() {
    if (storePanel) storePanel->refreshGoods();
    const Ref<WMDialogManager> box = dialogBox();
    if (!box) return;
    // The eyes open on the dialog layer, so it is up and dark before the blink starts.
    const Ref<Object> layer = uiController->dialogLayer;
    layer->setActive(true);
    if (const Ref<CanvasGroup> group = layer->get<CanvasGroup>()) {
        // Alpha 1 together with blocksTaps is what showLayer tests for, so the story after the
        // blink does not fade the layer in again.
        group->alpha = 1;
        group->interactable = true;
        group->blocksTaps = true;
    }
    const Ref<EHTutsController> self(*this);
    box->ShowEyeAnim([self] {
        if (self)
            self->listThenSet(&WMDialogsManager::dialogs_hire_part1, "dialogs_hire_part1",
                              &WMTutsManager::tut_hire_part1);
    });
}

void EHTutsController::showDiaHirePart2() {
    listThenSet(&WMDialogsManager::dialogs_hire_part2, "dialogs_hire_part2", &WMTutsManager::tut_hire_part2);
}

void EHTutsController::showDiaHirePart3() {
    listThenSet(&WMDialogsManager::dialogs_hire_part3, "dialogs_hire_part3", &WMTutsManager::tut_hire_part3);
}

void EHTutsController::showDiaStartGame() {
    const Ref<EHTutsController> self(*this);
    playList(&WMDialogsManager::dialogs_game_start, "dialogs_game_start", [self] {
        if (!self) return;
        // The checkpoint counts as reached when its set begins, not when it ends.
        settings().tut_start_game(1);
        // The mark is already written when this wait starts, so leaving during the wait does not
        // bring the story back.
        self->run(self->IEStartSet(self->TIME, &WMTutsManager::tut_start_game));
    });
}

void EHTutsController::findLevel1Btn() {
    if (!levelContent || levelContent->childCount() == 0 || !tutsManager || !tutsManager->tut_start_game) return;
    Ref<Object> holder = levelContent;
    // Climbs three parents at most and stops at the topmost, so a shallow layout gives the root
    // and not null.
    for (int up = 0; up < 3 && holder && holder->parent(); ++up) holder = holder->parent();
    if (holder) holder->setActive(true);
    constexpr std::size_t kFirstLevelStep = 2;
    // The engine plays a copy of the set, so both the set and the running copy point at the first block.
    const Ref<Object> firstCell = levelContent->child(0);
    std::vector<WMPopoutIntroSingleIntroEvent>& steps = tutsManager->tut_start_game->events;
    // Index 2 is the third step, so a set of two steps or fewer is left unchanged.
    if (steps.size() > kFirstLevelStep) steps[kFirstLevelStep].positionTransform = firstCell;
    if (popoutIntro) popoutIntro->retarget(kFirstLevelStep, firstCell);
}

void EHTutsController::showDiaDecoPart1() {
    if (settings().tut_deco() == 1) return;
    listThenSet(&WMDialogsManager::dialogs_deco_part1, "dialogs_deco_part1", &WMTutsManager::tut_deco_part1);
}

void EHTutsController::showDiaDecoPart2() {
    const Ref<EHTutsController> self(*this);
    playList(&WMDialogsManager::dialogs_deco_part2, "dialogs_deco_part2", [self] {
        if (!self) return;
        self->run(self->IEStartSet(self->TIME, &WMTutsManager::tut_deco_part2));
        BXDataManager::Instance().playerData->mapMoveTip(true);
    });
}

void EHTutsController::showDiaDecoPart3() {
    // The targets are added before the red dot is checked, so the dot can count them, and before
    // the dialog test, so they are given even where no story can play.
    addNewPlayerTagets();
    if (targetRedDot) targetRedDot->CheckRedDot();
    if (!dialogBox() || !dialogsManager) return;
    showLayer();
    if (homeScene) homeScene->checkGuideActiveSignState();
    const Ref<EHTutsController> self(*this);
    const Ref<EHHomeUIController> layer = uiController;
    dialogBox()->ShowDialogs(dialogsManager->dialogs_deco_part3, "dialogs_deco_part3", {}, {},
                             [self, layer](WMDialogManager&) {
                                 // A list that ends twice hands over once.
                                 if (!self || self->isProccessingNewTarget) return;
                                 // The guard is set first, as a second pass would rewrite the
                                 // tavern's offers and start the set twice.
                                 self->isProccessingNewTarget = true;
                                 if (layer) layer->HideDialogLayer();
                                 offerLessonFodder();
                                 self->run(self->IEStartSet(self->TIME, &WMTutsManager::tut_train_part1));
                             });
}

// Puts the weakest knight still on offer into the slot from which the lesson hires. Say slot 0 is
// hired, slot 1 has power 90 and slot 2 has 40: `offered` is 1 and `weakest` is 2, so the two
// offers change places and slot 1 holds the 40. If the first owned knight has 35, the 40 is not
// below it and the offer also loses its experience. With no knight owned, nothing is changed.
void EHTutsController::offerLessonFodder() {
    BXDataManager& data = BXDataManager::Instance();
    const auto& roster = data.GetHeroOwned();
    if (roster.empty() || !roster[0]) return;
    const Number first = data.getHeroWithEquipFightForce(roster[0]->hashCode());
    // The stats of an offer at an experience, grown on a block of their own that lasts for the choice alone.
    const Ref<Object> holder = Object::create("LessonOffer");
    BXHero& block = *holder->add<BXHero>();
    // Each call grows the same block anew, so its stats belong to the last offer measured.
    const auto powerOf = [&](int id, const Number& exp) {
        growKnight(block, id, 0, exp, 0, {});
        return DataFightForce::getKnightPower(block.HP, block.STR, block.MGDamage, block.MP, data.getLevelByExp(exp));
    };
    // The tavern previews its first knight not yet hired, and the lesson's hire button hires the one previewed.
    int offered = -1;
    int weakest = -1;
    Number least;
    for (int slot = 0; slot < hire::kEmployerSlots; ++slot) {
        const RecordRef<GDEEmployerData> offer = data.getEmployer(slot);
        if (!offer || offer->employerId() == 0 || offer->isHired()) continue;
        const Number power = powerOf(offer->employerId(), Number(offer->n_employerExp()));
        if (offered < 0) offered = slot;
        // The strict comparison keeps the earlier slot on a tie. `least` is read only once a
        // weakest slot is set.
        if (weakest < 0 || power < least) {
            weakest = slot;
            least = power;
        }
    }
    if (weakest >= 0) {
        const RecordRef<GDEEmployerData> chosen = data.getEmployer(weakest);
        const RecordRef<GDEEmployerData> front = data.getEmployer(offered);
        // The chosen values are copied out first, because the swap below writes over the slot they
        // come from.
        const int id = chosen->employerId();
        const int rarity = chosen->employerLv();
        Number exp(chosen->n_employerExp());
        if (least >= first) exp = Number(0);
        // When the weakest offer is already the previewed one there is nothing to swap, and only
        // the write below runs.
        if (weakest != offered)
            data.setEmployer(weakest, front->employerId(), front->employerLv(), Number(front->n_employerExp()), false);
        data.setEmployer(offered, id, rarity, exp, false);
    }
    // powerOf refers to a block on this object, so it must not be called from here on.
    holder->destroy();
}

void EHTutsController::showDiaTrain1() {
    refreshTransformsShowState();
    // The numbers are one apart because tut_train_part1 has already followed the castle's third
    // story.
    listThenSet(&WMDialogsManager::dialogs_train1, "dialogs_train1", &WMTutsManager::tut_train_part2);
}

void EHTutsController::showDiaTrain2() {
    listThenSet(&WMDialogsManager::dialogs_train2, "dialogs_train2", &WMTutsManager::tut_train_part3);
}

void EHTutsController::showDiaTrain3() {
    // Only the third checkpoint's training tells the end of the first run: a knight trained before the first battle
    // must not skip the battle's and the castle's lessons.
    const GDESettingData& s = settings();
    if (s.tut_deco() == 1 || s.tut_hire() == 0 || s.tut_start_game() == 0) return;
    const Ref<EHTutsController> self(*this);
    playList(&WMDialogsManager::dialogs_train3, "dialogs_train3", [self] {
        if (self) self->run(self->IEShowTargetTut());
    });
}

Sequence EHTutsController::IEShowTargetTut() {
    refreshTransformsShowState();
    // Here the mark comes after the wait: leaving during TIME keeps tut_deco unset, and the
    // castle's checkpoint is replayed.
    co_await waitSeconds(TIME);
    // The first run counts as finished when the quest board's set begins.
    settings().tut_deco(1);
    startSet(&WMTutsManager::tut_target);
}

void EHTutsController::showDiaTarget() {
    const Ref<EHTutsController> self(*this);
    playList(&WMDialogsManager::dialogs_target, "dialogs_target", [self] {
        if (!self) return;
        self->refreshTransformsShowState();
        self->moveHomeMap({0, 0}, kTargetMapSeconds);
        self->showMainTarget();
        // The first run's last story is told: the back key closes panels at home again.
        EHAndroidBackController::Instance().enableBackBtn = true;
    });
}

// The wait equals the length of the move, so the spotlight starts when the map has come to rest.
// The house lesson works in the same way.
Sequence EHTutsController::IEShowTutAltarPart1() {
    moveHomeMap(kAltarMapPos, kAltarMapSeconds);
    co_await waitSeconds(kAltarMapSeconds);
    startSet(&WMTutsManager::tut_altar_part1);
}

void EHTutsController::sendPlayerAltarMaterial() {
    BXDataManager& data = BXDataManager::Instance();
    const SavedList<RecordRef<GDEHeroData>>& owned = data.GetHeroOwned();
    if (!owned.empty() && owned[0]) {
        // The star-up tab's badge for the star comes with the star-up tab.
        const int lv = owned[0]->lv();
        // The gift depends on the first knight's lv: 20 of one material at 1, 80 of another at 2.
        // At other levels nothing is given, but the altar is still marked and its second part
        // still plays.
        if (lv == 1) data.addMaterial(kAltarFirstStarMaterial, kAltarFirstStarCount);
        if (lv == 2) data.addMaterial(kAltarSecondStarMaterial, kAltarSecondStarCount);
        // The tab shows the new count at once, before its lesson points at it.
        if (lv == 1 || lv == 2)
            if (const Ref<EHStarUpPanel> starUp = scenes().findFirst<EHStarUpPanel>(Search::All))
                starUp->setupBadgeByCurrStarNum(lv);
    }
    settings().tut_altar(1);
    run(IEShowTutAlatrPart2());
}

Sequence EHTutsController::IEShowTutAlatrPart2() {
    co_await waitSeconds(kAltarPart2Wait);
    startSet(&WMTutsManager::tut_altar_part2);
}

void EHTutsController::showAltarTutPart3() {
    // Part 3 belongs to the first run alone and is skipped once tut_deco is set.
    if (settings().tut_deco() != 0) return;
    startSet(&WMTutsManager::tut_altar_part3);
}

// --- the rebirth story ---

void EHTutsController::showDiaRebornPart1() {
    // The story leads to the rebirth door, which opens as it ends rather than at the next visit.
    const Ref<EHTutsController> self(*this);
    playList(&WMDialogsManager::dialogs_pass100_part1, "dialogs_pass100_part1", [self] {
        if (!self) return;
        // The door is switched on before the wait, so it is active by the time the set begins.
        if (self->reactiveDoor) self->reactiveDoor->isDoorActive = true;
        self->run(self->IEStartSet(self->TIME, &WMTutsManager::tut_reborn));
    });
}

void EHTutsController::showDiaRebornPart2() {
    // Marked before the story, so one broken off halfway is not told again by the checkpoint.
    settings().tut_reborn(1);
    listThenHide(&WMDialogsManager::dialogs_pass100_part2, "dialogs_pass100_part2");
}

void EHTutsController::showDiaEnding() {
    listThenHide(&WMDialogsManager::dialogs_9reborn_ending, "dialogs_9reborn_ending");
}

// The flag is written before the story begins, so the ending is asked for once even if it is
// broken off. True means that the story was asked for, not that it was seen to the end.
bool EHTutsController::checkEnding() {
    PlayerPrefs& prefs = service<PlayerPrefs>();
    if (BXDataManager::Instance().GetDimension() < kEndingDimension || prefs.GetInt(kEndingFlag) != 0) return false;
    prefs.SetInt(kEndingFlag, 1);
    showDiaEnding();
    return true;
}

void EHTutsController::showDiaRebornFirstTimeEnterCongress() {
    listThenHide(&WMDialogsManager::dialogs_rebornEnterCongress, "dialogs_rebornEnterCongress");
}

// --- dungeons ---

void EHTutsController::showDiaHut() {
    const Ref<EHTutsController> self(*this);
    playList(&WMDialogsManager::dialogs_hut, "dialogs_hut", [self] {
        if (self) self->showTutHousePart3();
    });
}

void EHTutsController::showDiaMountain() {
    listThenHide(&WMDialogsManager::dialogs_mountain, "dialogs_mountain");
}

Sequence EHTutsController::IEShowTutHousePart1() {
    moveHomeMap(kHouseMapPos, kHouseMapSeconds);
    co_await waitSeconds(kHouseMapSeconds);
    startSet(&WMTutsManager::tut_house_part1);
}

void EHTutsController::showTutHousePart2() {
    run(IEShowTutHousePart2());
}

Sequence EHTutsController::IEShowTutHousePart2() {
    if (scrollRectField && scrollRectField->content) {
        const Ref<Object> content = scrollRectField->content;
        // Just x changes; the content's present y is passed back in, so the field does not shift
        // up or down.
        tween::move(content, tween::Space::Local, {kFieldMoveX, content->localPosition().y}, kFieldMoveSeconds);
    }
    co_await waitSeconds(kFieldMoveSeconds);
    startSet(&WMTutsManager::tut_house_part2);
    // The house lesson is marked when its second set is started, so the mark does not depend on
    // the third part.
    settings().tut_house(1);
}

void EHTutsController::showTutHousePart3() {
    startSet(&WMTutsManager::tut_house_part3);
}

void EHTutsController::hutTutEnd() {
    // Never below none used: a lesson whose entry was refused has nothing to give back.
    GDESettingData& s = settings();
    // A count of 3 becomes 2, while 0 would become -1 and is held at 0.
    s.EnterTimeHUT(std::max(0, s.EnterTimeHUT() - 1));
}

// --- first visits ---

void EHTutsController::showDiaAltar() {
    listThenHide(&WMDialogsManager::dialogs_altar, "dialogs_altar");
}

// This set has no story before it and so starts without the TIME wait.
void EHTutsController::showTutShare() {
    startSet(&WMTutsManager::tut_share);
}

void EHTutsController::showTutField() {
    listThenHide(&WMDialogsManager::dialogs_field, "dialogs_field");
}

void EHTutsController::showTutWake() {
    listThenHide(&WMDialogsManager::dialogs_wake, "dialogs_wake");
}

void EHTutsController::showTutRefine() {
    listThenSet(&WMDialogsManager::dialogs_refine, "dialogs_refine", &WMTutsManager::tut_refine);
}

void EHTutsController::showTutSpecialItem() {
    listThenHide(&WMDialogsManager::dialogs_special_item, "dialogs_special_item");
}

void EHTutsController::showTutSkillTemple() {
    listThenHide(&WMDialogsManager::dialogs_skilltemple, "dialogs_skilltemple");
}

void EHTutsController::showTutPromote() {
    listThenSet(&WMDialogsManager::dialogs_promote, "dialogs_promote", &WMTutsManager::tut_promote);
}

void EHTutsController::showTutDimensionAltar() {
    listThenSet(&WMDialogsManager::dialogs_dimension_altar, "dialogs_dimension_altar",
                &WMTutsManager::tut_dimension_altar);
}

void EHTutsController::showTutSelectChapter() {
    startSet(&WMTutsManager::tut_selectChapter);
}

void EHTutsController::showTutDimensionBoss() {
    startSet(&WMTutsManager::tut_dimension_boss);
}

// True the first time an entry is marked. An entry beyond the saved list gives false, as if it had
// been visited, so a new one needs a longer list before its lesson can show.
bool EHTutsController::markFirstVisit(FirstVisit entry) {
    GDESettingData& s = settings();
    SavedList<bool>& visited = s.newTuts();
    const auto at = static_cast<std::size_t>(entry);
    if (at >= visited.size() || visited[at]) return false;
    visited[at] = true;
    // The element is changed in place through a reference, so the record is told separately.
    s.Set_newTuts();
    return true;
}

// --- targets ---

void EHTutsController::showMainTarget() {
    if (!mainTarget) return;
    mainTarget->object().setActive(true);
    mainTarget->initMainTarget(false);
}

void EHTutsController::addNewPlayerTagets() {
    showMainTarget();
    // The two arrays are read in step: giver i gets target i. The loop is bounded by the givers,
    // so there must be at least as many targets.
    for (std::size_t i = 0; i < std::size(kGuideGivers); ++i) addTarget(kGuideGivers[i], kGuideTargets[i]);
}

void EHTutsController::addTarget(int npcId, int targetId) {
    BXDataManager& data = BXDataManager::Instance();
    // A replayed checkpoint must not list a giver's target twice: the council waits for every guide target.
    if (!data.checkIfNpcCanDispatchTarget(npcId)) return;
    const TableList table = data.ReadFromCSV("target");
    for (const TableRow& row : table) {
        if (BXDataManager::getInteger(row, "id") != targetId) continue;
        const auto mission = row.find("mission");
        // The mission field is a type and a number with a comma between: "a,5" gives "a" and 5,
        // "a" alone gives 0, and a missing field gives an empty type and 0.
        const std::vector<std::string> fields = split(mission == row.end() ? "" : mission->second, ',');
        const std::string type = fields.empty() ? "" : fields[0];
        const int number = fields.size() > 1 ? BXDataManager::getInteger(fields[1]) : 0;
        const auto missionType = row.find("type");
        data.addToTargetList(targetId, type, number, missionType == row.end() ? "" : missionType->second, npcId);
        // The first matching row ends the search; an id that is not in the table adds nothing.
        return;
    }
}

}  // namespace tw
