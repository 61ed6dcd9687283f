#pragma once
// A world with the game's systems and a scripted host, stepped in fixed frames
// of 1/60 s of real time, with the UI content's templates and scenes registered.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/content/ui/UiContent.h"
#include "game/host/HostBridge.h"
#include "game/host/GameSystems.h"
#include "game/host/ScriptedHost.h"
#include "game/language/LanguageManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tw::test {

class UiWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    World world;
    GameSystems systems{world};
    UISystem& ui = systems.ui;
    TweenSystem& tweens = systems.tweens;
    AudioSystem& audio = systems.audio;
    HostBridgeSystem& hostSystem = systems.host;
    ScriptedHost host;
    std::unique_ptr<HostBridge> bridge = std::make_unique<HostBridge>(host);

    void SetUp() override {
        Screen::SetSize(1080, 1920);
        Resources::SetRoot(TW_ASSETS_DIR);
        LanguageManager::mLanguage = Language::English;
        RegisterUiTemplates();
        RegisterUiScenes();
        host.TakeCommands();
        Log::Clear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(double s) { Frames(int(std::lround(s / kFrame))); }

    // Texts of the log lines since the last call.
    static std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Take()) out.push_back(l.text);
        return out;
    }
    // "method text" of the host commands since the last call.
    std::vector<std::string> HostCommands() {
        std::vector<std::string> out;
        for (const HostCommand& c : host.TakeCommands()) out.push_back(c.method + " " + c.text);
        return out;
    }
};

} // namespace tw::test
