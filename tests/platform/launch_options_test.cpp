#include "platform/launch_options.h"

#include <gmock/gmock.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tw {
namespace {

namespace fs = std::filesystem;

/// Sets or unsets a variable for the life of the object, then puts it back.
class Variable {
public:
    Variable(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* was = std::getenv(name)) _was = was;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~Variable() { _was ? setenv(_name, _was->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _was;
};

TEST(LaunchOptions, SavesGoToTheUsersDataFolderWhereverTheGameIsStartedFrom) {
    const fs::path home = getpwuid(getuid())->pw_dir;
    struct Case {
        std::optional<std::string> dataHome, home;
        fs::path folder;
    };
    const Case cases[] = {
        {"/data/ada", "/home/ada", "/data/ada/tarnwick"},
        {std::nullopt, "/home/ada", "/home/ada/.local/share/tarnwick"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/tarnwick"},
        // Started with neither, as a service or a stripped environment starts it: the home of the password database.
        {std::nullopt, std::nullopt, home / ".local/share/tarnwick"},
        {"", "", home / ".local/share/tarnwick"},
        {std::nullopt, ".", home / ".local/share/tarnwick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataHome.value_or("(unset)") << " " << c.home.value_or("(unset)"));
        const Variable dataHome("XDG_DATA_HOME", c.dataHome);
        const Variable homeVariable("HOME", c.home);
        EXPECT_EQ(defaultDataDir(), c.folder);
    }
}

}  // namespace
}  // namespace tw
