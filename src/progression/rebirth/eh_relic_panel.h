#pragma once

#include "engine/scene/component.h"
#include "progression/rebirth/rebirth_yield.h"

namespace tw {

class Image;
class Text;
class BXHomeScene;
class BXReactiveDoor;
class EHDimensionBoss;
class EHLeague;
class ScrollView;

/// A full-screen flicker of coloured bands that the rebirth shows while it crosses into a new dimension.
class EHGlitchEffect : public Component {
public:
    std::vector<Ref<Image>> bands;

private:
    void update() override;
    float _clock = 0;
};

/// The light of a rebirth: rays that turn behind a glow that breathes.
class EHRebornAnim : public Component {
public:
    Ref<Object> rays;
    Ref<Object> glow;

private:
    void update() override;
    float _clock = 0;
};

/// The rebirth panel: what a rebirth pays now, term by term, and the rebirth itself. The yield is computed when the
/// panel opens and that is what the rebirth pays. From the accepted confirmation to the end of its sequence the panel
/// ignores taps, its close button and the back key.
class EHRelicPanel : public Component {
public:
    static constexpr float kAnimSeconds = 3;
    static constexpr float kAfterResetSeconds = 1;
    static constexpr float kGlitchSeconds = 0.5f;
    static constexpr float kCrossSeconds = 1.5f;
    static constexpr float kBoxSeconds = 0.5f;
    static constexpr int kStoryDimensions = 5;
    static constexpr int kPugilistRebirthSteps = 5;
    static constexpr int kRebirthSound = 9;

    StoneNum stoneNumAdd;
    Ref<BXReactiveDoor> reactiveDoor;
    Ref<Object> rebornAnim;
    bool isProcessReactive = false;
    Ref<EHGlitchEffect> glitch;
    Ref<Object> stoneBg1;
    Ref<Text> stoneNum1;
    Ref<Object> stoneBg2;
    Ref<Text> stoneNum2;
    Ref<Text> crystalNum;
    Ref<Text> towerLevel;
    Ref<Text> castleLevel;
    Ref<Text> knightNum;
    Ref<Text> itemNum;
    Ref<Text> goldNum;
    Ref<Text> equipNum;
    Ref<Text> zoomNum;
    bool isCanUnlockChapter = false;
    Ref<EHDimensionBoss> dimensionBoss;

    void InitRelicPanel(bool canUnlockChapter);
    void UpdateStone();
    void InfoBtnTapped();
    void ConfirmReactiveBtnTapped();
    void PlayReactiveAnim();
    void AddStone();
    /// Pays the yield and resets the run in one step; `unlockChapter` opens the next chapter just before.
    void ClearData(bool unlockChapter = false);
    void CheckElfStoneCompensation();
    void CloseBtnTapped();

private:
    void begin(bool unlockChapter);
    Sequence IeReactiveAnim(bool unlockChapter);

    bool _awaitingEndDialog = false;
};

/// The older rebirth panel: one scrolling text that explains the rebirth and its yield, then the rebirth itself. The
/// yield is counted as the breakdown counts it, when the rebirth runs. Nothing in the game opens it.
class EHRelicSelect : public Component {
public:
    Ref<BXReactiveDoor> _reactiveDoor;
    Ref<EHLeague> _league;
    Ref<BXHomeScene> homeScene;
    Ref<Text> relicConfirmText;
    Ref<Object> rebornAnim;
    bool isProcessReactive = false;
    Ref<EHGlitchEffect> glitch;
    Ref<ScrollView> scrollRect;

    /// Offers the compensation when it is due and writes the text, the view at its top.
    void initRelicSelectPanel();
    /// The breakdown's lines.
    std::string getElfInfo() const;
    /// While the compensation is unsettled a tap offers it again instead of the rebirth.
    void confirmBtnTapped();
    void playReactiveAnim();
    /// Pays what the rebirth yields now.
    void addElfStone();
    /// Pays the yield and resets the run in one step.
    void clearData();
    void checkElfStoneCompensation();
    void closeBtnTapped();

private:
    Sequence IEReactiveAnim();
};

/// The rebirth door of the home screen: open once the level reached allows a rebirth, flashing when the rebirth would
/// also open the next chapter.
class BXReactiveDoor : public Component {
public:
    bool isDoorActive = false;
    Ref<Image> door;
    Ref<Object> relicPanel;
    Ref<Object> unlockTip;
    bool isCanUnlockChapter = false;

    void initReactiveDoor();
    void refreshDoorState();
    void activeBtnTapped();

private:
    void start() override { initReactiveDoor(); }
    void update() override;
    float _flash = 0;
};

}  // namespace tw
