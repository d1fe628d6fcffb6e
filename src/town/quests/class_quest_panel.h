#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Image;
class Text;

/// One progress row of a class quest: "have/need" and a bar.
class FightingTavernItem : public Component {
public:
    Ref<Text> progressText;
    Ref<Image> progressImage;
    Ref<Object> finishImage;

    /// `format` holds {0} for what the player has and {1} for what is needed.
    void InitWidth(int have, int need, const std::string& format);
};

/// What the two class quests share: three tabs, each a step that pays a reward and opens the next, the last of
/// which opens the class. Tabs past the stage are locked.
class ClassQuestPanel : public Component {
public:
    static constexpr int kSteps = 3;

    /// The new-class panel that the return button leads back to.
    Ref<Object> hereSelectPanel;
    Sprite selectImage;
    Sprite defaultImage;
    std::vector<Ref<Object>> tabs;
    std::vector<Ref<Image>> tabBtn;
    std::vector<Ref<Object>> tabBtnLockImage;
    Ref<Object> enterBtn;
    Ref<Text> enterLabel;
    Ref<Object> infoPanel;
    Ref<Image> progressImage;
    Ref<Text> progressText;
    Ref<Object> finishImage;
    Ref<Object> addButton;
    /// Three reward texts for each tab, tab by tab.
    std::vector<Ref<Text>> giftTexts;
    /// The step that the action button completes.
    int selectIndex = 0;

    void Refresh();
    void SelectBtnTapped(int tab);
    /// Completes the step the quest stands at, when its needs are met: takes what it asks, pays its three gifts and
    /// opens the next step (after the last, the class).
    void EnterBtnTapped();
    void ReturnBtnTapped();
    void CloseBtnTapped();
    void InfoBtn();
    void CloseInfoPanelBtnTapped();

    /// The quest's stage: 0 to 2 while it runs, 3 and above once the class is open.
    virtual int stage() const { return 0; }

protected:
    using Gifts = std::array<int, 3>;
    /// `gifts` holds each step's three gifts: the quest's forge material `material`, gems, and a third that
    /// `grantThirdGift` pays.
    ClassQuestPanel(int material, const std::array<Gifts, kSteps>& gifts)
        : rewardMaterial(material), stepGifts(gifts) {}

    const int rewardMaterial;
    const std::array<Gifts, kSteps> stepGifts;

    virtual void redrawTab(int /*tab*/) {}
    virtual bool stepMet(int /*step*/) const { return false; }
    /// Takes what the step asks for.
    virtual void payStep(int /*step*/) {}
    virtual void grantThirdGift(int step, int amount) = 0;
    /// Raises the stage that `stage` reads.
    virtual void advanceStage() = 0;
    /// The text of the box shown once the class is open.
    virtual std::string finishedKey() const = 0;
    void onEnable() override;
    void showGifts(int tab);
    void showEnter(bool shown, const std::string& labelKey);
    /// The box that says the class is open; its button leads back to the new-class panel.
    void showFinished(const std::string& messageKey);
    /// Runs a step's payment and grant in one go, so that no tap falls between them.
    void commit(const std::function<void()>& payAndGrant);
};

}  // namespace tw
