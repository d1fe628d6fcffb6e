/*
 * Signs players up with the local cloud on a temporary folder and checks both the replies and the
 * bytes left on disk. The helper sends one request and pumps once to get its answer; the test then
 * searches the whole folder for the password.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/cloud_backend.h"
#include "support/engine_test.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "cloud-users-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a buffer that can be
        // changed.
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

CloudReply signUp(LocalCloud& cloud, const std::string& name, const std::string& password) {
    std::optional<CloudReply> answer;
    cloud.signUp(name, name, password, [&](CloudReply reply) { answer = std::move(reply); });
    cloud.pump();
    // If one pump brings no answer, a default reply stands in for it.
    return answer.value_or(CloudReply{});
}

/// Everything the stand-in keeps in its folder, as one text.
std::string everythingIn(const fs::path& folder) {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path()).rdbuf();
        all += bytes.str();
    }
    return all;
}

using CloudUsers = EngineTest;

TEST_F(CloudUsers, ASignUpKeepsTheNameAndMailButNoPasswordAndTakesEachNameOnce) {
    Folder folder;
    LocalCloud cloud(folder.path);
    const CloudReply first = signUp(cloud, "yew_player", "secret-word-41");
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(first.objects.size(), 1u);
    EXPECT_EQ(first.objects[0].getString("username"), "yew_player");
    EXPECT_EQ(first.objects[0].getString("email"), "yew_player");
    EXPECT_EQ(everythingIn(folder.path).find("secret-word-41"), std::string::npos) << "no password on the disk";

    EXPECT_FALSE(signUp(cloud, "yew_player", "another").ok) << "a name already taken";
    // The same password under another name is accepted: only the name has to be new.
    EXPECT_TRUE(signUp(cloud, "yew_friend", "secret-word-41").ok);
    EXPECT_FALSE(signUp(cloud, "", "x").ok) << "no name";
    // The next name is not yet taken, so its refusal comes from the cloud being down.
    cloud.down = true;
    EXPECT_FALSE(signUp(cloud, "yew_third", "x").ok);
}

}  // namespace
}  // namespace tw
