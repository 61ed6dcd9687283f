/*
 * Turns calendar dates into a signed count of microseconds since 1970-01-01 00:00:00 and back,
 * reads and writes them as text, and supplies the current time. A DateTime holds just that count;
 * its calendar fields are worked out on request from a day number and a time of day, both rounded
 * down so that dates before 1970 work. The clock follows the system's local time until Set or
 * Advance switches it to a stored count, one process-wide state that Tick and Advance then move.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace tw {
namespace {
constexpr int64_t kMicrosPerDay = 86400000000LL;

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day falls last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates, so negative years are shifted to round down: y = -1 gives -400 / 400 =
    // -1, leaving yoe = 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

// m must be 1 to 12, as it indexes the table; ReadDate tests that first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Plain division would put -1 microsecond in day 0; rounding down gives day -1, 31 December 1969.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads an unsigned decimal of 1..maxDigits digits at `pos`.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    out = 0;
    while (pos < s.size() && pos - start < size_t(maxDigits) && s[pos] >= '0' && s[pos] <= '9')
        out = out * 10 + (s[pos++] - '0');
    return pos > start;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool ReadDate(std::string_view s, size_t& pos, int& y, int& m, int& d) {
    return ReadNumber(s, pos, 4, y) && Expect(s, pos, '/') && ReadNumber(s, pos, 2, m) && Expect(s, pos, '/') &&
           ReadNumber(s, pos, 2, d) && y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// MICROS moved by DELTA (fractional microseconds), saturating at LO and HI.
int64_t MovedMicros(int64_t micros, double delta, int64_t lo, int64_t hi) {
    if (std::isnan(delta)) return std::clamp(micros, lo, hi);
    micros = std::clamp(micros, lo, hi);
    // Both ends are in range, so the span fits in a double's whole-number range.
    const double room = delta < 0 ? double(lo) - double(micros) : double(hi) - double(micros);
    // Compared before the cast below, because converting a double outside the int64_t range is
    // undefined and the sum could overflow.
    if (delta < 0 ? delta <= room : delta >= room) return delta < 0 ? lo : hi;
    return std::clamp(micros + int64_t(delta), lo, hi);
}

struct ClockState {
    bool manual = false;
    int64_t manualMicros = 0;
};
ClockState& State() {
    static ClockState s;
    return s;
}
} // namespace

// Checks nothing itself; the parsers validate their fields first. Extra days or hours carry over,
// so 32 January becomes 1 February.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    return DateTime(days * kMicrosPerDay + ((int64_t(hour) * 60 + minute) * 60 + second) * 1000000LL);
}

void DateTime::Civil(int& y, int& m, int& d) const { CivilFromDays(FloorDiv(micros_, kMicrosPerDay), y, m, d); }

int DateTime::year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
static int64_t MicrosOfDay(int64_t micros) { return micros - FloorDiv(micros, kMicrosPerDay) * kMicrosPerDay; }
int DateTime::hour() const { return int(MicrosOfDay(micros_) / 3600000000LL); }
int DateTime::minute() const { return int(MicrosOfDay(micros_) / 60000000LL % 60); }
int DateTime::second() const { return int(MicrosOfDay(micros_) / 1000000LL % 60); }
DateTime DateTime::date() const { return DateTime(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay); }

// The fraction of a second is not written, so the text reads back as the start of that second.
std::string DateTime::ToText() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", y, m, d, hour(), minute(), second());
    return buf;
}

std::string DateTime::ToShortDateText() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", y, m, d);
    return buf;
}

// The whole string must match, with nothing left over. Fields may be shorter than ToText writes
// them: "2026/1/5 7:3:9" is accepted.
std::optional<DateTime> DateTime::ParseText(std::string_view s) {
    size_t pos = 0;
    int y, mo, d, h, mi, se;
    if (!ReadDate(s, pos, y, mo, d) || !Expect(s, pos, ' ') || !ReadNumber(s, pos, 2, h) || !Expect(s, pos, ':') ||
        !ReadNumber(s, pos, 2, mi) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, se) || pos != s.size())
        return std::nullopt;
    if (h > 23 || mi > 59 || se > 59) return std::nullopt;
    return FromParts(y, mo, d, h, mi, se);
}

std::optional<DateTime> DateTime::ParseShortDateText(std::string_view s) {
    size_t pos = 0;
    int y, m, d;
    if (!ReadDate(s, pos, y, m, d) || pos != s.size()) return std::nullopt;
    return FromParts(y, m, d);
}

DateTime WallClock::Now() {
    ClockState& st = State();
    if (st.manual) return DateTime::FromMicros(st.manualMicros);
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    // The local calendar fields are counted as they stand, with no zone offset, so the result
    // jumps when local time does, as at a daylight-saving change.
    DateTime base = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                        local.tm_min, local.tm_sec);
    return DateTime::FromMicros(base.micros() + micros);
}

// Half the integer range at each end keeps the difference of two results within int64_t.
DateTime DateTime::AddSeconds(double s) const {
    return DateTime(MovedMicros(micros_, s * 1e6, std::numeric_limits<int64_t>::min() / 2,
                                std::numeric_limits<int64_t>::max() / 2));
}

DateTime WallClock::Earliest() { return DateTime::FromParts(1, 1, 1); }
DateTime WallClock::Latest() { return DateTime::FromParts(9999, 12, 31, 23, 59, 59); }

namespace {
int64_t ClockMicros(int64_t micros, double delta) {
    static const int64_t lo = WallClock::Earliest().micros();
    static const int64_t hi = WallClock::Latest().micros();
    return MovedMicros(micros, delta, lo, hi);
}
} // namespace

void WallClock::Set(DateTime t) {
    State().manual = true;
    State().manualMicros = ClockMicros(t.micros(), 0.0);
}

void WallClock::Advance(double seconds) {
    ClockState& st = State();
    // On the system clock, the present time is stored first, so the move starts from now and the
    // clock stays manual afterwards.
    if (!st.manual) Set(Now());
    st.manualMicros = ClockMicros(st.manualMicros, seconds * 1e6);
}

void WallClock::UseSystemClock() { State().manual = false; }
bool WallClock::IsManual() { return State().manual; }

void WallClock::Tick(double realSeconds) {
    ClockState& st = State();
    // The cast in MovedMicros drops fractions; the added half rounds a forward step to the nearest
    // microsecond, so 16666.7 moves the clock by 16667 and not 16666.
    if (st.manual) st.manualMicros = ClockMicros(st.manualMicros, realSeconds * 1e6 + 0.5);
}

} // namespace tw
