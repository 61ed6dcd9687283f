// Power-cut simulation: a writer process does what the game's menus and runs do to the store —
// grants and purchases (a claim and its coins in one durable commit), the run's own values saved
// without a flush, the quiet moments' checkpoint and backup — over a small SQLite VFS laid over the
// default one. The VFS writes through to the files but remembers, sector by sector, what each
// write replaced since that file's last sync. At the chosen moment (a sync, or a write) it cuts the
// power: every unsynced sector goes back to what it held, all of them (whole) or a random half
// (torn at the sector), and the process ends. The store is then opened with the normal VFS: it
// must open without repair, and hold exactly the state after some step no earlier than the last
// grant or purchase it acknowledged.
//
// Every sync point of a run of the writer is cut in turn, whole and torn, and a number of random
// writes as well; TW_POWER_CUT_WRITES sets how many (default 60).
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/Grant.h"
#include "game/profile/StoredKeys.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tw {
namespace {

using test::StoreLog;
using test::TempDir;

constexpr int64_t kSector = 512;
constexpr int kSteps = 40;
constexpr int kCutExit = 42;

// --- the VFS ---------------------------------------------------------------------------------

struct Unsynced {
    int64_t syncedSize = 0;
    std::map<int64_t, std::string> before; // sector -> its bytes at the last sync ("" past the end)
};

struct Cut {
    sqlite3_vfs* real = nullptr;
    int cutAtSync = 0, cutAtWrite = 0; // 1-based; 0: never
    bool torn = false;
    unsigned seed = 0;
    int syncs = 0, writes = 0;
    std::map<std::string, Unsynced> files;
};
Cut g_cut;

struct CutFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string path;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f)->real; }

// The power goes: each file keeps only what reached its disk, and the process ends.
[[noreturn]] void CutPower() {
    std::mt19937 rng(g_cut.seed);
    for (auto& [path, u] : g_cut.files) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue; // deleted or renamed since: its name holds what a sync gave it
        int64_t end = u.syncedSize;
        for (auto& [sector, bytes] : u.before) {
            if (g_cut.torn && rng() % 2 == 0) { // this sector reached the disk
                end = std::max(end, (sector + 1) * kSector);
                continue;
            }
            std::string old = bytes;
            old.resize(size_t(kSector), '\0');
            if (::pwrite(fd, old.data(), old.size(), sector * kSector) != ssize_t(old.size())) _exit(8);
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > end && ::ftruncate(fd, end) != 0) _exit(8);
        ::close(fd);
    }
    _exit(kCutExit);
}

int Close(sqlite3_file* f) {
    auto* c = reinterpret_cast<CutFile*>(f);
    const int rc = c->real->pMethods ? c->real->pMethods->xClose(c->real) : SQLITE_OK;
    sqlite3_free(c->real);
    c->path.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }

int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    auto* c = reinterpret_cast<CutFile*>(f);
    if (++g_cut.writes == g_cut.cutAtWrite) CutPower();
    Unsynced& u = g_cut.files[c->path];
    sqlite3_int64 size = 0;
    c->real->pMethods->xFileSize(c->real, &size);
    for (int64_t s = at / kSector; s <= (at + n - 1) / kSector; ++s) {
        if (u.before.count(s)) continue;
        std::string old;
        if (s * kSector < size) {
            old.resize(size_t(std::min<int64_t>(kSector, size - s * kSector)));
            c->real->pMethods->xRead(c->real, old.data(), int(old.size()), s * kSector);
        }
        u.before[s] = old;
    }
    return c->real->pMethods->xWrite(c->real, p, n, at);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    auto* c = reinterpret_cast<CutFile*>(f);
    Unsynced& u = g_cut.files[c->path];
    u.before.erase(u.before.lower_bound((size + kSector - 1) / kSector), u.before.end());
    u.syncedSize = std::min<int64_t>(u.syncedSize, size); // a truncation is taken as lasting
    return c->real->pMethods->xTruncate(c->real, size);
}

