#pragma once
// AnimationClip: keyed values over time for the objects below an animator — local position,
// rotation (Euler degrees) and scale of a child path, a CanvasGroup's alpha, a RectTransform's
// anchored position, an object's active flag. Between keys the value is interpolated (smoothly by
// default); before the first key it is the first, after the last the last.
//
//   auto tip = std::make_shared<tw::AnimationClip>("Over");
//   tip->Key("Model", tw::AnimProperty::LocalEulerAngles, 0.0f, {0, 0, 0})
//       .Key("Model", tw::AnimProperty::LocalEulerAngles, 0.6f, {0, 0, 150});
//   auto slide = std::make_shared<tw::AnimationClip>("In");
//   slide->Key("", tw::AnimProperty::AnchoredPosition, 0.0f, {0, -1400, 0})
//         .Key("", tw::AnimProperty::AnchoredPosition, 0.4f, {0, 0, 0}, tw::AnimInterp::EaseOut);
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace tw {

enum class AnimProperty { LocalPosition, LocalEulerAngles, LocalScale, Alpha, AnchoredPosition, Active };
// How a key is reached from the one before it.
enum class AnimInterp { Linear, Smooth, EaseOut, Step };

struct AnimKey {
    float time;
    glm::vec3 value; // Alpha and Active use x
    AnimInterp interp;
};

struct AnimCurve {
    std::string path; // child path below the animator's object ("" is the object itself)
    AnimProperty property;
    std::vector<AnimKey> keys; // by time
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    bool loop = false;
    std::vector<AnimCurve> curves;

    // Adds a key to the curve of (path, property), keeping the keys in time order.
    AnimationClip& Key(const std::string& path, AnimProperty property, float time, glm::vec3 value,
                       AnimInterp interp = AnimInterp::Smooth);
    AnimationClip& Key(const std::string& path, AnimProperty property, float time, float value,
                       AnimInterp interp = AnimInterp::Smooth) {
        return Key(path, property, time, glm::vec3(value, 0.0f, 0.0f), interp);
    }
    float length() const; // time of the last key
    static glm::vec3 Sample(const AnimCurve& curve, float time);
};

} // namespace tw
