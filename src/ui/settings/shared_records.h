#pragma once

#include "state/record_ref.h"

namespace tw {

struct GDESettingData;
struct GDEPlayerData;
class IGDEData;

/// The settings and player records that the interface reads and changes. They are the records that the game already
/// holds where there are any, so that a switch seen here is the one that is saved; the store is read first if no one
/// has read it yet.
RecordRef<GDESettingData> settingsRecord();
RecordRef<GDEPlayerData> playerRecord();

/// Brings a change made through one record to every other record of the same item.
void shareChanges(const IGDEData& changed);

}  // namespace tw
