/*
 * Once at wake-up, passes the text of two labels through NumberIn and writes the results to the
 * stored best and latest scores.
 */
#include "game/run/GetScore.h"

#include "engine/ui/Text.h"
#include "game/profile/StoredKeys.h"

#include <algorithm>

namespace tw {

// A sign or decimal point is skipped like a letter, so "-12.5" reads 125.
std::optional<float> GetScore::NumberIn(std::string_view text) {
    int64_t value = 0;
    bool anyDigit = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        anyDigit = true;
        value = std::min(kMaxNumber, value * 10 + (c - '0')); // saturates: never past kMaxNumber, so no overflow
    }
    if (!anyDigit) return std::nullopt;
    return float(value);
}

void GetScore::Awake() {
    if (const Text* best = bestScore.get())
        if (std::optional<float> n = NumberIn(best->text); n && *n > Keys::BestScore.Get()) Keys::BestScore.Set(*n);
    if (const Text* now = score.get())
        if (std::optional<float> n = NumberIn(now->text)) Keys::NowScore.Set(*n);
}

} // namespace tw
