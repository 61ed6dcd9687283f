#pragma once
// Window: the SDL window and its GL context, the frame clock and the app's lifecycle.
//
// The context is OpenGL ES 3.0 (GLSL ES 3.00), or GL 3.3 core where the driver offers no ES (the
// renderer then swaps the shaders' #version line); multisampled when asked and the driver allows it
// (the game asks for none: its renderer multisamples the 3D view itself, not the UI over it).
// The window is portrait 540×960 by default, resizable and HiDPI-aware: Screen (the layout, the
// touches) follows the window size in window pixels, while drawing uses the drawable size.
// Offscreen (CI, driver screenshots): SDL's offscreen video driver with EGL, no visible window.
//
//   tw::WindowOptions o;  o.offscreen = args.offscreen;  o.width = 540;  o.height = 960;
//   std::string error;
//   auto window = tw::Window::Create(o, &error);
//   if (!window) { fprintf(stderr, "%s\n", error.c_str()); return 1; }
//   window->backgroundChanged.Add([&](bool bg) { if (bg) store.Save(); });
//   while (window->PollEvents([&](const SDL_Event& e) { input.Handle(e); })) {
//       if (window->inBackground()) { SDL_WaitEventTimeout(nullptr, 100); continue; }
//       world.Step(window->BeginFrame());
//       window->EndFrame();                       // present, then the frame cap if no vsync
//   }
#include "engine/core/Event.h"

#include <SDL.h>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace tw {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tidewake";
    bool offscreen = false;
    bool resizable = true;
    bool vsync = true;
    int maxFps = 60;             // the frame cap where there is no vsync; 0: no cap
    int msaa = 0;                // samples of the window's own buffer; dropped when the driver refuses them
    bool forceDesktopGL = false; // skip the ES 3.0 attempt (to test the GL 3.3 path)
};

class Window {
public:
    // Starts SDL video, opens the window and makes its context current; null with a plain message
    // in *error when no GL context can be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window and lifecycle events: resize (Screen follows), minimise, focus, the app moving to the
    // background or back, close. Returns true when the event was one of them.
    bool HandleEvent(const SDL_Event& e);
    // Pumps every pending event: HandleEvent, then `forward` (input) for each. False once the app
    // was asked to quit (window closed, SDL_QUIT).
    bool PollEvents(const std::function<void(const SDL_Event&)>& forward = {});
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // true on entering the background (minimised, focus lost, app backgrounded), false on return.
    Event<bool> backgroundChanged;
    // The window's new size in window pixels.
    Event<int, int> resized;
    bool inBackground() const { return minimized_ || unfocused_ || appBackground_; }

    // Real seconds since the previous BeginFrame, at most 1/3 s after a stall; the first frame and
    // the first after coming back from the background count one nominal frame (1 / maxFps).
    double BeginFrame();
    // Present, then wait out the rest of the frame when the frame rate is capped.
    void EndFrame();
    void Present();
    // Seconds of the frame before this one (to BeginFrame) that went on waiting for the display:
    // a swap held for vsync, the frame cap's wait, the time between frames.
    double displayWait() const { return displayWait_; }
    // Saves the back buffer as PNG (after drawing, before Present; offscreen also after Present).
    bool Screenshot(const std::string& path, std::string* error) const;

    glm::ivec2 size() const { return size_; } // window pixels (Screen)
    glm::ivec2 drawableSize() const;          // framebuffer pixels (glViewport)
    float pixelRatio() const;
    bool isDesktopGL() const { return desktopGL_; }
    bool isOffscreen() const { return options_.offscreen; }
    bool vsync() const { return vsyncActive_; }
    int samples() const { return samples_; }
    const std::string& glVersion() const { return glVersion_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    bool Open(const WindowOptions& options, std::string* error);
    bool TryContext(bool es, int samples, std::string* error);
    void SetBackground(bool* flag, bool value);
    void WaitForFrameEnd();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    glm::ivec2 size_{0};
    bool desktopGL_ = false;
    int samples_ = 0;
    std::string glVersion_;
    bool quit_ = false;
    bool minimized_ = false, unfocused_ = false, appBackground_ = false;
    bool resumed_ = true;
    bool vsyncClaimed_ = false, vsyncActive_ = false;
    int vsyncProbeFrames_ = 0;
    double vsyncProbeSeconds_ = 0.0;
    uint64_t frameStart_ = 0, lastPresent_ = 0, frameEnd_ = 0;
    double waitInFrame_ = 0.0, displayWait_ = 0.0;
    bool videoStarted_ = false;
};

} // namespace tw
