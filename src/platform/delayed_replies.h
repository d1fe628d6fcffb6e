#pragma once

#include <utility>
#include <vector>

namespace tw {

/// Replies that a local stand-in of an outside service holds back for a number of collections, as a real one answers
/// late.
template <class Reply>
class DelayedReplies {
public:
    /// Due once `wait` more collections have passed it by.
    void post(Reply reply, int wait) { _pending.push_back({std::move(reply), wait}); }

    /// Hands over the replies that are due, in the order they were posted.
    std::vector<Reply> takeDue() {
        std::vector<Reply> due;
        std::vector<Pending> later;
        for (Pending& pending : _pending) {
            if (pending.wait-- > 0) {
                later.push_back(std::move(pending));
            } else {
                due.push_back(std::move(pending.reply));
            }
        }
        _pending = std::move(later);
        return due;
    }

private:
    struct Pending {
        Reply reply;
        int wait = 0;
    };
    std::vector<Pending> _pending;
};

}  // namespace tw
