/*
 * Reads each outside account setting from the environment at every call, so no value is kept here.
 */
#include "core/constants.h"

#include <cstdlib>

namespace tw::BXConstants {
namespace {

std::string setting(const char* variable) {
    const char* value = std::getenv(variable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

}  // namespace

std::string AppID() {
    return setting("TARNWICK_AD_APP_ID");
}

std::string AppKey() {
    return setting("TARNWICK_AD_APP_KEY");
}

std::string Reward_ID() {
    return setting("TARNWICK_AD_REWARD_ID");
}

std::string testKTAccount() {
    return setting("TARNWICK_PARTNER_TEST_ACCOUNT");
}

std::string AnalyticsKey() {
    return setting("TARNWICK_ANALYTICS_KEY");
}

}  // namespace tw::BXConstants
