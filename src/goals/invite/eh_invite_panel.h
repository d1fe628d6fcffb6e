#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"
#include "goals/red_dots.h"

namespace tw {

class EHSaveManager;
class EHSingleInvite;
class Text;
class TextInput;

/// The invite panel: the player's own code to hand out, a field for the code of whoever invited them, and six rewards
/// that open one by one as invited players enter the code.
class EHInvitePanel : public Component {
public:
    static constexpr int kRows = 6;
    static constexpr int kLevelToEnterCode = 150;
    /// The gems of each reward row: row n opens with the n-th invited player.
    static constexpr std::array<int, kRows> kRowGems = {100, 200, 300, 500, 800, 1200};

    int inviteNum = 0;
    int inviteRewardGetNum = 0;
    std::string myInviteCode;
    std::string inviterCode;
    int currRewarIndex = 0;
    Ref<EHSaveManager> saveManager;

    Ref<Text> myCodeText;
    Ref<Text> inviteNumText;
    Ref<TextInput> codeInput;
    Ref<Text> hintText;
    /// Shown once a code has been entered, in place of the field.
    Ref<Text> inviterText;
    Ref<Object> inputGroup;

    void initInvitePanel();
    void getRewardGem();
    void inputCode();
    /// Puts the player's own code on the clipboard, to be pasted into a message to a friend.
    void copyCode();
    void closeBtnTapped();

    /// Whether a row may be claimed now, and whether it has been.
    bool rowClaimable(int reqNum) const { return reqNum > inviteRewardGetNum && inviteNum >= reqNum; }
    bool rowClaimed(int reqNum) const { return reqNum <= inviteRewardGetNum; }

private:
    void start() override;
};

/// One reward row of the invite panel.
class EHSingleInvite : public Component {
public:
    /// 1 to 6.
    int reqNum = 1;
    Ref<EHInvitePanel> invitePanel;
    Ref<Text> titleText;
    Ref<Text> gemText;
    Ref<Object> getBtn;
    Ref<Object> doneMark;
    Ref<Object> lockMark;

    void refresh();
    void getRewardBtnTapped();
};

/// The invite dot: shown while invites are news to the player and few have used their code.
class EHReddotInvite : public EHBasicRedDotController {
public:
    static constexpr int kMaxInvitesShown = 4;

    Ref<EHSaveManager> saveManager;

    void CheckRedDot() override;
};

}  // namespace tw
