#include "knights/roster/bx_single_item.h"

#include <algorithm>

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

namespace tw {
namespace {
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
    TW_OPERATION(BtnTapped);
}

void BXSingleItem::InitBattleHero(const GDEHeroData& hero) {
    BXDataManager& dm = BXDataManager::Instance();
    itemId = hero.id();
    itemHashcode = hero.hashCode();
    const int star = heroStar(hero);
    const int frame = std::clamp(star, 1, kFrames);
    frameImg->setSprite("Sprites/Frame/battle" + std::to_string(frame));
    frameBgImg->setSprite("Sprites/Frame/back" + std::to_string(frame));
    levelText->setText(std::to_string(dm.getLevelByExp(Number(hero.n_exp()))));
    fightForceText->setText(dm.getHeroWithEquipFightForce(itemHashcode).ToString());
    const DataKnightStats::ZNHeroData t = dm.GetHeroDataByID(itemId, hero.starNumUpgradeTimes());
    nameText->setText(BXGameManager::T(t.name));
    knightStars->initStarByStarNum(star);
    if (knightWakeNum) knightWakeNum->initWakeNum(hero.wakeNum());
    if (knightPromoteNum) knightPromoteNum->initDiaNum(t.starNum);
    CharacterIcon(itemId, EmployerIcon.get(), careerImg.get());
    dm.addRareKnightTag(*careerImg, itemId, 1);
}

void BXSingleItem::SetSelectUI_SelectMode(bool shown) {
    if (select) select->setActive(shown);
}

void BXSingleItem::BtnTapped() {
    if (type != BXConstants::ItemsType::Hero) {
        equipmentTapped();
        return;
    }
    BXGameManager& game = BXGameManager::Instance();
    if (!game.isSelectKnight) return;
    if (game.knightSelectType == KnightSelectType::All) {
        if (const Ref<EHKnightManagePanel> manage = object().inParents<EHKnightManagePanel>())
            manage->showKnight(*this);
        return;
    }
    const Ref<BXHeroesSelect> picker = object().inParents<BXHeroesSelect>();
    if (!picker) return;
    // In the training modes a tap only previews; the picker's confirm button chooses.
    switch (game.knightSelectType) {
        case KnightSelectType::Battle:
        case KnightSelectType::Train:
        case KnightSelectType::TrainConsume:
        case KnightSelectType::StarUp:
        case KnightSelectType::Wake: picker->previewKnight(*this); break;
        case KnightSelectType::NewClass:
        case KnightSelectType::Promote:
        case KnightSelectType::PromoteConsume:
        case KnightSelectType::Replace: picker->chooseKnight(itemHashcode); break;
        case KnightSelectType::UsePotion: {
            // The bag's potion is used on the tapped knight once its box is confirmed; the picker closes at once.
            const std::string name = nameText ? nameText->text() : std::string();
            if (const Ref<EHBagItemDetail> detail = scenes().findFirst<EHBagItemDetail>(Search::All))
                detail->useOnePotionBtnTapped(itemHashcode, name);
            picker->closeBtnTapped();
            break;
        }
        default: break;
    }
}

}  // namespace tw
