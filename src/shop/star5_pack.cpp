/*
 * Keeps the once-a-day rule in one saved day stamp: a grant writes today's stamp, and the pack
 * counts as bought while that stamp equals the current day's.
 */
#include "shop/star5_pack.h"

#include "core/translate.h"
#include "data/data_manager.h"
#include "knights/hire/knight_grant.h"
#include "state/records/knights.h"
#include "state/records/settings.h"

namespace tw::star5pack {

bool boughtToday() {
    return BXDataManager::Instance().settingData->lastBuyStar5Time() == BXDataManager::getMyCurrTime().dayStamp();
}

// Doesn't ask boughtToday itself; the day is stamped before the knight is drawn.
int grant(BXBasicProperty& block) {
    BXDataManager::Instance().settingData->lastBuyStar5Time(BXDataManager::getMyCurrTime().dayStamp());
    return storeDrawnKnight(block, drawFiveStarKnight());
}

std::string joinedText(int hashCode) {
    const RecordRef<GDEHeroData> knight = BXDataManager::Instance().GetHeroOwnedByHashcode(hashCode);
    if (!knight) return T("StoreStar5Joined", "");
    return T("StoreStar5Joined", T(BXDataManager::Instance().GetHeroDataByID(knight->id(), 0).name));
}

}  // namespace tw::star5pack
