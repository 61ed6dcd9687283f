/*
 * Keeps cached profile values in front of the stored keys and turns elapsed time into stamina. The
 * public setters change the cache and the store together, then flush. WriteCoins and WriteBrawns
 * leave the flush to their caller, which lets Grant put several changes into one save.
 * RefillByTime reads the stored time, pays through AddBrawnByTime and restarts the clock.
 */
#include "game/profile/BrawnManager.h"

#include "game/profile/Grant.h"

#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"

#include <algorithm>
#include <limits>

namespace tw {
namespace {
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

} // namespace

BrawnManager& BrawnManager::Instance() {
    static BrawnManager* instance = new BrawnManager(); // never destroyed
    return *instance;
}

void BrawnManager::Flush() { Store::Instance().Save(); }

int32_t BrawnManager::Coins() {
    // 0 doubles as "not loaded", so an empty purse asks the store on each call.
    if (coins == 0) coins = Keys::Coins.Get();
    return coins;
}

void BrawnManager::SetCoins(int32_t value) {
    WriteCoins(value);
    Flush();
}

void BrawnManager::WriteCoins(int32_t value) {
    coins = value;
    Keys::Coins.Set(value);
}

void BrawnManager::AddCoins(int32_t coinsNum) { Grant(*this).Coins(coinsNum).Commit(); }
// Widened before the minus: negating the lowest int32 in 32 bits would overflow.
void BrawnManager::DelCoins(int32_t coinsNum) { Grant(*this).Coins(-int64_t(coinsNum)).Commit(); }

int32_t BrawnManager::Brawns() {
    if (brawns == -1) brawns = Keys::Brawns.Get();
    return brawns;
}

void BrawnManager::SetBrawns(int32_t value) {
    WriteBrawns(value);
    Flush();
}

void BrawnManager::WriteBrawns(int32_t value) {
    brawns = value;
    Keys::Brawns.Set(value);
}

void BrawnManager::AddBrawns(int32_t brawnNum) { Grant(*this).Stamina(brawnNum).Commit(); }

bool BrawnManager::OwnsBoat(int32_t number) { return number == 0 || Keys::UnlockedBoat.Get(number) == 1; }

// Below the cap the refill tops up to it: a player back after a long absence finds full stamina
// rather than nothing.
void BrawnManager::AddBrawnByTime(int32_t brawnNum) {
    const int32_t stamina = Brawns();
    if (stamina >= BrawnsMax) {
        Log::Info("体力已达上限!");
        return;
    }
    // 64 bits, because a deeply negative stamina would overflow the subtraction. With stamina 7
    // and a cap of 10 the room is 3: a refill of 40 adds 3, and a negative one adds 0.
    const int64_t room = int64_t(BrawnsMax) - stamina;
    SetBrawns(int32_t(stamina + std::clamp<int64_t>(brawnNum, 0, room)));
}

const std::string& BrawnManager::GetBrawnsTime() {
    if (getBrawnsTime.empty()) getBrawnsTime = Keys::BrawnsTime.Get();
    return getBrawnsTime;
}

void BrawnManager::SetGetBrawnsTime(std::string value) {
    // The store gets the text before the move, which leaves `value` unspecified.
    Keys::BrawnsTime.Set(value);
    getBrawnsTime = std::move(value);
    Flush();
}

float BrawnManager::MusicValue() {
    musicValue = Keys::MusicValue.Get();
    return musicValue;
}

void BrawnManager::SetMusicValue(float value) {
    musicValue = value;
    Keys::MusicValue.Set(value);
    Flush();
}

float BrawnManager::SoundValue() {
    soundValue = Keys::SoundValue.Get();
    return soundValue;
}

void BrawnManager::SetSoundValue(float value) {
    soundValue = value;
    Keys::SoundValue.Set(value);
    Flush();
}

int32_t BrawnManager::Levels() {
    // On a fresh install this read gives 0, the key's absent value, and 0 then stays cached.
    if (levels == 1) levels = Keys::Levels.Get();
    return levels;
}

void BrawnManager::SetLevels(int32_t value) {
    levels = value;
    Keys::Levels.Set(value);
    Flush();
}

BrawnManager::Refill BrawnManager::RefillByTime(DateTime now) {
    Refill r;
    const std::string& text = GetBrawnsTime(); // read every home-screen frame: no copy
    const std::optional<DateTime> last = DateTime::ParseText(text);
    if (!last) {
        // Logged before the restart, because `text` refers to the cached string that
        // RestartBrawnsClock replaces.
        Log::Warning("profile: stored refill time " + LogQuote(text) +
                     " cannot be read; the stamina clock restarts now");
        RestartBrawnsClock(now);
        r.restarted = true;
        return r;
    }
    r.elapsed = now - *last;
    // An interval of 0 or less turns the refill off and keeps the division below from dividing by
    // zero.
    if (BrawnsTime <= 0) return r;
    if (r.elapsed > BrawnsTime) {
        // Capped before the cast, since converting a double beyond int32 is undefined. For
        // example, 950.5 s becomes 950, and 950 / 300 gives 3 intervals.
        const int32_t seconds = r.elapsed >= double(kIntMax) ? int32_t(kIntMax) : int32_t(r.elapsed);
        const int32_t before = Brawns();
        AddBrawnByTime(seconds / BrawnsTime);
        // Measured rather than assumed, because the cap may cut the grant: 3 intervals on stamina
        // 8 with a cap of 10 report 2. At the cap it reports 0, yet the clock still restarts, so
        // time spent full is not saved up.
        r.added = Brawns() - before;
        RestartBrawnsClock(now);
        r.restarted = true;
    } else if (r.elapsed < 0) {
        // The device clock was set back: waiting for it to pass the stored time could take hours.
        Log::Warning("profile: the clock is behind the stored refill time " + LogQuote(text) +
                     "; the stamina clock restarts now");
        RestartBrawnsClock(now);
        r.restarted = true;
    }
    return r;
}

} // namespace tw
