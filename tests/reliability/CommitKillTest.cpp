// Commit-point kill sweep: every flow of the game that pays or spends is played by the real game
// (headless, through the front door, on a scripted host), killed with SIGKILL right after each of
// its COMMITs in turn, and the game is launched again on the same folder. Then: the store opened
// without repair; the state at the kill is exactly the state the unkilled flow had after that
// commit (the flows are repeatable: seeded, on a manual clock); a claim is stored only with its
// prize; nothing is paid twice; and what was owed at the kill (a run paid for, wheel spins) is
// settled by the relaunch, exactly once.
//
// The kill comes from a wrapper around sqlite3_step (this program's own definition, which the
// store's calls bind to) that counts the COMMITs that succeeded and raises SIGKILL after the
// chosen one. Every flow has a few commits; the whole sweep takes a minute or so on two cores.
#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/Store.h"
#include "game/rewards/RewardPrizes.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
int g_killAfter = 0;                    // raise SIGKILL right after this COMMIT (0: never)
int g_commits = 0;                      // COMMITs that succeeded since the flow began
int g_reportFd = -1;                    // where each committed state goes (-1: nothing counted)
int g_line = -1;                        // the flow's driver line under way
std::string (*g_boatCoins)() = nullptr; // the run's coin count, as the boat has it

// The whole store as the connection sees it right after a commit, one "key=type:value" a line,
// then "--".
void ReportCommitted(sqlite3* db) {
    std::string text;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            text += std::string(key ? key : "") + "=" + std::to_string(sqlite3_column_int(st, 1)) + ":" +
                    (value ? value : "") + "\n";
        }
    sqlite3_finalize(st);
    // What the game was doing: "#" lines, not stored.
    text += "#line=" + std::to_string(g_line) + "\n";
    if (g_boatCoins) text += "#boatCoins=" + g_boatCoins() + "\n";
    text += "--\n";
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = write(g_reportFd, text.data() + at, text.size() - at);
        if (n <= 0) _exit(7);
        at += size_t(n);
    }
}
} // namespace

extern "C" int sqlite3_step(sqlite3_stmt* statement) {
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    const int rc = real(statement);
    if (rc == SQLITE_DONE && g_reportFd >= 0) {
        const char* sql = sqlite3_sql(statement);
        if (sql && std::strcmp(sql, "COMMIT") == 0) {
            ++g_commits;
            ReportCommitted(sqlite3_db_handle(statement));
            if (g_commits == g_killAfter) std::raise(SIGKILL);
        }
    }
    return rc;
}

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::StoreLog;
using test::TempDir;
using State = std::map<std::string, std::string>; // key -> "type:value" as stored
using Lines = std::vector<std::string>;

const DateTime kStart = DateTime::FromParts(2026, 1, 1, 12, 0, 0);

// Values every launch writes for itself (the control choice, the switches, the refill clock):
// not part of what a flow pays.
const std::set<std::string> kLaunchKeys = {"ControlType", "GameMusicValue", "GameSoundValue", "TestBrawnsTime"};

int32_t Int(const State& s, const std::string& key) {
    const auto it = s.find(key);
    return it == s.end() ? 0 : std::atoi(it->second.c_str() + 2);
}

State Without(State s, const std::set<std::string>& keys) {
    for (const auto& k : keys) s.erase(k);
    return s;
}

std::string Describe(const State& s) {
    std::string out;
    for (const auto& [k, v] : s) out += k + "=" + v + " ";
    return out;
}

// Coins and stamina that exactly N prizes of TABLE can sum to.
std::set<std::pair<int, int>> Sums(const std::vector<Prize>& table, int n) {
    std::set<std::pair<int, int>> sums{{0, 0}};
    for (int i = 0; i < n; ++i) {
        std::set<std::pair<int, int>> next;
        for (const auto& [c, s] : sums)
            for (const Prize& p : table)
                next.insert(p.type == RewardPrizes::kStamina ? std::pair{c, s + p.count} : std::pair{c + p.count, s});
        sums = std::move(next);
    }
    return sums;
}

