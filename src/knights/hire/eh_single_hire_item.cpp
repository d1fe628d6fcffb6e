/*
 * Draws one candidate card from the employer record at employerIndex and hands that candidate to
 * the preview when tapped. updateEmployer copies the record's id, stars and experience into the
 * card, then grows a private BXHero from them to obtain the name and the stats behind the fight
 * force. hireBtnTapped reads those copies and not the record, so the card must be updated before a
 * tap can select anyone.
 */
#include "knights/hire/eh_single_hire_item.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/fight_force.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_knight_star.h"
#include "knights/hire/hire_rules.h"
#include "knights/roster/knight_portraits.h"
#include "state/records/knights.h"

namespace tw {
namespace {
constexpr int kCardRarities = 6;
}

TW_COMPONENT(EHSingleHireItem) {
    TW_FIELD(employerIndex);
    TW_FIELD(cardImg);
    TW_FIELD(EmployerIcon);
    TW_FIELD(careerImg);
    TW_FIELD(employerNameText);
    TW_FIELD(employerLvText);
    TW_FIELD(fightForceText);
    TW_FIELD(powerChip);
    TW_FIELD(HiredGo);
    TW_FIELD(select);
    TW_FIELD(knightStars);
    TW_OPERATION(hireBtnTapped);
}

void EHSingleHireItem::wake() {
    if (!_hero) _hero = object().getOrAdd<BXHero>();
}

void EHSingleHireItem::updateEmployer() {
    // The card can be filled before its own wake has run, so the hero is made here if needed; wake
    // itself makes it only once.
    if (!_hero) wake();
    BXDataManager& dm = BXDataManager::Instance();
    const RecordRef<GDEEmployerData> record = dm.getEmployer(employerIndex);
    // Without a record the card keeps what it last showed.
    if (!record) return;
    employerID = record->employerId();
    employerLv = record->employerLv();
    employerExp = Number(record->n_employerExp());
    // An id of 0 marks an empty place: the card hides, and hireBtnTapped refuses it too.
    const bool empty = employerID == 0;
    object().setActive(!empty);
    if (empty) return;

    growKnight(*_hero, employerID, 0, employerExp, 0, {});
    // The level comes from experience, while employerLv is the star number; the card shows both.
    const int level = dm.getLevelByExp(employerExp);
    const bool hired = record->isHired();
    HiredGo->setActive(hired);
    powerChip->setActive(!hired);
    if (const Ref<Button> button = object().get<Button>()) button->interactable = !hired;

    // Only the card picture is limited to 1 to 6: a star number of 8 uses picture 6, while
    // knightStars still gets 8.
    const int rarity = std::clamp(employerLv, 1, kCardRarities);
    cardImg->setSprite("Sprites/Kit/card-rarity-" + std::to_string(rarity));
    knightStars->initStarByStarNum(employerLv);
    employerLvText->setText(BXGameManager::T("LV.") + std::to_string(level));
    employerNameText->setText(BXGameManager::T(_hero->Name));
    fightForceText->setText(
        DataFightForce::getKnightPower(_hero->HP, _hero->STR, _hero->MGDamage, _hero->MP, level).ToString());
    CharacterIcon(employerID, EmployerIcon.get(), nullptr);
    careerImg->setSprite("Sprites/Frame/career" +
                         std::to_string(hire::careerOfCode(DataKnights::getHeroCareerById(employerID))));
    dm.addRareKnightTag(*careerImg, employerID, 1);
}

void EHSingleHireItem::hireBtnTapped() {
    BXGameManager& game = BXGameManager::Instance();
    const Ref<EHHirePanel> panel = object().inParents<EHHirePanel>();
    if (!game.isHireKnignt || !panel || employerID == 0) return;
    EHHeroInfo& info = *panel->heroInfo;
    info.currentSelectHeroId = employerID;
    info.currentSelectHeroExp = employerExp;
    info.currentSelectHeroLv = employerLv;
    // The preview gets no hash code and no star-ups or wakes, so values left from a knight viewed
    // earlier cannot carry over.
    info.currentSelectHeroHashCode = 0;
    info.currentSelectHeroStarUpNum = 0;
    info.currentSelectHeroWakeUpNum = 0;
    // Set before the detail view opens, so the place this candidate came from is already recorded
    // by then.
    game.currentEmployerIndex = employerIndex;
    panel->showHeroDetail();
}

}  // namespace tw
