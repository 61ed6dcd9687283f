/*
 * Routes each key constant to the store call of its own type and lists the keys in one table built
 * at compile time. Reads pass the key's absent value as the fallback; writes do not save. The Row
 * overloads flatten the four key types into one row shape, which AllStoredKeys exposes as a view.
 */
#include "game/profile/StoredKeys.h"

#include <array>

namespace tw {

int32_t IntKey::Get() const { return Store::Instance().GetInt(name, absent); }
void IntKey::Set(int32_t value) const { Store::Instance().SetInt(name, value); }

float FloatKey::Get() const { return Store::Instance().GetFloat(name, absent); }
void FloatKey::Set(float value) const { Store::Instance().SetFloat(name, value); }

std::string StringKey::Get() const { return Store::Instance().GetString(name, absent); }
void StringKey::Set(std::string_view value) const { Store::Instance().SetString(name, value); }

std::optional<DateTime> StringKey::GetDate() const {
    const std::string text = Get();
    switch (form) {
    case TextForm::DateTime: return DateTime::ParseText(text);
    case TextForm::ShortDate: return DateTime::ParseShortDateText(text);
    // A plain key has no date form, so it gives nullopt even if its text looks like a date.
    case TextForm::Plain: break;
    }
    return std::nullopt;
}

void StringKey::SetDate(DateTime value) const {
    // For both date forms this picks the writer that matches the parser in GetDate; change the two
    // together.
    Set(form == TextForm::ShortDate ? value.ToShortDateText() : value.ToText());
}

// The number is neither padded nor checked against `count`: "GirdBox" with 12 gives "GirdBox12".
std::string IntKeyFamily::Name(int number) const { return std::string(prefix) + std::to_string(number); }
int32_t IntKeyFamily::Get(int number) const { return Store::Instance().GetInt(Name(number), absent); }
void IntKeyFamily::Set(int number, int32_t value) const { Store::Instance().SetInt(Name(number), value); }

namespace {
// Absent fields of the other types are only filler (0 or empty), so look at `type` before reading
// one.
constexpr StoredKeyInfo Row(IntKey k) {
    return {k.name, StoreType::Int, false, 0, k.absent, 0.0f, "", TextForm::Plain};
}
constexpr StoredKeyInfo Row(FloatKey k) {
    return {k.name, StoreType::Float, false, 0, 0, k.absent, "", TextForm::Plain};
}
constexpr StoredKeyInfo Row(StringKey k) { return {k.name, StoreType::String, false, 0, 0, 0.0f, k.absent, k.form}; }
constexpr StoredKeyInfo Row(IntKeyFamily k) {
    // Here the name is just a prefix: the GirdBox row, with count 9, stands for GirdBox0 to
    // GirdBox8.
    return {k.prefix, StoreType::Int, true, k.count, k.absent, 0.0f, "", TextForm::Plain};
}

// Nothing ties this list to the constants in Keys: a new key needs its own row here, in the
// header's order. The array size follows from the rows.
constexpr std::array kTable{
    Row(Keys::Coins),         Row(Keys::Gems),        Row(Keys::BestScore),      Row(Keys::NowScore),
    Row(Keys::Brawns),        Row(Keys::BrawnsTime),  Row(Keys::Levels),         Row(Keys::MusicValue),
    Row(Keys::SoundValue),    Row(Keys::FirstLaunch), Row(Keys::SelectedBoat),   Row(Keys::UnlockedBoat),
    Row(Keys::ControlType),   Row(Keys::SFX),         Row(Keys::CheckDayCount),  Row(Keys::CheckDay),
    Row(Keys::CheckInRecord), Row(Keys::GirdBox),     Row(Keys::WheelSpinsOwed), Row(Keys::PaidRunOwed),
    Row(Keys::SteerHintDone),
};
} // namespace

std::span<const StoredKeyInfo> AllStoredKeys() { return kTable; }

} // namespace tw
