/*
 * Keeps sign-in state, scores and achievements in memory; a score is appended at each report, even
 * while signed out.
 */
#include "platform/game_services.h"

#include <algorithm>

namespace tw {

void GameServices::signIn() {
    _signedIn = true;
}

void GameServices::signOut() {
    _signedIn = false;
}

void GameServices::reportScore(const std::string& board, long long value) {
    _scores.push_back({board, value});
}

void GameServices::unlockAchievement(const std::string& id) {
    // An id already held is skipped, so repeated unlocks leave one entry.
    if (std::find(_achievements.begin(), _achievements.end(), id) == _achievements.end()) _achievements.push_back(id);
}

}  // namespace tw
