#pragma once

#include <string>
#include <vector>

namespace tw {

/// The platform's game services: sign-in, leaderboards and achievements. The local stand-in needs no account: it
/// signs in at once as a local player and keeps every score and achievement it is given.
class GameServices {
public:
    struct Score {
        std::string board;
        long long value = 0;
    };

    virtual ~GameServices() = default;

    virtual void signIn();
    virtual void signOut();
    bool signedIn() const { return _signedIn; }
    /// Empty while signed out.
    std::string playerId() const { return _signedIn ? _playerId : std::string(); }

    virtual void reportScore(const std::string& board, long long value);
    virtual void unlockAchievement(const std::string& id);

    const std::vector<Score>& scores() const { return _scores; }
    const std::vector<std::string>& achievements() const { return _achievements; }

private:
    bool _signedIn = false;
    std::string _playerId = "local-player";
    std::vector<Score> _scores;
    std::vector<std::string> _achievements;
};

}  // namespace tw
