/*
 * Previews a knight and turns the previewed knight into an owned record. initHeroInfoPanel has
 * setHero grow the helper _hero, writes the widgets, then copies the grown stats into this
 * component. commitKnight reads those copied stats, the name in _hero and the currentSelect
 * fields, so one of the growing paths must run before it. hireBtnTapped adds the paid route on
 * top: it checks the slot and the price, pays, marks the slot hired, commits and saves.
 */
#include "knights/hire/eh_hero_info.h"

#include "battle/models/character_model_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/knight_growth.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_knight_star.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"
#include "skills/panels/skill_panels.h"
#include "state/record_store.h"
#include "state/records/knights.h"
#include "state/records/settings.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kFrames = 6;
constexpr float kFigureScale = 0.45f;
constexpr int kSmallRosterCap = 32;
// How long the coins fall and the toast rises before the next candidate can be hired.
constexpr float kHireShowSeconds = 0.6f;

// Stars outside 1 to 6 use the nearest frame: 0 gives frame 1 and 8 gives frame 6.
std::string frameSprite(std::string_view family, int star) {
    return fmt::format("Sprites/Frame/{}{}", family, std::clamp(star, 1, kFrames));
}

Sequence IEHireShown() {
    co_await waitSeconds(kHireShowSeconds);
}

}  // namespace

std::array<Number, 4> potionGainsOf(const GDEHeroData& hero) {
    return {Number(hero.n_hpPotionAdd()), Number(hero.n_mpPotionAdd()), Number(hero.n_strPotionAdd()),
            Number(hero.n_mgDamagePotionAdd())};
}

Number growKnight(BXBasicProperty& hero, int id, int starUps, const Number& exp, int wakeNum,
                  const std::array<Number, 4>& gains, bool withRelics) {
    // The star-ups choose the growth data and the exp decides the level; the gains are folded into
    // the base stats before the hero is initialised, so they count towards the price as well.
    const DataKnightStats::ZNHeroData t = dm().GetHeroDataByID(id, starUps);
    const int level = dm().getLevelByExp(exp);
    const Stats base = t.withGains(gains[0], gains[1], gains[2], gains[3]);
    hero.initHeroData(DataKnights::careerOfKnight(id), level, base, wakeNum);
    // The price is taken before the relics raise the stats.
    const Number price = hire::buyPriceGold(hero.HP, hero.MP, hero.STR, hero.MGDamage,
                                            hero.GoldRate.ConvertNumberToInt(), level, t.starNum);
    if (withRelics) hero.addRelicEffect();
    return price;
}

