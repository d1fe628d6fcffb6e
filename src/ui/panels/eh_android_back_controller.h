#pragma once

#include <string>
#include <vector>

#include "core/persistent_singleton.h"
#include "engine/scene/object.h"
#include "engine/widgets/button.h"

namespace tw {

/// Marks a panel that the back key must not close, such as a layer whose own buttons move the game on.
class BackKeyHold : public Component {};

/// Names the button that the back key presses to close its panel, for a panel whose closing does more than hide it
/// (the battle's page on fighting starts the first fight's lesson as it closes).
class BackKeyPresses : public Component {
public:
    Ref<Button> button;
};

/// What the back key does: it closes the topmost open panel, else asks before leaving the scene or the game. It holds
/// the stack of open panels that the panel animations push and pop. The partner edition's exit uploads the save first.
class EHAndroidBackController : public PersistentSingleton<EHAndroidBackController> {
public:
    static constexpr float kDebounceSeconds = 0.3f;

    std::vector<Ref<Object>> popStacks;
    bool enableBackBtn = true;
    float cdTime = kDebounceSeconds;
    bool uploadDataSuccessFlag = false;
    /// Whether the upload that set the flag above failed.
    bool uploadDataFailed = false;
    /// The wait overlay of the scene that handed one over; it may be gone.
    Ref<Object> loadingPanel;
    bool isExiting = false;

    void addToStack(Ref<Object> panel);
    /// Removes the first entry that is the topmost one.
    void removeFromStack();
    void clearStack();
    void changeScene();
    /// When a battle is showing, it goes on unless it has ended or an overlay other than `closing` still pauses it.
    void resumeGame(const Object* closing = nullptr);
    void saveDataBeforeExit();
    void uploadData();
    void popOutMsg(const std::string& message);
    void exitKT();
    bool InitGP();
    void showLoading();
    void hideLoading();

    /// The outcome of the exit upload, from wherever the reply arrives; the next frame acts on it.
    void uploadFinished(bool succeeded);
    /// A layer that closes itself on the back key (a full-screen dialog) has answered the press under way: its release
    /// moves nothing else.
    void backKeyTaken() { _backKeyTaken = true; }

private:
    void wake() override;
    void update() override;
    void onPause(bool paused) override;
    void onFocus(bool focused) override;
    void handleUploadOutcome();
    void forgetLostExitBox();
    void forgetHiddenPanels();
    void offerPartnerExit();
    void saveInStoryScenes();

    /// The partner's exit box while it waits for an answer.
    Ref<Object> _exitBox;
    bool _exitBoxOpen = false;
    bool _backKeyTaken = false;
    /// The exit box was answered by the press under way, whose release must not offer it again.
    bool _exitAnsweredByBackKey = false;
};

}  // namespace tw
