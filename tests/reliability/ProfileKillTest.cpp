// Kill test: a writer process does what the game does to its store — profile writes that flush at
// once (coins, stamina, its clock, the sound switches), run values that reach storage only with the
// next flush (a gem pickup, the scores), and purchases (the boat's unlock key written, then the
// coins taken in the same flush) — and is killed with SIGKILL at a random moment, over and over,
// each round going on from what the last left. After every kill the store must open cleanly and
// hold exactly what the last acknowledged flush held, or what the flush under way held: no
// acknowledged value lost, no purchase half made.
//
// Each round kills the writer once it has confirmed a number of flushes (and a moment later), so
// the test says as much on a loaded machine as on an idle one; every fifth round kills it during
// its open instead. TW_KILL_ROUNDS sets the rounds (default 50, what CI runs); a thousand:
//   TW_KILL_ROUNDS=1000 build/ci/tests/reliability/tw_reliability_tests --gtest_filter='ProfileKill.*'
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/Store.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/StoredKeys.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

using test::StoreLog;
using test::TempDir;

constexpr int32_t kBoatPrice = 5000;

int KillRounds() {
    const char* env = std::getenv("TW_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 50;
}

// What the store holds of the writer's keys. Plain data, written whole through the pipe (well under
// PIPE_BUF, so a report is never torn).
struct Profile {
    int32_t coins = 0, gems = 0, stamina = 0, boats = 0; // boats: UnlockedBoat1..boats are 1
    uint32_t best = 0, music = 0;                        // floats, by bit pattern
    char clock[24] = {};                                 // the stamina clock's text

    bool operator==(const Profile& o) const {
        return coins == o.coins && gems == o.gems && stamina == o.stamina && boats == o.boats && best == o.best &&
               music == o.music && std::strcmp(clock, o.clock) == 0;
    }
};

std::string Describe(const Profile& p) {
    char text[160];
    std::snprintf(text, sizeof text, "coins %d, gems %d, stamina %d, boats %d, best %08x, music %08x, clock '%s'",
                  p.coins, p.gems, p.stamina, p.boats, p.best, p.music, p.clock);
    return text;
}

// Reads the profile from a store; `gapless` is false when the unlocked boats are not 1..boats.
Profile ReadProfile(const Store& store, bool& gapless) {
    Profile p;
    p.coins = store.GetInt(Keys::Coins.name);
    p.gems = store.GetInt(Keys::Gems.name);
    p.stamina = store.GetInt(Keys::Brawns.name);
    p.best = std::bit_cast<uint32_t>(store.GetFloat(Keys::BestScore.name));
    p.music = std::bit_cast<uint32_t>(store.GetFloat(Keys::MusicValue.name));
    std::snprintf(p.clock, sizeof p.clock, "%s", store.GetString(Keys::BrawnsTime.name).c_str());
    int unlocked = 0;
    for (const StoreEntry& e : store.Entries())
        if (e.key.rfind(Keys::UnlockedBoat.prefix, 0) == 0 && e.type == StoreType::Int && e.i == 1) ++unlocked;
    while (store.GetInt(Keys::UnlockedBoat.Name(p.boats + 1)) == 1) ++p.boats;
    gapless = unlocked == p.boats;
    return p;
}

// A report from the writer: the profile a flush is about to store, then the same once it returned.
struct Report {
    enum Kind : int32_t { Flushing, Flushed } kind;
    int32_t seq;
    Profile profile;
};

// The writer: the game's profile over the process-wide store, as the game has them. It never
// returns; it is killed.
class Writer {
public:
    Writer(int report, unsigned seed) : report_(report), rng_(seed) {}

    [[noreturn]] void Run(const std::filesystem::path& dir) {
        if (!Store::Instance().Open(dir)) _exit(3);
        bool gapless = true;
        model_ = ReadProfile(Store::Instance(), gapless);
        if (!gapless) _exit(4);
        for (;;) Step();
    }

private:
    BrawnManager& profile() { return profile_; }

    void Step() {
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
        if (roll < 35) { // a pickup, and the scores at a crash: no flush of their own
            Keys::Gems.Set(++model_.gems);
            const float best = std::bit_cast<float>(model_.best) + 1.5f;
            Keys::BestScore.Set(best);
            model_.best = std::bit_cast<uint32_t>(best);
            return;
        }
        if (roll < 60) {
            const int32_t grant = std::uniform_int_distribution<int32_t>(1, 3000)(rng_);
            model_.coins += grant;
            Flush([&] { profile().AddCoins(grant); });
        } else if (roll < 75) {
            model_.stamina += 1;
            Flush([&] { profile().AddBrawns(1); });
        } else if (roll < 85) {
            clock_ = clock_.AddSeconds(301);
            std::snprintf(model_.clock, sizeof model_.clock, "%s", clock_.ToText().c_str());
            Flush([&] { profile().RestartBrawnsClock(clock_); });
        } else if (roll < 90) {
            const float music = std::bit_cast<float>(model_.music) == 0.0f ? 1.0f : 0.0f;
            model_.music = std::bit_cast<uint32_t>(music);
            Flush([&] { profile().SetMusicValue(music); });
        } else if (model_.coins >= kBoatPrice) { // a purchase
            model_.coins -= kBoatPrice;
            const int boat = ++model_.boats;
            Flush([&] {
                Keys::UnlockedBoat.Set(boat, 1);
                profile().DelCoins(kBoatPrice);
            });
        }
    }

    // Reports the profile the write is about to store, writes, and reports it again once the store
    // holds it (the game's flush says nothing; a failed one leaves the writes pending, so a Save
    // that leaves nothing pending is the acknowledgement).
    template <class Write>
    void Flush(Write write) {
        Send(Report::Flushing);
        write();
        if (!Store::Instance().Save()) _exit(5);
        Send(Report::Flushed);
        ++seq_;
    }

    void Send(Report::Kind kind) {
        const Report r{kind, seq_, model_};
        if (write(report_, &r, sizeof r) != ssize_t(sizeof r)) _exit(6);
    }

    int report_;
    std::mt19937 rng_;
    BrawnManager profile_; // fresh, over Store::Instance(), as the game's after a start
    Profile model_;        // what the store holds once everything is flushed
    DateTime clock_ = DateTime::FromParts(2026, 1, 1, 12, 0, 0);
    int32_t seq_ = 0;
};

bool NextReport(int fd, Report& r) { return read(fd, &r, sizeof r) == ssize_t(sizeof r); }

TEST(ProfileKill, NoAcknowledgedWriteIsLostAndTheStoreAlwaysOpens) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> flushesBeforeKill(5, 40);
    std::uniform_int_distribution<int> thenAfterUs(0, 300);
    std::uniform_int_distribution<int> openKillAfterUs(0, 20000);

    const int rounds = KillRounds();
    Profile stored; // what the store held after the last round (nothing, at first)
    long confirmed = 0, inFlightLanded = 0, openKills = 0, purchases = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const unsigned childSeed = unsigned(rng());
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(fds[1], childSeed).Run(dir.path());
        }
        close(fds[1]);

        Profile acked = stored, flushing;
        bool inFlight = false;
        Report r{};
        const auto take = [&] {
            if (r.kind == Report::Flushing) {
                flushing = r.profile;
                inFlight = true;
            } else {
                acked = r.profile;
                inFlight = false;
                ++confirmed;
            }
        };
        if (round % 5 == 4) {
            ++openKills;
            std::this_thread::sleep_for(std::chrono::microseconds(openKillAfterUs(rng)));
        } else {
            for (int n = flushesBeforeKill(rng); n > 0 && NextReport(fds[0], r);) {
                take();
                if (r.kind == Report::Flushed) --n;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(thenAfterUs(rng)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (NextReport(fds[0], r)) take();
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with exit code " << WEXITSTATUS(status);

        Log::Clear();
        Store store;
        ASSERT_TRUE(store.Open(dir.path()));
        ASSERT_EQ(StoreLog(), std::vector<std::string>{}) << "a kill must never leave a store that needs repair";
        bool gapless = true;
        const Profile now = ReadProfile(store, gapless);
        ASSERT_TRUE(gapless) << "an unlock key without its purchase";
        if (inFlight && now == flushing) {
            ++inFlightLanded;
        } else {
            ASSERT_TRUE(now == acked) << "the store holds " << Describe(now) << "\nthe last acknowledged flush "
                                      << Describe(acked)
                                      << (inFlight ? "\nthe flush under way " + Describe(flushing) : "");
        }
        purchases += now.boats - stored.boats;
        stored = now;
    }
    std::printf("kill: %d rounds (%ld killed while opening), %ld confirmed flushes, %ld kills after a flush had "
                "landed unconfirmed, %ld purchases; final %s\n",
                rounds, openKills, confirmed, inFlightLanded, purchases, Describe(stored).c_str());
    // Counted in confirmed flushes, not time: rounds that kill after flushes confirm at least 5 each.
    EXPECT_GE(confirmed, long(rounds - openKills) * 5) << "too few flushes to say much";
}

} // namespace
} // namespace tw
