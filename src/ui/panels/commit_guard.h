#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace tw {

/// Keeps a payment and what it buys together. `commit` pays and grants in one call, then shows the result in a timed
/// sequence; until that sequence ends the panel ignores taps (its close button among them) and the back key does
/// nothing, so a second tap can neither pay twice nor close the panel half-way.
class CommitGuard : public Component {
public:
    /// False, and nothing is run, while an earlier showing still holds the panel.
    bool commit(const std::function<void()>& payAndGrant, Sequence show = {});
    bool holding() const { return _holding; }
    /// Whether any guard of the game holds its panel; the back key asks this.
    static bool anyHolding();
    /// Commits through the guard on `panel`; a panel without one pays and grants at once and shows nothing.
    static bool commitOn(Object& panel, const std::function<void()>& payAndGrant, Sequence show = {});
    /// A showing that is only a pause, for a claim whose result the panel shows at once.
    static Sequence IEPause(float seconds);

private:
    Sequence IEShow(Sequence show);
    void hold();
    void release();
    void onDisable() override { release(); }
    void onDestroy() override { release(); }

    bool _holding = false;
    Ref<Object> _shield;
};

}  // namespace tw
