#pragma once

#include "state/record_ref.h"

namespace tw {

struct GDESettingData;
struct GDEPlayerData;
class IGDEData;

/// The data manager's settings and player records, which are the ones that are saved.
RecordRef<GDESettingData> settingsRecord();
RecordRef<GDEPlayerData> playerRecord();

/// Brings a change made through one record to every other copy of the same item that a scene may hold.
void shareChanges(const IGDEData& changed);

}  // namespace tw
