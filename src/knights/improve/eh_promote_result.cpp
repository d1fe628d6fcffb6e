/*
 * Fills a two-column comparison of one knight from the values an improvement left on its tab. The
 * tab opens the panel, stores itself in the matching source reference and calls the matching init,
 * which works out star and wake counts for both columns and hands them to fill. Stats and fight
 * force come from the tab, while the card, level and wake count are read from the knight's record
 * as it stands now.
 */
#include "knights/improve/eh_promote_result.h"

#include "core/translate.h"
#include "data/data_manager.h"
#include "data/knights.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_promote.h"
#include "knights/improve/eh_star_up_panel.h"
#include "knights/improve/eh_wake_panel.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/knights.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
TW_COMPONENT(EHPromoteResult) {
    TW_FIELD(heroCard);
    TW_FIELD(heroName);
    TW_FIELD(heroLevel);
    TW_FIELD(heroCareerText);
    TW_FIELD(heroHp);
    TW_FIELD(heroAtk);
    TW_FIELD(heroMgDamage);
    TW_FIELD(heroMp);
    TW_FIELD(heroPower);
    TW_FIELD(heroStarNum);
    TW_FIELD(heroMaxLv);
    TW_OPTIONAL(heroWakeNum);
    TW_FIELD(heroHp2);
    TW_FIELD(heroAtk2);
    TW_FIELD(heroMgDamage2);
    TW_FIELD(heroMp2);
    TW_FIELD(heroPower2);
    TW_FIELD(heroStarNum2);
    TW_FIELD(heroMaxLv2);
    TW_OPTIONAL(heroWakeNum2);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(closeStarUpBtnTapped);
}

void EHPromoteResult::open() {
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeInByScale(object());
}

void EHPromoteResult::closeBtnTapped() {
    // Taken off the back key's stack as it closes, so the key never "closes" a panel that is already hidden.
    UIEffectManager::Instance().hideAnimFadeOutByScale(object());
}

void EHPromoteResult::fill(const EHImproveTab& source, int starBefore, int starAfter, int wakeBefore, int wakeAfter) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(source.traiKnightHashcode);
    // A knight that is no longer owned leaves the texts as they were.
    if (!hero) return;
    heroCard->InitBattleHero(*hero);
    int career = DataKnights::getHeroCareerById(hero->id());
    // Numbers above 22 are moved down by 14 before the name is looked up: 23 becomes 9, while 22
    // stays as it is.
    if (career > 22) career -= 14;
    heroCareerText->setText(dm().getCareerStr(career));
    heroName->setText(source.nameText ? source.nameText->text() : T(hero->name()));
    heroLevel->setText(T("LV.") + std::to_string(dm().getLevelByExp(Number(hero->n_exp()))));
    heroHp->setText(source.originTrainHero->HP.ToString());
    heroHp2->setText(source.afterTrainHero->HP.ToString());
    heroMp->setText(source.originTrainHero->MP.ToString());
    heroMp2->setText(source.afterTrainHero->MP.ToString());
    heroAtk->setText(source.originTrainHero->STR.ToString());
    heroAtk2->setText(source.afterTrainHero->STR.ToString());
    heroMgDamage->setText(source.originTrainHero->MGDamage.ToString());
    heroMgDamage2->setText(source.afterTrainHero->MGDamage.ToString());
    heroPower->setText(source.originPower.ToString());
    heroPower2->setText(source.afterTrainPower.ToString());
    heroStarNum->setText(dm().getStarNumName(starBefore));
    heroStarNum2->setText(dm().getStarNumName(starAfter));
    heroMaxLv->setText(std::to_string(dm().getMaxLvByRarity(starBefore)));
    heroMaxLv2->setText(std::to_string(dm().getMaxLvByRarity(starAfter)));
    // The wake texts are optional and are written as a pair or not at all.
    if (heroWakeNum && heroWakeNum2) {
        heroWakeNum->setText(std::to_string(wakeBefore));
        heroWakeNum2->setText(std::to_string(wakeAfter));
    }
}

void EHPromoteResult::initPromotePanel() {
    if (!currPromoteItem) return;
    // The tab still holds the star from before the promotion, so 5 gives 5 and 6. A promotion adds
    // no wake, hence the same count for both columns.
    const int star = currPromoteItem->trainKnightStarNum;
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(currPromoteItem->traiKnightHashcode);
    const int wakes = hero ? hero->wakeNum() : 0;
    fill(*currPromoteItem, star, star + 1, wakes, wakes);
}

void EHPromoteResult::initWakePanel() {
    if (!currWakeItem) return;
    const int star = currWakeItem->itemLevel;
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(currWakeItem->traiKnightHashcode);
    // The record already counts the new wake, so a stored 3 shows as 2 and 3. The fallback of 1 is
    // not displayed, because fill returns when there is no knight.
    const int wakes = hero ? hero->wakeNum() : 1;
    fill(*currWakeItem, star, star, wakes - 1, wakes);
}

void EHPromoteResult::initStarUpPanel() {
    if (!currStarUpItem) return;
    // itemLevel must still be the star from before the star-up, so this has to run before the tab
    // loads the knight again.
    const int star = currStarUpItem->itemLevel;
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(currStarUpItem->traiKnightHashcode);
    const int wakes = hero ? hero->wakeNum() : 0;
    fill(*currStarUpItem, star, star + 1, wakes, wakes);
}

}  // namespace tw
