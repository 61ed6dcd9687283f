// run_frame_bench: the frame time of the game's own run as the desktop build draws it, to set
// beside the web page's (tests/web/browser_test.py measure). The real game starts as
// `tidewake --offscreen --autopilot` would, the autopilot plays 8 s of its run, then each of N
// frames of 1/60 s is timed from its start until the GPU has drawn it (glFinish), as the page
// times a browser frame up to a one-pixel read. Prints the GL renderer, median, p90 and p99.
//
//   run_frame_bench [--frames N] [--size WxH] [--seed N]    (the profile goes in a temporary folder)
#include "app/AppOptions.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 8 * 60; // the home screen, the play button, the run under way

} // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string size = "540x960", seed = "1";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames"))
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--size"))
            size = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seed"))
            seed = argv[i + 1];
    }
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "run_frame_bench.XXXXXX").string();
    if (!mkdtemp(dirTemplate.data())) {
        std::perror("run_frame_bench: a temporary profile folder");
        return 1;
    }
    const std::string data = dirTemplate;
    std::vector<std::string> words{"run_frame_bench", "--offscreen", "--autopilot", "--lang", "en", "--size", size,
                                   "--seed",          seed,          "--data-dir",  data};
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    std::string error;
    auto options = tw::AppOptions::Parse(int(args.size()), args.data(), error);
    if (!options) {
        std::fprintf(stderr, "run_frame_bench: %s\n", error.c_str());
        return 2;
    }
    tw::Log::SetEcho(false);
    int code = 0;
    {
        tw::GameApp game(*options);
        if (!game.Start(error)) {
            std::fprintf(stderr, "run_frame_bench: %s\n", error.c_str());
            code = 1;
        } else {
            for (int i = 0; i < kWarmUpFrames; ++i) game.Frame(kFrame);
            glFinish();
            std::vector<double> t;
            t.reserve(size_t(frames));
            for (int i = 0; i < frames; ++i) {
                const double start = Now();
                game.Frame(kFrame);
                glFinish();
                t.push_back((Now() - start) * 1000.0);
            }
            std::string boat;
            tw::DriverAdapter driver(game);
            driver.Dump("boat", boat);
            std::sort(t.begin(), t.end());
            auto at = [&](double q) { return t[std::min(t.size() - 1, size_t(q * double(t.size())))]; };
            GLint samples = 0;
            glGetIntegerv(GL_SAMPLES, &samples);
            std::printf("renderer: %s, %s, %d samples (MSAA)\n",
                        reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                        reinterpret_cast<const char*>(glGetString(GL_VERSION)), samples);
            std::printf("after them: %s\n", boat.c_str());
            std::printf("frame time over %d frames of a run: median %.2f ms, p90 %.2f ms, p99 %.2f ms\n", frames,
                        at(0.5), at(0.9), at(0.99));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code;
}
