// Fuzz target stored_dates: any bytes as a stored date text, read in both stored forms — the full
// date-time (the stamina refill clock) and the short date (the daily sign-in) — and through the
// refill clock that reads the former, at both ends of the calendar. The process-wide store, which
// no folder backs here, is emptied after each input.
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/Store.h"
#include "fuzz/support/FuzzCheck.h"
#include "game/profile/BrawnManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckFields(const tw::DateTime& t) {
    FUZZ_CHECK(t.year() >= 1 && t.year() <= 9999);
    FUZZ_CHECK(t.month() >= 1 && t.month() <= 12);
    FUZZ_CHECK(t.day() >= 1 && t.day() <= 31);
    FUZZ_CHECK(t.hour() >= 0 && t.hour() <= 23);
    FUZZ_CHECK(t.minute() >= 0 && t.minute() <= 59);
    FUZZ_CHECK(t.second() >= 0 && t.second() <= 59);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // What is read writes back as text that reads as the same moment.
    if (const auto t = tw::DateTime::ParseText(text)) {
        CheckFields(*t);
        FUZZ_CHECK(tw::DateTime::ParseText(t->ToText()) == t);
    }
    if (const auto d = tw::DateTime::ParseShortDateText(text)) {
        CheckFields(*d);
        FUZZ_CHECK(d->date() == *d);
        FUZZ_CHECK(tw::DateTime::ParseShortDateText(d->ToShortDateText()) == d);
    }

    const tw::DateTime nows[] = {tw::DateTime::FromParts(1, 1, 1), tw::DateTime::FromParts(2026, 3, 14, 12, 0, 0),
                                 tw::DateTime::FromParts(9999, 12, 31, 23, 59, 59)};
    for (const tw::DateTime& now : nows) {
        tw::BrawnManager profile;
        profile.SetGetBrawnsTime(text);
        const tw::BrawnManager::Refill r = profile.RefillByTime(now);
        FUZZ_CHECK(std::isfinite(r.elapsed));
        FUZZ_CHECK(r.added >= 0 && r.added <= profile.BrawnsMax);
        FUZZ_CHECK(profile.Brawns() >= 0 && profile.Brawns() <= profile.BrawnsMax);
        // A restarted clock reads back as `now`, to the second.
        if (r.restarted)
            FUZZ_CHECK(tw::DateTime::ParseText(profile.GetBrawnsTime()) == tw::DateTime::ParseText(now.ToText()));
        tw::Store::Instance().DeleteAll();
    }
    tw::Log::Clear();
    return 0;
}
