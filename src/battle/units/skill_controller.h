#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class Armature;
class BXActionPanelController;
class BXBattleUnit;
class BXHeroController;
class Button;
class Image;

/// The base of every battle skill: a button on its unit's skill panel that knows its MP cost, the side it aims at, the
/// waits its sequence takes, and the two hand-backs that end a turn and set the action bar going again.
class BXBasicSkillController : public Component {
public:
    bool isActived = false;
    bool isUsed = false;
    bool isPassive = false;
    bool useOnceTimePerFight = false;
    Ref<Button> _btn;
    int ConsumeMpPerTime = 0;
    int ConsumeMpPerLevel = 0;
    Ref<BXHeroController> _heroController;
    Ref<BXActionPanelController> _apController;
    std::string TargetTag;
    bool isProcessing = false;
    float moveTowardAndBackTime = 0.2f;
    float castLastTime = 0.5f;
    float effectLastTime = 1;
    float skillLastTime = 0.4f;
    float bulletLastTime = 0.4f;
    float endWaitTime = 0.1f;
    float shortEndWaitTime = 0;
    float hitTime = 0.2f;
    int currentActionLevel = 0;
    /// Which build of the battle's lists the current use began in.
    int currentBattleInit = 0;
    Ref<BXBattleUnit> _autoBattleTarget;
    int skillIndex = -1;
    bool isCausedCriDmg = false;
    bool isSkillOnlyUseForSelf = false;
    bool isRareKnight = false;
    Ref<BXBattleUnit> currentPerformer;

    virtual void StartPassiveSkill() {}
    virtual void StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
    virtual void EndSkill();
    virtual bool isSkillAvailable();
    virtual bool isSkillMeetConditionToAutoRelease() { return true; }

    void refreshBtnState();
    void BtnTapped();
    void DeactiveBtn() { isActived = false; }
    void setUnused() { isUsed = false; }
    /// A named knight's button takes the gilded picture of its skill, unless `replace` keeps the plain one.
    void initIcon(bool replace);
    bool ifMeetProbability(float prob);
    static float GetPausePoint(int characterId);
    /// The freeze-frame of a landed blow: the figure holds still a third of `pauseTime`, then comes back to full speed
    /// over two thirds.
    static Sequence IEFreezeFrame(Ref<Armature> armature, float pauseTime);

protected:
    void start() override;
    Sequence IEWaitForEnd(Ref<BXBattleUnit> performer);
    Sequence IEWaitForShortEnd(Ref<BXBattleUnit> performer);
    /// A striking unit is drawn above its side and walks up to its target.
    Sequence IEStepUpTo(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target);
    /// A melee skill's opening: with both units there the performer steps up and `stepped` is set; with either gone
    /// the turn ends at once, and the skill stops when `stepped` is still false.
    Sequence IEOpenMelee(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, bool& stepped);
    /// A skill that stepped up to its target ends here: the performer stands at rest, walks back to its place, draws
    /// among its side again, and the turn is handed back.
    Sequence IEWalkBackAndEnd(Ref<BXBattleUnit> performer);

private:
    void setGreyed(bool greyed);
};

}  // namespace tw
