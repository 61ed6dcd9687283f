// Every screen a player meets in the first minutes, rendered offscreen at each window shape of
// the layout tests and in both languages: each text that shows must stand out from what is drawn
// behind it by the WCAG contrast ratio of relative luminances, 4.5:1, or 3:1 for large text.
//
// Per screen, two extra frames: one with every text hidden (what lies behind them) and one with
// every text in a key colour (which pixels a glyph covers fully). The text's own colour over the
// first picture at those pixels gives the ratio; a text covered by a card or dimmed by a popup's
// shade covers no pixel in the key colour and is not measured.
#include "app/DriverAdapter.h"
#include "app/GameApp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

constexpr double kStep = 0.1; // real seconds a frame: the tour's animations end the same way, in fewer frames
// Key colours, far from each other and from the game's palette; texts whose boxes overlap get
// different ones, so each key pixel belongs to one text.
constexpr glm::vec3 kKeys[] = {{1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.5f},
                               {0.5f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.0f}};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    glm::vec3 at(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

bool LoadPng(const std::string& path, Picture& pic) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    pic.width = c->w;
    pic.height = c->h;
    pic.rgb.resize(size_t(pic.width) * size_t(pic.height) * 3);
    for (int y = 0; y < pic.height; ++y)
        std::memcpy(&pic.rgb[size_t(y) * size_t(pic.width) * 3], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                    size_t(pic.width) * 3);
    SDL_FreeSurface(c);
    return true;
}

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(glm::vec3 c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Ratio(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
float Distance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t && !t->gameObject().GetComponent<Canvas>(); t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// One text as drawn this frame.
struct Shown {
    Text* text = nullptr;
    std::string path;
    Rect rect; // screen pixels, top-left origin
    glm::vec4 color{1.0f};
    float pixels = 0.0f; // type size on screen
    glm::vec3 key{0.0f};
};

// Gives each text the first key colour that no earlier text with an overlapping box has.
void PickKeys(std::vector<Shown>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
        for (const glm::vec3& candidate : kKeys) {
            bool taken = false;
            for (size_t j = 0; j < i && !taken; ++j)
                taken = texts[j].key == candidate && texts[j].rect.Overlaps(texts[i].rect);
            if (taken) continue;
            texts[i].key = candidate;
            break;
        }
    }
}

// The tour of one session: a fresh install at one window size and language. Writes one line per
// screen ("screen NAME MEASURED") and one per text below its ratio ("low NAME PATH RATIO NEED TEXT").
class Tour {
public:
    // The pictures go to `dir`; `keepShown` adds each screen as shown, for a person to look at.
    Tour(GameApp& app, std::ostream& out, std::string dir, bool keepShown)
        : app_(app), driver_(app), out_(out), dir_(std::move(dir)), keepShown_(keepShown) {}

    bool Run() {
        Wait(5.0);
        Do(driver_.HostReply("callImgArr", "none"));
        Wait(1.0);
        Measure("home");
        Do(driver_.HostReply("operate", "Random props"));
        Wait(1.0);
        Measure("props");
        Wait(5.0); // the close button comes after a while
        Do(driver_.Click("FDPanel/closeBtn"));
        Wait(1.0);
        Do(driver_.HostReply("operate", "Lucky bag rain"));
        Wait(1.0);
        Measure("bag rain");
        Do(driver_.Click("FDYPanel/OpenForm/openBtn"));
        Wait(1.5);
        Measure("bags falling");
        Wait(20.0); // runs out
        Visit("settings", "MainPanel/settingBtn", "SettingPanel/closeBtn");
        Visit("coins", "MainPanel/coinsBtn", "GetCoinsPanel/noBtn");
        Visit("stamina", "MainPanel/brawnBtn", "BrawnPanel/noBtn");
        Visit("wheel", "MainPanel/turnBtn", "TurnPanel/form/closeBtn");
        Visit("sign", "MainPanel/signBtn", "SignPanel/form/closeBtn");
        Visit("grid", "MainPanel/girdBtn", "GirdPanel/form/closeBtn");
        Do(driver_.Click("MainPanel/playOneBtn"));
        Wait(1.5);
        Measure("run");
        Visit("pause", "GamePanel/pauseBtn", "PausePanel/resumeBtn");
        Do(driver_.Key(true, "Left")); // into the bank
        Wait(6.0);
        Do(driver_.Key(false, "Left"));
        Wait(3.0);
        Measure("run over");
        Do(driver_.Click("LostPanel/homeBtn"));
        Wait(2.0);
        Do(driver_.HostReply("callImgArr", "none"));
        Wait(4.0);
        Do(driver_.Click("MainPanel/shopBtn"));
        Wait(0.1);
        Do(driver_.HostReply("callImgArr", "none"));
        Wait(4.5);
        Measure("shop");
        return ok_;
    }

private:
    void Do(const std::string& error) {
        if (error.empty() || !ok_) return;
        out_ << "error " << error << "\n";
        ok_ = false;
    }
    void Wait(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kStep) app_.Frame(kStep);
    }
    void Visit(const char* screen, const char* open, const char* close) {
        Do(driver_.Click(open));
        Wait(1.0);
        Measure(screen);
        if (*close) {
            Do(driver_.Click(close));
            Wait(1.0);
        }
    }

    std::vector<Shown> Texts() {
        std::vector<Shown> out;
        World& world = app_.world();
        std::vector<Text*> all = world.FindObjectsOfType<Text>();
        const Rect screen{0.0f, 0.0f, float(Screen::width()), float(Screen::height())};
        for (const UIDrawItem& it : world.GetSystem<UISystem>()->DrawList().items()) {
            if (!it.text || it.color.a < 0.9f || !it.screenRect.Overlaps(screen)) continue;
            // A control that takes no tap (a greyed-out button) asks for no contrast.
            const Button* control = it.text->gameObject().GetComponentInParent<Button>();
            if (control && !control->IsInteractable()) continue;
            auto found = std::find(all.begin(), all.end(), it.text);
            if (found == all.end()) continue;
            out.push_back({*found, PathOf((*found)->gameObject()), it.screenRect, it.color,
                           float(it.text->fontSize) * it.pixelsPerUnit});
        }
        return out;
    }

    bool Capture(const std::string& name, Picture& pic) {
        const std::string file = dir_ + "/" + name + ".png";
        Do(driver_.Screenshot(file));
        if (ok_ && !LoadPng(file, pic)) Do("cannot read " + file);
        return ok_;
    }

    void Measure(const std::string& screen) {
        if (!ok_) return;
        std::vector<Shown> texts = Texts();
        PickKeys(texts);
        Picture behind, key;
        for (Shown& s : texts) s.text->color.a = 0.0f;
        app_.Frame(0.0);
        const bool gotBehind = Capture(screen + " behind", behind);
        for (Shown& s : texts) s.text->color = glm::vec4(s.key, 1.0f);
        app_.Frame(0.0);
        const bool gotKey = gotBehind && Capture(screen + " key", key);
        for (Shown& s : texts) s.text->color = s.color;
        app_.Frame(0.0);
        if (!gotKey) return;
        if (Picture shown; keepShown_) Capture(screen, shown);
        int measured = 0;
        for (const Shown& s : texts) {
            std::vector<float> ratios;
            const int x0 = std::max(0, int(s.rect.x)), y0 = std::max(0, int(s.rect.y));
            const int x1 = std::min(behind.width, int(std::ceil(s.rect.x + s.rect.width)));
            const int y1 = std::min(behind.height, int(std::ceil(s.rect.y + s.rect.height)));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const glm::vec3 back = behind.at(x, y);
                    if (Distance(key.at(x, y), s.key) > 0.12f || Distance(back, s.key) < 0.35f) continue;
                    const float a = s.color.a;
                    ratios.push_back(Ratio(glm::vec3(s.color) * a + back * (1.0f - a), back));
                }
            if (ratios.size() < 3) continue; // covered, or dimmed behind a popup
            ++measured;
            std::sort(ratios.begin(), ratios.end());
            const float worst = ratios[ratios.size() / 10]; // the worst tenth of its pixels
            const bool large = s.pixels >= 24.0f || (s.text->bold && s.pixels >= 18.66f);
            const float need = large ? 3.0f : 4.5f;
            if (worst < need)
                out_ << "low " << screen << " " << s.path << " " << worst << " " << need << " " << s.text->text << "\n";
        }
        out_ << "screen " << screen << " " << measured << "\n";
    }

    GameApp& app_;
    DriverAdapter driver_; // the driver's operations on the game: clicks, keys, replies, pictures
    std::ostream& out_;
    std::string dir_;
    bool keepShown_ = false;
    bool ok_ = true;
};

