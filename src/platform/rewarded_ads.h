#pragma once

#include <memory>
#include <vector>

#include "platform/delayed_replies.h"

namespace tw {

enum class AdOutcome { Completed, Abandoned, Failed };

/// What became of one shown advert.
struct AdReply {
    int ticket = 0;
    AdOutcome outcome = AdOutcome::Failed;
};

/// A network of rewarded adverts. `show` only asks; the answer comes on a later frame, when the game collects the
/// replies with `takeReplies`. A real network can answer late, fail, or report one advert twice, so the caller pays by
/// ticket and never twice for one.
class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    virtual bool isReady() const = 0;
    /// Starts an advert and returns its ticket, never 0.
    virtual int show() = 0;
    /// The replies that are due, called once a frame.
    virtual std::vector<AdReply> takeReplies() = 0;

    static std::shared_ptr<RewardedAds> makeDefault();
};

/// The stand-in that needs no network: an advert is "shown" until the player finishes or abandons it on the game's
/// stand-in screen, and the reply is due from the next collection on. Tests script it through the same calls.
class LocalRewardedAds : public RewardedAds {
public:
    /// Whether an advert may be shown at all.
    bool ready = true;
    /// How many collections a reply waits before it is due; 0 makes it due at the next one.
    int delay = 0;

    bool isReady() const override { return ready; }
    int show() override;
    std::vector<AdReply> takeReplies() override;

    /// The advert on show, 0 when none.
    int showing() const { return _showing; }
    /// Watched to the end: pays.
    void finish(int ticket) { reply(ticket, AdOutcome::Completed); }
    /// Left early: pays nothing.
    void abandon(int ticket) { reply(ticket, AdOutcome::Abandoned); }
    /// The network could not show it.
    void fail(int ticket) { reply(ticket, AdOutcome::Failed); }
    /// Queues any reply, also a second one for the same advert, as a faulty network would send.
    void reply(int ticket, AdOutcome outcome);

private:
    DelayedReplies<AdReply> _pending;
    int _showing = 0;
    int _lastTicket = 0;
};

}  // namespace tw
