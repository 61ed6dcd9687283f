#include "game/rewards/SignWeek.h"

#include "engine/core/Log.h"
#include "game/host/AdShow.h"
#include "engine/core/LogQuote.h"
#include "game/profile/Grant.h"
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

// Why the stored count, records and first day cannot describe one week, or "" when they can. Every
// sign-in on its own day signs a record and counts once, on a day from the first to today, so the
// count lies between 0 and the days so far, and never above the signed records; a week not started
// has nothing signed.
std::string Misfit(int32_t count, int diffDay, const std::array<int32_t, SignWeek::kDays>& stored) {
    const int32_t signedDays = int32_t(std::count(stored.begin(), stored.end(), SignWeek::kSigned));
    if (count < 0 || count > SignWeek::kDays) return "checkDayCount " + std::to_string(count) + " is out of range";
    if (count == 0 && signedDays > 0) return "days are signed in a week not started";
    if (count > signedDays) return "checkDayCount " + std::to_string(count) + " counts more days than are signed";
    if (diffDay < 0) return "checkDay lies after today";
    if (count > diffDay + 1) return "checkDayCount " + std::to_string(count) + " counts more days than have passed";
    return {};
}

SignWeek SignWeek::Load(DateTime today, int cap) {
    cap = std::clamp(cap, 1, kDays);
    SignWeek w;
    std::array<int32_t, kDays> stored{};
    for (int i = 0; i < kDays; ++i) stored[size_t(i)] = ReadRecord(i);
    const int32_t count = Keys::CheckDayCount.Get();
    std::string misfit;
    if (count > 0) {
        if (std::optional<DateTime> first = Keys::CheckDay.GetDate()) {
            w.diffDay = std::min(AdShow::AdDayDiff(*first, today), cap);
            w.over = w.diffDay >= cap;
        } else {
            misfit = "checkDay " + LogQuote(Keys::CheckDay.Get()) + " cannot be read";
        }
    }
    if (misfit.empty() && !w.over) misfit = Misfit(count, w.diffDay, stored);
    if (!misfit.empty()) {
        Log::Warning("SignPanel: " + misfit + "; the next sign-in starts a new week");
        w.over = true;
    }
    Log::Info("diffDay " + std::to_string(w.diffDay));
    if (w.over) w.diffDay = 0;
    for (int i = 0; i < kDays; ++i) {
        w.records[size_t(i)] = w.over ? kNotSigned : stored[size_t(i)];
        if (i > w.diffDay && w.records[size_t(i)] != kSigned) w.records[size_t(i)] = kWaiting;
    }
    return w;
}

void SignWeek::StartNewWeek(Grant& grant) {
    for (int i = 0; i < kDays; ++i) grant.Set(Keys::CheckInRecord, i, kNotSigned);
    grant.Set(Keys::CheckDayCount, 0);
    grant.Set(Keys::CheckDay, "");
    Log::Info("SignPanel: the week is over; a new week starts today");
}

void SignWeek::WriteRecords(Grant& grant) const {
    for (int i = 0; i < kDays; ++i) grant.Set(Keys::CheckInRecord, i, records[size_t(i)]);
}

bool SignWeek::CanMakeUp(int day) const {
    // A day saved as waiting can keep that value after it has passed, so the test is against
    // signed.
    return !over && day >= 0 && day < kDays && day < diffDay && records[size_t(day)] != kSigned;
}

int SignWeek::NotSigned() const { return int(std::count(records.begin(), records.end(), kNotSigned)); }

int32_t SignWeek::Reward(int day) { return day >= 1 && day < kDays ? kRewards[size_t(day)] : kRewards[0]; }

} // namespace tw
