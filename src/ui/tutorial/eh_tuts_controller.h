#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/story/dialogs.h"

namespace tw {

class BXHomeScene;
class BXReactiveDoor;
class CanvasGroup;
class EHBasicRedDotController;
class EHMainTarget;
class EHStorePanel;
class EHHomeUIController;
class ScrollView;
class WMPopoutIntro;
class WMTutManager;
class WMTutsManager;

/// The home scene's tutorial and story script. It walks a new player through the first run in three checkpoints (hire
/// a knight; fight the first battle; build, train and meet the quest board), tells the rebirth story at level 100, and
/// plays each feature's first-visit story. Progress lives in the settings record, so a checkpoint that was cut off
/// starts again from its beginning at the next visit of the home scene. Which spotlight step calls which entry point
/// is in the scene.
class EHTutsController : public Component {
public:
    Ref<EHHomeUIController> uiController;
    Ref<WMPopoutIntro> popoutIntro;
    Ref<WMTutsManager> tutsManager;
    Ref<WMDialogsManager> dialogsManager;
    /// The content of the level select's list; its first child is the block of the first ten levels.
    Ref<Object> levelContent;
    Ref<BXHomeScene> homeScene;
    /// The home's rebirth door, opened by the rebirth story.
    Ref<BXReactiveDoor> reactiveDoor;
    /// The target list's badge.
    Ref<EHBasicRedDotController> targetRedDot;
    /// The main quest widget.
    Ref<EHMainTarget> mainTarget;
    /// The pause between a dialog list's end and the spotlight set that follows it, in seconds.
    float TIME = 0.1f;
    std::vector<Ref<Object>> transformsHideHire;
    std::vector<Ref<Object>> transformsHideDeco;
    std::vector<Ref<Object>> transformsHideTarget;
    std::vector<Ref<Object>> transformsHideAll;
    std::vector<Ref<CanvasGroup>> leagueHideCg;
    /// The goods store, whose goods a new game draws afresh.
    Ref<EHStorePanel> storePanel;
    Ref<ScrollView> scrollRectHome;
    Ref<ScrollView> scrollRectField;

    /// Set once the decoration story has handed over to the training tutorial.
    bool isProccessingNewTarget = false;

    /// The quest givers and targets of a new player, in the order they are given.
    static constexpr int kGuideGivers[] = {3, 4, 5, 6, 7};
    static constexpr int kGuideTargets[] = {11001, 11002, 11003, 11004, 11005};
    static constexpr int kRebirthStoryLevel = 100;
    /// The rebirth count that ends the story, and the key that remembers its ending was told.
    static constexpr int kEndingDimension = 9;
    static constexpr char kEndingFlag[] = "DIA_ENDING";

    static Ref<EHTutsController> Instance() { return s_instance; }

    /// The first-visit flags of the features, by entry.
    enum FirstVisit {
        kStarUpVisit = 0,
        kShareVisit = 1,
        kFieldVisit = 2,
        kWakeVisit = 3,
        kRefineVisit = 4,
        kSpecialItemVisit = 5,
        kSkillTempleVisit = 6,
        kPromoteVisit = 7,
        kDimensionAltarVisit = 8,
        kChapterSelectVisit = 11
    };
    /// Marks a feature's first visit; answers true only the first time, before the caller plays its story.
    static bool markFirstVisit(FirstVisit entry);

    // The checkpoints
    void checkTutDialoge();
    void checkOpenTut();
    void checkVersion();
    void refreshTransformsShowState();

    // The first run
    void showDiaHirePart1();
    void showDiaHirePart2();
    void showDiaHirePart3();
    void showDiaStartGame();
    void findLevel1Btn();
    void showDiaDecoPart1();
    void showDiaDecoPart2();
    void showDiaDecoPart3();
    void showDiaTrain1();
    void showDiaTrain2();
    void showDiaTrain3();
    void showDiaTarget();
    void sendPlayerAltarMaterial();
    void showAltarTutPart3();

    // The rebirth story
    void showDiaRebornPart1();
    void showDiaRebornPart2();
    void showDiaEnding();
    /// Tells the ending once, the first time the player is home at the ending's rebirth count or beyond.
    bool checkEnding();
    void showDiaRebornFirstTimeEnterCongress();

    // Dungeons
    void showDiaHut();
    void showDiaMountain();
    void showTutHousePart2();
    void showTutHousePart3();
    void hutTutEnd();

    // First visits
    void showDiaAltar();
    void showTutShare();
    void showTutField();
    void showTutWake();
    void showTutRefine();
    void showTutSpecialItem();
    void showTutSkillTemple();
    void showTutPromote();
    void showTutDimensionAltar();
    void showTutSelectChapter();
    void showTutDimensionBoss();

    /// The five guide targets of a new player.
    void addNewPlayerTagets();
    /// A target of the "target" table for a quest giver; nothing when the giver already has one open, so that a
    /// replayed checkpoint gives no second copy.
    static void addTarget(int npcId, int targetId);

private:
    friend struct Declared<EHTutsController>;
    using ListField = DialogList WMDialogsManager::*;
    using SetField = Ref<WMTutManager> WMTutsManager::*;

    void start() override;
    void onDestroy() override;

    void firstRunSetup();
    static void backButtonOff();
    Ref<WMDialogManager> dialogBox() const;
    void showLayer();
    /// Shows the dialog layer and plays a list; at its end the layer hides and `then` runs.
    void playList(ListField list, const std::string& name, std::function<void()> then);
    /// A list, then after the pause a spotlight set.
    void listThenSet(ListField list, const std::string& name, SetField set);
    /// A list, then the layer hides.
    void listThenHide(ListField list, const std::string& name);
    void startSet(SetField set);
    /// The training lesson hires a second knight and feeds it into the first: the tavern offers it the weakest
    /// knight on offer, as a raw recruit when even that one is not weaker than the first, so that the lesson trades
    /// the lesser knight for the greater.
    static void offerLessonFodder();
    void moveHomeMap(Vec2 to, float seconds);
    void showMainTarget();

    Sequence IEStartSet(float wait, SetField set);
    Sequence IEShowTargetTut();
    Sequence IEShowTutAltarPart1();
    Sequence IEShowTutAlatrPart2();
    Sequence IEShowTutHousePart1();
    Sequence IEShowTutHousePart2();

    static inline Ref<EHTutsController> s_instance;
};

}  // namespace tw
