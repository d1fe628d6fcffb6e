#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "state/record_ref.h"
#include "state/saved_value.h"

namespace tw {

/// Everything that outlives a run of the game. The master layer holds the defaults and never changes; the modified
/// layer holds every field that was ever set, and is what is saved. The game works on it through records (record.h).
///
/// The operations act on the running game's store. Those that touch storage never throw: they log what went wrong.
class GDEDataManager {
public:
    /// The name of the game's defaults asset.
    static constexpr std::string_view kDefaultsAsset = "gde_data";
    /// The save and its backups, in the data folder, and the key of the save's copy in the preferences.
    static constexpr std::string_view kSaveFile = "gde_mod_data.bytes";
    static constexpr std::string_view kBackupFile = "gde_mod_data.bytes_back";
    static constexpr std::string_view kDownloadBackupFile = "gde_mod_data.bytes_downloadback";
    static constexpr std::string_view kPreferenceKey = "PlayerPrefsSaveData";
    /// The sum of the bytes of that copy, kept beside it so that a copy damaged since it was written is known.
    static constexpr std::string_view kPreferenceSumKey = "PlayerPrefsSaveDataSum";

    /// Reads the defaults from "Data/<filePath>.json", then the best copy of the save. Enciphered defaults are refused.
    static bool Init(std::string_view filePath = kDefaultsAsset, bool encrypted = false);
    /// Takes the defaults, then the first copy of the save that loads: the preference copy, the save file (or one that
    /// an older install left), the backup, and when none does, the newest copy that was set aside. A copy that does
    /// not load is moved aside, never written over.
    static bool InitFromText(std::string_view json);
    /// Where the folders of older installs are looked for: the root of the file system unless a test says otherwise.
    static void SetOldInstallRoot(std::filesystem::path root);
    /// Whether the save was looked for and found, or found to be absent. Until then nothing is written, so an empty
    /// store cannot replace a good save.
    static bool IsLoaded();
    /// Whether the last look found a copy of the save that could not be read, and none that loaded. The store is not
    /// loaded then: `Init` may look again, or the player may begin a new kingdom with `StartAfresh`.
    static bool StartFailed();
    /// Begins a new kingdom after a start that failed, and saves it: from now on the store saves what it holds.
    static void StartAfresh();
    static const std::string& masterDataPath();

    /// Writes the save file and its copy in the preferences. The layer is taken at once and written beside the game's
    /// thread, in the order of the calls; what reads the disk or how a save went (`canSaveFile`, `LastFailedSave`,
    /// a load, a download, `ClearSaved`, `GetSavedData`) waits for the writes queued before it, and so does the end
    /// of the game.
    static void Save();
    /// Waits until every save and backup asked for is written.
    static void WaitForWrites();
    /// False from a failed `Save` to the next good one. No backup is written meanwhile.
    static bool canSaveFile();
    /// True once after the first of a run of failed saves, for the player to be told; a good save ends the run. A
    /// failure that keeps less than the one told is told again. It does not wait for a save still being written: a
    /// failure is told once it is known.
    static bool TakeSaveFailure();
    /// Whether a failed save is yet to be told, without taking it.
    static bool SaveFailureUntold();
    /// How the last save that failed went.
    struct FailedSave {
        /// It wrote the save file all the same, with no older copy left to win over it at the next start: the kingdom
        /// is saved, only its copy in the preferences could not be written.
        bool savedWithoutCopy = false;
        /// It found the data folder closed to writing (a read-only disk, no permission), which no freed space mends.
        bool folderUnwritable = false;
        /// It went past the system's limit on a file's size.
        bool overFileSizeLimit = false;
        /// The system's limit on open files refused it a file.
        bool overOpenFilesLimit = false;
    };
    /// Waits for the writes queued, then answers how the last of them that failed went.
    static FailedSave LastFailedSave();
    /// Writes no save or backup for the rest of the run: a downloaded save is on disk and waits for the next start,
    /// and the records in memory still hold the old state.
    static void Seal();
    static bool IsSealed();
    static void SaveBackup();
    /// Keeps the present state in a file of its own before a download replaces it, and waits until it is written.
    static void SaveDownloadingBackup();
    /// The save as hexadecimal text, for an upload.
    static std::string GetSavedData();
    /// Replaces the save file and the modified layer by a downloaded save, or changes nothing and answers false.
    /// Records built earlier keep their old values, and the next start reads the old preference copy unless `Save`
    /// follows.
    static bool SaveByLeanCloudDData(std::string_view text);
    /// Whether the next start loads the save that `SaveByLeanCloudDData` took: it is in the save file, and either the
    /// `Save` after it wrote its copy too or no copy in the preferences on the disk wins over the file.
    static bool DiskHoldsDownload();
    /// Deletes the save file and its backup and empties the modified layer. The preference copy is the caller's to
    /// clear.
    static void ClearSaved();
    /// The bytes of the preference copy's text. Throws `SaveFormatError`.
    static std::string HexStringToBytes(std::string_view text);

