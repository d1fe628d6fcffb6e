/*
 * Raises a knight by one star in exchange for badges. Choosing a knight reads it into two stat
 * blocks, as it is and one star higher, then draws the next star's skills and the badge cost.
 * Pressing start checks the live record and stock again and hands the payment to commit as a
 * callback. The two overrides open the result and redraw the tab through the same choosing code,
 * with a flag that keeps the skill detail closed. The improve helpers for material rows, drop
 * hints and owned amounts are defined here too.
 */
#include "knights/improve/eh_star_up_panel.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/knights.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_promote_result.h"
#include "knights/improve/improve_rules.h"
#include "services/analytics/af_helper.h"
#include "skills/panels/skill_panels.h"
#include "state/records/knights.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr float kStarUpAnimSeconds = 1.0f;
constexpr int kHelpOrder = 902;
constexpr char kHelpStyle[] = "Windows/PopoutForgeUnlockConfirmCon";
// The preview marks the skill that the next star brings: the second at three stars, the third at five.
constexpr int kSecondSkillFrom = 2;
constexpr int kThirdSkillFrom = 4;

// Works on its own copy of the text, so the caller's string is unchanged: "one#two" comes back as
// two lines.
std::string replaceHashes(std::string text) {
    for (char& c : text)
        if (c == '#') c = '\n';
    return text;
}

}  // namespace

// A missing row returns false and leaves both outputs as they were. A row without a name still
// succeeds, with an empty key.
bool improve::materialRow(int id, std::string& nameKey, int& minLevel) {
    const TableRow* row = dm().ReadFromCSV("material")->findById(id);
    if (!row) return false;
    const auto name = row->find("name");
    nameKey = name == row->end() ? std::string() : name->second;
    minLevel = DataTables::getInteger(*row, "minLV");
    return true;
}

void improve::createMaterialDropHint(int id) {
    std::string name;
    int minLevel = 0;
    if (!materialRow(id, name, minLevel)) minLevel = 0;
    toast(T("BADGE_DROP_HINT", minLevel));
}

std::string improve::ownedText(const std::string& owned) {
    return T("MaterialNumOwned", "<color=#68C26CFF>" + owned + "</color>");
}

TW_COMPONENT(EHStarUpPanel, EHImproveTab) {
    TW_OPTIONAL(skillPanel);
    TW_FIELD(skillsText);
    TW_FIELD(badgeImg);
    TW_FIELD(badgeName);
    TW_FIELD(badgeReqNumText);
    TW_FIELD(badgeOwnNumText);
    TW_OPERATION(initStarUpPanel);
    TW_OPERATION(chooseKnightToTrainBtnTapped);
    TW_OPERATION(startTrainBtnTapped);
    TW_OPERATION(createBadgeMaterialDropHint);
    TW_OPERATION(HelpBtnClick);
}

void EHStarUpPanel::initStarUpPanel() {
    emptyTab();
}

void EHStarUpPanel::chooseKnightToTrainBtnTapped() {
    if (holding()) return;
    initStarUpPanel();
    openPicker(KnightSelectType::StarUp);
}

// The old skills are cleared before the lookup, so a hash code without a knight leaves the list
// empty instead of holding the previous knight's.
void EHStarUpPanel::chooseKnightToTrain(int heroHashcode) {
    skills.clear();
    const GDEHeroData* hero = showKnight(heroHashcode);
    if (!hero) return;
    readHeroData(*hero, true, 0, 0);
    readHeroData(*hero, false, 1, 0);
    const int star = itemLevel;
    // At the top star there is no next star to preview, so the method ends here with the hint
    // shown, the start button idle and the skill list still empty.
    if (star >= improve::kStarUpTop) {
        knightStarUpPanel->setActive(false);
        hintText->setActive(true);
        setStartIdle(true);
        return;
    }
    int career = DataKnights::getHeroCareerById(hero->id());
    // Careers above 22 use the skills of the career 14 lower. Career 23 becomes 9, whose name keys
    // start at Skill_Name_27 (9 * 3); career 22 stays as it is.
    if (career > 22) career -= 14;
    skills = careerSkillNames(career, star + 1);
    std::string line;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        // The index counts from 0 while the star is the current one: a knight at star 2 marks
        // entry 1, one at star 4 marks entry 2, and other stars mark nothing.
        const bool isNew = (i == 1 && star == kSecondSkillFrom) || (i == 2 && star == kThirdSkillFrom);
        // Each career has three skills, named in that order.
        const std::string name = T("Skill_Name_" + std::to_string(career * 3 + static_cast<int>(i)));
        line +=
            (line.empty() ? "" : "   ") + (isNew ? "<color=#3f9fee>" + name + " " + T("NewSkill") + "</color>" : name);
    }
    skillsText->setText(line);
    if (skillPanel) {
        skillPanel->initSkillPanel(skills, {}, hero->id());
    }
    if (skillPanel && !_redrawing) {
        // The controller is looked up when none is held yet and kept for later choices. The lookup
        // may find nothing, hence the second test below.
        if (!skillPanel->skillDetailController)
            skillPanel->skillDetailController = scenes().findFirst<BXSkillDetailController>(Search::All);
        if (skillPanel->skillDetailController) skillPanel->skillDetailController->isBattle = false;
        skillPanel->showSkillsDetailPanel();
    }
    knightStarUpPanel->setActive(true);
    hintText->setActive(false);
    setupBadgeByCurrStarNum(star);
    setupPropChange();
}

