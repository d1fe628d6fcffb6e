#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/delayed_replies.h"

namespace tw {

/// One stored object of a named class: its fields, and the id and update time that the backend keeps for it.
struct CloudObject {
    using Value = std::variant<int, std::string>;

    std::string className;
    /// Empty until the backend has stored the object once.
    std::string objectId;
    /// "yyyy-MM-dd HH:mm:ss" of the last save, local time; empty before it.
    std::string updatedAt;
    std::map<std::string, Value> fields;

    bool has(const std::string& field) const { return fields.contains(field); }
    /// None when the field is absent or holds the other type.
    std::optional<int> getInt(const std::string& field) const;
    std::optional<std::string> getString(const std::string& field) const;
    void set(const std::string& field, Value value) { fields[field] = std::move(value); }
};

/// What one request came to. `ok` false covers a backend that is down, refused the request or answered nonsense.
struct CloudReply {
    bool ok = false;
    std::vector<CloudObject> objects;
};

/// The cloud service that keeps copies of saves and the invite data. Requests only ask; their answers are handed to
/// the callback on a later frame, when the game calls `pump` (once a frame).
class CloudBackend {
public:
    using Callback = std::function<void(CloudReply)>;

    virtual ~CloudBackend() = default;

    /// The objects of `className` whose `field` holds the text `value`, oldest first.
    virtual void find(const std::string& className, const std::string& field, const std::string& value,
                      Callback done) = 0;
    /// Stores the object: a new one when it has no id, else in place of the stored one. The reply holds it as stored.
    virtual void save(CloudObject object, Callback done) = 0;
    /// Sends a sign-in code to the phone; nobody waits for the answer.
    virtual void requestSmsCode(const std::string& phone) = 0;
    /// The reply is ok exactly when the code is the one last sent to that phone.
    virtual void verifySmsCode(const std::string& phone, const std::string& code, Callback done) = 0;
    /// Makes a user of the backend. A name already taken is refused.
    virtual void signUp(const std::string& userName, const std::string& email, const std::string& password,
                        Callback done) = 0;
    /// Delivers the answers that are due.
    virtual void pump() = 0;

    static std::shared_ptr<CloudBackend> makeDefault();
};

/// The stand-in: objects are JSON files in a folder, one file per object under a name that the stand-in makes, so that
/// nothing a player types becomes part of a path. Two games that name the same folder share their cloud. Answers are
/// due on the next frame; a test can make the stand-in late, down, or answer garbage.
class LocalCloud : public CloudBackend {
public:
    /// `folder` empty: "cloud" in the game's data folder.
    explicit LocalCloud(std::filesystem::path folder = {});

    /// No object the game stores comes near this: the largest holds the save as text, some three times the save's
    /// size. A larger one would cost twenty times its size to read; it makes the answer unusable, unread.
    static constexpr std::size_t kLargestObject = std::size_t(16) << 20;

    /// Every request fails.
    bool down = false;
    /// Every find answers ok with objects whose fields are gone.
    bool garbage = false;
    /// Further frames an answer waits before it is due.
    int delay = 0;

    void find(const std::string& className, const std::string& field, const std::string& value, Callback done) override;
    void save(CloudObject object, Callback done) override;
    void requestSmsCode(const std::string& phone) override;
    void verifySmsCode(const std::string& phone, const std::string& code, Callback done) override;
    /// Keeps the user as an object of `kUserClass` with its name and e-mail. The stand-in signs nobody in by password,
    /// so it keeps none.
    void signUp(const std::string& userName, const std::string& email, const std::string& password,
                Callback done) override;
    void pump() override;

    static constexpr std::string_view kUserClass = "users";

    /// The code last sent to the phone; empty when none was. The stand-in's only way to read an SMS.
    std::string sentCode(const std::string& phone) const;
    /// Requests asked so far, answered or not.
    int requests() const { return _requests; }
    std::filesystem::path folder() const;

private:
    struct Answer {
        Callback done;
        CloudReply reply;
    };
    void answer(Callback done, CloudReply reply);
    std::optional<std::vector<CloudObject>> load(const std::string& className) const;

    std::filesystem::path _folder;
    DelayedReplies<Answer> _pending;
    std::map<std::string, std::string> _codes;
    int _requests = 0;
    int _made = 0;
};

}  // namespace tw
