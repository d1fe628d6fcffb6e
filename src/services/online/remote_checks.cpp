/*
 * Asks the server about a switch and judges devices by their model name. The optional text from
 * askCross is what readCrossReply takes, so a failed request becomes an answer like any other,
 * while deviceRecentEnough compares the number and kind that modelNumber extracts.
 */
#include "services/online/remote_checks.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace tw::remote_checks {

CrossAnswer readCrossReply(const std::optional<std::string>& reply) {
    if (!reply) return CrossAnswer::Failed;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends as Failed.
    const nlohmann::json parsed = nlohmann::json::parse(*reply, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("resultCode")) return CrossAnswer::Failed;
    const nlohmann::json& code = parsed["resultCode"];
    logInfo("cross resultCode {}", code.dump());
    // The code may come as the number 0 or the string "0".
    const bool zero = (code.is_number_integer() && code.get<int>() == 0) || (code.is_string() && code == "0");
    if (!zero) return CrossAnswer::Unchanged;
    const auto key = parsed.find("key2");
    // After a zero code, a missing key2 or any value but the exact string "ON" reads as Off.
    return key != parsed.end() && key->is_string() && *key == "ON" ? CrossAnswer::On : CrossAnswer::Off;
}

std::optional<std::string> askCross(const std::string& serverAddress, const HttpClients::Fields& fields) {
    if (serverAddress.empty()) return std::nullopt;
    try {
        return HttpClients::OpenPostUrl(serverAddress + std::string(kCrossPath), {}, fields).GetContent("utf-8");
    } catch (const HttpError& error) {
        logInfo("cross check failed: {}", error.what());
        return std::nullopt;
    }
}

int modelNumber(std::string_view model, BXConstants::DeviceTyoe& type) {
    type = model.find("iPhone") != std::string_view::npos ? BXConstants::DeviceTyoe::Iphone
           : model.find("iPad") != std::string_view::npos ? BXConstants::DeviceTyoe::Ipad
                                                          : BXConstants::DeviceTyoe::Andriod;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t first = model.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    int number = model[first] - '0';
    // Only a leading 1 is looked at further: "iPhone10,3" moves from 1 to 10, "iPad7,5" stays at
    // 7, and "iPhone1,2" has no digit pair and stays at 1.
    for (std::size_t i = 0; number == 1 && i + 1 < model.size(); ++i) {
        // The first two-digit number in the name, when there is one.
        if (digit(model[i]) && digit(model[i + 1])) number = (model[i] - '0') * 10 + (model[i + 1] - '0');
    }
    logInfo("Device:{} Version:{}", model, number);
    return number;
}

bool deviceRecentEnough(std::string_view model) {
    BXConstants::DeviceTyoe type = BXConstants::DeviceTyoe::Andriod;
    const int number = modelNumber(model, type);
    // iPad 7 and iPhone 10 are the first to pass. An Apple name without digits gives 0 and is
    // refused, while other kinds pass whatever their number.
    if (type == BXConstants::DeviceTyoe::Ipad) return number > 6;
    if (type == BXConstants::DeviceTyoe::Iphone) return number > 9;
    return true;
}

}  // namespace tw::remote_checks