std::vector<Prize> Table(std::optional<Prize> (*at)(int), int first, int last) {
    std::vector<Prize> out;
    for (int i = first; i <= last; ++i) out.push_back(*at(i));
    return out;
}

struct Flow {
    const char* name;
    std::vector<std::pair<std::string, std::string>> seed; // "store set" lines: key, "int 5"
    Lines play;     // driver lines of the flow; a line with nothing to act on is skipped
    Lines relaunch; // after the kill, on the same folder
    // Why a committed state breaks the flow's rule (a claim without its prize), or "".
    std::function<std::string(const State& seed, const State& s)> rule;
    // What the relaunch must leave, given the state at the kill; nullptr: that state unchanged.
    std::function<std::string(const struct Kill&)> settles;
};

// A kill after commit N of the WHOLE flow's commits (with their "#" lines of what the game was doing).
struct Kill {
    const State& seed;
    const std::vector<State>& whole;
    size_t n;
    const State& atKill;
    const State& after;
};

std::string Unchanged(const Kill& k) {
    return Describe(k.after) == Describe(k.atKill) ? std::string() : "the relaunch changed what was stored";
}

const Lines kHome = {"seconds 4.5", "host reply callImgArr none", "frames 1"};

Lines Then(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines Repeat(const Lines& lines, int n) {
    Lines out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

// The balance changes from the seed.
std::pair<int, int> Paid(const State& seed, const State& s) {
    return {Int(s, "TidewakeTestCoins") - Int(seed, "TidewakeTestCoins"),
            Int(s, "TestBrawns") - Int(seed, "TestBrawns")};
}

std::string PaidOneOf(const State& seed, const State& s, const std::set<std::pair<int, int>>& allowed) {
    const auto paid = Paid(seed, s);
    if (allowed.count(paid)) return {};
    return "paid " + std::to_string(paid.first) + " coins and " + std::to_string(paid.second) + " stamina";
}

std::string GridRule(const State& seed, const State& s) {
    int coins = 0, stamina = 0;
    for (int id = 0; id < 9; ++id) {
        const std::string key = "GirdBox" + std::to_string(id);
        if (Int(s, key) != 1 || Int(seed, key) == 1) continue;
        const Prize p = *RewardPrizes::Grid(id);
        (p.type == RewardPrizes::kStamina ? stamina : coins) += p.count;
    }
    return Paid(seed, s) == std::pair{coins, stamina} ? std::string() : "the boxes opened and the prizes paid differ";
}

std::vector<Flow> Flows() {
    const auto wheel = Table(&RewardPrizes::Wheel, RewardPrizes::kWheelFirst, RewardPrizes::kWheelLast);
    const auto bags = Table(&RewardPrizes::LuckyBag, 0, RewardPrizes::kLuckyBagOutcomes - 1);
    std::set<std::pair<int, int>> bagPrizes = Sums(bags, 1);
    bagPrizes.insert({0, 0});
    std::set<std::pair<int, int>> paidSpin{{0, 0}};
    for (const auto& [c, s] : Sums(wheel, 1)) paidSpin.insert({c - 500, s});
    const Lines collect = {"seconds 4.2", "click TipsPanel/getBtn", "seconds 0.6"};
    const Lines crash = {"click MainPanel/playOneBtn", "seconds 7"};
    const std::vector<std::pair<std::string, std::string>> player = {{"FirstTestValue", "int 1"},
                                                                     {"TestBrawns", "int 5"},
                                                                     {"TestBrawnsTime", "string 2026/1/1 12:00:00"},
                                                                     {"TestLevels", "int 1"}};
    const auto with = [&player](std::vector<std::pair<std::string, std::string>> more) {
        more.insert(more.begin(), player.begin(), player.end());
        return more;
    };
    return {
        {"SignIn", with({}),
         Then(kHome, {"call Canvas ShowPanel SignPanel", "seconds 1", "click SignPanel/form/day1/todayMark/signBtn",
                      "frames 2"}),
         kHome,
         [](const State& seed, const State& s) {
             const bool claimed = Int(s, "CheckInRecord0") == 2;
             if (claimed != (Int(s, "checkDayCount") == 1)) return std::string("the day and the count differ");
             return PaidOneOf(
                 seed, s, claimed ? std::set<std::pair<int, int>>{{200, 0}} : std::set<std::pair<int, int>>{{0, 0}});
         },
         nullptr},
        {"MakeUp", with({{"checkDayCount", "int 1"}, {"checkDay", "string 2025/12/30"}, {"CheckInRecord0", "int 2"}}),
         Then(kHome,
              {"call Canvas ShowPanel SignPanel", "seconds 1", "click SignPanel/form/day2/makeUpBtn", "frames 2"}),
         kHome,
         [](const State& seed, const State& s) {
             return PaidOneOf(seed, s,
                              Int(s, "CheckInRecord1") == 2 ? std::set<std::pair<int, int>>{{400, 0}}
                                                            : std::set<std::pair<int, int>>{{0, 0}});
         },
         nullptr},
        {"GridFree", with({}),
         Then(kHome, {"call Canvas ShowPanel GirdPanel", "seconds 1", "click GirdPanel/form/freeBtn", "frames 1",
                      "click TipsPanel/getBtn", "seconds 0.6"}),
         kHome, GridRule, nullptr},
        {"GridVideo", with({{"GirdBox0", "int 1"}, {"GirdBox1", "int 1"}}),
         Then(kHome, {"call Canvas ShowPanel GirdPanel", "seconds 1", "click GirdPanel/form/openBtn", "frames 2",
                      "click TipsPanel/getBtn", "seconds 0.6"}),
         kHome, GridRule, nullptr},
        {"WheelPaidSpin", with({{"TidewakeTestCoins", "int 500"}}),
         Then(Then(kHome, {"call Canvas ShowPanel TurnPanel", "seconds 1", "click TurnPanel/form/coinDrawBtn"}),
              collect),
         kHome, [paidSpin](const State& seed, const State& s) { return PaidOneOf(seed, s, paidSpin); }, nullptr},
        {"WheelVideoSeries", with({}),
         Then(Then(kHome,
                   {"call Canvas ShowPanel TurnPanel", "seconds 1", "click TurnPanel/form/adDrawBtn", "frames 1"}),
              Repeat(collect, 5)),
         Then(Then(kHome, {"call Canvas ShowPanel TurnPanel", "seconds 1"}), Repeat(collect, 5)),
         [wheel](const State& seed, const State& s) {
             const int owed = Int(s, "WheelSpinsOwed");
             const bool watched = owed > 0 || Paid(seed, s) != std::pair{0, 0};
             return PaidOneOf(seed, s, Sums(wheel, watched ? 5 - owed : 0));
         },
         [wheel](const Kill& k) {
             if (k.after.count("WheelSpinsOwed")) return std::string("spins still owed after the wheel opened");
             return PaidOneOf(k.atKill, k.after, Sums(wheel, Int(k.atKill, "WheelSpinsOwed")));
         }},
        {"LuckyBagProps", with({}),
         Then(Then(kHome, {"host reply operate Random props", "seconds 1"}),
              Then(Repeat({"call FDPanel onBtn", "frames 1"}, 7),
                   {"frames 3", "click TipsPanel/getBtn", "seconds 0.6"})),
         kHome, [bagPrizes](const State& seed, const State& s) { return PaidOneOf(seed, s, bagPrizes); }, nullptr},
        {"LuckyBagRain", with({}),
         Then(Then(kHome,
                   {"host reply operate Lucky bag rain", "seconds 1", "click FDYPanel/OpenForm/openBtn", "frames 2"}),
              Then(Repeat({"call FDYPanel OnBtnClick", "frames 1"}, 7),
                   {"frames 3", "click TipsPanel/getBtn", "seconds 0.6"})),
         kHome, [bagPrizes](const State& seed, const State& s) { return PaidOneOf(seed, s, bagPrizes); }, nullptr},
        {"FreeCoins", with({}),
         Then(kHome, {"click MainPanel/coinsBtn", "seconds 1", "click GetCoinsPanel/freeBtn", "frames 2"}), kHome,
         [](const State& seed, const State& s) {
             return PaidOneOf(seed, s, {{0, 0}, {2000, 0}});
         },
         nullptr},
        {"FreeStamina", with({}),
         Then(kHome, {"click MainPanel/brawnBtn", "seconds 1", "click BrawnPanel/freeBtn", "frames 2"}), kHome,
         [](const State& seed, const State& s) {
             return PaidOneOf(seed, s, {{0, 0}, {0, 10}});
         },
         nullptr},
        {"GemRevive", with({{"TidewakeGems", "int 3"}}),
         Then(Then(kHome, crash), {"click EndOfRun/RevivePanel/GemReviveButton", "frames 1", "seconds 10"}), kHome,
         [](const State&, const State& s) {
             const int gems = Int(s, "TidewakeGems");
             return gems == 3 || gems == 0 ? std::string() : "gems " + std::to_string(gems);
         },
         nullptr},
        {"VideoRevive", with({}), Then(Then(kHome, crash), {"click LostPanel/reviveBtn", "frames 1", "seconds 10"}),
         kHome, nullptr, nullptr},
        {"ShopPurchase", with({{"TidewakeTestCoins", "int 600"}}),
         Then(kHome,
              {"click MainPanel/shopBtn", "frames 2", "host reply callImgArr none", "seconds 4.1",
               "call BuyController SelectOnRight", "frames 1", "click Shop/card/isLockedBox/buyBtn", "frames 2"}),
         kHome,
         [](const State& seed, const State& s) {
             const bool bought = Int(s, "UnlockedBoat1") == 1;
             const int price = Int(seed, "TidewakeTestCoins") - Int(s, "TidewakeTestCoins");
             return bought == (price > 0) && (price == 0 || price == 600)
                        ? std::string()
                        : "boat and price differ (" + std::to_string(price) + ")";
         },
         nullptr},
        {"RunEnd", with({}),
         Then(kHome, {"click MainPanel/playOneBtn", "seconds 1", "call Boat0 AddCoin", "call Boat0 AddCoin",
                      "call Boat0 AddGem", "seconds 6"}),
         kHome, nullptr, nullptr},
        // Going to the background credits the coins of the run so far: the last commit it makes holds
        // them all, and the end of the run credits only the rest.
        {"RunInTheBackground", with({}),
         Then(kHome,
              {"click MainPanel/playOneBtn", "seconds 1", "call Boat0 AddCoin", "call Boat0 AddCoin", "app background",
               "frames 2", "app foreground", "click PausePanel/resumeBtn", "call Boat0 AddCoin", "seconds 7"}),
         kHome, nullptr,
         [](const Kill& k) {
             const std::string line = std::to_string(kHome.size() + 4); // "app background"
             size_t last = 0;
             for (size_t i = 0; i < k.whole.size(); ++i)
                 if (k.whole[i].count("#line") && k.whole[i].at("#line") == line) last = i + 1;
             if (last == 0) return std::string("going to the background committed nothing");
             if (k.n == last && Int(k.atKill, "TidewakeTestCoins") - Int(k.seed, "TidewakeTestCoins") !=
                                    std::atoi(k.whole[last - 1].at("#boatCoins").c_str()))
                 return "the background left the run's " + k.whole[last - 1].at("#boatCoins") + " coins uncredited";
             const int run = std::atoi(k.whole.back().at("#boatCoins").c_str());
             if (Int(k.atKill, "TidewakeTestCoins") - Int(k.seed, "TidewakeTestCoins") > run)
                 return std::string("the run's coins were credited twice");
             return Unchanged(k);
         }},
        {"RestartFromPause", with({}),
         Then(kHome, {"click MainPanel/playOneBtn", "seconds 2", "click GamePanel/pauseBtn", "frames 2",
                      "click PausePanel/restartBtn", "seconds 5"}),
         kHome, nullptr,
         // Killed at the commit that paid the restart's unit, before the run it paid for began: the
         // relaunch gives the unit back.
         [](const Kill& k) {
             size_t paid = 0;
             for (size_t i = 0; i < k.whole.size() && paid == 0; ++i)
                 if (Int(k.whole[i], "TestBrawns") == Int(k.seed, "TestBrawns") - 2) paid = i + 1;
             State expected = k.atKill;
             expected.erase("PaidRunOwed");
             if (k.n == paid) expected["TestBrawns"] = "0:" + std::to_string(Int(k.atKill, "TestBrawns") + 1);
             return Describe(k.after) == Describe(expected)
                        ? std::string()
                        : "relaunched to " + Describe(k.after) + "\nexpected " + Describe(expected);
         }},
    };
}

struct Outcome {
    int status = 0;
    std::vector<State> commits; // the store after each COMMIT, in order
    Lines storeLog;             // the store's log lines of the game's start
};

// Runs the game on DIR through LINES in a child, killed after commit KILLAFTER (0: not killed).
Outcome RunGame(const fs::path& dir, const Lines& lines, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::vector<std::string> args = {"tidewake", "--headless", "--host", "scripted",   "--lang",
                                         "en",       "--seed",     "5",      "--data-dir", dir.string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::string error;
        auto options = AppOptions::Parse(int(argv.size()), argv.data(), error);
        if (!options) _exit(3);
        Log::Clear();
        WallClock::Set(kStart);
        GameApp game(*options);
        if (!game.Start(error)) _exit(4);
        std::string log;
        for (const std::string& line : StoreLog()) log += "log " + line + "\n";
        log += "--\n";
        if (write(fds[1], log.data(), log.size()) != ssize_t(log.size())) _exit(6);
        g_commits = 0;
        g_killAfter = killAfter;
        g_reportFd = fds[1];
        static DriverAdapter* running = nullptr;
        DriverAdapter adapter(game);
        running = &adapter;
        g_boatCoins = [] {
            std::string json;
            running->Dump("boat", json);
            const size_t at = json.find("\"coins\":");
            return at == std::string::npos ? std::string("0") : std::to_string(std::atoi(json.c_str() + at + 8));
        };
        std::ostringstream out;
        Driver driver(adapter, out);
        for (size_t i = 0; i < lines.size(); ++i) {
            g_line = int(i);
            std::string lineError;
            driver.RunLine(lines[i], lineError); // a flow's optional step that finds nothing is skipped
        }
        g_reportFd = -1;
        Store::Instance().Close();
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(fds[0]);
    Outcome o;
    waitpid(pid, &o.status, 0);
    std::istringstream in(text);
    std::string line;
    bool inLog = true;
    State s;
    while (std::getline(in, line)) {
        if (line == "--") {
            if (!inLog) o.commits.push_back(s);
            inLog = false;
            s.clear();
        } else if (inLog) {
            o.storeLog.push_back(line.substr(4));
        } else if (const size_t eq = line.find('='); eq != std::string::npos) {
            s[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return o;
}

void Seed(const fs::path& dir, const Flow& flow) {
    Store store;
    ASSERT_TRUE(store.Open(dir));
    for (const auto& [key, value] : flow.seed) {
        const std::string type = value.substr(0, value.find(' ')), v = value.substr(value.find(' ') + 1);
        if (type == "int")
            store.SetInt(key, std::atoi(v.c_str()));
        else
            store.SetString(key, v);
    }
    ASSERT_TRUE(store.Save());
}

State Read(const fs::path& dir) {
    Store store;
    store.Open(dir);
    State s;
    for (const StoreEntry& e : store.Entries()) {
        const int type = e.type == StoreType::Int ? 0 : e.type == StoreType::Float ? 1 : 2;
        std::ostringstream v;
        if (e.type == StoreType::Int)
            v << e.i;
        else if (e.type == StoreType::Float)
            v << e.f;
        else
            v << e.s;
        s[e.key] = std::to_string(type) + ":" + v.str();
    }
    return s;
}

// Floats as SQLite prints them and as a stream does differ in digits: compare them loosely. The "#"
// lines are not stored.
State Comparable(State s) {
    State out;
    for (auto& [k, v] : s)
        if (k[0] == '#')
            continue;
        else if (v.rfind("1:", 0) == 0)
            out[k] = "1:" + std::to_string(std::lround(std::atof(v.c_str() + 2) * 1000));
        else
            out[k] = v;
    return Without(out, kLaunchKeys);
}

TEST(CommitKill, EveryFlowKilledAfterEachCommitLosesNothingAndPaysNothingTwice) {
    int sweeps = 0, points = 0, settled = 0;
    for (const Flow& flow : Flows()) {
        SCOPED_TRACE(flow.name);
        TempDir reference;
        Seed(reference.path(), flow);
        const State seed = Comparable(Read(reference.path()));
        const Outcome whole = RunGame(reference.path(), flow.play, 0);
        ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << whole.status;
        ASSERT_FALSE(whole.commits.empty()) << "the flow made no commit";
        if (flow.rule) {
            EXPECT_EQ(flow.rule(seed, Comparable(whole.commits.back())), "") << "the flow played whole";
        }
        const State last = Comparable(whole.commits.back());
        const auto [coins, stamina] = Paid(seed, last);
        std::printf("%s: %zu commits; played whole it pays %d coins, %d stamina, %d gems\n", flow.name,
                    whole.commits.size(), coins, stamina, Int(last, "TidewakeGems") - Int(seed, "TidewakeGems"));
        ++sweeps;
        for (size_t n = 1; n <= whole.commits.size(); ++n) {
            SCOPED_TRACE("killed after commit " + std::to_string(n) + " of " + std::to_string(whole.commits.size()));
            ++points;
            TempDir dir;
            Seed(dir.path(), flow);
            const Outcome killed = RunGame(dir.path(), flow.play, int(n));
            ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << killed.status;
            ASSERT_EQ(killed.commits.size(), n);
            const State atKill = Comparable(killed.commits.back());
            EXPECT_EQ(Describe(atKill), Describe(Comparable(whole.commits[n - 1]))) << "the same flow, the same commit";
            if (flow.rule) {
                EXPECT_EQ(flow.rule(seed, atKill), "") << Describe(atKill);
            }

            const Outcome again = RunGame(dir.path(), flow.relaunch, 0);
            ASSERT_TRUE(WIFEXITED(again.status) && WEXITSTATUS(again.status) == 0) << again.status;
            EXPECT_EQ(again.storeLog, Lines{}) << "a kill must never leave a store that needs repair";
            const State after = Comparable(Read(dir.path()));
            if (flow.rule) {
                EXPECT_EQ(flow.rule(seed, after), "") << Describe(after);
            }
            const Kill kill{seed, whole.commits, n, atKill, after};
            EXPECT_EQ(flow.settles ? flow.settles(kill) : Unchanged(kill), "");
            settled += atKill != after;
        }
    }
    std::printf("commit kills: %d flows, %d commit points, %d settled at the relaunch\n", sweeps, points, settled);
}

} // namespace
} // namespace tw
