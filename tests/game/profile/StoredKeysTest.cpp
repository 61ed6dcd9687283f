// The table of stored keys: names, types and absent values as the game reads them.
#include "game/profile/StoredKeys.h"

#include "tests/game/profile/GameStoreFixture.h"

#include <set>

namespace tw {
namespace {

// Pins the table of stored keys and the way typed keys read and write the store. Names, types and
// absent values decide what existing saves mean, so changing one changes how stored data is read.
// The tests write through a key and read the raw entry, or the other way round, to check both
// directions.
class StoredKeysTest : public test::GameStoreFixture {};

TEST_F(StoredKeysTest, TableHoldsEveryKeyOnceWithItsType) {
    struct Expected {
        std::string_view name;
        StoreType type;
        bool prefix;
    };
    // Compared by position, so a new key must be added here at the same place as in the table. The
    // last field marks names that are completed by a number.
    const Expected expected[] = {
        {"TidewakeTestCoins", StoreType::Int, false},   {"TidewakeGems", StoreType::Int, false},
        {"TidewakeBestScore", StoreType::Float, false}, {"TidewakeNowScore", StoreType::Float, false},
        {"TestBrawns", StoreType::Int, false},          {"TestBrawnsTime", StoreType::String, false},
        {"TestLevels", StoreType::Int, false},          {"GameMusicValue", StoreType::Float, false},
        {"GameSoundValue", StoreType::Float, false},    {"FirstTestValue", StoreType::Int, false},
        {"SelectedBoat", StoreType::Int, false},        {"UnlockedBoat", StoreType::Int, true},
        {"ControlType", StoreType::Int, false},         {"SFX", StoreType::Int, false},
        {"checkDayCount", StoreType::Int, false},       {"checkDay", StoreType::String, false},
        {"CheckInRecord", StoreType::Int, true},        {"GirdBox", StoreType::Int, true},
        {"WheelSpinsOwed", StoreType::Int, false},      {"PaidRunOwed", StoreType::Int, false},
        {"SteerHintDone", StoreType::Int, false},
    };
    const auto table = AllStoredKeys();
    // Stops the test on a length mismatch, before the loop could read past the end of the expected
    // rows.
    ASSERT_EQ(table.size(), std::size(expected));
    std::set<std::string_view> names;
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(std::string(expected[i].name));
        EXPECT_EQ(table[i].name, expected[i].name);
        EXPECT_EQ(table[i].type, expected[i].type);
        EXPECT_EQ(table[i].isPrefix, expected[i].prefix);
        names.insert(table[i].name);
    }
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), table.size());
}

TEST_F(StoredKeysTest, FreshInstallReadsAbsentValues) {
    EXPECT_EQ(Keys::SFX.Get(), 1) << "audio is on until the player turns it off";
    EXPECT_EQ(Keys::ControlType.Get(), 0);
    EXPECT_EQ(Keys::BestScore.Get(), 0.0f);
    EXPECT_EQ(Keys::CheckDay.Get(), "");
    // With nothing stored there is no date at all, rather than some default day.
    EXPECT_FALSE(Keys::CheckDay.GetDate());
    EXPECT_EQ(Keys::GirdBox.Get(8), 0);
}

TEST_F(StoredKeysTest, NumberedKeysAppendPlainDecimal) {
    Keys::UnlockedBoat.Set(3, 1);
    Keys::GirdBox.Set(0, 1);
    Keys::CheckInRecord.Set(6, 2);
    std::vector<std::string> keys;
    for (const StoreEntry& e : Store::Instance().Entries()) keys.push_back(e.key + "=" + std::to_string(e.i));
    // The entries come back in name order, not in the order written, and the numbers carry no
    // padding or separator.
    EXPECT_EQ(keys, (std::vector<std::string>{"CheckInRecord6=2", "GirdBox0=1", "UnlockedBoat3=1"}));
    // Each number is a key of its own: setting boat 3 leaves boat 2 at its absent value.
    EXPECT_EQ(Keys::UnlockedBoat.Get(2), 0);
    EXPECT_EQ(Keys::CheckInRecord.count, 7);
    EXPECT_EQ(Keys::GirdBox.count, 9);
}

TEST_F(StoredKeysTest, DatesUseTheirKeysTextForm) {
    const DateTime t = DateTime::FromParts(2026, 1, 5, 7, 3, 9);
    Keys::BrawnsTime.SetDate(t);
    Keys::CheckDay.SetDate(t);
    EXPECT_EQ(Keys::BrawnsTime.Get(), "2026/1/5 7:03:09");
    EXPECT_EQ(Keys::CheckDay.Get(), "2026/1/5");
    EXPECT_EQ(Keys::BrawnsTime.GetDate(), t);
    // The day form drops the time of day, so reading back gives the date part and not t itself.
    EXPECT_EQ(Keys::CheckDay.GetDate(), t.date());
    Keys::CheckDay.Set("2026/1/5 7:03:09");
    EXPECT_FALSE(Keys::CheckDay.GetDate()) << "a text of another form is unreadable, not a crash";
}

TEST_F(StoredKeysTest, AValueOfAnotherTypeReadsAsAbsent) {
    Store::Instance().SetString("TidewakeGems", "12");
    // The text "12" is not converted to a number; a type mismatch gives the absent value.
    EXPECT_EQ(Keys::Gems.Get(), 0);
    Store::Instance().SetInt("SFX", 0);
    // The absent value of this key is 1, so 0 here proves that a stored zero is not mistaken for a
    // missing entry.
    EXPECT_EQ(Keys::SFX.Get(), 0);
}

} // namespace
} // namespace tw
