#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/cloud_backend.h"
#include "platform/file_system.h"
#include "services/online/cloud_save.h"
#include "support/engine_test.h"
#include "support/swapper.h"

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
        {"a temporary file's name, a link to a file outside",
         [](const fs::path&, const fs::path& object, const fs::path& outside) {
             fs::create_symlink(outside / "victim.txt", fs::path(object) += ".1-1-00000000.writing");
         },
         true, true},
        {"a temporary file's name, a link to no file yet",
         [](const fs::path&, const fs::path& object, const fs::path& outside) {
             fs::create_symlink(outside / "planted.txt", fs::path(object) += ".1-1-00000000.writing");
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

/// Two games on one cloud folder, each with its own stand-in, as two data folders that share one: each request goes to
/// the game that asked, and a frame answers both, the first game first.
class TwoGames final : public CloudBackend {
public:
    explicit TwoGames(const fs::path& folder) : _games{LocalCloud(folder), LocalCloud(folder)} {}

    void as(int game) { _asking = game; }
    void find(const std::string& className, const std::string& field, const std::string& value,
              Callback done) override {
        _games[_asking].find(className, field, value, std::move(done));
    }
    void save(CloudObject object, Callback done) override { _games[_asking].save(std::move(object), std::move(done)); }
    void requestSmsCode(const std::string&) override {}
    void verifySmsCode(const std::string&, const std::string&, Callback done) override { done(CloudReply{}); }
    void signUp(const std::string&, const std::string&, const std::string&, Callback done) override {
        done(CloudReply{});
    }
    void pump() override {
        for (int game = 0; game < 2; ++game) {
            as(game);
            _games[game].pump();
        }
    }

private:
    LocalCloud _games[2];
    int _asking = 0;
};

/// Two uploads of one player at the same moment, from two games that share the cloud folder: one is kept, and each
/// hears whether it is the one that a download takes.
TEST_F(CloudFolder, TwoUploadsAtOnceAreEachToldTheTruth) {
    // A clock that stands still, as in a scripted play: both games make their first object at the same tick.
    service<Clock>().set(DateTime(2026, 5, 1, 12, 0, 0));
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over the player's object" : "as the player's first object");
        Folder cloudFolder;
        if (existing) {
            LocalCloud cloud(cloudFolder.path);
            CloudObject object{.className = "gameData"};
            object.set("userName", "yew_player");
            object.set("GDEData", "00");
            ASSERT_TRUE(save(cloud, object).ok);
        }
        auto games = std::make_shared<TwoGames>(cloudFolder.path);
        provide<CloudBackend>(games);
        std::optional<bool> told[2];
        for (int game = 0; game < 2; ++game) {
            games->as(game);
            cloud_save::Snapshot snapshot;
            snapshot.saveText = game == 0 ? "0A-0B" : "0C-0D";
            cloud_save::uploadOrCreate("yew_player", snapshot, cloud_save::FieldSet::Full,
                                       [&told, game](bool stored) { told[game] = stored; });
        }
        for (int frame = 0; frame < 10; ++frame) games->pump();
        ASSERT_TRUE(told[0] && told[1]) << "both uploads were answered";

        LocalCloud reader(cloudFolder.path);
        const CloudReply found = findPlayer(reader);
        ASSERT_TRUE(found.ok);
        const CloudObject* kept = cloud_save::newest(found.objects);
        ASSERT_NE(kept, nullptr);
        for (int game = 0; game < 2; ++game) {
            EXPECT_EQ(*told[game], kept->getString("GDEData") == (game == 0 ? "0A-0B" : "0C-0D"))
                << "game " << game << " was told " << (*told[game] ? "stored" : "failed");
        }
    }
}

/// Another process swaps the class folder, and an object in it, for links to a folder outside and to a device, back and
/// forth, while the game uploads and asks: nothing lands outside, and every upload told stored is in the folder.
TEST_F(CloudFolder, FoldersAndObjectsSwappedForLinksInALoopLeadNoWriteOutside) {
    Folder cloudFolder, outside;
    LocalCloud cloud(cloudFolder.path);
    CloudObject object{.className = "gameData"};
    object.set("userName", "yew_player");
    object = save(cloud, object).objects.at(0);
    CloudObject other{.className = "gameData"};
    other.set("userName", "yew_other");
    other = save(cloud, other).objects.at(0);
    const fs::path classFolder = cloudFolder.path / "gameData";
    // The gems of each object as the last upload told stored left it.
    std::map<std::string, int> stored;
    int failed = 0;
    Swapper swapper({{classFolder, outside.path}, {classFolder / (other.objectId + ".json"), "/dev/urandom"}});
    for (int upload = 0; upload < 40; ++upload) {
        // Half of them first uploads, half over the player's object.
        CloudObject sent = upload % 2 ? object : CloudObject{.className = "gameData"};
        sent.set("userName", "yew_player");
        sent.set("gem", upload);
        swapper.waitForSwaps(3);
        const CloudReply reply = save(cloud, sent);
        if (reply.ok) {
            stored[reply.objects.at(0).objectId] = upload;
        } else {
            ++failed;
        }
        swapper.waitForSwaps(3);
        findPlayer(cloud);
    }
    swapper.stop();

    std::vector<std::string> outsideNames;
    for (const auto& entry : fs::directory_iterator(outside.path)) outsideNames.push_back(entry.path().filename());
    EXPECT_THAT(outsideNames, testing::IsEmpty()) << "written outside the cloud folder";
    for (const auto& [id, gem] : stored) {
        const std::optional<std::string> text = FileSystem().read(classFolder / (id + ".json"));
        EXPECT_TRUE(text && text->find(fmt::format("\"gem\":{}", gem)) != std::string::npos)
            << id << " was told stored with " << gem << " gems";
    }
    RecordProperty("failed", failed);
}

}  // namespace
}  // namespace tw
