#pragma once
// GetScore: at creation, reads the numbers shown by a score label and a best-score label (the
// decimal digits of each text, in order; every other character is skipped, so "SCORE : 13" reads
// 13) and stores them as the latest score and the best score. A label without a digit stores
// nothing, the best score is never lowered, and a number too long for the store saturates.
//
//   auto& g = go.AddComponent<GetScore>();
//   g.score = &scoreLabel; g.bestScore = &bestLabel;     // read when the object wakes
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tw {

class Text;

class GetScore : public Component {
public:
    static constexpr int64_t kMaxNumber = INT32_MAX; // the largest number a label can give

    Ref<Text> score;
    Ref<Text> bestScore;

    void Awake() override;

    // The number built from the digits of `text`; nullopt when it has no digit.
    static std::optional<float> NumberIn(std::string_view text);
};

} // namespace tw