int Sync(sqlite3_file* f, int flags) {
    auto* c = reinterpret_cast<CutFile*>(f);
    if (++g_cut.syncs == g_cut.cutAtSync) CutPower();
    const int rc = c->real->pMethods->xSync(c->real, flags);
    if (rc == SQLITE_OK) {
        Unsynced& u = g_cut.files[c->path];
        u.before.clear();
        sqlite3_int64 size = 0;
        c->real->pMethods->xFileSize(c->real, &size);
        u.syncedSize = size;
    }
    return rc;
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), at, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* c = reinterpret_cast<CutFile*>(f);
    c->base.pMethods = nullptr;
    sqlite3_vfs* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    c->real = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    if (!c->real) return SQLITE_NOMEM;
    std::memset(c->real, 0, size_t(real->szOsFile));
    const int rc = real->xOpen(real, name, c->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (c->real->pMethods) c->real->pMethods->xClose(c->real);
        sqlite3_free(c->real);
        return rc;
    }
    new (&c->path) std::string(name ? name : "");
    if (name && !g_cut.files.count(c->path)) {
        sqlite3_int64 size = 0;
        c->real->pMethods->xFileSize(c->real, &size);
        g_cut.files[c->path].syncedSize = size;
    }
    c->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    g_cut.files.erase(name);
    sqlite3_vfs* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return real->xDelete(real, name, syncDir);
}

// Lays the VFS over the default one and makes it the default.
void InstallCutVfs(int cutAtSync, int cutAtWrite, bool torn, unsigned seed) {
    static sqlite3_vfs vfs;
    g_cut.real = sqlite3_vfs_find(nullptr);
    g_cut.cutAtSync = cutAtSync;
    g_cut.cutAtWrite = cutAtWrite;
    g_cut.torn = torn;
    g_cut.seed = seed;
    vfs = *g_cut.real;
    vfs.szOsFile = int(sizeof(CutFile));
    vfs.zName = "powercut";
    vfs.pAppData = g_cut.real;
    vfs.pNext = nullptr;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    sqlite3_vfs_register(&vfs, 1);
}

// --- the writer ------------------------------------------------------------------------------

// What the writer's keys hold after a step.
struct Model {
    int32_t coins = 0, gems = 0, claims = 0, boats = 0;
    bool operator==(const Model&) const = default;
};

constexpr IntKey kClaims{"PowerCutClaims", 0};

enum class Step { Pickup, RunSave, Grant, Purchase, QuietMoment };

Step StepAt(int i) {
    static const Step kCycle[] = {Step::Pickup,   Step::Grant,  Step::Pickup,      Step::RunSave, Step::Grant,
                                  Step::Purchase, Step::Pickup, Step::QuietMoment, Step::Grant,   Step::RunSave};
    return kCycle[i % 10];
}

// The model after step I of the writer (steps 0..I done), and whether that step was durable.
Model After(int i, bool* durable = nullptr) {
    Model m;
    bool d = false;
    for (int k = 0; k <= i; ++k) {
        d = false;
        switch (StepAt(k)) {
        case Step::Pickup: ++m.gems; break;
        case Step::RunSave: break;
        case Step::Grant:
            ++m.claims;
            m.coins += 100 * (k % 7 + 1);
            d = true;
            break;
        case Step::Purchase:
            if (m.coins >= 300) {
                m.coins -= 300;
                ++m.boats;
                d = true;
            }
            break;
        case Step::QuietMoment: break;
        }
    }
    if (durable) *durable = d;
    return m;
}

Model Read(const Store& s) {
    Model m;
    m.coins = s.GetInt(Keys::Coins.name);
    m.gems = s.GetInt(Keys::Gems.name);
    m.claims = s.GetInt(kClaims.name);
    while (s.GetInt(Keys::UnlockedBoat.Name(m.boats + 1)) == 1) ++m.boats;
    return m;
}

// Runs the steps, reporting each step whose save returned, then -1 and its syncs and writes; the
// power may go at any moment.
[[noreturn]] void Writer(const std::filesystem::path& dir, int report) {
    if (!Store::Instance().Open(dir)) _exit(3);
    BrawnManager profile;
    for (int i = 0; i < kSteps; ++i) {
        const Model m = After(i - 1);
        bool ok = true;
        switch (StepAt(i)) {
        case Step::Pickup: Keys::Gems.Set(m.gems + 1); break;
        case Step::RunSave: ok = Store::Instance().Save(); break;
        case Step::Grant: ok = Grant(profile).Set(kClaims, m.claims + 1).Coins(100 * (i % 7 + 1)).Commit(); break;
        case Step::Purchase:
            if (m.coins >= 300) ok = Grant(profile).Set(Keys::UnlockedBoat, m.boats + 1, 1).Coins(-300).Commit();
            break;
        case Step::QuietMoment: ok = Store::Instance().RefreshBackup(); break;
        }
        if (!ok) _exit(5);
        if (write(report, &i, sizeof i) != ssize_t(sizeof i)) _exit(6);
    }
    Store::Instance().Close();
    const int end[3] = {-1, g_cut.syncs, g_cut.writes};
    if (write(report, end, sizeof end) != ssize_t(sizeof end)) _exit(6);
    _exit(0);
}

