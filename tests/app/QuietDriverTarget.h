#pragma once
// QuietDriverTarget: a driver target that takes every call and does nothing, for tests that
// watch only a few of them.
#include "app/DriverTarget.h"

namespace tw {

struct QuietDriverTarget : DriverTarget {
    void Frame(double) override {}
    std::string Click(const std::string&) override { return {}; }
    std::string Touch(const std::string&, float, float, int) override { return {}; }
    std::string Tilt(float, float, float) override { return {}; }
    std::string Key(bool, const std::string&) override { return {}; }
    std::string HostVideo(const std::string&) override { return {}; }
    std::string HostReply(const std::string&, const std::string&) override { return {}; }
    std::string Call(const std::string&, const std::string&, const std::vector<std::string>&) override { return {}; }
    std::string Dump(const std::string&, std::string&) override { return {}; }
    std::string Screenshot(const std::string&) override { return {}; }
    void Background(bool) override {}
    void Kill() override {}
    void SaveStore() override {}
};

} // namespace tw
