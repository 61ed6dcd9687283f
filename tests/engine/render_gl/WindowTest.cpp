/*
 * Tests the SDL window's size, background state, frame timing and quit request, using an offscreen
 * window capped at 50 frames per second. Most tests build SDL events by hand and pass them
 * straight to HandleEvent, so results are there at once without waiting for the system's queue.
 * The fixture records each background change in order, which lets a test check how often it was
 * reported as well as the final state.
 */
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.offscreen = true;
        o.width = 360;
        o.height = 640;
        o.maxFps = 50;
        std::string error;
        window = Window::Create(o, &error);
        if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
        // Handles events left from creating the window before the listener is added, so that
        // `seen` starts empty.
        window->PollEvents();
        window->backgroundChanged.Add([this](bool bg) { seen.push_back(bg ? "background" : "foreground"); });
    }
    void Send(uint8_t windowEvent, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        e.window.event = windowEvent;
        e.window.data1 = w;
        e.window.data2 = h;
        EXPECT_TRUE(window->HandleEvent(e));
    }
    void SendApp(uint32_t type) {
        SDL_Event e{};
        e.type = type;
        EXPECT_TRUE(window->HandleEvent(e));
    }
    std::unique_ptr<Window> window;
    std::vector<std::string> seen;
};

TEST_F(WindowTest, OpensPortraitWithScreenInWindowPixels) {
    EXPECT_EQ(window->size(), glm::ivec2(360, 640));
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_EQ(window->drawableSize(), glm::ivec2(360, 640));
    EXPECT_FALSE(window->inBackground());
    EXPECT_TRUE(seen.empty());
}

// Focus loss, minimizing and the app's own background state are separate causes. Three of them
// start here but `seen` gets one "background", and "foreground" comes only when the last one ends.
TEST_F(WindowTest, BackgroundWhileAnyCauseHoldsAndOneNominalFrameAfterReturn) {
    window->BeginFrame();
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    Send(SDL_WINDOWEVENT_MINIMIZED);
    SendApp(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(window->inBackground());
    Send(SDL_WINDOWEVENT_RESTORED);
    Send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(window->inBackground()) << "the app is still in the background";
    SDL_Delay(400); // a long time away
    SendApp(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(window->inBackground());
    EXPECT_EQ(seen, (std::vector<std::string>{"background", "foreground"}));
    // The first frame back reports the nominal 0.02 s, not the 0.4 s or more that really passed;
    // the next frame measures real time again.
    EXPECT_DOUBLE_EQ(window->BeginFrame(), 1.0 / 50.0) << "the time away does not reach the game";
    SDL_Delay(5);
    double dt = window->BeginFrame();
    EXPECT_GT(dt, 0.004);
    EXPECT_LT(dt, 1.0 / 3.0);
}

TEST_F(WindowTest, ResizeMovesTheScreenAndCloseAsksToQuit) {
    SDL_SetWindowSize(window->sdlWindow(), 400, 700);
    // Sent directly, so the new size is handled now and not when SDL's own event is polled.
    Send(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 700);
    EXPECT_EQ(window->size(), glm::ivec2(400, 700));
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 700);
    EXPECT_FALSE(window->quitRequested());
    Send(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(window->quitRequested());
    EXPECT_FALSE(window->PollEvents());
}

TEST_F(WindowTest, FrameCapHoldsTheRateWithoutVsync) {
    // With vsync on, the display would set the pace and the cap would not be what is measured.
    ASSERT_FALSE(window->vsync());
    window->BeginFrame();
    uint64_t start = SDL_GetPerformanceCounter();
    for (int i = 0; i < 5; ++i) {
        window->BeginFrame();
        window->EndFrame();
    }
    double seconds = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    // Five frames of 0.02 s make 0.1 s; the bound of 0.08 s allows one frame of slack. There is no
    // upper bound, since a busy machine may take longer.
    EXPECT_GE(seconds, 4.0 / 50.0) << "five frames at 50 fps take about 0.1 s";
}

} // namespace
} // namespace tw
