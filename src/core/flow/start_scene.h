#pragma once

#include <array>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Animator;
class EHOrliskLeanCloud;
class EHSelectSex;
class Image;
class Text;
class TextInput;
class Toggle;
class LogoAnimControl;

/// The title scene. Its start button runs a gate (privacy consent, a kingdom name, the host's permissions where the
/// build asks, the partner's login and restore in the partner edition) and then opens the story or the home scene.
class EHStartScene : public Component {
public:
    Ref<LogoAnimControl> animControl;
    Ref<Object> kingdomNamePanel;
    Ref<Object> kingdomSexPanel;
    Ref<TextInput> inputField;
    Ref<Text> kingdomNameHint;
    Ref<Image> logoImg;
    std::array<Sprite, 3> logoSps;
    Ref<Object> buttonStart;
    Ref<Object> buttonStartText_EN;
    Ref<Object> buttonStartText_CN;
    Ref<Object> buttonStartText_CNT;
    /// While it shows, the start button is refused.
    Ref<Object> buttonStartLoading;
    /// Beckons with the start button's word once the kingdom has a name, as the next tap begins the game.
    Ref<Animator> buttonStartBeckon;
    Ref<Object> permissionPanel;
    Ref<Object> permissionCN;
    Ref<Object> permissionEN;
    /// The lord's portrait choice inside the name panel; stored with the name.
    Ref<EHSelectSex> lordChoice;
    Ref<Toggle> privacyToggle;
    /// The privacy notice, shown until the player has agreed once.
    Ref<Object> privacy;
    /// The partner edition's cloud restore, which the gate waits for.
    Ref<EHOrliskLeanCloud> orliskLeanCloud;

    bool isDeviceSupportGooglePlay = false;
    /// Set by the host's permission replies; false until the first.
    bool isAllPermissionOK = false;
    bool ifCheckPermission = false;
    /// The maker's server, such as "https://example.org"; while it is empty nothing is sent.
    std::string serverAddress;
    /// Whether the partner account's cloud restore has finished.
    bool canEnterGameFlag = false;
    /// The start has been accepted and the next scene requested.
    bool flag = false;

    bool CanStartCheck();
    /// Signs in to the game services unless the player signed out.
    void loginGp();
    bool checkKTLogin() const;
    /// The maker's server's switches of the ads (iOS) and of the partner payment (the partner's other build).
    Sequence check();
    Sequence checkTapTap();
    /// The low-version box comes back whatever is tapped: the game cannot be entered on such a device.
    bool CheckIosVersion();
    void PopoutLowVersionAlert();
    bool checkAllGPPermission() const { return isAllPermissionOK; }
    void changeKTAccount();
    void startBtnTapped();
    void refreshBottomPanel();
    void getRandomNameBtnTapped();
    void confirmNameBtnTapped();
    void nextBtnTapped();

    static constexpr float kSpinnerSeconds = 1.5f;
    static constexpr float kSpinnerTurnSeconds = 5;
    static constexpr float kPermissionHandOverSeconds = 1;
    static constexpr float kPanelSeconds = 0.25f;

    /// Shows the privacy notice until the player has agreed; run again after a wipe takes the consent.
    void initPrivacy();

private:
    friend struct Declared<EHStartScene>;

    void start() override;
    /// Starts analytics with the channel of the device's language.
    void startAnalytics();
    void refreshLogo();
    /// The title's pictures and labels that are chosen by language rather than drawn from a key: the logo, the
    /// permission notice and the start button's label. Run when the title opens and at each change of language.
    void showLanguage();
    void showStartLabel();
    bool CheckPrivacy();
    /// False when the gate stops here.
    bool passPermissionStep();
    bool passPartnerSteps();
    bool isPartnerEdition() const;
    void showNamePanel();
    Sequence IEShowButtonStart();
    Sequence IEHandOverHome();
};

/// The title's animation: the glade, the fire point and the burst of the start button.
class LogoAnimControl : public Component {
public:
    Ref<EHStartScene> startScene;
    Ref<Animator> firePoint;
    Ref<Animator> energy;
    Ref<Animator> main;
    float startAnimDuration = 0;
    float firePointShowTime = 1;
    float energyDuration = 1;

    void StartAnimation();
    void StartBtnTapped();

    static constexpr float kFireFadeSeconds = 4;

private:
    Sequence IEStartAnimation();
    Sequence IEStart();
};

/// The first names that the random button offers, by language.
const std::vector<std::string>& kingdomNamesFor(std::string_view language);

}  // namespace tw
