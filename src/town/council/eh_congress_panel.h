#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/helpers/table_rows.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "state/record_ref.h"

namespace tw {

class Button;
class EHBasicRedDotController;
class EHCongressPanel;
class EHHomeUIController;
class EHTargetPanel;
class EHTutsController;
class Image;
class Text;
class TextInput;
class WMDialogsManager;
struct GDENpcData;
using BXConstants::NPCState;

/// One council NPC: offers its mission, disappears while the player works on it, comes back when it is done and pays.
class EHCongressNPC : public Component {
public:
    int npcId = 0;
    Ref<Image> npcImg;
    /// [0] offering, [1] done.
    std::vector<Sprite> npcStateSprite;
    std::vector<Color> npcTextColor;
    Ref<Image> stateImg;
    Ref<Text> stateText;
    Ref<Object> completeGo;
    Ref<Object> reddotImg;
    Ref<Object> greendotImg;
    Ref<Button> npcBtn;
    Ref<EHHomeUIController> uiController;
    Ref<WMDialogsManager> dialogsManager;
    Ref<EHCongressPanel> congressPanel;

    RecordRef<GDENpcData> npc;
    bool isMissionDone = false;

    int targetBonusGoldNum = 0;
    int targetBonusGemNum = 0;
    std::string targetType;
    std::string targetMission;
    std::string targetDes;
    std::string targetDialog;
    std::string targetDialogComplete;
    bool isMainMission = false;

    void initNPCState();
    void checkNPCState();
    void npcBtnTapped();
    void showDialog();
    void showDialogComplete();
    void addTarget();
    void checkIfConsumeItem();
    int getTagetReqId() const;
    int getTagetReqNum() const;
    static std::string getTagetReqName(int id, const std::string& kind);

private:
    void showState(int sprite, const std::string& key, const Ref<Object>& dot, const Ref<Object>& other);
    /// The hand-in: pays, frees the NPC and takes the handed-in items, all at one tap.
    void handIn();

    Tween _dotPulse;
};

/// The council hall: three NPCs who draw missions from the "target" table, hand them out as open targets and pay
/// gold and gems when the player hands them in.
class EHCongressPanel : public Component {
public:
    std::vector<Ref<EHCongressNPC>> congressNPCs;
    int NPC_INUSE_COUNT = 3;
    Ref<EHTargetPanel> targetPanel;
    Ref<EHBasicRedDotController> redDotController;
    Ref<EHBasicRedDotController> targetRedDotController;
    Ref<EHTutsController> tutsController;
    /// A line that says why the hall stands empty.
    Ref<Object> emptyHint;
    Ref<TextInput> one;
    Ref<TextInput> two;
    Ref<TextInput> three;

    /// The loaded home's council, or none.
    static Ref<EHCongressPanel> Instance() { return s_instance; }

    void initCongressPanel();
    void checkFirstTimeReborn();
    void updateNpcs();
    void refreshNpcs();
    std::vector<TableRow> getTargetsData();
    void refreshBtnTapped();
    void targetBtnTapped();
    void InfoBtnTapped();
    void closeBtnTapped();
    void checkMainMission();
    static int getInteger(const std::string& text);
    void Debug_JumpMissionOne() { debugJump(0, one); }
    void Debug_JumpMissiontwo() { debugJump(1, two); }
    void Debug_JumpMissionthree() { debugJump(2, three); }

    /// The NPC record of council seat `index`, or none.
    static RecordRef<GDENpcData> npcRecord(int index);
    /// The first "target" row with this id, or null.
    static const TableRow* missionRow(int id);

private:
    void wake() override;
    void onDestroy() override;
    void showNPCs();
    void refreshEmptyHint();
    void debugJump(int npcIndex, const Ref<TextInput>& field);

    bool _refreshing = false;

    static inline Ref<EHCongressPanel> s_instance;
};

}  // namespace tw
