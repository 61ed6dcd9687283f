#pragma once
// RunHold: one owner's hold on the run (see RunHolds). A member of what covers the run; taking it
// stops the run, releasing it (or destroying its owner) gives the run back unless others hold it.
//
//   tw::RunHold hold_{tw::HoldKind::Settings};
//   hold_.Take();     // again while taken: nothing
//   hold_.Release();  // again while released: nothing
#include <cstdint>

namespace tw {

enum class HoldKind : uint8_t {
    Pause,         // the in-run pause panel
    Settings,      // the settings panel opened in a run
    Sidebar,       // the side-bar offer opened in a run
    PropGame,      // the prop game
    BagRain,       // the bag rain
    RewardPanel,   // a reward notice opened over a live run
    Background,    // the app in the background
    RunController, // the run controller's own Pause
};

// The kind's name, as the driver prints it.
const char* HoldName(HoldKind kind);

class RunHold {
public:
    explicit RunHold(HoldKind kind) : kind_(kind) {}
    ~RunHold() { Release(); }
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;

    void Take();
    void Release();
    bool taken() const { return taken_; }
    HoldKind kind() const { return kind_; }

private:
    HoldKind kind_;
    bool taken_ = false;
};

} // namespace tw
