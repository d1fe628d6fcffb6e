/*
 * Trades an owned knight and gems for a new one of a drawn or chosen career, handing on the old
 * one's experience, wakes, potion bonuses and raised stars. The panel opens in random mode with no
 * knight; the mode buttons, career items and roster then settle isRandomKnight, careerType and
 * traiKnightHashcode. startReplaceBtnTapped explains refusals and asks about surplus equipment,
 * and replaceNow checks again and makes the exchange before the reveal plays. The draw counters
 * sit in a shared table under one key and are reset when the list of open careers changes length.
 * The career items also serve the skill temple.
 */
#include "knights/improve/eh_replace_knight.h"

#include <array>

#include "core/game_manager.h"
#include "core/helpers/random_ex.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/hire_rules.h"
#include "knights/improve/eh_improve_tab.h"
#include "knights/improve/improve_rules.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "state/record_store.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/feature_locks.h"
#include "town/temples/eh_skill_temple.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
constexpr int kReplaceLevel = 7;
constexpr int kReplaceLock = 5;
constexpr int kNewKnightStar = 5;
constexpr float kAnimSeconds = 1.1f;
constexpr float kAnimOutSeconds = 0.3f;
constexpr int kResultSound = 7;
constexpr float kChosenAlpha = 0.8f;
// A career is drawn at most this often in a row, and is forced after this many draws without it.
constexpr int kMostInARow = 5;
constexpr int kMostWithout = 35;
constexpr char kCareerDraw[] = "randomCareer";
constexpr char kActiveSprite[] = "Sprites/Kit/tab-on";
constexpr char kIdleSprite[] = "Sprites/Kit/tab-off";

GDEPlayerData& player() {
    return *dm().playerData;
}

// The list depends on the player's two class levels, so its length can change while the panel is
// up; replaceNow compares it with the stored counters before a draw.
std::vector<int> openCareers() {
    return improve::replaceCareers(player().AssassinLv(), player().PugilistLv());
}

}  // namespace

TW_COMPONENT(EHSingleCareer) {
    TW_FIELD(career);
    TW_FIELD(icon);
    TW_FIELD(careerText);
    TW_FIELD(selectAnim);
    TW_OPTIONAL(lockImg);
    TW_OPERATION(selectBtnTapped);
    TW_OPERATION(selectSkillTempleBtnTapped);
}

void EHSingleCareer::initCareer() {
    icon->setSprite("Sprites/Frame/career" + std::to_string(career));
    careerText->setText(dm().getCareerStr(career));
    // The padlock is only a sign: a locked item can still be tapped and marked, and the refusal
    // comes in startReplaceBtnTapped.
    if (lockImg) lockImg->setActive(!improve::replaceCareerOpen(career, player().AssassinLv(), player().PugilistLv()));
}

void EHSingleCareer::initSelectState() {
    selectAnim->setActive(true);
    object().getOrAdd<CanvasGroup>()->alpha = kChosenAlpha;
}

void EHSingleCareer::initUnSelectState() {
    selectAnim->setActive(false);
    object().getOrAdd<CanvasGroup>()->alpha = 1;
}

void EHSingleCareer::selectBtnTapped() {
    // Looked up on the first tap and then kept. An item can sit under a replace panel or a skill
    // temple, and a tap without the matching parent does nothing.
    if (!_replaceKnight) _replaceKnight = object().inParents<EHReplaceKnight>();
    if (_replaceKnight) _replaceKnight->selectCareer(career);
}

void EHSingleCareer::selectSkillTempleBtnTapped() {
    if (!_skillTemple) _skillTemple = object().inParents<EHSkillTemple>();
    if (_skillTemple) _skillTemple->showCareer(career);
}

