#pragma once
// BrawnManager: the player profile — coins, stamina (brawn) with its refill clock, the unlocked-level
// count, the music and sound switches and the level chosen for the next run. One process-wide
// instance, created on first use and never destroyed. Each value is cached after its first read and
// every write goes through to the store and flushes it at once. AddCoins, DelCoins and AddBrawns
// are one-line grants (Grant): a reward with a claim of its own builds its Grant instead.
//
//   auto& p = tw::BrawnManager::Instance();
//   if (p.Coins() >= price) p.DelCoins(price);
//   p.AddBrawns(5);                                  // rewards are not capped
//   auto r = p.RefillByTime(tw::WallClock::Now());   // the main menu, every frame it is shown
//   if (r.restarted) RefreshStaminaText();
//
// Main thread only.
#include "engine/core/WallClock.h"
#include "game/profile/StoredKeys.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

class BrawnManager {
public:
    static BrawnManager& Instance();
    BrawnManager() = default; // the game uses Instance(); tests make fresh ones over the same store

    // Coins: a cached 0 is read again from the store on the next access.
    int32_t Coins();
    void SetCoins(int32_t value);
    void AddCoins(int32_t coinsNum);
    void DelCoins(int32_t coinsNum); // no lower bound: callers check Coins() against the price first

    // Stamina: a cached -1 means not loaded yet.
    int32_t Brawns();
    void SetBrawns(int32_t value);
    void AddBrawns(int32_t brawnNum);      // no cap
    void AddBrawnByTime(int32_t brawnNum); // up to BrawnsMax; at or above it nothing (logged)

    int32_t BrawnsMax = 10;   // cap for refills by time
    int32_t BrawnsTime = 300; // refill interval, seconds

    // Text of the last refill time (DateTime::ToText); an empty cache is read again.
    const std::string& GetBrawnsTime(); // the cached text, valid until the next write of it
    void SetGetBrawnsTime(std::string value);
    void RestartBrawnsClock(DateTime now) { SetGetBrawnsTime(now.ToText()); }

    // Switches are read from the store on every access.
    float MusicValue();
    void SetMusicValue(float value);
    float SoundValue();
    void SetSoundValue(float value);

    // Unlocked-level count: a cached 1 is read again on the next access.
    int32_t Levels();
    void SetLevels(int32_t value);

    int32_t tempLevelId = 1; // level chosen for the next run; memory only

    // The refill clock. When more than BrawnsTime seconds have passed since the stored refill time,
    // adds the whole number of intervals (AddBrawnByTime) and restarts the clock at `now`, dropping
    // the remainder. A stored time that cannot be read, or one ahead of `now` (the clock was set
    // back), restarts the clock at `now` without a grant, with a log line.
    struct Refill {
        double elapsed = 0.0; // seconds since the stored refill time (before any restart)
        bool restarted = false;
        int32_t added = 0;
    };
    Refill RefillByTime(DateTime now);

    // Key names, kept as fields for callers that name the key of a value.
    const std::string_view CoinsPPName = Keys::Coins.name;
    const std::string_view BrawnsPPName = Keys::Brawns.name;
    const std::string_view BrawnsTimePPName = Keys::BrawnsTime.name;
    const std::string_view MusicPPName = Keys::MusicValue.name;
    const std::string_view SoundPPName = Keys::SoundValue.name;
    const std::string_view levelSaveName = Keys::Levels.name;

    // A bought boat, or boat 0, which every player has.
    static bool OwnsBoat(int32_t number);

private:
    friend class Grant; // writes the balances it pays without a flush of their own, then commits once
    static void Flush();
    void WriteCoins(int32_t value);
    void WriteBrawns(int32_t value);

    int32_t coins = 0;
    int32_t brawns = -1;
    std::string getBrawnsTime;
    float musicValue = 1.0f;
    float soundValue = 1.0f;
    int32_t levels = 1;
};

} // namespace tw
