/*
 * Shows one owned knight in full and carries out what can be done from that view: equipping,
 * leaving a team, firing, and moving on to the star-up tab. InitHeroDetailPanel is the centre: it
 * finds the knight by hash code, sums its grown stats with those of its worn pieces and fills the
 * widgets. Auto-equip and leaving a team change the data and then call it again. The button
 * handlers work from the fields that this fill leaves behind, such as heroHashcode, careerType and
 * heroState, so a fill has to come first. refreshNeighbours carries changes on to the other
 * visible knight panels.
 */
#include "knights/roster/bx_hero_detail.h"

#include <algorithm>
#include <array>

#include "battle/models/character_model_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/knight_growth.h"
#include "data/stat_holders.h"
#include "data/table_cells.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "items/equip/bx_equip_select.h"
#include "items/equip/equip_rules.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_ten_panel.h"
#include "knights/hire/eh_knight_star.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "knights/improve/improve_rules.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "knights/roster/eh_knight_select.h"
#include "skills/panels/skill_panels.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kFrames = 6;
constexpr int kPreciousAbove = 3;
constexpr float kFigureScale = 0.5f;
constexpr const char* kEmptyWell = "Sprites/Kit/well";

// Adds field by field, so a new stat in Stats counts from equipment only once it has a line here.
void addStats(Stats& total, const Stats& piece) {
    total.HP += piece.HP;
    total.STR += piece.STR;
    total.DEF += piece.DEF;
    total.SPEED += piece.SPEED;
    total.CRI += piece.CRI;
    total.CRIDmg += piece.CRIDmg;
    total.DODGE += piece.DODGE;
    total.DmgReduction += piece.DmgReduction;
    total.DmgReflection += piece.DmgReflection;
    total.GoldRate += piece.GoldRate;
    total.MGDamage += piece.MGDamage;
    total.MGRate += piece.MGRate;
    total.MP += piece.MP;
    total.HPRegenPerTurn += piece.HPRegenPerTurn;
}

// The slot's picture: the worn piece's, else the empty slot's own.
void showSlot(Image& image, const RecordRef<GDEEquipmentData>& worn, std::string_view table, const char* empty) {
    // An equipId of 0 marks an empty slot, so having a record does not yet mean that a piece is
    // worn.
    const TableRow* row = worn && worn->equipId() != 0 ? dm().ReadFromCSV(table)->findById(worn->equipId()) : nullptr;
    // Without a row this is only a placeholder; the next line tests row first, so the placeholder
    // is never compared.
    const auto picture = row ? row->find("image") : TableRow::const_iterator{};
    const bool shown = row && picture != row->end();
    if (shown) {
        image.setSprite("Sprites/EquipImage/" + picture->second);
    } else {
        image.setSprite(std::string("Sprites/") + empty);
    }
    // A worn piece sits on the backing of its rarity, an empty slot in the dark well.
    const Ref<Object> well = image.object().parent();
    if (const Ref<Image> back = well ? well->get<Image>() : Ref<Image>())
        back->setSprite(shown ? equip::rarityBack(cellInt(*row, "rarity")) : std::string(kEmptyWell));
}

// The numbers are the team states that removeFromTeamBtnTapped switches on, so both switches must
// agree on them. An unknown state gives an empty label.
std::string stateText(int state) {
    switch (state) {
        case 0: return BXGameManager::T("Idle");
        case 1: return BXGameManager::T("Selected");
        case 2: return "派遣中";
        case 3: return "任务中";
        case 4: return "招募中";
        default: return {};
    }
}

// The strongest free piece of a kind, put on when it beats what the slot wears.
template <class Stack, class Power, class Equip>
void equipBest(const std::vector<RecordRef<Stack>>& candidates, const RecordRef<GDEEquipmentData>& worn, Power power,
               Equip equip) {
    if (candidates.empty()) return;
    // Only the first candidate is looked at, so the list has to arrive with the strongest piece in
    // front.
    const RecordRef<Stack>& best = candidates.front();
    const int bestPower = power(best->id(), best->upLv());
    const bool empty = !worn || worn->equipId() == 0;
    // The empty test comes first because worn may be null. Equal power changes nothing: against a
    // worn piece of 120, a candidate of 120 stays unused and one of 121 is put on.
    if (empty || bestPower > power(worn->equipId(), worn->equipUpLv())) equip(*best, bestPower);
}

}  // namespace

