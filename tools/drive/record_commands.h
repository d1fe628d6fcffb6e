#pragma once

#include <string>

#include "drive/script.h"

namespace tw {

/// Runs `get ITEM.FIELD`, `set ITEM.FIELD VALUE`, `expect ITEM.FIELD VALUE` and `clock yyyyMMddHHmmss`, adding what
/// they print to `printed`. Answers false, taking nothing from the line, when it holds another command.
bool runRecordCommand(ScriptLine& line, std::string& printed);

}  // namespace tw
