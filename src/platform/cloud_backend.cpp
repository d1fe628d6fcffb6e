#include "platform/cloud_backend.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {

namespace fs = std::filesystem;
using nlohmann::json;

std::optional<int> CloudObject::getInt(const std::string& field) const {
    const auto found = fields.find(field);
    if (found == fields.end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    return std::nullopt;
}

std::optional<std::string> CloudObject::getString(const std::string& field) const {
    const auto found = fields.find(field);
    if (found == fields.end()) return std::nullopt;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return std::nullopt;
}

std::shared_ptr<CloudBackend> CloudBackend::makeDefault() {
    return std::make_shared<LocalCloud>(service<LaunchOptions>().cloudDir);
}

namespace {

json toJson(const CloudObject& object) {
    json fields = json::object();
    for (const auto& [name, value] : object.fields) {
        std::visit([&](const auto& held) { fields[name] = held; }, value);
    }
    return {{"className", object.className}, {"updatedAt", object.updatedAt}, {"fields", fields}};
}

/// The object, or nothing when the text is not one: whatever its parts hold, nothing here throws.
std::optional<CloudObject> fromJson(const std::string& text, const std::string& id) {
    const json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    const auto fields = parsed.find("fields");
    if (fields == parsed.end() || !fields->is_object()) return std::nullopt;
    CloudObject object;
    object.objectId = id;
    for (auto [name, into] : {std::pair("className", &object.className), std::pair("updatedAt", &object.updatedAt)}) {
        const auto found = parsed.find(name);
        if (found == parsed.end()) continue;
        if (!found->is_string()) return std::nullopt;
        *into = found->get<std::string>();
    }
    for (const auto& [name, value] : fields->items()) {
        if (value.is_number_integer()) {
            object.fields[name] = value.get<int>();
        } else if (value.is_string()) {
            object.fields[name] = value.get<std::string>();
        }
    }
    return object;
}

/// Class names are the game's own, but are kept to letters and digits all the same.
bool safeName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

constexpr std::size_t kTimeDigits = 16;
constexpr std::size_t kMostCounterDigits = 16;

/// The names that the stand-in gives its objects: the time of creation in hexadecimal, a dash and a counter. An
/// object under any other name is read, but storing it makes a new object: such a name may be too long to take the
/// temporary file's ending, or hold what a path should not.
bool ownId(std::string_view id) {
    const auto hex = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(),
                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    };
    if (id.size() <= kTimeDigits + 1 || id.size() > kTimeDigits + 1 + kMostCounterDigits) return false;
    return id[kTimeDigits] == '-' && hex(id.substr(0, kTimeDigits)) && hex(id.substr(kTimeDigits + 1));
}

/// Nothing in the cloud folder is followed through a link: one there could make a write or a read reach any file.
bool isLink(const fs::path& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored));
}

}  // namespace

LocalCloud::LocalCloud(fs::path folder) : _folder(std::move(folder)) {}

fs::path LocalCloud::folder() const {
    if (!_folder.empty()) return _folder;
    const fs::path& data = service<LaunchOptions>().dataDir;
    return data.empty() ? fs::path() : data / "cloud";
}

void LocalCloud::answer(Callback done, CloudReply reply) {
    ++_requests;
    if (down) reply = CloudReply{};
    _pending.post({std::move(done), std::move(reply)}, delay);
}

