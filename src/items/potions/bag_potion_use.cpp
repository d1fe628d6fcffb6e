// The part of the bag's item detail that uses a potion on one knight: a permanent stat potion or an exp potion, picked
// in the knight picker, confirmed with the gain it gives.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "battle/stats/basic_property.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/knights.h"
#include "engine/math/arithmetic.h"
#include "engine/scene/scenes.h"
#include "engine/strings.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_single_bag_item.h"
#include "knights/roster/bx_heroes_select.h"
#include "state/records/knights.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
// Both ends are inclusive, so 10090, 10091 and 10092 count. This id range picks the confirm text
// and the max-exp check, while the gain and the effect go by the function name "addExp", so a new
// exp potion has to satisfy both.
constexpr int kFirstExpPotion = 10090;
constexpr int kLastExpPotion = 10092;
// Gain shown when none can be worked out: the knight is not found, or the function name is not
// handled.
constexpr int kUnknownGain = 100;

bool isExpPotion(int id) {
    return id >= kFirstExpPotion && id <= kLastExpPotion;
}

/// The stats a knight is grown from, before any stat potion is added.
struct GainBase {
    Number hp, str, mgDamage, mp;
};

}  // namespace

// Splits "name:value" into the function name and a value raised by the magic-damage percent:
// "addHPPermanent:50" at 20 percent gives 50 * 1.2, so param becomes 60. A missing value counts as
// 0. The gain preview and the effect both read these two members, so this has to run before
// either.
void EHBagItemDetail::parseSpecialStr() {
    const std::vector<std::string> pieces = split(specialStr, ':');
    potionFuncionName = pieces.empty() ? std::string() : pieces[0];
    const int written = pieces.size() > 1 ? DataTables::getInteger(pieces[1]) : 0;
    const float bonus = 1 + static_cast<float>(BXDataManager::Instance().getMgDmgPerc()) / 100;
    param = roundToInt(static_cast<double>(static_cast<float>(written) * bonus));
}

void EHBagItemDetail::refreshhUseBtnState() {
    if (useBtn) useBtn->setActive(type == BXConstants::BagItemsType::Prop && !canUseInGame);
}

void EHBagItemDetail::useBtnTapped() {
    if (!bagItem || bagItem->itemNum < 1 || canUseInGame) return;
    showHeroesSelectPanel();
}

void EHBagItemDetail::showHeroesSelectPanel() {
    // The one knight picker of the home scene.
    if (!heroesSelectPanel) heroesSelectPanel = scenes().findFirst<BXHeroesSelect>(Search::All);
    // The picker is looked up at first use and kept; with none in the scene the tap does nothing.
    if (!heroesSelectPanel) return;
    Object& picker = heroesSelectPanel->object();
    // Over the item detail, which is drawn above the other home panels.
    picker.setAsLastSibling();
    picker.setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(&picker));
    BXGameManager& game = BXGameManager::Instance();
    // The mode is set before heroesInit, so it is already in place when the picker fills itself.
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::UsePotion;
    heroesSelectPanel->heroesInit();
}

// Works out the gain and asks for confirmation; the bag and the knight stay untouched until the
// callback receives OnConfirm.
void EHBagItemDetail::useOnePotionBtnTapped(int heroHashcode, const std::string& knightName) {
    if (!bagItem || bagItem->itemNum < 1) return;
    const int id = bagItem->itemId;
    BXDataManager& data = BXDataManager::Instance();
    const Number gain = getKnightDataAddNumByUsePowerUpStone(heroHashcode);
    const std::string gainText = "<color=#ffdf2c>" + gain.ToString() + "</color>";
    const std::string name = itemName ? itemName->text() : std::string();
    std::string message = formatText(BXGameManager::T("UsePotionHint"), name, knightName, gainText);
    if (isExpPotion(id)) {
        message = formatText(BXGameManager::T("UsePotionHintExp"), name, knightName, gainText);
        // Checked before the alert opens, so a knight already at the exp limit costs no potion.
        if (data.checkKnightsMaxExp(heroHashcode)) {
            WMPopoutController::CreatePopoutMessage(BXGameManager::T("PotionExpMax"), kToastOrder);
            return;
        }
    }
    const Ref<EHBagItemDetail> self(this);
    WMPopoutController::CreatePopoutAlert(
        BXGameManager::T("Tip"), message, kToastOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [self, heroHashcode](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer != PopoutWindowAlertActionType::OnConfirm || !self || !self->bagItem) return;
            EHBagItemDetail& detail = *self;
            // The stack may have been used up by another box meanwhile.
            if (detail.bagItem->itemNum < 1) return;
            // The shown item keeps its own count beside the stock in the data manager, so both are
            // lowered together.
            --detail.bagItem->itemNum;
            BXDataManager::Instance().consumePotion(detail.bagItem->itemId, 1);
            if (detail.bagItem->itemNum < 1) {
                detail.closeBtnTapped();
            } else {
                detail.bagItem->setNumText();
                detail.refreshBtnStates();
            }
            // Runs after the popup may have been closed above and still reads param and
            // potionFuncionName, so closing must leave those members alone.
            detail.usePotionToStrenthenHero(heroHashcode);
            WMPopoutController::CreatePopoutMessage(BXGameManager::T("UseSuccess"), kToastOrder);
        },
        "con");
}

