#include "state/record_store.h"

#include "engine/resources/resources.h"
#include "platform/log.h"
#include "platform/services.h"
#include "state/defaults.h"

namespace tw {
namespace {

struct Store {
    SavedLayer masterData;
    SavedLayer modifiedData;
    std::string masterDataPath;
    bool loaded = false;
    bool canSaveFile = true;
};

Store& store() {
    return service<Store>();
}

template <class Map>
auto* findIn(Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

const SavedValue* storedValue(std::string_view key, std::string_view field) {
    const SavedItem* item = GDEDataManager::GetStored(key);
    return item ? findIn(*item, field) : nullptr;
}

template <class T>
T storedOr(std::string_view key, std::string_view field, T fallback) {
    const SavedValue* value = storedValue(key, field);
    return value ? convertValue<T>(*value).value_or(fallback) : fallback;
}

template <class T>
SharedList<T> storedListOr(std::string_view key, std::string_view field, SharedList<T> fallback) {
    const SavedValue* value = storedValue(key, field);
    if (!value) return fallback;
    const auto* list = std::get_if<SharedList<T>>(value);
    return list ? *list : nullptr;
}

template <class T>
void storeList(std::string_view key, std::string_view field, SharedList<T> list) {
    GDEDataManager::SaveValue(key, field, list ? std::move(list) : std::make_shared<SavedList<T>>());
}

}  // namespace

bool GDEDataManager::Init(std::string_view filePath, bool encrypted) {
    const std::optional<std::string> json = readAsset(fmt::format("Data/{}.json", filePath));
    if (!json) {
        logError("GDEInit: TextAsset is null!");
        return false;
    }
    if (encrypted) {
        logError("the record defaults can only be read as plain text");
        return false;
    }
    store().masterDataPath = filePath;
    return InitFromText(*json);
}

bool GDEDataManager::InitFromText(std::string_view json) {
    try {
        store().masterData = parseDefaults(json);
    } catch (const std::exception& error) {
        logError("the record defaults cannot be read: {}", error.what());
        return false;
    }
    store().loaded = true;
    return true;
}

bool GDEDataManager::IsLoaded() {
    return store().loaded;
}

const std::string& GDEDataManager::masterDataPath() {
    return store().masterDataPath;
}

void GDEDataManager::Save() {}

bool GDEDataManager::canSaveFile() {
    return store().canSaveFile;
}

void GDEDataManager::ClearSaved() {
    store().modifiedData.clear();
}

const SavedItem* GDEDataManager::Get(std::string_view key) {
    return findIn(store().masterData, key);
}

const SavedItem* GDEDataManager::GetStored(std::string_view key) {
    return findIn(store().modifiedData, key);
}

const SavedLayer& GDEDataManager::ModifiedData() {
    return store().modifiedData;
}

void GDEDataManager::RegisterItem(std::string_view schema, std::string_view key) {
    if (!GetStored(key)) SaveValue(key, kSchemaField, std::string(schema));
}

void GDEDataManager::SaveValue(std::string_view key, std::string_view field, SavedValue value) {
    SavedLayer& layer = store().modifiedData;
    SavedItem* item = findIn(layer, key);
    if (!item) item = &layer[std::string(key)];
    if (SavedValue* stored = findIn(*item, field)) {
        *stored = std::move(value);
    } else {
        item->emplace(field, std::move(value));
    }
}

void GDEDataManager::ResetToDefault(std::string_view itemName, std::string_view fieldName) {
    SavedLayer& layer = store().modifiedData;
    if (fieldName.empty()) {
        layer.erase(std::string(itemName));
    } else if (SavedItem* item = findIn(layer, itemName)) {
        item->erase(std::string(fieldName));
    }
}

int GDEDataManager::GetInt(std::string_view key, std::string_view field, int fallback) {
    return storedOr(key, field, fallback);
}

bool GDEDataManager::GetBool(std::string_view key, std::string_view field, bool fallback) {
    return storedOr(key, field, fallback);
}

float GDEDataManager::GetFloat(std::string_view key, std::string_view field, float fallback) {
    return storedOr(key, field, fallback);
}

std::string GDEDataManager::GetString(std::string_view key, std::string_view field, std::string fallback) {
    return storedOr(key, field, std::move(fallback));
}

SharedList<int> GDEDataManager::GetIntList(std::string_view key, std::string_view field, SharedList<int> fallback) {
    return storedListOr(key, field, std::move(fallback));
}

SharedList<bool> GDEDataManager::GetBoolList(std::string_view key, std::string_view field, SharedList<bool> fallback) {
    return storedListOr(key, field, std::move(fallback));
}

SharedList<std::string> GDEDataManager::GetStringList(std::string_view key, std::string_view field,
                                                      SharedList<std::string> fallback) {
    return storedListOr(key, field, std::move(fallback));
}

void GDEDataManager::SetInt(std::string_view key, std::string_view field, int value) {
    SaveValue(key, field, value);
}

void GDEDataManager::SetBool(std::string_view key, std::string_view field, bool value) {
    SaveValue(key, field, value);
}

void GDEDataManager::SetFloat(std::string_view key, std::string_view field, float value) {
    SaveValue(key, field, value);
}

void GDEDataManager::SetString(std::string_view key, std::string_view field, std::string value) {
    SaveValue(key, field, std::move(value));
}

void GDEDataManager::SetIntList(std::string_view key, std::string_view field, SharedList<int> list) {
    storeList(key, field, std::move(list));
}

void GDEDataManager::SetBoolList(std::string_view key, std::string_view field, SharedList<bool> list) {
    storeList(key, field, std::move(list));
}

void GDEDataManager::SetStringList(std::string_view key, std::string_view field, SharedList<std::string> list) {
    storeList(key, field, std::move(list));
}

}  // namespace tw
