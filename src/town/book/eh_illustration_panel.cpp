/*
 * Fills the cards of an illustration book and answers taps on them. The panel gives each card a
 * knight id, or 0 for an empty place, and then has the card draw itself. Drawing looks up the
 * knight's data and asks whether the knight is owned, and that answer decides the lock, the
 * figure's motion and whether a later tap brings up the hint about the summon stone.
 */
#include "town/book/eh_illustration_panel.h"

#include <iterator>

#include "battle/effects/wm_effect_manager.h"
#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "core/constants.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "engine/rig/armature.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
constexpr int kCareerIconFold = 22;
constexpr int kCareerIconShift = 14;

std::string materialName(int id) {
    const TableRow* row = dm().ReadFromCSV("material")->findById(id);
    return row ? T(cellText(*row, "name")) : std::string();
}

}  // namespace

namespace book {

// The id's distance from the first named knight is the index into the stones: 10000006 gives card
// 5 and stone 10079. Ids below or past the table, 0 among them, give 0.
int summonStoneOf(int knightId) {
    const int card = knightId - kFirstRareKnight;
    if (card < 0 || card >= static_cast<int>(std::size(kSummonStones))) return 0;
    return kSummonStones[card];
}

std::string lockedHint(int knightId) {
    const std::string stone = materialName(summonStoneOf(knightId));
    const std::string knight = T(dm().GetHeroDataByID(knightId, 0).name);
    // The stone goes in twice because the text takes it as both its first and its third argument.
    return T("C5_Collect5", stone, knight, stone);
}

}  // namespace book

TW_COMPONENT(EHSingleIllustration) {
    TW_FIELD(characterModel);
    TW_FIELD(frameImg);
    TW_FIELD(careerImg);
    TW_FIELD(nameText);
    TW_FIELD(hintText);
    TW_FIELD(lockState);
    TW_FIELD(frameSps);
    TW_OPERATION(BtnTapped);
}

void EHSingleIllustration::InitHero() {
    if (itemId == 0) {
        initEmpty();
        return;
    }
    const int career = DataKnights::getHeroCareerById(itemId);
    const DataKnightStats::ZNHeroData hero = dm().GetHeroDataByID(itemId, 0);
    characterModel->initCharacterModelById(itemId, static_cast<BXConstants::CharacterAnimType>(career),
                                           BXConstants::KNIGHTS_MODLE_RATIO, true,
                                           BXConstants::BattleEnvironment::Forest, BXConstants::EnemyType::None);
    if (frameSps.size() > 0) frameImg->setSprite(frameSps[0]);
    // Careers above 22 share icons with lower numbers: 23 becomes 9, while 22 stays 22.
    const int icon = career > kCareerIconFold ? career - kCareerIconShift : career;
    const std::vector<Sprite>& icons = WMEffectManager::Instance().careerIconSps;
    // An index outside the loaded icons would read past the vector, so such a career takes its
    // sprite by path instead.
    if (icon >= 0 && static_cast<std::size_t>(icon) < icons.size())
        careerImg->setSprite(icons[icon]);
    else
        careerImg->setSprite("Sprites/Frame/career" + std::to_string(icon));
    dm().addRareKnightTag(*careerImg, itemId, 1);
    nameText->setText(T(hero.name));
    // The same card may have been drawn empty before, which hid its plate, so it has to be shown
    // again here.
    showNamePlate(true);
    hintText->setText("");
    // Kept in the field because BtnTapped reads it later; it is as fresh as the last InitHero.
    isRareKnightOwned = dm().checkHeroOwned(itemId);
    lockState->setActive(!isRareKnightOwned);
    // Figures are reused between openings, so an owned knight must be set moving again.
    if (const auto& model = characterModel->currentCharacterModel(); model && model->_armatureComp)
        model->_armatureComp->timeScale = isRareKnightOwned ? 1.0f : 0.0f;
}

void EHSingleIllustration::showNamePlate(bool shown) {
    if (const Ref<Object> plate = nameText->object().parent()) plate->setActive(shown);
}

void EHSingleIllustration::initEmpty() {
    characterModel->setEmptyCharacterModel();
    if (frameSps.size() > 1) frameImg->setSprite(frameSps[1]);
    if (frameSps.size() > 2) careerImg->setSprite(frameSps[2]);
    nameText->setText("");
    // A card still to come has no name, so it shows no empty plate either.
    showNamePlate(false);
    hintText->setText(T("C5_Collect4"));
    lockState->setActive(false);
}

void EHSingleIllustration::BtnTapped() {
    // The id is tested as well because initEmpty leaves the ownership flag as it was; an empty
    // card must stay silent whatever the flag says.
    if (itemId == 0 || isRareKnightOwned) return;
    WMPopoutController::CreatePopoutAlert(T("Tip"), book::lockedHint(itemId), kToastOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {});
}

TW_COMPONENT(EHIllustarionPanel) {
    TW_FIELD(items);
    TW_FIELD(rareKnightCount);
    TW_OPERATION(open);
    TW_OPERATION(initIllustrationPanel);
    TW_OPERATION(illustrationBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHIllustarionPanel::open() {
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
    initIllustrationPanel();
}

void EHIllustarionPanel::initIllustrationPanel() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int card = static_cast<int>(i);
        // Cards are matched to knights by position. With a count of 7, card 0 gets 10000001, card
        // 6 gets 10000007, and later cards get 0 and are drawn empty. The id must be set before
        // InitHero, which reads it.
        items[i]->itemId = card < rareKnightCount ? book::kFirstRareKnight + card : 0;
        items[i]->InitHero();
    }
}

void EHIllustarionPanel::illustrationBtnTapped() {
    WMPopoutController::CreatePopoutMessage(T("comesoon"), kToastOrder);
}

void EHIllustarionPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
