// bare_window: the yardstick for a rendered frame: an SDL2 window with the game's GL attributes
// (ES 3.0, else GL 3.3 core; depth 24, stencil 8, RGB 8, double buffer, MSAA falling back to none
// as the game does), and per frame only: drain the events, clear colour and depth, swap, keep to
// the frame cap. Exits after FRAMES frames.
//
//   bare_window [FRAMES] [CAP_FPS (0: none)] [MSAA] [WxH]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
using ViewportFn = void (*)(int, int, int, int);
// Written out because no GL header is included; the GL functions are likewise looked up at run
// time.
constexpr unsigned kColorBit = 0x4000, kDepthBit = 0x0100;

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;

// On success window and context are both set; on failure both are null again, so the caller can
// try another configuration.
bool TryContext(bool es, int samples, int w, int h) {
    // Drops what an earlier attempt asked for. SDL uses these attributes when it creates the
    // window and context, so they are all set before either call.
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
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        // The context can exist while making it current failed, so it is deleted here, ahead of
        // its window.
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        window = nullptr;
        context = nullptr;
        return false;
    }
    return true;
}

// Waits until 1/cap seconds have passed since start, then moves start to the present time. A frame
// that overran is therefore not made up for by shorter ones after it.
void WaitForFrameEnd(int cap, Uint64& start) {
    if (cap <= 0) return;
    const double frame = 1.0 / cap, freq = double(SDL_GetPerformanceFrequency());
    for (;;) {
        double left = frame - double(SDL_GetPerformanceCounter() - start) / freq;
        if (left <= 0) break;
        // Sleeps most of the wait and spins through the rest, since SDL_Delay may oversleep. At
        // cap 60 with 10.5 ms used, about 6.17 ms are left: it sleeps 5 ms, then loops without
        // sleeping for the last 1.17 ms or so.
        if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000.0));
    }
    start = SDL_GetPerformanceCounter();
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    const int cap = argc > 2 ? std::atoi(argv[2]) : 60;
    const int msaa = argc > 3 ? std::atoi(argv[3]) : 4;
    int w = 540, h = 960;
    // Both numbers must parse: "540" alone yields 1 and ends with exit code 2.
    if (argc > 4 && std::sscanf(argv[4], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "bare_window: size is WxH, not '%s'\n", argv[4]);
        return 2;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = false;
    // With msaa 4 the order is ES with 4 samples, ES with none, core with 4, core with none; the
    // first success ends the tries. With msaa 0 the multisampled tries are skipped.
    for (bool es : {true, false})
        if (!ok) ok = (msaa > 0 && TryContext(es, msaa, w, h)) || TryContext(es, 0, w, h);
    if (!ok) {
        std::fprintf(stderr, "bare_window: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    // Turns off waiting for vertical sync, so the cap sets the pace.
    SDL_GL_SetSwapInterval(0);
    // Looked up only now because SDL needs a current context for GL function addresses.
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    auto viewport = reinterpret_cast<ViewportFn>(SDL_GL_GetProcAddress("glViewport"));
    int dw = 0, dh = 0;
    // The viewport needs pixels, which can outnumber the window's own units on a high-DPI display.
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        // Tested after the queue is empty, so a quit ends the loop before another frame is drawn.
        if (quit) break;
        viewport(0, 0, dw, dh);
        clearColor(0.5f, 0.7f, 0.9f, 1.0f);
        clear(kColorBit | kDepthBit);
        SDL_GL_SwapWindow(window);
        WaitForFrameEnd(cap, start);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
