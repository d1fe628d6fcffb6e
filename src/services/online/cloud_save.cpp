/*
 * Moves the save between the game and a cloud object. An upload takes a snapshot, looks up the
 * user's object, writes over it or creates one, then looks it up again to confirm the result. For
 * a download, settingsOf() reads the values beside the save, applySettings() writes them to the
 * record, and sealAndEndRun() closes the run. Requests answer through callbacks, and newest()
 * decides for both directions which object counts.
 */
#include "services/online/cloud_save.h"

#include <algorithm>
#include <memory>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/engine.h"
#include "platform/date_time.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "state/record_store.h"
#include "state/records/settings.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/shared_records.h"

namespace tw::cloud_save {

namespace {

using SettingField = Field<int> GDESettingData::*;

// The same order as kSettingsFields.
constexpr std::array<SettingField, kSettingsFields.size()> kSettingFields = {
    &GDESettingData::firstTimePass100,    &GDESettingData::firstTimePass500,
    &GDESettingData::tut_reborn,          &GDESettingData::tut_ending,
    &GDESettingData::JobsLockState,       &GDESettingData::ForgeLockState,
    &GDESettingData::mainMissionProgress, &GDESettingData::tut_reborn_enter_congress,
};

}  // namespace

Snapshot takeSnapshot() {
    Snapshot snapshot;
    snapshot.saveText = GDEDataManager::GetSavedData();
    const RecordRef<GDESettingData> settings = settingsRecord();
    // Calling a field with no argument reads it; applySettings() calls the same fields with a
    // value to write them.
    for (std::size_t i = 0; i < kSettingsFields.size(); ++i) snapshot.settings[i] = ((*settings).*kSettingFields[i])();
    BXDataManager& data = BXDataManager::Instance();
    snapshot.onlineTime = data.GetPlayerOnlineTime();
    snapshot.gem = data.GetGem();
    snapshot.version = service<Device>().appVersion;
    return snapshot;
}

// "g12" becomes "yew_g12", and "yew_g12" stays as it is, so applying this twice does not double
// the prefix. The marker counts anywhere in the id, not just at its start.
std::string androidUserName(std::string_view playerId) {
    const std::string id(playerId);
    return id.find("yew_") == std::string::npos ? "yew_" + id : id;
}

// Sets only the fields named here, so others on a found object, such as the invite data, stay on
// it. Under GameCenter that includes any online time and version it already had.
void fill(CloudObject& object, const std::string& userName, const Snapshot& snapshot, FieldSet fields) {
    object.className = kGameData;
    object.set("userName", userName);
    object.set("coin", 0);
    if (fields == FieldSet::Full) object.set("onlineTime", snapshot.onlineTime);
    object.set("gem", snapshot.gem);
    object.set("GDEData", snapshot.saveText);
    for (std::size_t i = 0; i < kSettingsFields.size(); ++i) {
        object.set(std::string(kSettingsFields[i]), snapshot.settings[i]);
    }
    if (fields == FieldSet::Full) object.set("version", snapshot.version);
}

// The result points into `objects` and is valid only as long as that vector; findByUser() copies
// it before the reply goes away.
const CloudObject* newest(const std::vector<CloudObject>& objects) {
    const CloudObject* chosen = nullptr;
    DateTime chosenTime;
    for (const CloudObject& object : objects) {
        const DateTime saved = DateTime::parseExact(object.updatedAt, DateTime::kGeneralPattern).value_or(DateTime());
        // The strict comparison lets a later entry win a tie: of objects saved at 10:00, 10:05 and
        // 10:05, the third is chosen.
        if (chosen && saved < chosenTime) continue;
        chosen = &object;
        chosenTime = saved;
    }
    return chosen;
}

// Keeps two empty results apart: false means the request failed, true with no object means the
// user has none. uploadOrCreate() depends on this, as it may create an object only in the second
// case.
void findByUser(const std::string& userName, std::function<void(bool, std::optional<CloudObject>)> done) {
    service<CloudBackend>().find(std::string(kGameData), "userName", userName,
                                 [done = std::move(done)](CloudReply reply) {
                                     if (!reply.ok) return done(false, std::nullopt);
                                     const CloudObject* found = newest(reply.objects);
                                     if (!found) return done(true, std::nullopt);
                                     done(true, *found);
                                 });
}

void uploadOrCreate(const std::string& userName, Snapshot snapshot, FieldSet fields, std::function<void(bool)> done) {
    if (snapshot.saveText.empty()) {
        done(false);
        return;
    }
    // Shared so that copies of the callback do not each duplicate the whole save text.
    auto shared = std::make_shared<Snapshot>(std::move(snapshot));
    findByUser(userName, [userName, shared, fields, done = std::move(done)](bool ok, std::optional<CloudObject> found) {
        if (!ok) return done(false);
        // The found object is reused whole, so that the save goes over it; an empty one makes a
        // new entry.
        CloudObject object = found ? std::move(*found) : CloudObject{};
        fill(object, userName, *shared, fields);
        // Holds only what this upload writes. The check below compares these fields alone, so a
        // change to the object's other data does not fail the upload.
        CloudObject sent;
        fill(sent, userName, *shared, fields);
        service<CloudBackend>().save(std::move(object), [userName, done, sent](CloudReply reply) {
            // The empty test must come before front() is read below.
            if (!reply.ok || reply.objects.empty()) return done(false);
            // Stored is not yet safe: another object of the user's, newer or named so that the service could not
            // store over it, would still be the one that a download takes; and another upload at the same moment may
            // have stored over this one.
            findByUser(userName,
                       [done, sent, stored = reply.objects.front().objectId](bool ok, std::optional<CloudObject> now) {
                           // Storing "a" and then finding "b" as the newest reports failure, and
                           // so does a second request that fails, even though the save itself went
                           // through.
                           done(ok && now && now->objectId == stored &&
                                std::ranges::all_of(sent.fields, [&now](const auto& field) {
                                    const auto found = now->fields.find(field.first);
                                    // A field that is absent from the stored object counts as
                                    // different.
                                    return found != now->fields.end() && found->second == field.second;
                                }));
                       });
        });
    });
}

// "7" and "1.0.12" pass; "", ".1", "1.", "1..2" and "1.0b" do not. Emptiness is tested first
// because front() and back() need a character.
bool isVersionText(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    if (text.find("..") != std::string_view::npos) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// All or nothing: one missing or unreadable value discards the rest, so applySettings() never
// receives a half-filled set.
std::optional<std::array<int, kSettingsFields.size()>> settingsOf(const CloudObject& object) {
    std::array<int, kSettingsFields.size()> values{};
    for (std::size_t i = 0; i < kSettingsFields.size(); ++i) {
        const std::optional<int> value = object.getInt(std::string(kSettingsFields[i]));
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// Values are matched by position, so they must come in the order of kSettingsFields, as
// settingsOf() returns them.
void applySettings(const std::array<int, kSettingsFields.size()>& values) {
    const RecordRef<GDESettingData> settings = settingsRecord();
    for (std::size_t i = 0; i < kSettingsFields.size(); ++i) ((*settings).*kSettingFields[i])(values[i]);
}

void sealAndEndRun() {
    // Stored, the download waits for the next launch; not stored, its file is on the disk while the old records still
    // write, and a later save would store a mixture of both. The player is told what the next launch will load.
    const bool stored = GDEDataManager::DiskHoldsDownload();
    // Sealed in both cases, so the old records in memory cannot overwrite the file after this
    // point.
    GDEDataManager::Seal();
    if (stored) {
        logInfo("cloud download applied");
    } else {
        logInfo("cloud download could not be stored");
    }
    // The callback ignores which answer was given: closing the box in any way quits the game.
    WMPopoutController::CreatePopoutAlert(T("Tip"), stored ? T("DOWNLOAD_DATA_SUCCESS_HINT") : T("OP_FAIL"),
                                          WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage,
                                          [](WMPopoutController&, PopoutWindowAlertActionType) { engine().quit(); });
}

}  // namespace tw::cloud_save
