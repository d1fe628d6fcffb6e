#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tw {

/// What a measurement reports, by name.
using Counters = std::map<std::string, double>;
using ProcessBody = std::function<void(Counters&)>;

/// Names a measurement that runs in a process of its own, so that what it reports of the process (its peak resident
/// memory, its start) is its own alone. Call it as the program starts:
///
///     const bool added = addProcessBody("homeFrames", [](Counters& counters) { ... });
bool addProcessBody(std::string name, ProcessBody body);

/// Starts this program again to run the named body and gives what it reported. Throws with what the body threw, or when
/// it did not finish. `environment` is added to the new process's.
Counters runInOwnProcess(const std::string& name, const std::map<std::string, std::string>& environment = {});

/// In a process that `runInOwnProcess` started: runs its body and answers the exit status. Else answers nothing and
/// does nothing.
std::optional<int> runOwnProcessIfAsked();

}  // namespace tw