// Optional bindings can be absent from a scene, and the code tests each before using it; the plain
// fields are used without a test.
TW_COMPONENT(BXHeroDetail) {
    TW_OPTIONAL(skillPanel);
    TW_FIELD(heroName);
    TW_FIELD(heroCareerText);
    TW_FIELD(heroCareerIconImg);
    TW_FIELD(heroLevel);
    TW_FIELD(heroFrameImg);
    TW_FIELD(heroHp);
    TW_FIELD(heroAtk);
    TW_FIELD(heroMgDamage);
    TW_FIELD(heroMp);
    TW_FIELD(fightForce);
    TW_FIELD(currentStatus);
    TW_FIELD(armorImg);
    TW_FIELD(masterHandImg);
    TW_FIELD(slaveHandImg);
    TW_FIELD(stone1Img);
    TW_OPTIONAL(stone2Img);
    TW_OPTIONAL(stone2Button);
    TW_OPTIONAL(equipSelectPanel);
    TW_FIELD(removeFromTeamBtn);
    TW_OPTIONAL(fireFromTeamBtn);
    TW_OPTIONAL(starUpBtn);
    TW_FIELD(knightStars);
    TW_OPTIONAL(modelView);
    TW_OPTIONAL(heroSelectPanel);
    TW_OPTIONAL(knightManagePanel);
    TW_OPTIONAL(redDotController);
    TW_OPERATION(autoEquipBtnTapped);
    TW_OPERATION(removeFromTeamBtnTapped);
    TW_OPERATION(fireBtnTapped);
    TW_OPERATION(altarBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(showArmorDetailPanel);
    TW_OPERATION(showMasterHandheldDetailPanel);
    TW_OPERATION(showSlaveHandheldDetailPanel);
    TW_OPERATION(showStone1DetailPanel);
    TW_OPERATION(showStone2DetailPanel);
}

// Decides whether firing asks for confirmation first: from 4 stars up, or for a named knight of
// any star.
bool BXHeroDetail::isPrecious(int starNum, int id) {
    return starNum > kPreciousAbove || DataKnights::isNamedKnight(id);
}

// Runs again after changes to the same knight as well as for a new one, so nothing may pile up
// between calls: components are attached once, and the totals start afresh. A hash code without a
// record returns before anything is touched, which leaves the previous knight on show.
void BXHeroDetail::InitHeroDetailPanel(int hashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(hashcode);
    if (!hero) return;
    // A knight just brought by a ten-knight hire is looked at, not fired, from its card.
    if (fireFromTeamBtn) fireFromTeamBtn->setActive(scenes().findAll<EHHireTenPanel>().empty());
    heroHashcode = hashcode;
    heroId = hero->id();
    const int career = static_cast<int>(DataKnights::careerOfKnight(heroId));
    const DataKnightStats::ZNHeroData t = dm().GetHeroDataByID(heroId, hero->starNumUpgradeTimes());

    // A figure that cannot be drawn leaves the rest of the knight to show.
    if (modelView) {
        modelView->initCharacterModelById(heroId, static_cast<BXConstants::CharacterAnimType>(career), kFigureScale,
                                          true, BXConstants::BattleEnvironment::Forest, BXConstants::EnemyType::Normal);
    }

    Object& self = object();
    // The knight's own stats are grown on a BXHero attached to this same object; getOrAdd keeps it
    // to one, however often the panel is filled.
    BXHero& own = *self.getOrAdd<BXHero>();
    growKnight(own, heroId, hero->starNumUpgradeTimes(), Number(hero->n_exp()), hero->wakeNum(), potionGainsOf(*hero),
               false);
    // A copy, so adding the pieces below leaves the BXHero with the knight's bare stats.
    Stats total = own.stats();
    // The five pieces are created together, so _armor alone tells whether they all exist.
    if (!_armor) {
        _armor = self.add<BXArmor>();
        _masterHand = self.add<BXMasterHand>();
        _slaveHand = self.add<BXSlaveHand>();
        _stone1 = self.add<BXStone>();
        _stone2 = self.add<BXStone>();
    }
    careerType = DataKnights::careerOfKnight(heroId);
    canEquipTwoStones = t.canEquipTwoStones;
    for (BXBasicProperty* piece : std::initializer_list<BXBasicProperty*>{
             _armor.get(), _masterHand.get(), _slaveHand.get(), _stone1.get(), _stone2.get()}) {
        // These components outlive the knight they were filled for. Without the reset, a second
        // stone loaded for the last knight would still count for one that may not wear it, since
        // setStone2 is then skipped.
        piece->initDataEmpty();
    }
    dm().setArmor(hashcode, *_armor);
    dm().setMasterHand(hashcode, *_masterHand);
    dm().setSlaveHand(hashcode, *_slaveHand);
    dm().setStone(hashcode, *_stone1);
    // A second stone counts only for a knight that may wear it.
    if (canEquipTwoStones) dm().setStone2(hashcode, *_stone2);
    for (const BXBasicProperty* piece : std::initializer_list<const BXBasicProperty*>{
             _armor.get(), _masterHand.get(), _slaveHand.get(), _stone1.get(), _stone2.get()}) {
        addStats(total, piece->stats());
    }
    // The panel is itself a set of properties: the total goes into it, the relic effect follows,
    // and only then may the labels below read HP, STR, MP and MGDamage.
    initData(total);
    addRelicEffect();

    heroName->setText(BXGameManager::T(t.name));
    heroCareerText->setText(dm().getCareerStr(career));
    heroCareerIconImg->setSprite("Sprites/Frame/career" + std::to_string(career));
    dm().addRareKnightTag(*heroCareerIconImg, heroId, 1);
    const int star = heroStar(*hero);
    // Frame pictures run from 1 to 6, so a star of 8 takes detail6 and a star of 0 takes detail1.
    // The star row below gets the unclamped number.
    heroFrameImg->setSprite("Sprites/Frame/detail" + std::to_string(std::clamp(star, 1, kFrames)));
    knightStars->initStarByStarNum(star);
    // Star-up ends at five stars, so the button goes away from there on.
    if (starUpBtn) starUpBtn->setActive(t.starNum < improve::kStarUpTop);
    heroHp->setText(HP.ToString());
    heroAtk->setText(STR.ToString());
    heroMp->setText(MP.ToString());
    heroMgDamage->setText(MGDamage.ToString());
    // Asked from the data manager by hash code, not derived from the total summed above.
    fightForce->setText(dm().getHeroWithEquipFightForce(hashcode).ToString());
    heroLevel->setText(BXGameManager::T("LV.") + std::to_string(dm().getLevelByExp(Number(hero->n_exp()))));

    showSlot(*armorImg, dm().GetHeroEquipArmor(hashcode), "armor", "equip05");
    showSlot(*masterHandImg, dm().GetHeroEquipMasterHand(hashcode), "handheld", "equip03");
    showSlot(*slaveHandImg, dm().GetHeroEquipSlaveHand(hashcode), "handheld", "equip03");
    showSlot(*stone1Img, dm().GetHeroEquipStone(hashcode, false), "stone", "equip04");
    if (stone2Button) stone2Button->setActive(canEquipTwoStones);
    if (stone2Img && canEquipTwoStones)
        showSlot(*stone2Img, dm().GetHeroEquipStone(hashcode, true), "stone", "equip04");

    // Kept in a field because removeFromTeamBtnTapped later picks the team by it. State 0 is idle,
    // so there is no team to leave and the button is hidden.
    heroState = dm().GetHeroState(hashcode);
    currentStatus->setText(stateText(heroState));
    removeFromTeamBtn->setActive(heroState != 0);
    if (redDotController) {
        redDotController->hashcode = hashcode;
        redDotController->CheckRedDot();
    }
    // The skill panel gets a reference to this panel as its source of stats, so this stands after
    // the totals are complete.
    if (skillPanel) skillPanel->initSkillPanel(careerSkillNames(career, star), Ref<BXBasicProperty>(this), heroId);
}

// Goes through the slots in turn, and each change is stored before the next slot is handled. The
// free pieces are queried anew for each slot, so that a piece just put on is not offered a second
// time.
void BXHeroDetail::autoEquipBtnTapped() {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return;
    const auto career = DataKnights::careerOfKnight(heroId);
    const int h = heroHashcode;
    BXDataManager& m = dm();
    equipBest(
        m.GetAllUnequipArmorsByCareerType(career, true), m.GetHeroEquipArmor(h),
        [&m](int id, int upLv) { return m.getArmorFightForce(id, upLv); },
        [&m, h](const GDEArmorData& piece, int power) {
            // The level handed over is the base level plus the upgrades: a piece of level 30 with
            // 5 upgrades goes in as 35, with the 5 passed again separately.
            m.equipArmor(h, piece.id(), piece.lv() + piece.upLv(), piece.upLv(), piece.armorType(), power);
        });
    // The main hand chooses first; the off hand picks from what is free after that.
    for (const bool mainHand : {true, false}) {
        equipBest(
            m.GetAllUnequipHandheldsByCareerType(career, true),
            mainHand ? m.GetHeroEquipMasterHand(h) : m.GetHeroEquipSlaveHand(h),
            [&m](int id, int upLv) { return m.getHandheldFightForce(id, upLv); },
            [&m, h, mainHand](const GDEHandheldData& piece, int power) {
                m.equipHandheld(h, piece.id(), piece.lv() + piece.upLv(), piece.upLv(), piece.handheldType(), power,
                                mainHand);
            });
    }
    // Read from the knight's current data instead of the field canEquipTwoStones, which dates from
    // the last fill.
    const bool twoStones = m.GetHeroDataByID(heroId, hero->starNumUpgradeTimes()).canEquipTwoStones;
    for (const bool second : {false, true}) {
        if (second && !twoStones) break;
        equipBest(
            m.GetAllUnequipStonesByCareerType(career, true), m.GetHeroEquipStone(h, second),
            [&m](int id, int upLv) { return m.getStoneFightForce(id, upLv); },
            [&m, h, second](const GDEStoneData& piece, int power) {
                m.equipStone(h, piece.id(), piece.lv() + piece.upLv(), piece.upLv(), piece.stoneType(), power, second);
            });
    }
    // One refill after the slots are settled brings stats, pictures and power up to date together.
    InitHeroDetailPanel(heroHashcode);
    refreshNeighbours();
}

// Acts on the state seen at the last fill. Idle or an unknown state returns at once, without a
// refill and without closing anything.
void BXHeroDetail::removeFromTeamBtnTapped() {
    switch (heroState) {
        case 1: dm().removeHeroFromBattleTeam(heroHashcode); break;
        case 2: dm().removeHeroFromDispatchTeam(heroHashcode); break;
        case 3: dm().removeHeroFromMissionTeam(heroHashcode); break;
        case 4: dm().removeHeroFromEmployeeTeam(heroHashcode); break;
        default: return;
    }
    InitHeroDetailPanel(heroHashcode);
    refreshNeighbours();
    // When this card sits inside a selection popup, leaving the team ends that popup too, after
    // the panels have been refreshed.
    if (const Ref<EHKnightSelect> popup = object().inParents<EHKnightSelect>()) popup->closeBtnTapped();
}

// Can ask up to two questions: one for a precious knight, then one when the inventory cannot take
// its equipment. A plain knight whose pieces fit is fired at once.
void BXHeroDetail::fireBtnTapped() {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return;
    // The popups answer later, when this panel may be gone, so the callbacks hold a Ref and test
    // it instead of using this.
    const Ref<BXHeroDetail> self(*this);
    const int hashcode = heroHashcode;
    // The question is about this knight: a later fill must not turn the answer on another.
    const auto fireThis = [self, hashcode] {
        if (!self || self->heroHashcode != hashcode) return;
        // Checked only after the first question is answered, so it goes by the inventory at that
        // moment. Confirming the second question leads to fireWithDiscarding instead of fireHero.
        if (dm().checkFireHeroEquipsUnequipedUpToMaxNum(hashcode)) {
            WMPopoutController::CreatePopoutAlert(
                BXGameManager::T("Tip"), BXGameManager::T("Inventor_Full_Fire"), WMPopoutController::kDefaultOrder,
                true, PopoutWindowAlertType::ConfrimOrCancel,
                [self, hashcode](WMPopoutController&, PopoutWindowAlertActionType answer) {
                    // Panel and knight are tested again because time passes between this question
                    // and its answer as well.
                    if (answer == PopoutWindowAlertActionType::OnConfirm && self && self->heroHashcode == hashcode)
                        self->fireWithDiscarding();
                },
                "con");
        } else {
            self->fireHero();
        }
    };
    if (!isPrecious(dm().GetHeroDataByID(heroId, hero->starNumUpgradeTimes()).starNum, heroId)) {
        fireThis();
        return;
    }
    WMPopoutController::CreatePopoutAlert(
        BXGameManager::T("Tip"), BXGameManager::T("FIRE_HIGH_RARITY_KNIGHT"), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [fireThis](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer == PopoutWindowAlertActionType::OnConfirm) fireThis();
        },
        "con");
}

