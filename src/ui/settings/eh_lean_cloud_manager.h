#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "platform/cloud_backend.h"

namespace tw {

class Text;

/// The iOS edition's cloud copy of the save, keyed by the game services' player id: upload and download, and the time
/// of the last upload. It asks fewer questions than the Android page and keeps no cool-downs.
class EHLeanCloudManager : public Component {
public:
    std::string UserUniqId;
    bool uploadDataSuccessFlag = false;
    bool downloadDataFailFlag = false;
    Ref<Text> uploadDataTimeText;
    /// The downloaded object waits here for the next frame.
    std::optional<CloudObject> fetched;
    std::string fetchedTime;
    bool timeFetched = false;
    /// The password that `registerUser` signs up with; set in the scene.
    std::string signUpPassword;

    void uploadBtnTapped();
    void downloladBtnTapped();
    /// Empty while signed out.
    std::string getUserUniqId();
    void popOutMsg(const std::string& message);
    void popUploadSuccessMsg();
    void popOutFailMsg();
    void deliveryGiftToAllUser() {}
    void refreshUploadTime();
    /// Makes a cloud user named, and mailed, as the game services' player, when signed in. Its answer is not looked
    /// at.
    void registerUser();

private:
    void start() override;
    void update() override;
    bool signedIn() const;
    void upload();
    void download();
    void savePlayerPrefsData(const CloudObject& object);
};

}  // namespace tw
