#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class EHStartScene;

/// The partner edition's receiver of the host application's messages (sign-in, the partner account, permissions),
/// and its account switch: the save goes up to the account being left before the game returns to the title.
class EHGooglePlayManager : public Component {
public:
    Ref<EHStartScene> startScene;
    bool uploadDataSuccessFlag = false;
    /// Failed uploads are handed to the next frame too.
    bool uploadDataFailFlag = false;
    /// One switch at a time, from the accepted request to the end of its upload.
    bool isUploading = false;
    Ref<Object> loadingPanel;

    // Messages from the host.
    void LoginSuccess();
    void LoginFail();
    void KTLoginSuccess(const std::string& userId);
    void KTLoginFail();
    void CheckPermissionSuccess(const std::string& str);
    void CheckPermissionFail(const std::string& str);
    void SwitchToOpenScene(const std::string& str);

    bool InitGP();
    void loginKT();
    void showLoading();
    void hideLoading();
    void popOutMsg(const std::string& message);
    void uploadData();

private:
    void update() override;
    void receive(const std::string& method, const std::string& argument);
    void askToUpload();
    void backToTitle();
    /// The switch ended where it began: a later request is taken again and the story may move on.
    void switchAbandoned();
};

}  // namespace tw
