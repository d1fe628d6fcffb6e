/*
 * Checks that the local cloud answers a search as failed when the matching object's file is past
 * the size bound, while a small object of the same shape is found.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "platform/cloud_backend.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(LocalCloudObjects, AnObjectLargerThanAnySaveMakesTheAnswerUnusableUnread) {
    Services services;
    service<Log>().printFrom = Log::Level::Silent;
    std::string name = (fs::temp_directory_path() / "cloud-objects-XXXXXX").string();
    const fs::path folder = mkdtemp(name.data());
    // A save's text past the bound: the object would cost twenty times its size to read.
    const auto store = [&folder](std::size_t textSize) {
        fs::create_directories(folder / "gameData");
        std::ofstream(folder / "gameData" / "0001-a.json")
            << R"({"className": "gameData", "updatedAt": "", "fields": {"userName": "ann", "GDEData": ")"
            << std::string(textSize, '0') << R"("}})";
    };
    // Gives -1 both for no answer and for one that is not ok. The answer is read only after pump,
    // and each call opens a new LocalCloud on the folder.
    const auto found = [&folder] {
        LocalCloud cloud(folder);
        std::optional<CloudReply> answer;
        cloud.find("gameData", "userName", "ann", [&answer](CloudReply reply) { answer = std::move(reply); });
        cloud.pump();
        return answer && answer->ok ? static_cast<int>(answer->objects.size()) : -1;
    };
    store(1000);
    EXPECT_EQ(found(), 1);
    // The text alone is as long as the bound, so the JSON around it takes the file past it.
    store(LocalCloud::kLargestObject);
    EXPECT_EQ(found(), -1);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tw
