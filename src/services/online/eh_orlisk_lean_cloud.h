#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "platform/cloud_backend.h"

namespace tw {

class EHStartScene;
class Text;

/// The partner edition's restore at the title: when the partner account that logged in is not the one the local save
/// belongs to, it fetches that account's cloud save and takes it, keeps the local one, or starts the account afresh,
/// and then lets the title enter the game. Whatever local progress it replaces is kept in the download backup first.
class EHOrliskLeanCloud : public Component {
public:
    static constexpr float kLoadingTimeout = 30;
    /// The cloud save wins over the same account's local one only when it has been played this much longer.
    static constexpr int kOnlineLead = 60;
    static constexpr float kEnterAfterTaking = 5;
    static constexpr float kEnterAtOnce = 0.1f;

    bool downloadDataFailFlag = false;
    bool savingData = false;
    bool gotoDownLoadFlag = false;
    /// The fetch itself failed: nothing is changed, and the next start tap asks again.
    bool fetchFailFlag = false;
    std::optional<CloudObject> gameDataFetched;
    Ref<Object> loadingPanel;
    Ref<Text> loadingText;
    Ref<EHStartScene> startScene;
    std::string versionCloud;
    std::string storePageUrl;

    void downloadData();
    /// The partner edition uploads on an account switch and on exit only.
    void uploadData() {}
    std::string getUserUniqId() const;
    void showLoading();
    void hideLoading();
    bool busy() const;
    void enterGame(float delayTime);
    void popOutMsg(const std::string& message);
    void enterGameWithEmptySaveData(std::string kingdomName);

    /// Which save a found cloud copy beats: a newer run of the same account, or any save of another account.
    static bool takesCloudSave(int cloudOnlineTime, int localOnlineTime, const std::string& userId,
                               const std::string& localAccount);

private:
    void update() override;
    void chooseSave();
    void takeCloudSave(const std::string& saveText);
    void startAfresh();
    Sequence IEHideLoading();
    Sequence IESaveData();
    Sequence IEEnterGame(float delayTime);
};

}  // namespace tw
