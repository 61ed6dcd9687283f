/*
 * Works out where today falls in a stored sign-in week and prepares the day records for a
 * calendar. Load decides first whether the week has ended, because that choice settles today's
 * index and whether the stored records are used at all. The two write methods change the stored
 * keys and leave saving to their caller.
 */
#include "game/rewards/SignWeek.h"

#include "engine/core/Log.h"
#include "game/host/AdShow.h"
#include "engine/core/LogQuote.h"
#include "game/profile/StoredKeys.h"

#include <algorithm>
#include <string>

namespace tw {

namespace {

constexpr std::array<int32_t, SignWeek::kDays> kRewards{200, 400, 600, 700, 900, 1000, 5000};

// A record outside the three known values reads as not signed.
int32_t ReadRecord(int day) {
    const int32_t v = Keys::CheckInRecord.Get(day);
    if (v == SignWeek::kNotSigned || v == SignWeek::kWaiting || v == SignWeek::kSigned) return v;
    Log::Warning("SignPanel: " + Keys::CheckInRecord.Name(day) + " holds " + std::to_string(v) +
                 "; read as not signed");
    return SignWeek::kNotSigned;
}

} // namespace

SignWeek SignWeek::Load(DateTime today, int cap) {
    // A cap above 7 would let today's index run past the last record.
    cap = std::clamp(cap, 1, kDays);
    SignWeek w;
    if (Keys::CheckDayCount.Get() > 0) {
        if (std::optional<DateTime> first = Keys::CheckDay.GetDate()) {
            // With cap 7, a first sign-in 3 days ago gives index 3; 9 days ago gives 7, which ends
            // the week.
            w.diffDay = std::min(AdShow::AdDayDiff(*first, today), cap);
            w.over = w.diffDay >= cap;
        } else {
            Log::Warning("SignPanel: checkDay " + LogQuote(Keys::CheckDay.Get()) +
                         " cannot be read; the next sign-in starts a new week");
            w.over = true;
        }
    }
    Log::Info("diffDay " + std::to_string(w.diffDay));
    if (w.over) w.diffDay = 0;
    for (int i = 0; i < kDays; ++i) {
        w.records[size_t(i)] = w.over ? kNotSigned : ReadRecord(i);
        // With diffDay 2, an unsigned day 4 becomes waiting, while day 1 keeps its stored value.
        if (i > w.diffDay && w.records[size_t(i)] != kSigned) w.records[size_t(i)] = kWaiting;
    }
    return w;
}

void SignWeek::StartNewWeek() {
    for (int i = 0; i < kDays; ++i)
        Keys::CheckInRecord.Set(i, kNotSigned);
    Keys::CheckDayCount.Set(0);
    Keys::CheckDay.Set("");
    Log::Info("SignPanel: the week is over; a new week starts today");
}

void SignWeek::WriteRecords() const {
    for (int i = 0; i < kDays; ++i)
        Keys::CheckInRecord.Set(i, records[size_t(i)]);
}

bool SignWeek::CanMakeUp(int day) const {
    // A day saved as waiting can keep that value after it has passed, so the test is against
    // signed.
    return !over && day >= 0 && day < kDays && day < diffDay && records[size_t(day)] != kSigned;
}

int SignWeek::NotSigned() const { return int(std::count(records.begin(), records.end(), kNotSigned)); }

int32_t SignWeek::Reward(int day) { return day >= 1 && day < kDays ? kRewards[size_t(day)] : kRewards[0]; }

} // namespace tw
