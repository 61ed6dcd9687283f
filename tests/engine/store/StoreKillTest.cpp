#include "engine/store/Store.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tw {
namespace {

using test::StoreLog;
using test::TempDir;
using Lines = std::vector<std::string>;

std::string Key(const char* prefix, int32_t i) {
    std::string key(prefix);
    key += std::to_string(i);
    return key;
}

std::string TextFor(int32_t i) { return Key("value ", i) + std::string(size_t(i % 97), '#'); }

// The child: opens the store and saves new values in a loop, reporting each i whose Save returned.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int report) {
    Store store;
    if (!store.Open(dir)) _exit(3);
    for (int32_t i = store.GetInt("next");; ++i) {
        store.SetInt(Key("n", i), i);
        store.SetString(Key("s", i), TextFor(i));
        store.SetInt("next", i + 1);
        if (!store.Save()) _exit(4);
        if (write(report, &i, sizeof i) != sizeof i) _exit(5);
    }
}

// Reads the next i the writer reports; false once the writer has ended.
bool NextConfirmed(int fd, int32_t& i) { return read(fd, &i, sizeof i) == sizeof i; }

TEST(StoreKill, EverySaveThatReturnedSurvivesAKillAtAnyMoment) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Each round kills the writer once it has confirmed a number of saves, a moment later, so the
    // test says as much on a loaded machine as on an idle one. Every fifth round kills it before any
    // confirmation instead, so kills also land in the open's check and backup.
    std::uniform_int_distribution<int> savesBeforeKill(5, 40);
    std::uniform_int_distribution<int> thenAfterUs(0, 300);
    std::uniform_int_distribution<int> openKillAfterUs(0, 20000);
    int32_t confirmed = -1; // the highest i whose Save returned, over every round
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.path(), fds[1]);
        }
        close(fds[1]);
        int32_t i = 0;
        if (round % 5 == 4) {
            std::this_thread::sleep_for(std::chrono::microseconds(openKillAfterUs(rng)));
        } else {
            for (int n = savesBeforeKill(rng); n > 0 && NextConfirmed(fds[0], i); --n)
                confirmed = std::max(confirmed, i);
            std::this_thread::sleep_for(std::chrono::microseconds(thenAfterUs(rng)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (NextConfirmed(fds[0], i)) confirmed = std::max(confirmed, i);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with exit code " << WEXITSTATUS(status);

        Log::Clear();
        Store store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_EQ(StoreLog(), Lines{}) << "round " << round << ": a kill must never leave a damaged store";
        EXPECT_GE(store.GetInt("next"), confirmed + 1) << "round " << round;
        int lost = 0;
        for (int32_t j = 0; j <= confirmed; ++j)
            if (store.GetInt(Key("n", j), -1) != j || store.GetString(Key("s", j)) != TextFor(j)) ++lost;
        EXPECT_EQ(lost, 0) << "round " << round << ": of " << confirmed + 1 << " saved values";
    }
    // 24 rounds of at least 5 confirmed saves each.
    EXPECT_GE(confirmed, 24 * 5 - 1) << "too few saves to say much";
}

} // namespace
} // namespace tw
