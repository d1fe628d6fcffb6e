#include "knights/roster/bx_single_item.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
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
    TW_FIELD(EmployerIcon);
    TW_FIELD(careerImg);
    TW_FIELD(levelText);
    TW_FIELD(nameText);
    TW_FIELD(fightForceText);
    TW_FIELD(knightStars);
    TW_FIELD(select);
    TW_OPTIONAL(knightWakeNum);
    TW_OPTIONAL(knightPromoteNum);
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
    levelText->setText("lv." + std::to_string(dm.getLevelByExp(Number(hero.n_exp()))));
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
    select->setActive(shown);
}

void BXSingleItem::BtnTapped() {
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
        case KnightSelectType::TrainConsume: picker->previewKnight(*this); break;
        default: break;
    }
}

}  // namespace tw