struct WriterRun {
    int status = 0;
    int lastDone = -1; // the last step whose save returned
    int syncs = 0, writes = 0;
};

WriterRun RunWriter(const std::filesystem::path& dir, int cutAtSync, int cutAtWrite, bool torn, unsigned seed) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        InstallCutVfs(cutAtSync, cutAtWrite, torn, seed);
        Writer(dir, fds[1]);
    }
    close(fds[1]);
    WriterRun r;
    for (int i; read(fds[0], &i, sizeof i) == ssize_t(sizeof i);) {
        if (i >= 0) {
            r.lastDone = i;
            continue;
        }
        if (read(fds[0], &r.syncs, sizeof r.syncs) != ssize_t(sizeof r.syncs) ||
            read(fds[0], &r.writes, sizeof r.writes) != ssize_t(sizeof r.writes))
            break;
    }
    close(fds[0]);
    waitpid(pid, &r.status, 0);
    return r;
}

int PowerCutWrites() {
    const char* env = std::getenv("TW_POWER_CUT_WRITES");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 60;
}

// After a cut: the store opens as it is, holding the state of a step no earlier than the last
// acknowledged grant or purchase (and no later than the step under way).
std::string Verdict(const std::filesystem::path& dir, const WriterRun& run) {
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != kCutExit)
        return "the writer did not end at the cut (status " + std::to_string(run.status) + ")";
    Log::Clear();
    Store store;
    if (!store.Open(dir)) return "the store cannot be opened";
    const auto log = StoreLog();
    if (!log.empty()) return "the store needed repair: " + log.front();
    const Model m = Read(store);
    int lastDurable = -1;
    for (int i = 0; i <= run.lastDone; ++i) {
        bool durable = false;
        After(i, &durable);
        if (durable) lastDurable = i;
    }
    for (int j = lastDurable; j <= std::min(run.lastDone + 1, kSteps - 1); ++j)
        if (After(j) == m) return {};
    return "coins " + std::to_string(m.coins) + ", claims " + std::to_string(m.claims) + ", boats " +
           std::to_string(m.boats) + ", gems " + std::to_string(m.gems) + " is no state from step " +
           std::to_string(lastDurable) + " (the last acknowledged grant) to step " + std::to_string(run.lastDone + 1);
}

TEST(PowerCut, NoAcknowledgedGrantIsLostAndNoStoreNeedsRepair) {
    WriterRun whole;
    {
        TempDir dir;
        whole = RunWriter(dir.path(), 0, 0, false, 0);
        ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << whole.status;
        ASSERT_EQ(whole.lastDone, kSteps - 1);
        ASSERT_GT(whole.syncs, 0);
    }
    int cuts = 0, failures = 0;
    const auto cut = [&](int atSync, int atWrite, bool torn, unsigned seed) {
        TempDir dir;
        const WriterRun run = RunWriter(dir.path(), atSync, atWrite, torn, seed);
        ++cuts;
        const std::string verdict = Verdict(dir.path(), run);
        if (verdict.empty()) return;
        ++failures;
        ADD_FAILURE() << "power cut at "
                      << (atSync ? "sync " + std::to_string(atSync) : "write " + std::to_string(atWrite))
                      << (torn ? ", torn" : ", whole") << ": " << verdict;
    };
    for (int s = 1; s <= whole.syncs; ++s)
        for (bool torn : {false, true}) cut(s, 0, torn, unsigned(s));
    std::mt19937 rng(std::random_device{}());
    const unsigned seed = rng();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 writes(seed);
    for (int k = 0; k < PowerCutWrites(); ++k)
        cut(0, std::uniform_int_distribution<int>(1, whole.writes)(writes), k % 2 == 1, unsigned(writes()));
    std::printf("power cuts: %d (%d sync points whole and torn, %d random writes), %d with a grant lost or a "
                "repair\n",
                cuts, whole.syncs, PowerCutWrites(), failures);
}

} // namespace
} // namespace tw
