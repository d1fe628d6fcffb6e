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
/// How many names a new object tries; each taken one was made by another game sharing the folder.
constexpr int kMostNameAttempts = 1000;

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
    FileSystem& files = service<FileSystem>();
    std::vector<CloudObject> objects;
    // A damaged object, or anything in the folder that is named like one and is not, makes the whole answer unusable,
    // as a server's broken reply would; it never throws out of a request. Nothing is followed through a link: the
    // folders are opened from the cloud folder, kept open, and a link in the place of one fails the answer.
    try {
        if (!files.keepOpen(base, false)) return objects;
        const std::optional<std::vector<FileSystem::Entry>> entries = files.list(classFolder);
        if (!entries) return objects;
        std::vector<std::string> names;
        for (const FileSystem::Entry& entry : *entries) {
            if (!entry.name.ends_with(".json")) continue;
            if (!entry.regular) return std::nullopt;
            names.push_back(entry.name);
        }
        // File names begin with the time of creation, so their order is the order of creation.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::optional<std::string> text = files.read(classFolder / name, kLargestObject);
            std::optional<CloudObject> object = text ? fromJson(*text, name.substr(0, name.size() - 5)) : std::nullopt;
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
    if (!down && !base.empty() && safeName(object.className)) {
        const DateTime now = service<Clock>().now();
        FileSystem& files = service<FileSystem>();
        try {
            files.keepOpen(base, true);
            object.updatedAt = now.toString();
            const fs::path classFolder = base / object.className;
            if (ownId(object.objectId)) {
                files.replace(classFolder / (object.objectId + ".json"), toJson(object).dump());
            } else {
                // Another game may share the folder, and a scripted clock stands still: a name already taken, or
                // taken at the same moment, is skipped, and the object is never written over another.
                const auto ticks = service<Clock>().utcNow().ticks();
                for (int attempt = 0;; ++attempt) {
                    if (attempt == kMostNameAttempts) throw std::runtime_error("no free name for a new object");
                    object.objectId = fmt::format("{:016x}-{:06x}", ticks, ++_made);
                    if (files.create(classFolder / (object.objectId + ".json"), toJson(object).dump())) break;
                }
            }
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
