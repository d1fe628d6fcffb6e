#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tw {

class EHBasicRedDotController;
class EHCountDown;
class Image;
class Text;
class WMPopoutIntro;

/// The settings page: music, sound and haptic switches, the kingdom's name and generation, the player's information,
/// the way home from a battle, the battle introduction, the one-time review reward and the version notes.
class EHSettingPanel : public Component {
public:
    static constexpr int kReviewGems = 20;

    Ref<Image> musicImage;
    Ref<Image> soundImage;
    Ref<Image> hapticImage;
    Ref<Image> hapticBgImage;
    Ref<Object> backHomeBtn;
    /// The window, and the buttons at the foot of the basic page: without the way home the window loses its row.
    Ref<Object> pageWindow;
    Ref<Object> pageButtons;
    Ref<Text> kingdomNamePart1;
    Ref<Text> kingdomNamePart2;
    Ref<Object> playerInfoPanel;
    Ref<Text> playerInfoText;
    Ref<Text> playerInfoText2;
    Ref<Text> kingdomNameInfo1;
    Ref<Text> kingdomNameInfo2;
    Ref<Object> introPanel;
    /// Runs the fight tutorial after the first reading of the introduction, in battle.
    Ref<WMPopoutIntro> intro;
    Ref<Image> FeedBackBtn;
    /// The cloud buttons of the partner edition's page.
    Ref<EHCountDown> uploadCD;
    Ref<EHCountDown> downloadCD;
    /// The invite dots on the account tab and its invite button.
    Ref<EHBasicRedDotController> inviteRedDot1;
    Ref<EHBasicRedDotController> inviteRedDot2;
    /// The game's page in the store, which the review button opens.
    std::string storePageUrl;

    void initSettingPanel();
    /// Fits the window to the page shown: the basic page without the way home is one button row shorter.
    void fitWindow();
    void musicBtnTapped();
    void soundEffectBtnTapped();
    void hapticTouchBtnTapped();
    void backHomeBtnTapped();
    void showPlayerInfoPanel();
    void hidePlayerInfoPanel();
    void introBtnTapped();
    void introCloseBtnTapped();
    void closeBtnTapped();
    void FeedbackBtnTapped();
    void VersionContentBtnTapped();

    /// The generation as the language counts it: "3 " in English, "三" in Chinese.
    static std::string getKindomDimension(int dimension);
    /// The Chinese numeral of one digit; empty for anything else.
    static std::string getChar(int digit);
    /// Seconds played as minutes to two places: 7265 gives "121.08".
    static std::string timePlayed(int seconds);

private:
    void start() override;
    void refreshSoundSwitches();
    void refreshHapticSwitch();
    void refreshKingdomName();

    float fullHeight = 0;
    float buttonsY = 0;
    bool _hapticTintsRead = false;
    Color _hapticTint;
    Color _hapticWellTint;
};

}  // namespace tw
