#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/resources/resources.h"
#include "platform/open_files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Under a low limit on open files (`ulimit -n`), a folder of assets is listed whole however deep it goes, and a file
// that the limit refuses is told as the limit, not as missing. In a child, which the limit would otherwise outlast.
TEST(AssetsUnderLimits, AFolderIsListedWithTwoFilesToOpenAndARefusedFileIsToldAsTheLimit) {
#ifdef __SANITIZE_ADDRESS__
    // The undefined-behaviour checks test whether memory can be read through a pipe of their own, which the limit
    // refuses: they then report every stream that the child touches as no stream at all.
    GTEST_SKIP() << "the sanitizers' runtime needs files of its own to open";
#endif
    std::string name = (fs::temp_directory_path() / "assets-XXXXXX").string();
    const fs::path root = mkdtemp(name.data());
    const std::vector<std::string> files{"layouts/top.xml", "layouts/a/middle.xml", "layouts/a/b/c/d/e/deep.xml",
                                         "layouts/a/b/c/d/e/other.txt"};
    for (const std::string& file : files) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "<x/>";
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Standard input, output and error, and two more.
        for (int file = 3; file < 1024; ++file) close(file);
        rlimit limit{5, 5};
        setrlimit(RLIMIT_NOFILE, &limit);
        try {
            const std::vector<std::string> listed = listAssets(root, "layouts/", ".xml");
            if (listed != std::vector<std::string>{files[2], files[1], files[0]}) _exit(2);
        } catch (const std::exception&) {
            _exit(1);
        }
        limit = {3, 3};
        setrlimit(RLIMIT_NOFILE, &limit);
        try {
            readAsset(root, files[0]);
        } catch (const std::system_error& error) {
            _exit(isOpenFilesLimit(error.code()) ? 0 : 4);
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the listing failed; 2: it left files out; 3: the refused file was read as "
                                         "missing; 4: it was told as another error";
    fs::remove_all(root);
}

}  // namespace
}  // namespace tw