    /// An item's defaults, or null.
    static const SavedItem* Get(std::string_view key);
    /// An item's stored fields, or null.
    static const SavedItem* GetStored(std::string_view key);
    static const SavedLayer& ModifiedData();

    /// Adds an item that holds only its schema's name, unless the item is there.
    static void RegisterItem(std::string_view schema, std::string_view key);
    static void SaveValue(std::string_view key, std::string_view field, SavedValue value);
    /// Removes one stored field or, when `fieldName` is empty, the whole item.
    static void ResetToDefault(std::string_view itemName, std::string_view fieldName = {});

    // Typed reads of the modified layer. A stored list is shared, not copied, and is null when it is of another type.
    static int GetInt(std::string_view key, std::string_view field, int fallback);
    static bool GetBool(std::string_view key, std::string_view field, bool fallback);
    static float GetFloat(std::string_view key, std::string_view field, float fallback);
    static std::string GetString(std::string_view key, std::string_view field, std::string fallback);
    static SharedList<int> GetIntList(std::string_view key, std::string_view field, SharedList<int> fallback);
    static SharedList<bool> GetBoolList(std::string_view key, std::string_view field, SharedList<bool> fallback);
    static SharedList<std::string> GetStringList(std::string_view key, std::string_view field,
                                                 SharedList<std::string> fallback);

    /// The record that a field names: `fallback` itself when it has that key, none when the stored key is empty.
    template <class Record>
    static RecordRef<Record> GetCustom(std::string_view key, std::string_view field, RecordRef<Record> fallback) {
        const std::string fallbackKey = fallback ? fallback->Key() : std::string();
        const std::string storedKey = GetString(key, field, fallbackKey);
        if (storedKey == fallbackKey) return fallback;
        return storedKey.empty() ? nullptr : makeRecord<Record>(storedKey);
    }
    /// A newly built record for each key that a field lists.
    template <class Record>
    static SavedList<RecordRef<Record>> GetCustomList(std::string_view key, std::string_view field,
                                                      SavedList<RecordRef<Record>> fallback) {
        const SharedList<std::string> keys = GetStringList(key, field, nullptr);
        if (!keys) return fallback;
        SavedList<RecordRef<Record>> records;
        for (const std::string& storedKey : *keys) records.push_back(makeRecord<Record>(storedKey));
        return records;
    }

    static void SetInt(std::string_view key, std::string_view field, int value);
    static void SetBool(std::string_view key, std::string_view field, bool value);
    static void SetFloat(std::string_view key, std::string_view field, float value);
    static void SetString(std::string_view key, std::string_view field, std::string value);
    static void SetIntList(std::string_view key, std::string_view field, SharedList<int> list);
    static void SetBoolList(std::string_view key, std::string_view field, SharedList<bool> list);
    static void SetStringList(std::string_view key, std::string_view field, SharedList<std::string> list);
};

}  // namespace tw
