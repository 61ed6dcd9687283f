#pragma once
// A fixture giving each test the process-wide store over its own empty folder, and the log lines
// written during the test.
#include "engine/core/Log.h"
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::test {

class GameStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Store& s = Store::Instance();
        s.Close();
        ASSERT_TRUE(s.Open(dir_));
        s.DeleteAll();
        ASSERT_TRUE(s.Save());
        Log::Clear();
    }
    void TearDown() override {
        Store& s = Store::Instance();
        s.DeleteAll();
        s.Save();
        s.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Texts of the log lines since SetUp (or the last call), oldest first.
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        for (auto& line : Log::Take()) out.push_back(line.text);
        return out;
    }
    static std::vector<std::string> TakeWarnings() {
        std::vector<std::string> out;
        for (auto& line : Log::Take())
            if (line.level == LogLevel::Warning) out.push_back(line.text);
        return out;
    }

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace tw::test