void BXHeroDetail::fireHero() {
    dm().fireHeroOwned(heroHashcode);
    // From here on the card stands for no knight: an answer still pending no longer matches the
    // hash code, and the slot and altar buttons refuse 0.
    heroHashcode = 0;
    refreshNeighbours();
    // Inside a selection popup the whole popup closes. Elsewhere the card closes only when the
    // current hire count is 0, and otherwise stays open.
    if (const Ref<EHKnightSelect> popup = object().inParents<EHKnightSelect>()) {
        popup->closeBtnTapped();
    } else if (dm().getCurrentHireNum() == 0) {
        closeBtnTapped();
    }
}

// Fires the knight and then passes on what it wore, for the pieces that may have to be discarded.
// The slots must be read first, because fireHero clears the hash code they are looked up by.
void BXHeroDetail::fireWithDiscarding() {
    // Two numbers per slot, id then upgrade level, in the order of the slots array: the first
    // stone, at index 3, fills worn[6] and worn[7]. An empty slot stays 0, 0. The call at the end
    // relies on this order.
    std::array<int, 10> worn{};
    const std::array<RecordRef<GDEEquipmentData>, 5> slots = {
        dm().GetHeroEquipArmor(heroHashcode), dm().GetHeroEquipMasterHand(heroHashcode),
        dm().GetHeroEquipSlaveHand(heroHashcode), dm().GetHeroEquipStone(heroHashcode, false),
        dm().GetHeroEquipStone(heroHashcode, true)};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        worn[2 * i] = slots[i]->equipId();
        worn[2 * i + 1] = slots[i]->equipUpLv();
    }
    fireHero();
    dm().checkEquipsToDiscard(worn[0], worn[1], worn[2], worn[3], worn[4], worn[5], worn[6], worn[7], worn[8], worn[9]);
}

