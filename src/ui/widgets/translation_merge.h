#pragma once

#include <string>

#include "data/tables.h"
#include "engine/scene/component.h"

namespace tw {

/// A development tool: merges the Russian column of table "b" into the translation table "a", as "MergedFile.txt" in
/// the data folder.
class TamselMerge : public Component {
public:
    static constexpr char kFileName[] = "MergedFile.txt";

    void merge();
    void SaveCSV();
    /// The merged file's text: a header, then one line for each row of "a", empty where "b" lacks its key.
    static std::string mergedText(const DataTable& a, const DataTable& b);
};

}  // namespace tw