std::optional<std::vector<CloudObject>> LocalCloud::load(const std::string& className) const {
    const fs::path base = folder();
    if (base.empty() || !safeName(className)) return std::nullopt;
    const fs::path classFolder = base / className;
    std::vector<CloudObject> objects;
    // A damaged object, or anything in the folder that is named like one and is not, makes the whole answer unusable,
    // as a server's broken reply would; it never throws out of a request.
    try {
        std::error_code error;
        if (isLink(classFolder)) return std::nullopt;
        if (!fs::exists(classFolder, error)) return objects;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(classFolder, error)) {
            if (entry.path().extension() != ".json") continue;
            if (entry.is_symlink() || !entry.is_regular_file()) return std::nullopt;
            files.push_back(entry.path());
        }
        if (error) return std::nullopt;
        // File names begin with the time of creation, so their order is the order of creation.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::optional<std::string> text = service<FileSystem>().read(file, kLargestObject);
            std::optional<CloudObject> object = text ? fromJson(*text, file.stem().string()) : std::nullopt;
            if (!object) return std::nullopt;
            objects.push_back(std::move(*object));
        }
    } catch (const std::exception& error) {
        logWarning("the cloud stand-in could not read {}: {}", classFolder.string(), error.what());
        return std::nullopt;
    }
    return objects;
}

void LocalCloud::find(const std::string& className, const std::string& field, const std::string& value, Callback done) {
    CloudReply reply;
    if (!down) {
        if (const std::optional<std::vector<CloudObject>> objects = load(className)) {
            reply.ok = true;
            for (const CloudObject& object : *objects) {
                if (object.getString(field) != value) continue;
                reply.objects.push_back(object);
                if (garbage) reply.objects.back().fields.clear();
            }
        }
    }
    answer(std::move(done), std::move(reply));
}

void LocalCloud::save(CloudObject object, Callback done) {
    CloudReply reply;
    const fs::path base = folder();
    if (!down && !base.empty() && safeName(object.className) && !isLink(base / object.className)) {
        const DateTime now = service<Clock>().now();
        try {
            if (!ownId(object.objectId)) {
                // Another game may share the folder, and a scripted clock stands still: a name already taken is
                // skipped.
                const auto ticks = service<Clock>().utcNow().ticks();
                do {
                    object.objectId = fmt::format("{:016x}-{:06x}", ticks, ++_made);
                } while (service<FileSystem>().exists(base / object.className / (object.objectId + ".json")));
            }
            object.updatedAt = now.toString();
            service<FileSystem>().replace(base / object.className / (object.objectId + ".json"), toJson(object).dump());
            reply.ok = true;
            reply.objects.push_back(std::move(object));
        } catch (const std::exception& error) {
            logWarning("the cloud stand-in could not store an object: {}", error.what());
        }
    }
    answer(std::move(done), std::move(reply));
}

void LocalCloud::requestSmsCode(const std::string& phone) {
    ++_requests;
    if (down) return;
    const auto ticks = static_cast<unsigned long long>(service<Clock>().utcNow().ticks());
    _codes[phone] = fmt::format("{:06}", (ticks / 10000 + phone.size() * 7919) % 1000000);
}

void LocalCloud::verifySmsCode(const std::string& phone, const std::string& code, Callback done) {
    CloudReply reply;
    const auto found = _codes.find(phone);
    reply.ok = found != _codes.end() && found->second == code;
    answer(std::move(done), std::move(reply));
}

void LocalCloud::signUp(const std::string& userName, const std::string& email, const std::string& /*password*/,
                        Callback done) {
    const std::string userClass(kUserClass);
    const std::optional<std::vector<CloudObject>> users = down ? std::nullopt : load(userClass);
    const bool taken = users && std::ranges::any_of(*users, [&](const CloudObject& user) {
                           return user.getString("username") == userName;
                       });
    if (!users || taken || userName.empty()) {
        answer(std::move(done), {});
        return;
    }
    CloudObject user;
    user.className = userClass;
    user.set("username", userName);
    user.set("email", email);
    save(std::move(user), std::move(done));
}

std::string LocalCloud::sentCode(const std::string& phone) const {
    const auto found = _codes.find(phone);
    return found == _codes.end() ? std::string() : found->second;
}

void LocalCloud::pump() {
    // A callback may ask again; its answer waits for the next frame.
    for (Answer& answer : _pending.takeDue()) answer.done(std::move(answer.reply));
}

}  // namespace tw
