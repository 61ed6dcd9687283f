#pragma once
// StoredKeys: every key the game keeps in the store, with its type and the value a read gives when
// the key was never written. Readers and writers go through these constants, so each key string is
// spelled once, here. Writes land in memory; whoever must flush calls Store::Instance().Save().
//
//   int gems = tw::Keys::Gems.Get();                 // 0 on a fresh install
//   tw::Keys::Gems.Set(gems + 1);
//   tw::Keys::UnlockedBoat.Set(3, 1);                // "UnlockedBoat3" = 1
//   std::optional<tw::DateTime> d = tw::Keys::CheckDay.GetDate();   // nullopt: empty or unreadable
#include "engine/core/WallClock.h"
#include "engine/store/Store.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tw {

struct IntKey {
    std::string_view name;
    int32_t absent;
    int32_t Get() const;
    void Set(int32_t value) const;
};

struct FloatKey {
    std::string_view name;
    float absent;
    float Get() const;
    void Set(float value) const;
};

// How a string key's text is written: plain, a full local date-time (DateTime::ToText) or a date
// (DateTime::ToShortDateText).
enum class TextForm { Plain, DateTime, ShortDate };

struct StringKey {
    std::string_view name;
    std::string_view absent;
    TextForm form = TextForm::Plain;
    std::string Get() const;
    void Set(std::string_view value) const;
    // Date keys: the stored text parsed in this key's form; nullopt when absent, empty or unreadable.
    std::optional<DateTime> GetDate() const;
    void SetDate(DateTime value) const;
};

// Keys built from a prefix and a number in plain decimal ("GirdBox" + 3 = "GirdBox3").
// `count` is how many numbers are used, from 0 (0: open-ended, as for boats).
struct IntKeyFamily {
    std::string_view prefix;
    int32_t absent;
    int count;
    std::string Name(int number) const;
    int32_t Get(int number) const;
    void Set(int number, int32_t value) const;
};

namespace Keys {
inline constexpr IntKey Coins{"TidewakeTestCoins", 0};
inline constexpr IntKey Gems{"TidewakeGems", 0};
inline constexpr FloatKey BestScore{"TidewakeBestScore", 0.0f};
inline constexpr FloatKey NowScore{"TidewakeNowScore", 0.0f};
inline constexpr IntKey Brawns{"TestBrawns", 0};
inline constexpr StringKey BrawnsTime{"TestBrawnsTime", "", TextForm::DateTime};
inline constexpr IntKey Levels{"TestLevels", 0};
inline constexpr FloatKey MusicValue{"GameMusicValue", 0.0f};
inline constexpr FloatKey SoundValue{"GameSoundValue", 0.0f};
inline constexpr IntKey FirstLaunch{"FirstTestValue", 0};
inline constexpr IntKey SelectedBoat{"SelectedBoat", 0};
inline constexpr IntKeyFamily UnlockedBoat{"UnlockedBoat", 0, 0};
inline constexpr IntKey ControlType{"ControlType", 0};
inline constexpr IntKey SFX{"SFX", 1};
inline constexpr IntKey CheckDayCount{"checkDayCount", 0};
inline constexpr StringKey CheckDay{"checkDay", "", TextForm::ShortDate};
inline constexpr IntKeyFamily CheckInRecord{"CheckInRecord", 0, 7};
inline constexpr IntKeyFamily GirdBox{"GirdBox", 0, 9};
// Spins of watched wheel videos still to play; absent when none are owed.
inline constexpr IntKey WheelSpinsOwed{"WheelSpinsOwed", 0};
// 1 while a run paid for by a restart has not started yet; absent otherwise.
inline constexpr IntKey PaidRunOwed{"PaidRunOwed", 0};
inline constexpr IntKey SteerHintDone{"SteerHintDone", 0}; // 1 once the player has steered in a run
} // namespace Keys

// One row of the table: a key (or a key prefix) with its type and absent value.
struct StoredKeyInfo {
    std::string_view name;
    StoreType type;
    bool isPrefix; // name is a prefix followed by a number
    int count;     // prefixes: numbers used from 0 (0 = open-ended)
    int32_t absentInt;
    float absentFloat;
    std::string_view absentText;
    TextForm form;
};

// Every key of the game, in the order above.
std::span<const StoredKeyInfo> AllStoredKeys();

} // namespace tw
