/*
 * Fills one list cell with a knight and turns taps on it into calls on the list that holds it. The
 * public knight drawings all go through initKnightFace, which stores the knight's hashcode; the
 * tap, confirm, seat and dispatch handlers later act on that stored value, so a cell must be
 * filled before it is tapped. What a tap does depends on the mode kept in BXGameManager, which the
 * opening panel sets. Handlers find their picker or panel by walking up the parents, and a cell
 * with none above it skips that step.
 */
#include "knights/roster/bx_single_item.h"

#include <algorithm>
#include <iterator>

#include "battle/models/character_model_controller.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_equip_up_times.h"
#include "knights/hire/eh_knight_badges.h"
#include "knights/hire/eh_knight_star.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "knights/roster/knight_portraits.h"
#include "state/records/knights.h"
#include "town/mines/eh_dispatch_panel.h"

namespace tw {
namespace {
// Frame sprites are numbered from 1 up to this value, and star counts are clamped into that range.
constexpr int kFrames = 6;
}

TW_COMPONENT(BXSingleItem) {
    TW_FIELD(frameImg);
    TW_FIELD(frameBgImg);
    TW_FIELD(levelText);
    // A knight cell has all of these; an equipment cell none of them, and its name is optional.
    TW_OPTIONAL(EmployerIcon);
    TW_OPTIONAL(careerImg);
    TW_OPTIONAL(nameText);
    TW_OPTIONAL(fightForceText);
    TW_OPTIONAL(knightStars);
    TW_OPTIONAL(select);
    TW_OPTIONAL(knightWakeNum);
    TW_OPTIONAL(knightPromoteNum);
    TW_OPTIONAL(itemImg);
    TW_OPTIONAL(equipUpTimes);
    TW_OPTIONAL(numText);
    TW_OPTIONAL(characterModel);
    TW_OPTIONAL(bagItemDetail);
    TW_OPERATION(BtnTapped);
    TW_OPERATION(ConfirmBtnClick);
    TW_OPERATION(equipDetailBtnTapped);
    TW_OPERATION(chooseKnightToBattle);
    TW_OPERATION(ChooseCurrentKnightToBattle);
}

void BXSingleItem::InitHero(const GDEHeroData& hero) {
    initKnightFace(hero, Face::Hero);
}
void BXSingleItem::InitBattleHero(const GDEHeroData& hero) {
    initKnightFace(hero, Face::Battle);
}
void BXSingleItem::InitKnight(const GDEHeroData& hero) {
    initKnightFace(hero, Face::Knight);
}
void BXSingleItem::InitSelectKnight(const GDEHeroData& hero) {
    initKnightFace(hero, Face::Select);
}

// Face::Battle and Face::Select come out alike here: the code tests just for Face::Knight, which
// changes the frame, and Face::Hero, which changes the name, the badges and the picture.
void BXSingleItem::initKnightFace(const GDEHeroData& hero, Face face) {
    BXDataManager& dm = BXDataManager::Instance();
    // BtnTapped branches on the type, so it must be set again on a cell that last showed
    // equipment.
    type = BXConstants::ItemsType::Hero;
    itemId = hero.id();
    itemHashcode = hero.hashCode();
    if (itemImg) itemImg->object().setActive(false);
    const int star = heroStar(hero);
    // The clamp guards the sprite name alone: 0 stars use frame 1 and 8 stars use frame 6, while
    // the star row below still gets the unclamped number.
    const std::string frame = std::to_string(std::clamp(star, 1, kFrames));
    // With 3 stars the management list loads "Sprites/Frame/manage3", and the other faces load
    // "Sprites/Frame/battle3".
    frameImg->setSprite((face == Face::Knight ? "Sprites/Frame/manage" : "Sprites/Frame/battle") + frame);
    frameBgImg->setSprite("Sprites/Frame/back" + frame);
    levelText->object().setActive(true);
    // The level is worked out from the knight's experience, so a refill after a gain shows the new
    // level.
    levelText->setText(std::to_string(dm.getLevelByExp(Number(hero.n_exp()))));
    // Looked up by hashcode rather than id, since the force depends on the equipment of this one
    // knight.
    if (fightForceText) fightForceText->setText(dm.getHeroWithEquipFightForce(itemHashcode).ToString());
    // The table entry depends on the number of star upgrades as well as the id; it supplies the
    // name and the promotion badge of the faces without a figure.
    const DataKnightStats::ZNHeroData t = dm.GetHeroDataByID(itemId, hero.starNumUpgradeTimes());
    const bool live = face == Face::Hero;
    if (nameText) nameText->setText(BXGameManager::T(live ? hero.name() : t.name));
    if (knightStars) knightStars->initStarByStarNum(star);
    // The figure lists show the knight alone: no badges, no stack count.
    if (knightWakeNum) knightWakeNum->initWakeNum(live ? 0 : hero.wakeNum());
    if (knightPromoteNum) knightPromoteNum->initDiaNum(live ? 0 : t.starNum);
    if (live && numText) numText->object().setActive(false);

    // The figure and the bust take the same place; a cell shows one of them.
    if (characterModel) characterModel->object().setActive(live);
    // A cell without a figure falls back to the bust even on the Hero face, so it is not left
    // without a picture.
    if (EmployerIcon) EmployerIcon->object().setActive(!live || !characterModel);
    if (careerImg) careerImg->object().setActive(!live || !characterModel);
    if (live && characterModel) {
        characterModel->initCharacterModel(
            itemHashcode, static_cast<BXConstants::CharacterAnimType>(BXDataManager::getHeroCareerById(itemId)),
            BXConstants::KNIGHTS_MODLE_RATIO);
        // Leaves before the bust is loaded: both of its images were just hidden, and the rare tag
        // belongs on the career icon.
        return;
    }
    // Either image may be missing from the cell's layout; CharacterIcon accepts null for both.
    CharacterIcon(itemId, EmployerIcon.get(), careerImg.get());
    if (careerImg) dm.addRareKnightTag(*careerImg, itemId, 1);
}

std::string BXSingleItem::getStatustext(int state) {
    // Idle, in the battle team, at a mine, on a mission, among the employees.
    static constexpr const char* kStates[] = {"空闲中", "出战中", "派遣中", "任务中", "招募中"};
    // A state outside the table gives an empty string: 1 gives the second entry, while -1 and 5
    // give "".
    return state >= 0 && state < static_cast<int>(std::size(kStates)) ? kStates[state] : "";
}

void BXSingleItem::SetSelectUI_SelectMode(bool shown) {
    if (select) select->setActive(shown);
}

// Modes are handled in two steps. Those that need no picker are settled in the first switch; the
// rest reach the second one after the picker has been found.
void BXSingleItem::BtnTapped() {
    if (type != BXConstants::ItemsType::Hero) {
        equipmentTapped();
        return;
    }
    BXGameManager& game = BXGameManager::Instance();
    // Panels clear this flag when they close, so a tap on a knight cell that is still fading out
    // does nothing.
    if (!game.isSelectKnight) return;
    switch (game.knightSelectType) {
        case KnightSelectType::All:
            // The cell itself is passed, not its hashcode, because showKnight marks the chosen
            // card by comparing addresses.
            if (const Ref<EHKnightManagePanel> manage = object().inParents<EHKnightManagePanel>())
                manage->showKnight(*this);
            return;
        // Handled before the picker lookup because the team change has to work for a cell outside
        // a picker too.
        case KnightSelectType::Dispatch: chooseKnightToDispatch(); return;
        case KnightSelectType::Mission:
        case KnightSelectType::Recruit: return;
        default: break;
    }
    const Ref<BXHeroesSelect> picker = object().inParents<BXHeroesSelect>();
    if (!picker) return;
    switch (game.knightSelectType) {
        // Where the picker has a confirm button a tap only previews and marks; the confirm chooses.
        case KnightSelectType::Battle:
        case KnightSelectType::Train:
        case KnightSelectType::TrainConsume:
        case KnightSelectType::StarUp:
        // previewKnight receives the cell so the choice can still be changed; chooseKnight below
        // receives a hashcode, and there the tap is final.
        case KnightSelectType::Wake: picker->previewKnight(*this); break;
        case KnightSelectType::NewClass:
        case KnightSelectType::Promote:
        case KnightSelectType::PromoteConsume:
        case KnightSelectType::Replace: picker->chooseKnight(itemHashcode); break;
        case KnightSelectType::UsePotion: {
            // The bag's potion is used on the tapped knight once its box is confirmed; the picker closes at once.
            const std::string name = nameText ? nameText->text() : std::string();
            // The name is read from the cell's own label, so the popup speaks of the knight in the
            // words the player just tapped.
            if (const Ref<EHBagItemDetail> detail = scenes().findFirst<EHBagItemDetail>(Search::All))
                detail->useOnePotionBtnTapped(itemHashcode, name);
            picker->closeBtnTapped();
            break;
        }
        default: break;
    }
}

// The mode is not checked here; the picker gets the hashcode of the cell whose button was pressed.
void BXSingleItem::ConfirmBtnClick() {
    if (type != BXConstants::ItemsType::Hero) return;
    const Ref<BXHeroesSelect> picker = object().inParents<BXHeroesSelect>();
    if (picker) picker->chooseForImprovement(itemHashcode);
}

void BXSingleItem::chooseKnightToBattle() {
    if (type != BXConstants::ItemsType::Hero) return;
    if (const Ref<BXHeroesSelect> picker = object().inParents<BXHeroesSelect>()) picker->seatKnight(itemHashcode);
}

// Unlike chooseKnightToBattle this ignores the cell's own hashcode: the picker seats the knight it
// is previewing.
void BXSingleItem::ChooseCurrentKnightToBattle() {
    if (const Ref<BXHeroesSelect> picker = object().inParents<BXHeroesSelect>()) picker->ChooseCurrentKnightToBattle();
}

void BXSingleItem::chooseKnightToDispatch() {
    BXDataManager& dm = BXDataManager::Instance();
    // A hashcode that no longer belongs to an owned knight stops here, before either team is
    // changed.
    if (!dm.GetHeroOwnedByHashcode(itemHashcode)) return;
    // State 0 is the idle one in getStatustext. A knight in another state is taken out of its team
    // first, so that it does not end up in two.
    if (dm.GetHeroState(itemHashcode) != 0) dm.removeFromTeam(itemHashcode);
    dm.addToDispatchTeam(BXGameManager::Instance().currentHeroTeamIndex, itemHashcode);
    const Ref<BXHeroesSelect> picker = object().inParents<BXHeroesSelect>();
    // Without a picker the new team still stands; there is just no list to close and no panel to
    // redraw from here.
    if (!picker) return;
    // The mines live in the home scene beside the picker; a layout that places both may wire them.
    if (!picker->dispatchPanel) picker->dispatchPanel = scenes().findFirst<EHDispatchPanel>(Search::All);
    // Redrawn after the teams have changed, so the panel reads data that already includes this
    // knight.
    if (picker->dispatchPanel) picker->dispatchPanel->initDispatchPanel();
    picker->closeBtnTapped();
}

}  // namespace tw
