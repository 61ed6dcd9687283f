#pragma once
// RainAnime: the bag field of the rain form. When the form first shows it runs two routines on the
// game's own clock (real time that stops while something else holds the run, LuckyBagGame): every
// createSpeed seconds a bag ("UI/Btn/FDBtn") appears at the next spawn point, takes a
// random size and falls straight down past the bottom of the screen in a random time; and a
// countdown of 20 s, shown as 19, 18 ... 0, after which the game ends without a prize. A tapped bag
// counts for the rain panel and vanishes; a bag that falls through counts for nothing.
//
// The bags fall on a canvas of their own at bagLayerOrder (above the run's end-of-run strip, so
// every bag can be tapped wherever it is); 0 puts them on the panels' canvas. No spawn points: no
// bags, and a warning. StopRain ends both routines and clears the bags. While the rain waits its
// bags stop where they are, hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace tw {

class GameObject;
class Text;
class Transform;

class RainAnime : public Component {
public:
    static constexpr const char* kBagTemplate = "UI/Btn/FDBtn";
    static constexpr int32_t kRainSeconds = 20;

    std::vector<Ref<GameObject>> downPostions; // spawn points, used in turn
    Ref<Text> timeText;
    float minDownSpeed = 1.0f; // shortest fall, seconds
    float maxDownSpeed = 4.0f; // longest fall, seconds
    float createSpeed = 0.4f;  // seconds between two bags
    int bagLayerOrder = 0;

    static constexpr const char* kFallTweens = "FDYRainFall"; // the falling bags' tween id

    void Start() override;
    void Update() override; // the bags wait while the rain does
    void OnDestroy() override;

    // Destroys every live bag.
    void ClearBtn();
    // Ends the rain: no more bags, no countdown, none left.
    void StopRain();

    int32_t timeLeft() const { return time; }
    // Bags on screen now (none while the rain waits).
    size_t bagCount() const;

private:
    Routine Spawning();
    Routine Countdown();
    void CreateBag();
    Transform& BagLayer();
    void Forget(const Ref<GameObject>& bag);

    int32_t time = kRainSeconds;
    int32_t index = 0;
    glm::vec3 DownLine{0.0f};
    float DidLine = 1400.0f; // fall distance at least, world units (pixels)
    std::vector<Ref<GameObject>> buttons;
    Ref<GameObject> layer_;
    int created_ = 0;
    bool waiting_ = false; // the bags' falls are paused
};

} // namespace tw