TW_COMPONENT(EHReplaceKnight) {
    TW_FIELD(emptyKnightPanel);
    TW_FIELD(trainKnightPanel);
    TW_FIELD(targetCard);
    TW_FIELD(levelText);
    TW_FIELD(btns);
    TW_FIELD(btnImgs);
    TW_FIELD(hintText);
    TW_FIELD(careerSelectPanel);
    TW_FIELD(priceText);
    TW_FIELD(careerItems);
    TW_FIELD(getKnightAnim);
    TW_FIELD(newKnightPanel);
    TW_FIELD(newKnightCard);
    TW_FIELD(newKnightText);
    TW_FIELD(rareHeroInfo);
    TW_FIELD(heroesSelectPanel);
    TW_OPERATION(replaceBtnTapped);
    TW_OPERATION(ReplaceRandomBtnTapped);
    TW_OPERATION(ReplaceCareerBtnTapped);
    TW_OPERATION(chooseKnightToReplaceBtnTapped);
    TW_OPERATION(startReplaceBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(closeNewKnightBtnTapped);
}

void EHReplaceKnight::onEnable() {
    resetCareerDraw();
}

void EHReplaceKnight::resetCareerDraw() {
    // Both limit lists need one entry per open career, so they are sized from the same count: 8
    // careers give eight 5s and eight 35s. Assigning to the key drops the old counts, which also
    // happens whenever the panel is enabled.
    const int n = static_cast<int>(openCareers().size());
    RandomEx::RandomValueFormListDataList()[kCareerDraw] =
        RandomEx::RandomValueFormListData(n, std::vector<int>(n, kMostInARow), std::vector<int>(n, kMostWithout));
}

bool EHReplaceKnight::holding() const {
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    return guard && guard->holding();
}

int EHReplaceKnight::price() const {
    return isRandomKnight ? improve::kReplaceRandomPrice : improve::kReplaceChosenPrice;
}

void EHReplaceKnight::replaceBtnTapped() {
    if (shownKingdomLevel() < kReplaceLevel) {
        createUnlockPopMsg(kReplaceLevel);
        return;
    }
    SavedList<int>& visited = dm().settingData->newFlagState();
    // A list too short to hold this flag is skipped, and once the flag is 1 later openings leave
    // the home scene alone.
    if (static_cast<std::size_t>(kReplaceLock) < visited.size() && visited[kReplaceLock] == 0) {
        visited[kReplaceLock] = 1;
        dm().settingData->Set_newFlagState();
        if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshAllLockState();
    }
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(object());
    newKnightPanel->setActive(false);
    initKnightPanel();
    // Sets mode, sprites, price text and buttons together, so the panel doesn't reopen in the mode
    // it was left in.
    ReplaceRandomBtnTapped();
}

void EHReplaceKnight::initKnightPanel() {
    traiKnightHashcode = 0;
    trainKnightPanel->setActive(false);
    emptyKnightPanel->setActive(true);
}

void EHReplaceKnight::ReplaceRandomBtnTapped() {
    if (holding()) return;
    btnImgs[0]->setSprite(kActiveSprite);
    btnImgs[1]->setSprite(kIdleSprite);
    hintText->setText(T("C7Knight43"));
    careerSelectPanel->setActive(false);
    // careerType may keep an earlier choice, which does no harm: in random mode replaceNow puts
    // the drawn career in place of it.
    isRandomKnight = true;
    btns[0]->interactable = false;
    btns[1]->interactable = true;
    priceText->setText(std::to_string(improve::kReplaceRandomPrice));
}

void EHReplaceKnight::ReplaceCareerBtnTapped() {
    if (holding()) return;
    btnImgs[0]->setSprite(kIdleSprite);
    btnImgs[1]->setSprite(kActiveSprite);
    hintText->setText(T("C7Knight44"));
    careerSelectPanel->setActive(true);
    for (int i = 0; i < static_cast<int>(careerItems.size()); ++i) {
        // The position in the list is the career number, which is what lets selectCareer compare
        // positions with the career it is given.
        careerItems[i]->career = i;
        careerItems[i]->initCareer();
    }
    // No item has position -1, so all are unmarked, but careerType is left alone by a negative
    // value. That is why it is set to NONE below; otherwise an earlier choice could be bought with
    // no item marked.
    selectCareer(-1);
    isRandomKnight = false;
    careerType = CareerType::NONE;
    btns[0]->interactable = true;
    btns[1]->interactable = false;
    priceText->setText(std::to_string(improve::kReplaceChosenPrice));
}

void EHReplaceKnight::selectCareer(int type) {
    if (holding()) return;
    for (int i = 0; i < static_cast<int>(careerItems.size()); ++i) {
        if (i == type) {
            careerItems[i]->initSelectState();
        } else {
            careerItems[i]->initUnSelectState();
        }
    }
    if (type >= 0) careerType = static_cast<CareerType>(type);
}

void EHReplaceKnight::chooseKnightToReplaceBtnTapped() {
    if (holding()) return;
    // The earlier choice is dropped first, so leaving the roster without picking a knight leaves
    // this panel empty.
    initKnightPanel();
    BXGameManager& game = BXGameManager::Instance();
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::Replace;
    heroesSelectPanel->replacePanel = Ref<EHReplaceKnight>(*this);
    heroesSelectPanel->object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(heroesSelectPanel->object());
    heroesSelectPanel->heroesInit();
}

void EHReplaceKnight::chooseKnightToReplace(int heroHashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return;
    trainKnightPanel->setActive(true);
    emptyKnightPanel->setActive(false);
    traiKnightHashcode = hero->hashCode();
    trainKnightStarNum = itemLevel = dm().GetHeroDataByID(hero->id(), hero->starNumUpgradeTimes()).starNum;
    itemExp = Number(hero->n_exp());
    trainKnightLevel = dm().getLevelByExp(itemExp);
    // Stars above the base of 5 count as star-ups: star 7 gives 2.
    starUpNum = itemLevel - kNewKnightStar;
    targetCard->InitBattleHero(*hero);
    levelText->setText(T("LV.") + std::to_string(trainKnightLevel) + "/<color=#DC9B3FFF>" +
                       std::to_string(dm().getMaxLvByRarity(itemLevel)) + "</color>");
}

void EHReplaceKnight::startReplaceBtnTapped() {
    if (holding()) return;
    const int p = price();
    const int career = static_cast<int>(careerType);
    // The checks run in turn and just the first failure is told: a locked Assassin or Pugilist,
    // too few gems, no career chosen, then no owned knight.
    if (!isRandomKnight &&
        (career == static_cast<int>(CareerType::Assassin) || career == static_cast<int>(CareerType::Pugilist)) &&
        !improve::replaceCareerOpen(career, player().AssassinLv(), player().PugilistLv()))
        return improve::toast(T("unlockCareer"));
    if (dm().GetGem() < p) return improve::toast(T("DiamondNotEnough"));
    if (!isRandomKnight && careerType == CareerType::NONE) return improve::toast(T("Replace7"));
    if (traiKnightHashcode == 0 || !dm().GetHeroOwnedByHashcode(traiKnightHashcode))
        return improve::toast(T("SelectTrainKnight"));
    if (dm().checkFireHeroEquipsUnequipedUpToMaxNum(traiKnightHashcode)) {
        const Ref<EHReplaceKnight> self(*this);
        const int asked = traiKnightHashcode;
        WMPopoutController::CreatePopoutAlert(
            T("Tip"), T("Inventor_Full_Fire"), kToastOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
            [self, asked](WMPopoutController&, PopoutWindowAlertActionType answer) {
                // The choice may have changed while the question was open, so a confirmation
                // counts just for the knight it was asked about.
                if (answer == PopoutWindowAlertActionType::OnConfirm && self && self->traiKnightHashcode == asked)
                    self->replaceNow(true);
            },
            "con");
        return;
    }
    replaceNow(false);
}

void EHReplaceKnight::replaceNow(bool discardOverflow) {
    // The checks are repeated because a confirmation comes later, when the gems, the knight or the
    // mode may have changed. Apart from this, refusals here are silent.
    if (holding()) return;
    const RecordRef<GDEHeroData> old = dm().GetHeroOwnedByHashcode(traiKnightHashcode);
    const int p = price();
    if (!old || dm().GetGem() < p) return;
    int career = static_cast<int>(careerType);
    // Only an open career of the list can be bought, whatever the mode says.
    if (!isRandomKnight && !improve::replaceCareerOpen(career, player().AssassinLv(), player().PugilistLv())) return;
    const int star = old->lv() + old->starNumUpgradeTimes();
    // The new knight starts at star 5 and gets the rest as upgrades, so a lower star would give a
    // negative count. With lv 5 and 2 upgrades the star is 7, and the new knight gets 2.
    if (star < kNewKnightStar) return;

    const auto payAndGrant = [&] {
        if (isRandomKnight) {
            const std::vector<int> careers = openCareers();
            // A class opened while the panel was up changes the list: its counters start afresh.
            const auto drawn = RandomEx::RandomValueFormListDataList().find(kCareerDraw);
            if (drawn == RandomEx::RandomValueFormListDataList().end() ||
                drawn->second.RandomCounts.size() != careers.size())
                resetCareerDraw();
            career = RandomEx::GetRandomValueFormList(careers, kCareerDraw);
        }
        struct Worn {
            int id = 0;
            int upLv = 0;
        };
        // What the new knight and the discard need is copied before fireHeroOwned, and the old
        // record is not read after that call. An empty slot becomes id 0 with level 0.
        const auto worn = [](const RecordRef<GDEEquipmentData>& slot) {
            return slot ? Worn{slot->equipId(), slot->equipUpLv()} : Worn{};
        };
        const std::array<Worn, 5> pieces{worn(old->equipedArmor()), worn(old->equipedMasterHand()),
                                         worn(old->equipedSlaveHand()), worn(old->equipedStone1()),
                                         worn(old->equipedStone2())};
        const Number exp(old->n_exp());
        const int wakes = old->wakeNum();
        const std::string hp = old->n_hpPotionAdd(), mp = old->n_mpPotionAdd(), str = old->n_strPotionAdd(),
                          mg = old->n_mgDamagePotionAdd();
        dm().ChangeGem(-p);
        dm().fireHeroOwned(traiKnightHashcode);
        EHHeroInfo& info = *rareHeroInfo;
        info.currentSelectHeroId = hire::drawKnightId(career, kNewKnightStar);
        info.currentSelectHeroLv = kNewKnightStar;
        info.currentSelectHeroExp = exp;
        info.currentSelectHeroHashCode = 0;
        info.currentSelectHeroStarUpNum = star - kNewKnightStar;
        newKnightHashcode = info.getRareReplaceKnigts(wakes, hp, mp, str, mg);
        // Cleared right after use, or the next knight made through this info component could start
        // with these extra stars.
        info.currentSelectHeroStarUpNum = 0;
        // Runs after the firing, and just when the player has confirmed the loss. The pairs of id
        // and level follow the order of pieces: armor, master hand, slave hand, stone 1, stone 2.
        if (discardOverflow) {
            dm().checkEquipsToDiscard(pieces[0].id, pieces[0].upLv, pieces[1].id, pieces[1].upLv, pieces[2].id,
                                      pieces[2].upLv, pieces[3].id, pieces[3].upLv, pieces[4].id, pieces[4].upLv);
        }
        // The gems, the firing and the new knight reach the file together.
        GDEDataManager::Save();
    };
    const Ref<CommitGuard> guard = object().get<CommitGuard>();
    // Without a guard the exchange still takes place and the reveal runs as a plain sequence, with
    // holding() staying false.
    if (!guard) {
        payAndGrant();
        run(IEGet5StarKnight());
        return;
    }
    payAndGrant();
    Sequence show = IEGet5StarKnight();
    guard->commit([] {}, std::move(show));
}

// Shows a result that already exists: the exchange is made and saved before this runs, so nothing
// is granted here. The waits are 1.1 s for the animation and 0.3 s for its fade, 1.4 s in all.
Sequence EHReplaceKnight::IEGet5StarKnight() {
    getKnightAnim->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(getKnightAnim);
    if (const Ref<WMSoundManager> sound = WMSoundManager::Instance()) sound->PlayButtonSound(kResultSound);
    co_await waitSeconds(kAnimSeconds);
    UIEffectManager::Instance().hideAnimFadeOut(getKnightAnim);
    co_await waitSeconds(kAnimOutSeconds);
    // Until here traiKnightHashcode still names the fired knight; clearing it returns the panel to
    // its empty state.
    initKnightPanel();
    // The new knight is looked up by the hash that replaceNow stored; if none is owned under it,
    // the result panel stays hidden.
    if (const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(newKnightHashcode)) {
        newKnightCard->InitBattleHero(*hero);
        const int career = static_cast<int>(DataKnights::careerOfKnight(hero->id()));
        newKnightText->setText(T("YouGot") + " " + T(hero->name()) + " (" + dm().getCareerStr(career) + ")");
        newKnightPanel->setActive(true);
    }
}

void EHReplaceKnight::closeNewKnightBtnTapped() {
    newKnightPanel->setActive(false);
}

void EHReplaceKnight::closeBtnTapped() {
    if (holding()) return;
    emptyKnightPanel->setActive(false);
    // The flag was set for the roster and lives in the game manager, so it would outlast this
    // panel if left on.
    BXGameManager::Instance().isSelectKnight = false;
    rareHeroInfo->currentSelectHeroStarUpNum = 0;
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

}  // namespace tw