// Grows the knight twice, without and with the potion, and returns the difference in the one stat
// concerned. Career, level, wake number and relics take part in both runs, so the result can
// differ from the plain value in param.
Number EHBagItemDetail::getKnightDataAddNumByUsePowerUpStone(int heroHashcode) {
    BXDataManager& data = BXDataManager::Instance();
    const RecordRef<GDEHeroData> hero = data.GetHeroOwnedByHashcode(heroHashcode);
    // Exp is not grown from stats, so the value itself is the gain and no knight record is needed.
    if (potionFuncionName == "addExp") return Number(param);
    if (!hero) return Number(kUnknownGain);
    const int id = data.getHeroIdByHashCode(heroHashcode);
    const DataKnightStats::ZNHeroData t = data.GetHeroDataByID(id, hero->starNumUpgradeTimes());
    const CareerType career = DataKnights::careerOfKnight(id);
    // Points from stat potions taken earlier belong to the base, so the preview starts from the
    // knight's present state.
    const GainBase base{t.hp + Number(hero->n_hpPotionAdd()), t.str + Number(hero->n_strPotionAdd()),
                        t.mgDamage + Number(hero->n_mgDamagePotionAdd()), t.mp + Number(hero->n_mpPotionAdd())};
    const int level = data.getLevelByExp(Number(hero->n_exp()));
    const auto grow = [&](Ref<BXBasicProperty>& holder, const GainBase& from, int def) -> BXBasicProperty& {
        if (!holder) holder = object().add<BXBasicProperty>();
        Stats stats;
        // LEVEL carries the star number here; the level derived from exp goes to initHeroData as
        // its own argument.
        stats.LEVEL = t.starNum;
        stats.HP = from.hp;
        stats.STR = from.str;
        stats.DEF = def;
        stats.MGDamage = from.mgDamage;
        stats.MP = from.mp;
        stats.ID = id;
        holder->initHeroData(career, level, stats, hero->wakeNum());
        holder->addRelicEffect();
        return *holder;
    };
    // This is a reference into originTrainHero, so the raised stats must be grown in the other
    // holder, afterTrainHero. Growing both in one holder would overwrite the first result and make
    // each difference zero.
    const BXBasicProperty& before = grow(originTrainHero, base, 0);
    GainBase raised = base;
    const Number added(param);
    if (potionFuncionName == "addHPPermanent") {
        raised.hp += added;
        return grow(afterTrainHero, raised, 0).HP - before.HP;
    }
    if (potionFuncionName == "addSTRPermanent") {
        raised.str += added;
        return grow(afterTrainHero, raised, 0).STR - before.STR;
    }
    if (potionFuncionName == "addMPPermanent") {
        raised.mp += added;
        return grow(afterTrainHero, raised, 0).MP - before.MP;
    }
    if (potionFuncionName == "addMgDamagePermanent") {
        raised.mgDamage += added;
        return grow(afterTrainHero, raised, 0).MGDamage - before.MGDamage;
    }
    // GainBase has no defence field, so the potion's value goes in through the def argument and is
    // compared with the run that used 0.
    if (potionFuncionName == "addDEFPermanent") return Number(grow(afterTrainHero, base, param).DEF - before.DEF);
    return Number(kUnknownGain);
}

// Stores the plain param, not the grown gain shown in the alert: with param 60 the knight's record
// receives 60, whatever difference the preview found. The names tested here must match those in
// getKnightDataAddNumByUsePowerUpStone.
void EHBagItemDetail::usePotionToStrenthenHero(int heroHashcode) {
    BXDataManager& data = BXDataManager::Instance();
    const Number value(param);
    if (potionFuncionName == "addHPPermanent") {
        data.addHeroPermanentHp(heroHashcode, value);
    } else if (potionFuncionName == "addSTRPermanent") {
        data.addHeroPermanentStr(heroHashcode, value);
    } else if (potionFuncionName == "addDEFPermanent") {
        data.addHeroPermanentDef(heroHashcode, value);
    } else if (potionFuncionName == "addMPPermanent") {
        data.addHeroPermanentMp(heroHashcode, value);
    } else if (potionFuncionName == "addMgDamagePermanent") {
        data.addHeroPermanentMgDamage(heroHashcode, value);
    } else if (potionFuncionName == "addExp") {
        data.addKnightExp(heroHashcode, value);
    }
}

}  // namespace tw
