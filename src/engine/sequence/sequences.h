#pragma once

#include <memory>
#include <vector>

#include "engine/sequence/sequence.h"

namespace tw {

class Component;

/// The engine's list of running sequences. Those due in the same frame resume in the order in which they started.
class Sequences {
public:
    enum class Lasts { WhileActive, UntilDestroyed };

    SequenceHandle start(Component& owner, Sequence sequence, Lasts lasts);
    /// Stops the owner's sequences that last no longer than `upTo`.
    void stopAll(const Component& owner, Lasts upTo);
    void resumeDue();
    void resumeAtEndOfFrame();
    std::size_t running() const { return _runs.size(); }

private:
    static void resume(SequenceRun& run);

    std::vector<std::shared_ptr<SequenceRun>> _runs;
};

}  // namespace tw
