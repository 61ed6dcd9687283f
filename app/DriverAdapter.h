#pragma once
// DriverAdapter: the automation driver's view of a running GameApp. It turns the driver's calls
// into the game's input events, clicks, calls and scripted host replies, keeps the ones a recording
// needs, and writes the dumps (one JSON line each). The game runs the same with or without it.
//
//   DriverAdapter target(game);
//   Driver(target, std::cout).Run(script, error);
#include "app/DriverTarget.h"

#include <string>
#include <vector>

namespace tw {

class GameApp;

class DriverAdapter : public DriverTarget {
public:
    explicit DriverAdapter(GameApp& app) : app_(app) {}

    void Frame(double realSeconds) override;
    std::string Click(const std::string& path) override;
    std::string Touch(const std::string& phase, float x, float y, int id) override;
    std::string Tilt(float x, float y, float z) override;
    std::string Key(bool down, const std::string& name) override;
    std::string HostVideo(const std::string& policy) override;
    std::string HostReply(const std::string& kind, const std::string& payload) override;
    std::string Call(const std::string& path, const std::string& method, const std::vector<std::string>& args) override;
    std::string Dump(const std::string& what, std::string& json) override;
    std::string Screenshot(const std::string& file) override;
    void Background(bool background) override;
    void Kill() override;
    void SaveStore() override;
    std::string Pointer(float x, float y) override;
    std::string Gamepad(const std::string& part, float x, float y) override;
    std::string GamepadPress(bool down, const std::string& name) override;
    std::string ReleaseInput() override;
    std::string HostBytes(const std::string& kind, int slot, const std::string& payload) override;
    void StateCommand(const std::string& line) override;

private:
    std::string DumpStore() const;
    std::string DumpLog() const;
    std::string DumpScene() const;
    std::string DumpHost();
    std::string DumpUi() const;
    std::string DumpPanels() const;
    std::string DumpBoat() const;
    std::string DumpFocus() const;
    std::string DumpHolds() const;

    GameApp& app_;
};

} // namespace tw