void EHStarUpPanel::setupBadgeByCurrStarNum(int starNum) {
    badgeReqNum = improve::starUpBadgeCount(starNum);
    badgeId = improve::starUpBadgeId(starNum);
    badgeOwnNum = dm().getMaterialNum(badgeId);
    std::string name;
    int minLevel = 0;
    // A missing row skips just the drawing; the start button is still set from the counts
    // afterwards.
    if (improve::materialRow(badgeId, name, minLevel)) {
        badgeImg->setSprite("Sprites/Material_assets/material" + std::to_string(badgeId));
        badgeReqNumText->setText("×" + std::to_string(badgeReqNum));
        badgeOwnNumText->setText(improve::ownedText(std::to_string(badgeOwnNum)));
        badgeName->setText(T(name));
    }
    // Owning exactly the required number is enough: with 5 needed, 4 owned leaves the button idle
    // and 5 does not.
    setStartIdle(badgeOwnNum < badgeReqNum);
}

void EHStarUpPanel::startTrainBtnTapped() {
    if (holding()) return;
    if (traiKnightHashcode == 0) return improve::toast(T("SelectTrainKnight2"));
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(traiKnightHashcode);
    if (!hero) return improve::toast(T("SelectTrainKnight2"));
    // The live record and stock decide, not what was shown when the knight was chosen.
    const int star = hero->lv() + hero->starNumUpgradeTimes();
    if (star >= improve::kStarUpTop) return improve::toast(T("C7Knight15"));
    const int badge = improve::starUpBadgeId(star);
    const int required = improve::starUpBadgeCount(star);
    if (dm().getMaterialNum(badge) < required) return improve::toast(T("ResourcesNotEnough"));
    const int hashCode = traiKnightHashcode;
    // The callback holds copies of the hash code, badge and count, so it charges what was just
    // tested even if the panel's fields change.
    commit(
        [this, hashCode, badge, required, star] {
            const RecordRef<GDEHeroData> owned = dm().GetHeroOwnedByHashcode(hashCode);
            dm().consumeMaterial(badge, required);
            AFHelper::trackEvent("StarUp", std::to_string(star + owned->starNumUpgradeTimes()));
            owned->starNumUpgradeTimes(owned->starNumUpgradeTimes() + 1);
            // Read after the upgrade count has gone up, so the power includes the new star.
            afterTrainPower = dm().getFightForceByHashcode(hashCode);
        },
        kStarUpAnimSeconds);
}

void EHStarUpPanel::showResult() {
    promoteResult->open();
    promoteResult->currStarUpItem = Ref<EHStarUpPanel>(*this);
    promoteResult->initStarUpPanel();
}

void EHStarUpPanel::refreshAfterCommit() {
    // The redraw under the result shows the new star; the skills opened in full when the knight was chosen.
    _redrawing = true;
    chooseKnightToTrain(traiKnightHashcode);
    // Cleared at once, so that the next knight the player picks opens the skill detail again.
    _redrawing = false;
}

void EHStarUpPanel::createBadgeMaterialDropHint() {
    improve::createMaterialDropHint(badgeId);
}

void EHStarUpPanel::HelpBtnClick() {
    WMPopoutController::CreateForgeUnlockPopoutAlert(T("Tip"), replaceHashes(T("StarUpInfo")), kHelpOrder, true,
                                                     PopoutWindowAlertType::ConfrimOrCancel, {}, kHelpStyle);
}

}  // namespace tw
