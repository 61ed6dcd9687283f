#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/GLApi.h"

#include <algorithm>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tw {
namespace {

// The GL driver keeps (and on teardown drops) allocations of its own that a leak checker reports
// as ours; they are not tracked while the context is made and destroyed.
#if defined(__SANITIZE_ADDRESS__)
struct DriverAllocations {
    // The leak checker's disable and enable calls must pair up; tying them to a scope covers every
    // early return.
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
};
#else
// The written-out destructor keeps a guard that is only declared from being reported as an unused
// variable.
struct DriverAllocations {
    ~DriverAllocations() {}
};
#endif

double Seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

} // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    std::unique_ptr<Window> w(new Window());
    // On failure the unique_ptr destroys the half-opened window, and the destructor releases
    // whatever had been started.
    if (!w->Open(options, error)) return nullptr;
    return w;
}

// Takes things down in reverse order: context, window, then SDL video. The checks let it run after
// Open stopped at any point.
Window::~Window() {
    DriverAllocations untracked;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Makes one attempt with a window of its own, because SDL applies the GL attributes when the
// window is created. A failed attempt leaves both handles null, ready for the next one or for the
// destructor.
bool Window::TryContext(bool es, int samples, std::string* error) {
    // Drops the values set by the previous attempt.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options_.offscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        *error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    // The error text is copied before the cleanup, since later SDL calls may replace it.
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        *error = SDL_GetError();
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        return false;
    }
    int version = gl::Version();
    bool desktop = gl::IsDesktopGL();
    // A driver may hand out another version or profile than was requested, so the context itself
    // is asked. The limits are major times ten plus minor: 33 for desktop GL, 30 for ES.
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        *error = std::string("the context is only ") + reinterpret_cast<const char*>(glGetString(GL_VERSION));
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        return false;
    }
    desktopGL_ = desktop;
    samples_ = samples;
    return true;
}

bool Window::Open(const WindowOptions& options, std::string* error) {
    DriverAllocations untracked;
    options_ = options;
    options_.width = std::max(options_.width, 1);
    options_.height = std::max(options_.height, 1);
    // SDL picks its video driver during initialisation, so the hint has to come first. The
    // override priority also beats an environment variable.
    if (options_.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("window: cannot start SDL video") + (options_.offscreen ? " (offscreen driver)" : "") +
                 ": " + SDL_GetError();
        return false;
    }
    // Set only after success, so the destructor shuts down only what was started here.
    videoStarted_ = true;

    std::string why;
    bool ok = false;
    std::vector<int> sampleTries{0};
    // With msaa = 4 the order is ES 4x, ES plain, GL 4x, GL plain: ES without multisampling is
    // preferred to desktop GL with it.
    if (options_.msaa > 0) sampleTries.insert(sampleTries.begin(), options_.msaa);
    for (bool es : {true, false}) {
        if (es && options_.forceDesktopGL) continue;
        for (int samples : sampleTries) {
            std::string e;
            if ((ok = TryContext(es, samples, &e))) break;
            why += std::string(why.empty() ? "" : "; ") + (es ? "ES 3.0" : "GL 3.3 core") +
                   (samples ? " with " + std::to_string(samples) + "x MSAA" : "") + ": " + e;
        }
        if (ok) break;
    }
    if (!ok) {
        *error = "window: no OpenGL ES 3.0 or GL 3.3 core context (" + why + ")";
        return false;
    }
    glVersion_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));

#if defined(__EMSCRIPTEN__)
    // The browser's animation frame paces every frame: no swap interval to set, no cap to keep.
    vsyncActive_ = true;
#else
    // Success here is only the driver's claim; EndFrame measures whether presents really wait.
    vsyncClaimed_ = options_.vsync && !options_.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsyncClaimed_) SDL_GL_SetSwapInterval(0);
    vsyncActive_ = false; // confirmed once presents are seen to wait for the display
#endif

    SDL_GetWindowSize(window_, &size_.x, &size_.y);
    Screen::SetSize(size_.x, size_.y);
    glm::ivec2 d = drawableSize();
    Log::Info("window: " + std::string(SDL_GetCurrentVideoDriver()) + ", " + glVersion_ + ", " +
              std::to_string(size_.x) + "x" + std::to_string(size_.y) + " (drawable " + std::to_string(d.x) + "x" +
              std::to_string(d.y) + ")" + (samples_ ? ", " + std::to_string(samples_) + "x MSAA" : ""));
    frameStart_ = SDL_GetPerformanceCounter();
    return true;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 d{0};
    SDL_GL_GetDrawableSize(window_, &d.x, &d.y);
    return d;
}

