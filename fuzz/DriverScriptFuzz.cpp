// Fuzz target driver_script: any bytes as an automation script, run by the Driver against a target
// that checks what reaches it and does nothing else. Store commands reach the process-wide store,
// which no folder backs here (a save fails as it does without a data folder); it is emptied after
// each input, and the manual clock starts each input at the same moment.
#include "app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/Store.h"
#include "fuzz/support/FuzzCheck.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// What the driver hands the game: the ranges and words its usage lines promise.
class CheckingTarget : public tw::DriverTarget {
public:
    void Frame(double realSeconds) override {
        FUZZ_CHECK(std::isfinite(realSeconds) && realSeconds >= 0 && realSeconds <= 100000);
    }
    std::string Click(const std::string& path) override {
        FUZZ_CHECK(IsWord(path));
        return {};
    }
    std::string Touch(const std::string& phase, float x, float y, int id) override {
        FUZZ_CHECK(phase == "down" || phase == "move" || phase == "up");
        FUZZ_CHECK(std::isfinite(x) && std::isfinite(y));
        FUZZ_CHECK(id >= 0 && id <= 9);
        return {};
    }
    std::string Tilt(float x, float y, float z) override {
        for (float v : {x, y, z}) FUZZ_CHECK(std::isfinite(v) && std::abs(v) <= 16);
        return {};
    }
    std::string Key(bool, const std::string& name) override {
        FUZZ_CHECK(IsWord(name));
        return {};
    }
    std::string HostVideo(const std::string& policy) override {
        FUZZ_CHECK(policy == "success" || policy == "fail" || policy == "hold");
        return {};
    }
    std::string HostReply(const std::string& kind, const std::string& payload) override {
        FUZZ_CHECK(IsWord(kind));
        FUZZ_CHECK(payload.find('\n') == std::string::npos);
        return {};
    }
    std::string Call(const std::string& path, const std::string& method,
                     const std::vector<std::string>& args) override {
        FUZZ_CHECK(IsWord(path) && IsWord(method));
        for (const std::string& a : args) FUZZ_CHECK(IsWord(a));
        return {};
    }
    std::string Dump(const std::string& what, std::string& json) override {
        FUZZ_CHECK(IsWord(what));
        json = "{}";
        return {};
    }
    std::string Screenshot(const std::string& file) override {
        FUZZ_CHECK(IsWord(file));
        return {};
    }
    void Background(bool) override {}
    void Kill() override {}
    void SaveStore() override {}
    std::string Pointer(float x, float y) override {
        FUZZ_CHECK(std::isfinite(x) && std::isfinite(y));
        return {};
    }
    std::string Gamepad(const std::string& part, float x, float y) override {
        FUZZ_CHECK(part == "stick" || part == "dpad");
        for (float v : {x, y})
            FUZZ_CHECK(std::isfinite(v) && std::abs(v) <= 1 && (part == "stick" || v == std::round(v)));
        return {};
    }
    std::string GamepadPress(bool, const std::string& name) override {
        FUZZ_CHECK(IsWord(name));
        return {};
    }
    std::string ReleaseInput() override { return {}; }
    std::string HostBytes(const std::string& kind, int, const std::string& payload) override {
        FUZZ_CHECK(IsWord(kind));
        FUZZ_CHECK(payload.size() <= (16u << 20));
        return {};
    }
    void StateCommand(const std::string& line) override { FUZZ_CHECK(line.find('\n') == std::string::npos); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::WallClock::Set(tw::DateTime::FromParts(2026, 3, 14, 12, 0, 0));
    CheckingTarget target;
    std::ostringstream out;
    tw::Driver driver(target, out);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const int code = driver.Run(script, error);
    FUZZ_CHECK((code == 0 && error.empty()) || (code == 2 && !error.empty()));
    tw::Store::Instance().DeleteAll();
    tw::Log::Clear();
    return 0;
}
