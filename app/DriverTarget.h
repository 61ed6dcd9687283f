#pragma once
// DriverTarget: what the automation driver needs of the running game. Every operation returns an
// error text, empty on success.
#include <string>
#include <vector>

namespace tw {

class DriverTarget {
public:
    virtual ~DriverTarget() = default;
    virtual void Frame(double realSeconds) = 0;
    virtual std::string Click(const std::string& path) = 0;
    virtual std::string Touch(const std::string& phase, float x, float y, int id) = 0;
    virtual std::string Tilt(float x, float y, float z) = 0;
    virtual std::string Key(bool down, const std::string& name) = 0;
    virtual std::string HostVideo(const std::string& policy) = 0;
    virtual std::string HostReply(const std::string& kind, const std::string& payload) = 0;
    virtual std::string Call(const std::string& path, const std::string& method,
                             const std::vector<std::string>& args) = 0;
    // Fills `json` with one line, `{"<what>": ...}`.
    virtual std::string Dump(const std::string& what, std::string& json) = 0;
    virtual std::string Screenshot(const std::string& file) = 0;
    // The app going to the background (true) or coming back, as the platform reports it.
    virtual void Background(bool background) = 0;
    // The system ends the process at once, as a phone does to an app: nothing more is saved. The
    // game's does not return.
    virtual void Kill() = 0;
    virtual void SaveStore() = 0;

    // Input a desktop gives besides touches, tilt and keys, so a recording of a window replays:
    // the mouse moving with no button held (top-left pixels), a gamepad's stick ("stick", each
    // axis in [-1, 1]) or d-pad ("dpad", -1, 0 or 1), and everything let go at once.
    virtual std::string Pointer(float, float) { return "pointer is not supported here"; }
    virtual std::string Gamepad(const std::string&, float, float) { return "gamepad is not supported here"; }
    // A gamepad button (a GamepadButton name: A, B, Start, ...) going down or up.
    virtual std::string GamepadPress(bool, const std::string&) { return "gamepad button is not supported here"; }
    virtual std::string ReleaseInput() { return "input release is not supported here"; }
    // A host reply given byte for byte, with the picture slot it answers (0: none).
    virtual std::string HostBytes(const std::string&, int, const std::string&) {
        return "host bytes is not supported here";
    }
    // A line that changed the game's state between frames outside the calls above (store set,
    // store save), run as written, so a recording can keep it.
    virtual void StateCommand(const std::string&) {}
};

} // namespace tw
