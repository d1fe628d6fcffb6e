#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/cloud_backend.h"
#include "platform/file_system.h"
#include "support/engine_test.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "cloud-folder-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

/// One request of the stand-in, answered at once.
CloudReply ask(LocalCloud& cloud, const std::function<void(CloudBackend::Callback)>& request) {
    std::optional<CloudReply> answer;
    request([&](CloudReply reply) { answer = std::move(reply); });
    cloud.pump();
    return answer.value_or(CloudReply{});
}

CloudReply findPlayer(LocalCloud& cloud) {
    return ask(cloud, [&](auto done) { cloud.find("gameData", "userName", "yew_player", std::move(done)); });
}

CloudReply save(LocalCloud& cloud, const CloudObject& object) {
    return ask(cloud, [&](auto done) { cloud.save(object, std::move(done)); });
}

using CloudFolder = EngineTest;

/// A link in the cloud folder, wherever it stands, leads no write and no read to a file outside it.
TEST_F(CloudFolder, NoLinkInItIsFollowed) {
    struct Case {
        const char* name;
        /// Plants the link, given the class folder, the stored object's file and a folder outside the cloud.
        std::function<void(const fs::path& classFolder, const fs::path& object, const fs::path& outside)> plant;
        bool findWorks;
        bool saveWorks;
    };
    const Case cases[] = {
        {"the temporary file, a link to a file outside",
         [](const fs::path&, const fs::path& object, const fs::path& outside) {
             fs::create_symlink(outside / "victim.txt", temporaryFileFor(object));
         },
         true, true},
        {"the temporary file, a link to no file yet",
         [](const fs::path&, const fs::path& object, const fs::path& outside) {
             fs::create_symlink(outside / "planted.txt", temporaryFileFor(object));
         },
         true, true},
        {"the class folder, a link to a folder outside",
         [](const fs::path& classFolder, const fs::path&, const fs::path& outside) {
             fs::remove_all(classFolder);
             fs::create_directory_symlink(outside, classFolder);
         },
         false, false},
        {"another object, a link to one outside",
         [](const fs::path& classFolder, const fs::path& object, const fs::path& outside) {
             fs::copy_file(object, outside / "elsewhere.json");
             fs::create_symlink(outside / "elsewhere.json", classFolder / "ffffffffffffffff-000001.json");
         },
         false, true},
        {"the object, a link to a file outside",
         [](const fs::path&, const fs::path& object, const fs::path& outside) {
             fs::remove(object);
             fs::create_symlink(outside / "victim.txt", object);
         },
         false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Folder cloudFolder, outside;
        FileSystem().replace(outside.path / "victim.txt", "precious");
        LocalCloud cloud(cloudFolder.path);
        CloudObject object{.className = "gameData"};
        object.set("userName", "yew_player");
        object = save(cloud, object).objects.at(0);
        const fs::path classFolder = cloudFolder.path / "gameData";
        test.plant(classFolder, classFolder / (object.objectId + ".json"), outside.path);

        EXPECT_EQ(findPlayer(cloud).ok, test.findWorks);
        object.set("gem", 7);
        EXPECT_EQ(save(cloud, object).ok, test.saveWorks);

        EXPECT_EQ(FileSystem().read(outside.path / "victim.txt"), "precious");
        for (const auto& entry : fs::directory_iterator(outside.path)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "victim.txt" || name == "elsewhere.json") << name << " was written outside";
        }
        if (test.saveWorks && test.findWorks) {
            const CloudReply found = findPlayer(cloud);
            ASSERT_EQ(found.objects.size(), 1u);
            EXPECT_EQ(found.objects[0].getInt("gem"), 7);
        }
    }
}

}  // namespace
}  // namespace tw
