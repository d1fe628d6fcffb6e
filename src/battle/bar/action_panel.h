#pragma once

#include <string>
#include <vector>

#include "engine/layout/template.h"
#include "engine/scene/component.h"

namespace tw {

class BXBasicSkillController;
class BXBattleManager;
class BXBattleUnit;
class CanvasGroup;

/// A fighter's row of skill buttons: shown under the field on a knight's manual turn, never seen for an enemy. It knows
/// the selected skill and makes the automatic choice for auto battle and enemies.
class BXActionPanelController : public Component {
public:
    /// Three skills for each career, in career order.
    static constexpr int kSkillTemplates = 33;

    Ref<BXBattleUnit> _Battle;
    Ref<Object> activeSign;
    Ref<BXBasicSkillController> _currentSkill;
    Ref<BXBasicSkillController> _defalutSkill;
    std::vector<Ref<BXBasicSkillController>> skillGroups;
    Ref<Object> actionPanel;
    Ref<BXBattleManager> _battleManager;
    std::vector<Ref<Object>> skillPos;
    /// Templates by skill index; a skill without one is left off the row.
    std::vector<Template> allSkillsPrefab;
    float showAndHideTime = 0.01f;

    void initActionPanel(const std::vector<std::string>& skills, int heroId);
    void addSkill(const std::string& skill, const Ref<Object>& slot, int heroId);
    void showActionPanel();
    void refreshSKillsState();
    void hideActionPanel();
    void hideEnemyActionPanel();
    void DeactiveAllBtn();
    void chooseASkillFromSkillGroup();
    void chooseOrderASkillFromSkillGroup(int skillIndex);
    Ref<BXBasicSkillController> FindOrderASkillFromSkillGroup(int skillIndex);

    /// The template index of a skill name; 0 for a name outside the table.
    static int skillTemplateIndex(const std::string& skill);

private:
    void wake() override;
    Sequence IEPark();
    Ref<CanvasGroup> group();
    void park();
};

}  // namespace tw
