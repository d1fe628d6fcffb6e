#pragma once

#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tw {

/// A badge that tells the player something waits behind a control. The dot shows exactly while `isShowRedDot` is
/// set; each kind decides that in `CheckRedDot`. The base kind keeps whatever its owner last set, so a badge with no
/// rule of its own is shown by its feature and hidden by `hideRedDot` when the player looks.
class EHBasicRedDotController : public Component {
public:
    bool isShowRedDot = false;
    /// The dot itself; the child named "RedDot" when the layout names none.
    Ref<Object> redDot;

    /// Re-evaluates the badge's condition and shows or hides the dot.
    virtual void CheckRedDot() { refreshRedDotState(); }
    /// Clears the flag, so the dot stays hidden until its next check.
    void hideRedDot();
    void showRedDot();
    /// Shows the dot exactly when the flag is set, restarting its pulse.
    void refreshRedDotState();

protected:
    void setShown(bool shown);

private:
    void start() override { CheckRedDot(); }

    Tween _pulse;
};

/// The tavern: a free refresh of the candidates is due.
class EHRedDotHire : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// A knight's detail: auto equip would put on a better piece or fill an empty slot.
class EHRedDotAutoEquip : public EHBasicRedDotController {
public:
    int hashcode = 0;
    void CheckRedDot() override;
};

/// The auto-team button: a usable seat is empty while a knight could take it.
class EHRedDotAutoTeam : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// The forge: the first kind whose recipe can be forged now, which the forge then opens on.
class EHReddotForge : public EHBasicRedDotController {
public:
    BXConstants::ForgeType forgeType = BXConstants::ForgeType::Handheld;
    void CheckRedDot() override;
};

/// The exchange: enough wood, stone or copper for a trade.
class EHRedDotExchange : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// The council: a member has a mission to offer, or a given target has reached its goal.
class EHRedDotCongress : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// The guild: the council's news, or a free tavern refresh.
class EHRedDotLeague : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// The target list: an open target has reached its goal.
class EHRedDotTarget : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// The achievement list: a finished achievement's reward waits.
class EHRedDotAchievement : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// The newbie gift: it can be claimed.
class EHRedDotNoviceGift : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

/// The sign-up: today's reward has not been taken.
class EHRedDotSignUp : public EHBasicRedDotController {
public:
    void CheckRedDot() override;
};

}  // namespace tw
