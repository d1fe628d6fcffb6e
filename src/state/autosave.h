#pragma once

#include "engine/scene/component.h"

namespace tw {

/// Writes the save once a minute and a backup every 401 seconds of real time, and the save when the game is put in the
/// background or loses the focus. Scenes place it; it works only once the saved state is loaded.
class EHSaveDataPerMin : public Component {
public:
    static constexpr float kSaveSeconds = 60;
    static constexpr float kBackupSeconds = 401;

    /// Seconds to the next save and the next backup.
    float t = kSaveSeconds;
    float backupt = kBackupSeconds;

protected:
    void onPause(bool paused) override;
    void onFocus(bool focused) override;

private:
    void update() override;
};

/// Adds a second to the player's online time, in all and today, for each second of real time. Scenes place it.
class CalculateOnlineTime : public Component {
public:
    /// Seconds to the next online second.
    float t = 1;

private:
    void update() override;
};

}  // namespace tw