// Refills only the panels that are visible now; a hidden one is left alone.
void BXHeroDetail::refreshNeighbours() {
    if (heroSelectPanel && heroSelectPanel->object().activeInHierarchy()) heroSelectPanel->HeroPanelInit();
    if (knightManagePanel && knightManagePanel->object().activeInHierarchy())
        knightManagePanel->knightsInit(false, false);
}

void BXHeroDetail::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

// Common path of the five slot buttons. isMasterHand matters only for handhelds and isSecondStone
// only for stones, so the values passed for other kinds have no effect. With a piece worn, the
// choice opens even when no other piece is free.
void BXHeroDetail::openEquipSelect(BXConstants::EquipType type, bool isMasterHand, bool isSecondStone,
                                   bool hasCandidates, const BXBasicProperty* worn) {
    // A slot of a detail that shows no knight yet has nothing to change.
    if (heroHashcode == 0 || !worn) return;
    // Every slot, the second stone's too, is refused when there is nothing to wear and nothing worn.
    if (!hasCandidates && worn->ID < 1) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("EmptyEquip"));
        return;
    }
    // The choice lives in the home's panels beside this detail; a scene may also name it.
    if (!equipSelectPanel) {
        if (const Ref<BXEquipSelect> found = scenes().findFirst<BXEquipSelect>(Search::All))
            equipSelectPanel = Ref<Object>(found->object());
    }
    if (!equipSelectPanel) return;
    const Ref<BXEquipSelect> chooser = equipSelectPanel->get<BXEquipSelect>();
    if (!chooser) return;
    equipSelectPanel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(equipSelectPanel);
    // The chooser must know its owner, kind, slot, knight and career before InitEquipSelectPanel
    // runs at the end.
    chooser->heroDetail = Ref<BXHeroDetail>(*this);
    chooser->_type = type;
    // Each flag is written only for its own kind; for other kinds the chooser keeps the value it
    // had.
    if (type == BXConstants::EquipType::Handheld) chooser->isMasterHand = isMasterHand;
    if (type == BXConstants::EquipType::Stone) chooser->isSecondStone = isSecondStone;
    chooser->heroHashcode = heroHashcode;
    chooser->careerType = careerType;
    chooser->InitEquipSelectPanel();
}

