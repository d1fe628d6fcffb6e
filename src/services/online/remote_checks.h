#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/enums.h"
#include "platform/http_client.h"

namespace tw::remote_checks {

/// The maker's server's switch check, and the iOS edition's device check.

inline constexpr std::string_view kCrossPath = "/zudedirurivov/vostrel/cross";

/// What a reply to the switch check says: switched on, off, nothing to change, or no usable answer.
enum class CrossAnswer { On, Off, Unchanged, Failed };

/// `reply` is none when the request failed.
CrossAnswer readCrossReply(const std::optional<std::string>& reply);

/// Posts the fields to the server's switch check. None when no server is set, or the request failed; nothing is sent
/// while `serverAddress` is empty.
std::optional<std::string> askCross(const std::string& serverAddress, const HttpClients::Fields& fields);

/// The model number in a device's model name ("iPhone10,3" gives 10, "iPad7,5" 7), and its kind.
int modelNumber(std::string_view model, BXConstants::DeviceTyoe& type);
/// Whether the device is recent enough for the iOS edition.
bool deviceRecentEnough(std::string_view model);

}  // namespace tw::remote_checks
