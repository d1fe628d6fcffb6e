#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "platform/cloud_backend.h"

namespace tw {

class EHBasicRedDotController;
class EHCountDown;
class EHInvitePanel;
class EHLeanCloudManager;
class EHSettingPanel;
class Image;
class Text;
class TextInput;

/// The account page of the settings: signs in to the game services or by phone, copies the whole save to the cloud
/// and back, and asks the cloud for the invite data. Cloud answers only store what they bring and set a flag; the
/// per-frame step acts on one flag a frame, so records, files and boxes change in one place.
class EHSaveManager : public Component {
public:
    static constexpr float kLoadingTimeout = 30;
    static constexpr int kCodesPerDay = 5;
    static constexpr int kInviteCodeLength = 12;
    static constexpr std::string_view kInviteAlphabet = "abcdefghjklmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ123456789";

    std::string UserUniqId;
    bool uploadDataSuccessFlag = false;
    bool downloadDataFailFlag = false;
    bool getLastUploadTimeSuccess = false;
    bool getLastUploadTimeFail = false;
    bool savingData = false;
    bool gotoDownLoadFlag = false;
    std::optional<CloudObject> gameDataFetched;
    Ref<Object> loginBtn;
    Ref<Object> accountBtn;
    Ref<Text> accountText;
    std::string lastUploadTime;
    Ref<Object> loadingPanel;
    Ref<Image> basicSettingImg;
    Ref<Image> accountSettingImg;
    /// The tab looks: 0 the open tab, 1 the other.
    std::vector<Sprite> btSprites;
    Ref<Object> savePanel;
    /// The basic page, hidden while the account page is open.
    Ref<Object> basicPanel;
    bool showSavePanel = false;
    /// The test upload's user name and the debug account's; set in the scene, empty in the game.
    std::string TEST_USER_UPLAD_NAME;
    std::string debugAccountName;
    /// The password that `registerUser` signs up with; set in the scene.
    std::string signUpPassword;
    Ref<Text> loadingText;
    bool isDebugAccount = false;
    Ref<Text> accountTitle;
    Ref<EHCountDown> uploadCD;
    Ref<EHCountDown> downloadCD;
    Ref<EHCountDown> getCodeCD;
    Ref<Object> loginPanel;
    Ref<Object> phoneHintText;
    Ref<Object> codeHintText;
    Ref<TextInput> phoneText;
    Ref<TextInput> codeText;
    /// Where a save of a newer version sends the player.
    std::string storePageUrl;

    // The invites
    Ref<EHInvitePanel> invitePanel;
    Ref<EHCountDown> inviteBtn;
    bool inviteDataSuccessFlag = false;
    int inviteNum = 0;
    int inviteRewardGetNum = 0;
    std::string myInviteCode;
    std::string inviterCode;
    bool inviterCodeSuccessFlag = false;
    bool inviterCodeExistFlag = false;
    bool inviteRewardAddNumSuccessFlag = false;
    int inviteRewardGemNum = 500;
    bool inviteOpenState = false;
    bool inviteOpenDataSuccess = false;
    Ref<EHBasicRedDotController> redDotController;
    Ref<EHSettingPanel> settingPanel;
    std::string versionCloud;
    /// The iOS edition's page, which takes the upload and download there; its controls show only in that edition.
    Ref<EHLeanCloudManager> iosCloud;
    Ref<Object> iosOnly;
    Ref<Object> androidOnly;

    bool isPlayerLogin() const;
    std::string getUserUniqId();

    void loginBtnTapped();
    void logoutBtnTapped();
    void basicSettingBtnTapped();
    void accountSettingBtnTapped();
    void showLoginPanel();
    void closeLoginPanel();
    void getCodeBtnTapped();
    void loginByPhone();
    void uploadBtnTapped();
    void downloladBtnTapped();
    void checkUserLogInState();
    /// Makes a cloud user named, and mailed, as the player's account, while signed in. Its answer is not looked at.
    void registerUser();

    void checkInviteOpenState();
    void inviteBtnTapped();
    void inputInviterCode(std::string code);
    void setInviterCode();
    void addInviteNum();
    void getGem(int num);
    static std::string GetRandomInviteCode();

    /// The phone number must begin with 1, a digit from 3 to 9 (or a comma), and nine more digits.
    static bool isPhoneNumber(const std::string& text);
    /// Six digits somewhere in the text.
    static bool isSmsCode(const std::string& text);

    void popOutMsg(const std::string& message);
    void showLoading();
    void hideLoading();

private:
    void start() override;
    void update() override;
    void refreshTabs();
    void upload();
    void askLastUploadTime();
    void showLastUploadTimeBox();
    void download();
    void showNewerVersionBox();
    void savePlayerPrefsData();
    void showInvitePanel();
    void onInviterStored();
    void onRewardCounted();
    bool loadingShown() const;
    bool iosEdition() const;
    Sequence IEHideLoading();
};

}  // namespace tw