int RunSession(glm::ivec2 size, const std::string& lang, const std::string& dir, const std::string& report) {
    std::ofstream out(report);
    AppOptions options;
    options.offscreen = true;
    options.script = "-"; // the driver's fixed clock and scripted host
    options.host = "scripted";
    options.dataDir = dir;
    options.lang = lang;
    options.width = size.x;
    options.height = size.y;
    GameApp app(options);
    std::string error;
    if (!app.Start(error)) {
        out << "error " << error << "\n";
        return 1;
    }
    // TW_CONTRAST_SHOTS=DIR keeps every screen's pictures in DIR/LANG-WxH.
    std::string pictures = dir;
    const char* keep = std::getenv("TW_CONTRAST_SHOTS");
    if (keep && *keep) {
        pictures = std::string(keep) + "/" + lang + "-" + std::to_string(size.x) + "x" + std::to_string(size.y);
        std::filesystem::create_directories(pictures);
    }
    return Tour(app, out, pictures, keep && *keep).Run() ? 0 : 1;
}

struct WindowSize {
    int width, height;
    glm::ivec2 size() const { return {width, height}; }
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
void PrintTo(const WindowSize& w, std::ostream* os) { *os << w.name(); }

class ScreenContrast : public testing::TestWithParam<WindowSize> {};

TEST_P(ScreenContrast, EveryShownTextStandsOutFromWhatIsBehindIt) {
    const glm::ivec2 size = GetParam().size();
    const std::vector<std::string> langs{"en", "zh"};
    std::vector<std::unique_ptr<test::TempDir>> dirs;
    std::vector<pid_t> children;
    for (const std::string& lang : langs) {
        dirs.push_back(std::make_unique<test::TempDir>());
        const std::string dir = dirs.back()->path().string();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) _exit(RunSession(size, lang, dir, dir + "/report.txt"));
        children.push_back(pid);
    }
    const char* screens[] = {"home",  "props", "bag rain", "bags falling", "settings", "coins",    "stamina",
                             "wheel", "sign",  "grid",     "run",          "pause",    "run over", "shop"};
    for (size_t i = 0; i < langs.size(); ++i) {
        int status = 0;
        waitpid(children[i], &status, 0);
        SCOPED_TRACE(langs[i] + " " + GetParam().name());
        std::ifstream in(dirs[i]->path() / "report.txt");
        std::vector<std::string> seen;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("screen ", 0) == 0) {
                const size_t last = line.rfind(' ');
                seen.push_back(line.substr(7, last - 7));
                EXPECT_GT(std::stoi(line.substr(last + 1)), 0) << line << ": no text measured";
            } else {
                ADD_FAILURE() << line;
            }
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session ended badly";
        EXPECT_EQ(seen, std::vector<std::string>(std::begin(screens), std::end(screens)));
    }
}

std::string SizeName(const testing::TestParamInfo<WindowSize>& info) { return info.param.name(); }

// The window shapes of the layout tests, with the landscape phone.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenContrast,
                         testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920}, WindowSize{800, 600},
                                         WindowSize{600, 600}, WindowSize{1280, 720}, WindowSize{2400, 1080},
                                         WindowSize{1080, 2400}, WindowSize{768, 1024}, WindowSize{320, 1000},
                                         WindowSize{960, 540}, WindowSize{450, 1000}),
                         SizeName);

} // namespace
} // namespace tw
