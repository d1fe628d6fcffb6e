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
    // SDL sets no handler of its own over this one.
    for (const int request : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        action.sa_handler = onRequest;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(request, &action, nullptr);
    }
}

bool takeEndRequest() {
    static bool taken = false;
    if (!requested || taken) return false;
    taken = true;
    return true;
}

}  // namespace tw
