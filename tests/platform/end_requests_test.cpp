/*
 * Checks that a save which exceeds the system's limit on file size fails with an error, without
 * ending the process or leaving a temporary file. A forked child does the writing, because the
 * lowered limit would otherwise stay with the test program; its exit code tells the parent what
 * happened.
 */
#include "platform/end_requests.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(EndRequests, AFileLargerThanTheSystemAllowsIsAFailedWriteThatTheGameOutlives) {
    std::string name = (fs::temp_directory_path() / "limit-XXXXXX").string();
    const fs::path folder = mkdtemp(name.data());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As the game sets itself up, then a limit on the size of a file (`ulimit -f`) below the save's.
        endUnansweredRequests(10);
        // The write below is 65536 bytes, sixteen times this limit. Passing the limit raises
        // SIGXFSZ, which ends a process by default; only a process that outlives the signal sees
        // the write fail with EFBIG.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        FileSystem files;
        try {
            files.replace(folder / "save", std::string(64 * 1024, 'k'));
        } catch (const std::system_error& error) {
            _exit(error.code().value() == EFBIG ? 0 : 2);
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: another error than the file's size; 3: no error";
    EXPECT_TRUE(fs::is_empty(folder)) << "the failed write left its temporary file";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tw
