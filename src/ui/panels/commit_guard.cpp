#include "ui/panels/commit_guard.h"

#include <utility>

#include "engine/scene/declare.h"
#include "engine/widgets/image.h"

namespace tw {
namespace {

// Guards that hold their panel now; a game has at most a handful of panels, so a count is enough.
int holdingGuards = 0;

constexpr char kShieldName[] = "CommitShield";

}  // namespace

TW_COMPONENT(CommitGuard) {}

bool CommitGuard::anyHolding() {
    return holdingGuards > 0;
}

bool CommitGuard::commitOn(Object& panel, const std::function<void()>& payAndGrant, Sequence show) {
    if (const Ref<CommitGuard> guard = panel.get<CommitGuard>()) return guard->commit(payAndGrant, std::move(show));
    payAndGrant();
    return true;
}

Sequence CommitGuard::IEPause(float seconds) {
    co_await waitSeconds(seconds);
}

bool CommitGuard::commit(const std::function<void()>& payAndGrant, Sequence show) {
    if (_holding) return false;
    payAndGrant();
    if (!object().activeInHierarchy()) return true;
    hold();
    run(IEShow(std::move(show)));
    return true;
}

Sequence CommitGuard::IEShow(Sequence show) {
    co_await show;
    release();
}

void CommitGuard::hold() {
    _holding = true;
    ++holdingGuards;
    // A clear layer over everything the panel shows takes the taps that would reach its buttons.
    if (!_shield) {
        _shield = Object::create(kShieldName, object());
        _shield->anchorMin = {0, 0};
        _shield->anchorMax = {1, 1};
        _shield->add<Image>()->color = Color{1, 1, 1, 0};
    }
    _shield->setActive(true);
    _shield->setAsLastSibling();
}

void CommitGuard::release() {
    if (!_holding) return;
    _holding = false;
    --holdingGuards;
    if (_shield && !_shield->isDoomed()) _shield->setActive(false);
}

}  // namespace tw
