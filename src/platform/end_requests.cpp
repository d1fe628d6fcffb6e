#include "platform/end_requests.h"

#include <signal.h>
#include <unistd.h>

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

}  // namespace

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
