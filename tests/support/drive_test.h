#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "drive/driver.h"

namespace tw {

/// Each line must be refused with an error that holds its reason.
inline void expectRefused(Driver& driver, const std::vector<std::pair<const char*, const char*>>& cases) {
    for (const auto& [line, reason] : cases) {
        try {
            driver.run(line);
            ADD_FAILURE() << line;
        } catch (const DriveError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(reason));
        }
    }
}

}  // namespace tw
