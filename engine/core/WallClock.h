#pragma once
// WallClock: the local date and time. The system clock by default; a manual clock for headless runs
// and tests, which advances with the real frame time and can be set or moved by hand.
//
//   DateTime now = WallClock::Now();
//   std::string s = now.ToText();                  // "2026/12/23 14:05:09"
//   auto back = DateTime::ParseText(s);            // reads back exactly what ToText wrote
//   double seconds = (WallClock::Now() - *back);   // elapsed, whole and fractional seconds
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// A local date-time with microsecond resolution, without a time zone.
class DateTime {
public:
    DateTime() = default;
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromMicros(int64_t micros) { return DateTime(micros); }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int64_t micros() const { return micros_; }
    DateTime date() const; // midnight of the same day

    // Full text form (date and time to the second): "yyyy/M/d H:mm:ss".
    std::string ToText() const;
    // Short date form: "yyyy/M/d".
    std::string ToShortDateText() const;
    static std::optional<DateTime> ParseText(std::string_view text);
    static std::optional<DateTime> ParseShortDateText(std::string_view text);

    // Saturate at the ends of the representable range rather than overflow.
    DateTime AddSeconds(double s) const;
    DateTime AddDays(int days) const { return AddSeconds(double(days) * 86400.0); }
    // Difference in seconds (fractional).
    double operator-(const DateTime& o) const { return double(micros_ - o.micros_) / 1e6; }
    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t micros) : micros_(micros) {}
    void Civil(int& y, int& m, int& d) const;
    int64_t micros_ = 0; // since 1970-01-01 00:00:00 local
};

class WallClock {
public:
    // A manual clock stays within these, the years its texts can write and read back.
    static DateTime Earliest(); // 0001/1/1 0:00:00
    static DateTime Latest();   // 9999/12/31 23:59:59

    static DateTime Now();
    // Switch to a manual clock at `t` (clamped to Earliest..Latest); it then moves only with Tick
    // and Advance, which stop at either end however far they are asked to go. NaN moves nothing.
    static void Set(DateTime t);
    static void Advance(double seconds);
    static void UseSystemClock();
    static bool IsManual();
    // Called by the world each frame with the real frame time (moves a manual clock).
    static void Tick(double realSeconds);
};

} // namespace tw
