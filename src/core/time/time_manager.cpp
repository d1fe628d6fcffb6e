#include "core/time/time_manager.h"

#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(EHTimeManager) {
    TW_FIELD(flag);
    TW_FIELD(timeURL);
    TW_OPERATION(Test);
}

void EHTimeManager::checkRealNetTime(bool /*showMsg*/) {
    flag = true;
}

void EHTimeManager::Test() {
    flag = true;
}

void NTPDateTime::CheckNTPTime(const std::function<void(bool)>& callback) {
    if (callback) callback(true);
}

unsigned NTPDateTime::SwapEndianness(unsigned long long value) {
    const auto low = static_cast<unsigned>(value);
    return (low & 0xFF) << 24 | (low & 0xFF00) << 8 | (low >> 8 & 0xFF00) | low >> 24;
}

}  // namespace tw
