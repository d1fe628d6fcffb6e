/*
 * Forwards events to the analytics service; entering level 12 sends a level start "12" and then
 * the event "level12".
 */
#include "services/analytics/af_helper.h"

#include "platform/analytics.h"
#include "platform/services.h"

namespace tw {

void AFHelper::trackEvent(const std::string& name, const std::string& label) {
    service<Analytics>().event(name, label);
}

void AFHelper::trackLevel(int level) {
    const std::string text = std::to_string(level);
    service<Analytics>().levelStart(text);
    service<Analytics>().event("level" + text, text);
}

}  // namespace tw