// A 540-wide window with a 1080-wide drawable gives 2; a window without width gives 1.
float Window::pixelRatio() const { return size_.x > 0 ? float(drawableSize().x) / float(size_.x) : 1.0f; }

// Sets one of the three background flags and compares the combined state before and after.
// Minimising a window that has already lost focus therefore fires nothing, and the return fires
// only once the last flag clears.
void Window::SetBackground(bool* flag, bool value) {
    bool before = inBackground();
    *flag = value;
    bool after = inBackground();
    if (before == after) return;
    // Makes the next BeginFrame return a nominal step in place of the time spent away.
    if (!after) resumed_ = true;
    backgroundChanged.Invoke(after);
}

bool Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: quit_ = true; return true;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetBackground(&appBackground_, true); return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(&appBackground_, false); return true;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_)) return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            SDL_GetWindowSize(window_, &size_.x, &size_.y);
            Screen::SetSize(size_.x, size_.y);
            resized.Invoke(size_.x, size_.y);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetBackground(&minimized_, true); return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: SetBackground(&minimized_, false); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetBackground(&unfocused_, true); return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetBackground(&unfocused_, false); return true;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; return true;
        default: return false;
        }
    default: return false;
    }
}

bool Window::PollEvents(const std::function<void(const SDL_Event&)>& forward) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // `forward` gets every event, handled or not, and the queue is drained even after a quit
        // request.
        HandleEvent(e);
        if (forward) forward(e);
    }
    return !quit_;
}

double Window::BeginFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    // The time between frames is the browser's (or the event loop's), not the frame's own work.
    displayWait_ = frameEnd_ ? waitInFrame_ + Seconds(now - frameEnd_) : 0.0;
    double dt = Seconds(now - frameStart_);
    frameStart_ = now;
    // Without a frame cap the nominal step is 1/60 s.
    double nominal = 1.0 / double(options_.maxFps > 0 ? options_.maxFps : 60);
    if (resumed_) {
        resumed_ = false;
        return nominal;
    }
    // After a stall of 2 s the game advances by only a third of a second.
    return std::clamp(dt, 0.0, 1.0 / 3.0);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    // An offscreen surface has nothing to swap, and the driver may take that as leave to hold the
    // frame's work (and every buffer it uses) until later. Nothing paces these frames either, so
    // without a wait a software renderer queues frame after frame, each keeping the vertex
    // buffers it drew from: finish the frame here, as a swap in a window would.
    if (options_.offscreen) glFinish();
}

void Window::EndFrame() {
    const uint64_t swapStart = SDL_GetPerformanceCounter();
    Present();
    uint64_t now = SDL_GetPerformanceCounter();
    // A swap that waits for the display is time to spare; one that does not is the driver's work.
    waitInFrame_ = vsyncActive_ ? Seconds(now - swapStart) : 0.0;
    frameEnd_ = now;
    // Vsync that the driver claims but does not do (Xvfb, some virtual displays): watch the first
    // frames; presents that never wait mean the frame cap has to do the pacing.
    if (vsyncClaimed_ && vsyncProbeFrames_ < 30) {
        if (lastPresent_) {
            vsyncProbeSeconds_ += Seconds(now - lastPresent_);
            if (++vsyncProbeFrames_ == 30) {
                SDL_DisplayMode mode;
                int hz =
                    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0
                        ? mode.refresh_rate
                        : 60;
                vsyncActive_ = vsyncProbeSeconds_ / 30.0 >= 0.7 / double(hz);
                Log::Info(std::string("window: vsync ") +
                          (vsyncActive_ ? "on" : "not honoured; capping the frame rate"));
            }
        }
        lastPresent_ = now;
        return;
    }
    lastPresent_ = now;
    if (vsyncActive_) return;
    WaitForFrameEnd();
    frameEnd_ = SDL_GetPerformanceCounter();
    waitInFrame_ += Seconds(frameEnd_ - now);
}

// Counts from frameStart_, so the frame's own work uses up part of the time.
void Window::WaitForFrameEnd() {
    if (options_.maxFps <= 0) return;
    const double frame = 1.0 / double(options_.maxFps);
    for (;;) {
        double left = frame - Seconds(SDL_GetPerformanceCounter() - frameStart_);
        if (left <= 0.0) return;
        // Sleeps to about 1 ms before the end, as a delay can overrun, and spins through the rest.
        // With 10 ms left it sleeps 9; at 2 ms or less it only polls the clock.
        if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000.0));
    }
}

bool Window::Screenshot(const std::string& path, std::string* error) const {
    // The capture covers framebuffer pixels, which can outnumber window pixels on a HiDPI display.
    glm::ivec2 d = drawableSize();
    return FrameCapture::SavePng(path, d.x, d.y, error);
}

} // namespace tw
