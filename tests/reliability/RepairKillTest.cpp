// Kills during a repair: for each kind of damaged store, the store's open (which moves the damage
// aside and restores the newest good copy) runs in a child that is killed with SIGKILL right before
// its N-th write to the disk (a write, a flush, a truncation, a rename, a removal), for every N in
// turn. The next open, not killed, must end where a repair that ran whole ends: the same values,
// never fewer than the good backup held, and a store that then opens cleanly.
//
// The writes are counted by this program's own definitions of the C library's calls, which the
// store, SQLite and the C++ library bind to; they only count in the child.
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/sendfile.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
int g_killBefore = 0; // raise SIGKILL before this write (0: count only)
int g_writes = 0;
bool g_counting = false;

void Count() {
    if (!g_counting) return;
    if (++g_writes == g_killBefore) std::raise(SIGKILL);
}

template <class Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
} // namespace

#define TW_COUNTED(ret, name, params, args)                                                                            \
    extern "C" ret name params {                                                                                       \
        static const auto real = Next<ret(*) params>(#name);                                                           \
        Count();                                                                                                       \
        return real args;                                                                                              \
    }

TW_COUNTED(ssize_t, write, (int fd, const void* p, size_t n), (fd, p, n))
TW_COUNTED(ssize_t, pwrite, (int fd, const void* p, size_t n, off_t at), (fd, p, n, at))
TW_COUNTED(ssize_t, pwrite64, (int fd, const void* p, size_t n, off64_t at), (fd, p, n, at))
TW_COUNTED(int, ftruncate, (int fd, off_t n), (fd, n))
TW_COUNTED(int, ftruncate64, (int fd, off64_t n), (fd, n))
TW_COUNTED(int, fsync, (int fd), (fd))
TW_COUNTED(int, fdatasync, (int fd), (fd))
TW_COUNTED(int, rename, (const char* a, const char* b), (a, b))
TW_COUNTED(int, renameat, (int da, const char* a, int db, const char* b), (da, a, db, b))
TW_COUNTED(int, unlink, (const char* p), (p))
TW_COUNTED(int, unlinkat, (int d, const char* p, int f), (d, p, f))
TW_COUNTED(int, remove, (const char* p), (p))
TW_COUNTED(ssize_t, sendfile, (int out, int in, off_t* at, size_t n), (out, in, at, n))
TW_COUNTED(ssize_t, sendfile64, (int out, int in, off64_t* at, size_t n), (out, in, at, n))
TW_COUNTED(ssize_t, copy_file_range, (int a, off64_t* x, int b, off64_t* y, size_t n, unsigned f), (a, x, b, y, n, f))

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::StoreLog;
using test::TempDir;
using test::WriteBytes;

constexpr int kFiller = 40;

void Scribble(const fs::path& file, size_t offset, const std::string& bytes) {
    std::string content = ReadBytes(file);
    content.replace(offset, bytes.size(), bytes);
    WriteBytes(file, content);
}

struct RepairCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

const RepairCase kCases[] = {
    {"GarbageHeader", [](const fs::path& d) { Scribble(d / "prefs.sqlite", 0, std::string(100, 'x')); }},
    // Read out of the damaged file into a fresh store: the temporary that had a rollback journal.
    {"HeaderWriteVersion", [](const fs::path& d) { Scribble(d / "prefs.sqlite", 18, "\x03"); }},
    {"GarbageWal",
     [](const fs::path& d) {
         std::mt19937 rng(3);
         std::string wal(8192, '\0');
         for (char& c : wal) c = char(rng());
         WriteBytes(d / "prefs.sqlite-wal", wal);
     }},
    {"TruncatedToNothing", [](const fs::path& d) { fs::resize_file(d / "prefs.sqlite", 0); }},
    {"MissingFile", [](const fs::path& d) { fs::remove(d / "prefs.sqlite"); }},
    {"BackupDamagedToo",
     [](const fs::path& d) {
         Scribble(d / "prefs.sqlite", 0, std::string(100, 'x'));
         Scribble(d / "prefs.sqlite.bak", 4096, std::string(4096, 'y'));
     }},
};

// prefs.sqlite holds gen 2 and the filler, prefs.sqlite.bak gen 1 and the filler.
void MakeStore(const fs::path& dir) {
    {
        Store store;
        ASSERT_TRUE(store.Open(dir));
        for (int i = 0; i < kFiller; ++i)
            store.SetString("filler" + std::to_string(i), std::string(40, char('a' + i % 26)));
        store.SetInt("gen", 1);
    }
    Store store;
    ASSERT_TRUE(store.Open(dir));
    store.SetInt("gen", 2);
}

// With the files' times: a repair cut short goes by which copy was written last.
void CopyFolder(const fs::path& from, const fs::path& to) {
    for (const auto& e : fs::directory_iterator(from)) {
        fs::copy(e.path(), to / e.path().filename());
        fs::last_write_time(to / e.path().filename(), fs::last_write_time(e.path()));
    }
}

// Opens the store in a child killed before write KILLBEFORE (0: not killed); the writes it made.
int OpenInChild(const fs::path& dir, int killBefore, int& status) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        g_killBefore = killBefore;
        g_writes = 0;
        g_counting = true;
        Store store;
        const bool opened = store.Open(dir);
        store.Close();
        g_counting = false;
        const int writes = g_writes;
        if (::write(fds[1], &writes, sizeof writes) != ssize_t(sizeof writes)) _exit(6);
        _exit(opened ? 0 : 3);
    }
    close(fds[1]);
    int writes = -1;
    if (read(fds[0], &writes, sizeof writes) != ssize_t(sizeof writes)) writes = -1;
    close(fds[0]);
    waitpid(pid, &status, 0);
    return writes;
}

// The values after an open: "gen" and how many fillers are whole.
std::pair<int, int> Values(const Store& store) {
    int whole = 0;
    for (int i = 0; i < kFiller; ++i)
        whole += store.GetString("filler" + std::to_string(i)) == std::string(40, char('a' + i % 26));
    return {store.GetInt("gen"), whole};
}

TEST(RepairKill, AKillAtAnyWriteOfARepairLeavesWhatTheWholeRepairGives) {
    int kills = 0;
    for (const RepairCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir damaged;
        MakeStore(damaged.path());
        c.damage(damaged.path());

        TempDir reference;
        CopyFolder(damaged.path(), reference.path());
        int status = 0;
        const int writes = OpenInChild(reference.path(), 0, status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_GT(writes, 0);
        Store whole;
        ASSERT_TRUE(whole.Open(reference.path()));
        const auto expected = Values(whole);
        whole.Close();

        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(writes));
            ++kills;
            TempDir dir;
            CopyFolder(damaged.path(), dir.path());
            OpenInChild(dir.path(), n, status);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            {
                Store store;
                ASSERT_TRUE(store.Open(dir.path()));
                EXPECT_EQ(Values(store), expected) << "gen and whole fillers";
            }
            Log::Clear();
            Store again;
            ASSERT_TRUE(again.Open(dir.path()));
            EXPECT_EQ(StoreLog(), std::vector<std::string>{}) << "the repaired store opens cleanly";
            EXPECT_EQ(Values(again), expected);
        }
    }
    std::printf("repair kills: %d over %zu damaged stores\n", kills, std::size(kCases));
}

} // namespace
} // namespace tw
