#include "shop/purchaser.h"

#include <vector>

#include "battle/flow/game_ui_controller.h"
#include "core/game_manager.h"
#include "core/product_ids.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "platform/log.h"
#include "platform/purchase_store.h"
#include "shop/eh_purchase_panel.h"
#include "shop/star5_pack.h"
#include "state/record_store.h"
#include "town/home/bx_home_scene.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

PurchaseStore& store() {
    return service<PurchaseStore>();
}

}  // namespace

const std::string& Purchaser::subscriptionId() {
    static const std::string id = BXConstants::product_gp_14;
    return id;
}

const std::string& Purchaser::star5Id() {
    static const std::string id = BXConstants::product_gp_13;
    return id;
}

void Purchaser::InitializePurchasing() {
    if (store().initialized()) return;
    using namespace BXConstants;
    store().initialize({product_gp_1, product_gp_2, product_gp_3, product_gp_4, product_gp_5, product_gp_6,
                        product_gp_7, product_gp_8, product_gp_9, product_gp_10, product_gp_11, product_gp_12,
                        product_gp_13, product_gp_14, product_gp_15});
}

std::string Purchaser::GetProductPrice(const std::string& productId) const {
    return store().price(productId);
}

bool Purchaser::BuyProductID(const std::string& productId) {
    if (waiting() || GetProductPrice(productId).empty()) return false;
    _waitingFor = productId;
    store().buy(productId);
    return true;
}

void Purchaser::update() {
    for (const PurchaseReply& reply : store().takeReplies()) {
        // Only the purchase being waited for is granted, and only once.
        if (reply.productId != _waitingFor) continue;
        _waitingFor.clear();
        if (reply.succeeded) {
            guarded("purchase", this, [&] { grant(reply.productId); });
        } else {
            WMPopoutController::CreatePopoutMessage(T("StorePurchaseFailed"));
        }
    }
}

void Purchaser::grant(const std::string& productId) {
    // The store sells only what the game knows how to give.
    if (productId == subscriptionId()) {
        grantSubscription();
    } else if (productId == star5Id()) {
        grantStar5Pack();
    } else {
        logWarning("no grant for the product {}", productId);
    }
}

void Purchaser::grantStar5Pack() {
    if (const Ref<EHPurchasePanel> panel = BXGameManager::Instance().inPurchaseStorePanelGP) {
        panel->buyStar5KnightSuccess();
        return;
    }
    // Between two scenes there is no store to show the knight: it is given all the same.
    const int knight = star5pack::grant(*object().getOrAdd<BXHero>());
    // Paid for: on the disk before it is shown.
    GDEDataManager::Save();
    GDEDataManager::WaitForWrites();
    WMPopoutController::CreatePopoutMessage(star5pack::joinedText(knight));
}

void Purchaser::grantSubscription() {
    BXDataManager& data = BXDataManager::Instance();
    data.SetSubscibeState(true);
    data.saveSubscribeBuyTime();
    if (const Ref<BXGameUIController> controls = BXGameManager::Instance().GameUiController) {
        controls->purchaseVipSuccess();
    } else {
        WMPopoutController::CreatePopoutMessage(T("StorePurchaseDone"));
    }
    if (const Ref<EHPurchasePanel> panel = BXGameManager::Instance().inPurchaseStorePanelGP) panel->refreshPages();
    // The home shows the badge and pays the first day's reward at once.
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->checkUserSubscribeState();
}

}  // namespace tw
