#pragma once
// SignWeek: the seven-day sign-in week as the store holds it, read at one moment: today's index in
// the week and the day records as the calendar shows them. Reading writes nothing; the writes are
// the sign-in panel's.
//
//   tw::SignWeek week = tw::SignWeek::Load(tw::WallClock::Now());
//   if (week.over) tw::SignWeek::StartNewWeek();     // the sign-in of a finished week
//   if (week.CanMakeUp(2)) ...                       // day index 2 is before today and not signed
//
// A week that is over (seven or more calendar days since its first sign-in) or cannot be read (a
// first day that cannot be read or lies after today, a count or records that do not fit together)
// is shown as a fresh week starting today; the sign-in that follows clears it for good.
#include "engine/core/WallClock.h"

#include <array>
#include <cstdint>

namespace tw {

class Grant;

class SignWeek {
public:
    static constexpr int kDays = 7;
    static constexpr int32_t kNotSigned = 0;
    static constexpr int32_t kWaiting = 1; // not signed; a day after today when last saved
    static constexpr int32_t kSigned = 2;

    int diffDay = 0;   // today's index: calendar days since the first sign-in, capped (negative: clock set back)
    bool over = false; // the stored week has ended; diffDay and records show the new week
    std::array<int32_t, kDays> records{};

    // `cap` bounds today's index (the sign-in panel's rewardDay); at the cap the week is over.
    static SignWeek Load(DateTime today, int cap = kDays);
    // Clears the records, "checkDayCount" and "checkDay", into the sign-in's grant.
    static void StartNewWeek(Grant& grant);
    // Writes every record into the grant.
    void WriteRecords(Grant& grant) const;

    // Day `day` lies before today in this week and is not signed.
    bool CanMakeUp(int day) const;
    // Records still 0.
    int NotSigned() const;

    // The coins of day index `day`: 200, 400, 600, 700, 900, 1000, 5000; any other index gives 200.
    static int32_t Reward(int day);
};

} // namespace tw
