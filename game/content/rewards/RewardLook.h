#pragma once
// RewardLook: the pieces the reward panels' templates share beyond the UI kit: the fitted form
// that keeps a portrait card whole in any window, smaller button captions, pinning to a screen edge,
// and the room the run's end-of-run strip takes at the bottom of the screen.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace tw {

class Button;
class GameObject;
class Transform;
struct TextPair;

namespace rewardlook {

inline constexpr float kMargin = 30.0f;

// The box all of a card's controls sit in ("form"): `size` canvas units, scaled down to fit the
// panel less `insets` (left, bottom, right, top).
GameObject& FitForm(Transform* root, glm::vec2 size, glm::vec4 insets = glm::vec4(kMargin));
// The same, kept above the run's end-of-run strip while the strip shows (the lucky-bag games open
// over a run's end too).
GameObject& FitFormAboveRunStrip(Transform* root, glm::vec2 size);
// A kit button's caption at another size.
void CaptionSize(Button& button, int fontSize);
// A picture at the left end of a kit button, its caption centred in the room to the right of it.
void IconCaption(Button& button, std::string_view sprite, float iconSize);

} // namespace rewardlook
} // namespace tw
