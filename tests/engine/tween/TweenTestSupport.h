#pragma once
// A world with the standard systems, stepped in fixed real-time frames.
#include "engine/core/World.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw::test {

class TweenWorld : public ::testing::Test {
protected:
    World world;
    StandardSystems systems{world};
    TweenSystem& tweens = systems.tweens;
    std::vector<std::string> log;

    void Steps(int n, double dt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Appends `what` to the log when called.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

} // namespace tw::test
