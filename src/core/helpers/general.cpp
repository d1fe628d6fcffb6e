#include "core/helpers/general.h"

#include <fmt/format.h>

#include "platform/clock.h"

namespace tw {

int ZNHelper::MyTime() {
    const TimeSpan since = service<Clock>().utcNow() - DateTime::unixEpoch();
    return static_cast<int>(since.ticks / TimeSpan::kTicksPerSecond);
}

int ZNHelper::MyTimeWithoutTodaySeconds() {
    const DateTime now = service<Clock>().utcNow();
    return MyTime() - (now.hour() * 3600 + now.minute() * 60 + now.second());
}

std::string ZNHelper::ConvertTimeToStrMS(int seconds) {
    return fmt::format("{:02}m{:02}s", seconds / 60, seconds % 60);
}

float ZNHelper::ScreenRatioFactor(Vec2 screenSize) {
    const float ratio = screenSize.x / screenSize.y;
    return ratio > kReferenceScreenRatio ? kReferenceScreenRatio / ratio : 1.0f;
}

Vec3 ZNHelper::GetScaleByScreenRatio(Vec3 scale, Vec2 screenSize) {
    const float factor = ScreenRatioFactor(screenSize);
    return factor < 1 ? scale * factor : Vec3{1, 1, 1};
}

Ref<AudioSource> ZNHelper::PlayClipAtPoint(const AudioClip& clip, Vec2 position, float volume) {
    const Ref<Object> host = Object::create("TempAudio");
    host->setWorldPosition(position);
    const Ref<AudioSource> source = host->add<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->play();
    source->after(clip.length, [host] {
        if (host) host->destroy();
    });
    return source;
}

}  // namespace tw
