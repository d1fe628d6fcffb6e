#pragma once

namespace tw {

/// From now on a request to end the game (SIGTERM, SIGINT, and SIGHUP, a closed terminal) is noted for the game's loop
/// to close the game, and ends the process if it is still running `graceSeconds` later: a game held in a library that
/// waits for ever, such as a graphics driver that could not start its threads, ends all the same. A broken pipe
/// (SIGPIPE) and a file grown past the system's limit (SIGXFSZ) end nothing: the write fails with its error.
void endUnansweredRequests(unsigned graceSeconds);
/// From now on the game must answer (`answered`) at least once in `most` periods of `everySeconds` that it runs: one
/// that does not, held in a library that waits for ever such as a graphics driver whose threads could not start, says
/// so on standard error and ends with a failure, as it can show nothing more.
void watchAnswers(unsigned everySeconds, int most);
void answered();
/// For a wait on the player, such as a box that stays until closed.
void stopWatchingAnswers();
/// From now on a fault that ends the process (a bad access, say in a graphics driver that memory ran short for) is told
/// on standard error before it ends it.
void sayWhyOnFaults();
/// Memory has run out: a fault after it is told as its consequence.
void noteOutOfMemory();
/// Whether a request to end has come since the last call.
bool takeEndRequest();

}  // namespace tw