void BXHeroDetail::showArmorDetailPanel() {
    openEquipSelect(BXConstants::EquipType::Armor, true, false,
                    !dm().GetAllUnequipArmorsByCareerType(careerType, false).empty(), _armor.get());
}
void BXHeroDetail::showMasterHandheldDetailPanel() {
    openEquipSelect(BXConstants::EquipType::Handheld, true, false,
                    !dm().GetAllUnequipHandheldsByCareerType(careerType, false).empty(), _masterHand.get());
}
void BXHeroDetail::showSlaveHandheldDetailPanel() {
    openEquipSelect(BXConstants::EquipType::Handheld, false, false,
                    !dm().GetAllUnequipHandheldsByCareerType(careerType, false).empty(), _slaveHand.get());
}
void BXHeroDetail::showStone1DetailPanel() {
    openEquipSelect(BXConstants::EquipType::Stone, true, false,
                    !dm().GetAllUnequipStonesByCareerType(careerType, false).empty(), _stone1.get());
}
void BXHeroDetail::showStone2DetailPanel() {
    // Hiding stone2Button is not enough, as that binding is optional, so the rule is tested here
    // too.
    if (!canEquipTwoStones) return;
    openEquipSelect(BXConstants::EquipType::Stone, true, true,
                    !dm().GetAllUnequipStonesByCareerType(careerType, false).empty(), _stone2.get());
}

}  // namespace tw

namespace tw {

// Takes the knight on this card to the star-up tab. Without a hub or a knight it returns before
// closing anything, so the card stays open.
void BXHeroDetail::altarBtnTapped() {
    const Ref<EHKnightsUpPanel> hub = scenes().findFirst<EHKnightsUpPanel>(Search::All);
    if (!hub || heroHashcode == 0) return;
    // The roster lies above the hub; it steps aside so the star-up tab is seen.
    if (const Ref<EHKnightManagePanel> roster = object().inParents<EHKnightManagePanel>()) roster->closeBtnTapped();
    // The card can also sit in a selection popup, which has to close for the same reason as the
    // roster.
    if (const Ref<EHKnightSelect> seated = object().inParents<EHKnightSelect>()) seated->closeBtnTapped();
    hub->showStarUpFor(heroHashcode);
}

}  // namespace tw
