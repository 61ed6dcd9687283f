// The executable's ways to run: headless until told to stop, and script files that cannot be read.
#include "app/AppMain.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreFiles.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The pointers in argv lead into the strings of args, so args must not change once they are taken.
// The closing null is not part of the count, as with a real main.
int RunApp(std::vector<std::string> args) {
    args.insert(args.begin(), "tidewake");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return AppMain(int(args.size()), argv.data());
}

// Whether the store file at DB holds KEY yet, read beside the game that writes it.
bool StoreHolds(const fs::path& db, const char* key) {
    sqlite3* raw = nullptr;
    bool found = false;
    // Read-only, so that looking never creates the file. Before the game has made the file or its
    // table, the open or the prepare fails, and that simply counts as not there yet.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 100);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT 1 FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths;
    // closing or finalizing null does nothing.
    sqlite3_close_v2(raw);
    return found;
}

// Waits up to LIMIT for PID to end; false if it is still running.
bool WaitFor(pid_t pid, int& status, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        // With WNOHANG the call gives 0 while the child runs. Only the child's own pid means that
        // it has ended, was reaped and left its status.
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Each signal gets its own process and its own data folder, so the second round cannot find the
// key that the first one wrote.
TEST(AppMain, HeadlessWithoutAScriptRunsUntilASignalThenSavesAndExitsCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir data;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it never returns into the test runner and runs none
        // of the destructors or exit handlers copied from the parent.
        if (pid == 0) _exit(RunApp({"--headless", "--data-dir", data.path().string()}));

        // Running: the first scene's sound player has written its switch.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!StoreHolds(data / "prefs.sqlite", "GameSoundValue") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int status = 0;
        ASSERT_FALSE(WaitFor(pid, status, std::chrono::seconds(0))) << "it ended by itself";
        kill(pid, signal);
        if (!WaitFor(pid, status, std::chrono::seconds(30))) {
            // A hung child is killed and reaped here, so that it does not outlive the test.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "still running after the signal";
        }
        // A process that the signal itself had ended would fail here; the game has to catch it and
        // return from its main function.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Closed in order: checkpointed, nothing left in a -wal.
        EXPECT_FALSE(StoreFiles().IsNonEmptyFile(data / "prefs.sqlite-wal"));
        // Emptied first, so the log compared below holds only what opening the store adds.
        Log::Clear();
        Store store;
        ASSERT_TRUE(store.Open(data.path()));
        EXPECT_EQ(test::StoreLog(), std::vector<std::string>{});
        EXPECT_EQ(store.GetFloat("GameSoundValue"), 1.0f) << "what the game wrote is there";
    }
}

TEST(AppMain, AScriptThatIsAFolderOrMissingIsAnErrorAndNothingRuns) {
    TempDir dir;
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {dir.path().string(), "tidewake: cannot read script '" + dir.path().string() + "': it is a folder\n"},
        {(dir / "missing.script").string(),
         "tidewake: cannot read script '" + (dir / "missing.script").string() + "'\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int code = RunApp({"--headless", "--script", c.script, "--data-dir", (dir / "data").string()});
        // The whole text is compared, so any further output on stderr fails the test too.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(code, 2) << c.script;
        EXPECT_FALSE(fs::exists(dir / "data")) << "the game did not start";
    }
}

} // namespace
} // namespace tw
