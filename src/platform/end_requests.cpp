#include "platform/end_requests.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace tw {
namespace {

unsigned grace = 0;
volatile sig_atomic_t requested = 0;

// Only what a signal handler may call.
void onAlarm(int) {
    const int request = requested;
    signal(request, SIG_DFL);
    raise(request);
}

void onRequest(int request) {
    // A second request does not put the end off.
    if (requested) return;
    requested = request;
    alarm(grace);
}

volatile sig_atomic_t outOfMemory = 0;

constexpr char kFault[] = "tarnwick: the game has stopped on a fault and cannot go on\n";
constexpr char kFaultWithoutMemory[] =
    "tarnwick: the game has run out of memory and stopped on a fault in its drawing; it cannot go on\n";

[[maybe_unused]] void onFault(int fault) {
    if (outOfMemory) {
        (void)!write(STDERR_FILENO, kFaultWithoutMemory, sizeof kFaultWithoutMemory - 1);
    } else {
        (void)!write(STDERR_FILENO, kFault, sizeof kFault - 1);
    }
    // The handler was reset as it was called: the fault ends the process as it would have.
    raise(fault);
}

volatile sig_atomic_t unanswered = 0;
sig_atomic_t mostUnanswered = 0;
timer_t watch{};
bool watching = false;

constexpr char kStopped[] =
    "tarnwick: the game has stopped answering and cannot go on; the system may have refused its display the threads "
    "that it needs\n";

void onWatch(int) {
    // Counted in ticks that the process runs to see, so that a game stopped and continued is not taken for one that
    // hangs.
    const sig_atomic_t ticks = unanswered + 1;
    unanswered = ticks;
    if (ticks < mostUnanswered) return;
    (void)!write(STDERR_FILENO, kStopped, sizeof kStopped - 1);
    _exit(EXIT_FAILURE);
}

}  // namespace

void watchAnswers(unsigned everySeconds, int most) {
    mostUnanswered = most;
    unanswered = 0;
    struct sigaction onTick {};
    onTick.sa_handler = onWatch;
    onTick.sa_flags = SA_RESTART;
    sigemptyset(&onTick.sa_mask);
    sigaction(SIGRTMIN, &onTick, nullptr);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    if (timer_create(CLOCK_MONOTONIC, &event, &watch) != 0) return;
    watching = true;
    const time_t every = static_cast<time_t>(everySeconds);
    const itimerspec ticks{{every, 0}, {every, 0}};
    timer_settime(watch, 0, &ticks, nullptr);
}

void sayWhyOnFaults() {
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers report a fault themselves, with more to say.
    for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) {
        struct sigaction action {};
        action.sa_handler = onFault;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(fault, &action, nullptr);
    }
#endif
}

void noteOutOfMemory() {
    outOfMemory = 1;
}

void answered() {
    unanswered = 0;
}

void stopWatchingAnswers() {
    if (!std::exchange(watching, false)) return;
    timer_delete(watch);
}

void endUnansweredRequests(unsigned graceSeconds) {
    grace = graceSeconds;
    struct sigaction onTime {};
    onTime.sa_handler = onAlarm;
    sigemptyset(&onTime.sa_mask);
    sigaction(SIGALRM, &onTime, nullptr);
    // SDL sets no handler of its own over this one. A closed terminal or an ending desktop session asks as the system
    // does, so that the game saves before it goes.
    for (const int request : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = onRequest;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(request, &action, nullptr);
    }
    // A write to a closed pipe or socket fails with its error, which its caller handles, and the game plays on.
    signal(SIGPIPE, SIG_IGN);
    // So does a write past the system's limit on a file's size (`EFBIG`): the save fails and is told, and the copy
    // before it stays, where the signal would end the game in the middle of its closing save.
    signal(SIGXFSZ, SIG_IGN);
}

bool takeEndRequest() {
    static bool taken = false;
    if (!requested || taken) return false;
    taken = true;
    return true;
}

}  // namespace tw