TW_COMPONENT(EHHeroInfo) {
    TW_OPTIONAL(skillPanel);
    TW_FIELD(heroName);
    TW_FIELD(heroLevel);
    TW_FIELD(heroHp);
    TW_FIELD(heroAtk);
    TW_FIELD(heroMp);
    TW_FIELD(heroMgDamage);
    TW_FIELD(heroCareerText);
    TW_FIELD(fightForce);
    TW_FIELD(goldText);
    TW_OPTIONAL(skillsText);
    TW_FIELD(frameImg);
    TW_FIELD(heroCareerIconImg);
    TW_OPTIONAL(knightStars);
    TW_OPTIONAL(modelView);
    TW_OPTIONAL(rtHirePanel);
    TW_OPERATION(hireBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHHeroInfo::wake() {
    // The helper is created once and reused. The methods that grow a knight call this themselves
    // when the component has not woken yet, since they dereference _hero.
    if (!_hero) _hero = object().getOrAdd<BXHero>();
}

void EHHeroInfo::initDataEmpty() {
    BXBasicProperty::initDataEmpty();
    // A zero id makes hireBtnTapped return without paying, and a zero hash code keeps setHero from
    // looking up an owned knight.
    currentSelectHeroId = 0;
    currentSelectHeroHashCode = 0;
}

void EHHeroInfo::setHero(const std::string& hp, const std::string& mp, const std::string& str, const std::string& mg) {
    // The passed gains count only when no owned record is found; a record replaces them, along
    // with the exp, star, star-ups and wakes selected before.
    std::array<Number, 4> gains = {Number(hp), Number(mp), Number(str), Number(mg)};
    int starUps = 0;
    if (const RecordRef<GDEHeroData> owned =
            currentSelectHeroHashCode ? dm().GetHeroOwnedByHashcode(currentSelectHeroHashCode) : nullptr) {
        gains = {Number(owned->n_hpPotionAdd()), Number(owned->n_mpPotionAdd()), Number(owned->n_strPotionAdd()),
                 Number(owned->n_mgDamagePotionAdd())};
        currentSelectHeroExp = Number(owned->n_exp());
        currentSelectHeroLv = owned->lv();
        currentSelectHeroStarUpNum = owned->starNumUpgradeTimes();
        currentSelectHeroWakeUpNum = owned->wakeNum();
        starUps = currentSelectHeroStarUpNum;
    }
    buyprice_gold =
        growKnight(*_hero, currentSelectHeroId, starUps, currentSelectHeroExp, currentSelectHeroWakeUpNum, gains);
    const DataKnightStats::ZNHeroData t = dm().GetHeroDataByID(currentSelectHeroId, starUps);
    const int career = static_cast<int>(DataKnights::careerOfKnight(currentSelectHeroId));
    skills = hire::skillsOf(career, t.starNum);
}

void EHHeroInfo::initHeroInfoPanel(int /*wakeNum*/, const std::string& n_hpPotionAdd, const std::string& n_mpPotionAdd,
                                   const std::string& n_strPotionAdd, const std::string& n_mgDamagePotionAdd) {
    if (!_hero) wake();
    skills.clear();
    // Runs before any text is written, because it fills _hero, the price and the skills, and may
    // replace the selected exp and star that the lines below read.
    setHero(n_hpPotionAdd, n_mpPotionAdd, n_strPotionAdd, n_mgDamagePotionAdd);
    const int id = currentSelectHeroId;
    const int career = static_cast<int>(DataKnights::careerOfKnight(id));

    // A knight whose figure cannot be drawn still shows its own texts and price.
    if (modelView) {
        modelView->initCharacterModelById(id, static_cast<BXConstants::CharacterAnimType>(career), kFigureScale, true,
                                          BXConstants::BattleEnvironment::Forest, BXConstants::EnemyType::Normal);
    }

    const int level = dm().getLevelByExp(currentSelectHeroExp);
    heroHp->setText(_hero->HP.ToString());
    heroAtk->setText(_hero->STR.ToString());
    heroMp->setText(_hero->MP.ToString());
    heroMgDamage->setText(_hero->MGDamage.ToString());
    heroName->setText(BXGameManager::T(_hero->Name));
    heroLevel->setText(BXGameManager::T("LV.") + std::to_string(level));
    // The base star plus the star-ups: 4 and 2 show 6 stars in frame 6, while 5 and 3 ask for 8
    // stars but still get frame 6.
    const int star = currentSelectHeroLv + currentSelectHeroStarUpNum;
    frameImg->setSprite(frameSprite("big", star));
    if (knightStars) knightStars->initStarByStarNum(star <= 0 ? 1 : star);

    // Each preview resets the gem price, so a caller that charges gems has to set it after this
    // call. hireRefusal and hireBtnTapped both read it.
    buyprice_gem = 0;
    goldText->setText(buyprice_gold.ToString());
    heroCareerText->setText(dm().getCareerStr(career));
    heroCareerIconImg->setSprite("Sprites/Frame/career" + std::to_string(career));
    dm().addRareKnightTag(*heroCareerIconImg, id, 1);

    // HP, STR, MGDamage and MP below are this component's own fields. They must be copied from the
    // helper first, or the fight force would be that of the knight previewed before.
    initData(_hero->stats());
    fightForceVal = DataFightForce::getKnightPower(HP, STR, MGDamage, MP, level);
    fightForce->setText(fightForceVal.ToString());
    if (skillPanel) skillPanel->initSkillPanel(careerSkillNames(career, star), Ref<BXBasicProperty>(this), id);
    if (skillsText) {
        std::string line;
        // The separator goes in front of each name but the first, so the line neither starts nor
        // ends with spaces.
        for (const std::string& skill : skills) line += (line.empty() ? "" : "  ") + BXGameManager::T(skill);
        skillsText->setText(line);
    }
}

int EHHeroInfo::commitKnight(int starUps) {
    // The id is appended to the time so that two different knights stored at the same time text
    // still give different stamps.
    const std::string stamp = BXDataManager::getMyCurrTime().toString() + std::to_string(currentSelectHeroId);
    const int hashCode = dm().getKnightUniqHashcode(stamp);
    // Worked out from the current stats instead of taken from fightForceVal, because
    // getRareReplaceKnigts grows a knight without refreshing that field.
    const Number force =
        DataFightForce::getKnightPower(HP, STR, MGDamage, MP, dm().getLevelByExp(currentSelectHeroExp));
    // The base star and the star-ups are stored apart; passing their sum as the star would count
    // the star-ups twice.
    dm().setHeroOwned(currentSelectHeroId, currentSelectHeroLv, currentSelectHeroExp, hashCode, _hero->Name, force,
                      starUps);
    return hashCode;
}

void EHHeroInfo::countHire() {
    countKnightHire(currentSelectHeroId, currentSelectHeroLv);
}

int EHHeroInfo::getRareKnigts() {
    const int hashCode = commitKnight(0);
    countHire();
    return hashCode;
}

int EHHeroInfo::getDiaKnigts(int upStarNum) {
    const int hashCode = commitKnight(upStarNum);
    countHire();
    return hashCode;
}

int EHHeroInfo::getRareReplaceKnigts(int wakeNum, const std::string& n_hpPotionAdd, const std::string& n_mpPotionAdd,
                                     const std::string& n_strPotionAdd, const std::string& n_mgDamagePotionAdd) {
    if (!_hero) wake();
    // The replacement gets a hash code of its own from commitKnight. Clearing the old one keeps a
    // later preview from loading the replaced knight's record.
    currentSelectHeroHashCode = 0;
    currentSelectHeroWakeUpNum = wakeNum;
    const int starUps = currentSelectHeroStarUpNum;
    // Grown with what it keeps, so the fight force stored with it is the one it has.
    growKnight(*_hero, currentSelectHeroId, starUps, currentSelectHeroExp, wakeNum,
               {Number(n_hpPotionAdd), Number(n_mpPotionAdd), Number(n_strPotionAdd), Number(n_mgDamagePotionAdd)});
    // commitKnight takes the fight force from this component's stats, so the grown ones have to be
    // copied over before it runs.
    initData(_hero->stats());
    const int hashCode = commitKnight(starUps);
    // commitKnight passes on neither wakes nor potion gains, so they are written into the new
    // record here, found again by its hash code.
    if (const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(hashCode)) {
        hero->wakeNum(wakeNum);
        hero->n_hpPotionAdd(n_hpPotionAdd);
        hero->n_mpPotionAdd(n_mpPotionAdd);
        hero->n_strPotionAdd(n_strPotionAdd);
        hero->n_mgDamagePotionAdd(n_mgDamagePotionAdd);
    }
    return hashCode;
}

std::string EHHeroInfo::hireRefusal() const {
    // While tut_hire is 0 the price never refuses a hire, but a full roster still does.
    const bool tutorial = dm().settingData->tut_hire() == 0;
    const bool affordable = tutorial || (dm().GetCoin() >= buyprice_gold && dm().GetGem() >= buyprice_gem);
    // When both currencies fall short, the player is told about the coins.
    if (!affordable) return BXGameManager::T(dm().GetCoin() < buyprice_gold ? "CoinsNotEnough" : "DiamondNotEnough");
    if (!dm().checkIfCanHireKnight()) {
        std::string text = BXGameManager::T("GuildFull");
        // The hint to upgrade the castle is added only while the roster limit is 32 or lower.
        if (dm().getMaxKnightHireNum() <= kSmallRosterCap) text += BXGameManager::T("UpgradeMainCastleHint");
        return text;
    }
    return {};
}

void EHHeroInfo::hireBtnTapped() {
    // A cleared preview, or a slot hired a moment ago, must not be paid for.
    const int slot = BXGameManager::Instance().currentEmployerIndex;
    const RecordRef<GDEEmployerData> employer = dm().getEmployer(slot);
    // The id comparison also stops a hire when the slot has come to hold a different knight from
    // the one on screen.
    if (currentSelectHeroId == 0 || !employer || employer->isHired() || employer->employerId() != currentSelectHeroId)
        return;
    if (const std::string refusal = hireRefusal(); !refusal.empty()) {
        WMPopoutController::CreatePopoutMessage(refusal);
        return;
    }
    // The slot is captured by value, so the candidate marked as hired is the one checked above
    // even if the current index changes before this runs.
    const auto payAndGrant = [this, slot] {
        GDESettingData& settings = *dm().settingData;
        // A tutorial player pays only when able to: with a price of 500, 300 coins stay 300 and
        // the knight is free, while 800 coins become 300.
        if (settings.tut_hire() != 0 || dm().GetCoin() >= buyprice_gold) dm().SubCoin(buyprice_gold);
        if (buyprice_gem != 0) dm().ChangeGem(-buyprice_gem);
        dm().setEmployerHired(slot);
        commitKnight(0);
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("YouGot") + " " + BXGameManager::T(_hero->Name));
        countHire();
        // Set after the payment, which reads the flag; set before it, a player short of coins
        // would be charged.
        if (settings.tut_hire() == 0) settings.tut_hire(1);
        if (const Ref<EHHirePanel> tavern = rtHirePanel ? rtHirePanel : object().inParents<EHHirePanel>())
            tavern->knightHired();
        // A gem price reached the disk at once; the knight it paid for must follow.
        GDEDataManager::Save();
    };
    const Ref<CommitGuard> guard = object().inParents<CommitGuard>();
    if (!guard) {
        // With no guard among the parents, payment and grant run at once, without the waiting
        // sequence.
        payAndGrant();
        return;
    }
    guard->commit(payAndGrant, IEHireShown());
}

void EHHeroInfo::closeBtnTapped() {
    object().setActive(false);
    // A preview opened with an animation sits on the back key's stack; left there, the key would "close" it again in
    // place of the panel on screen.
    std::erase(EHAndroidBackController::Instance().popStacks, Ref<Object>(&object()));
}

}  // namespace tw
