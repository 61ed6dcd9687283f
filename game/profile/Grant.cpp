/*
 * Collects key writes and balance changes in memory, then applies them in Commit with a single
 * durable save. The claim's keys are written first, in call order, and the balances after them.
 * Coins and stamina go through the profile's unflushed writers so that its cache stays in step
 * with the store.
 */
#include "game/profile/Grant.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/profile/BrawnManager.h"

#include <algorithm>
#include <limits>

namespace tw {
namespace {
int32_t SaturatedSum(int32_t a, int64_t b) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // The inner clamp keeps the 64-bit sum from overflowing. Its bounds span the full int32 range,
    // so it never changes the result: 2147483000 + 1000 ends at 2147483647 either way.
    return int32_t(std::clamp(int64_t(a) + std::clamp(b, kMin - kMax, kMax - kMin), kMin, kMax));
}
} // namespace

Grant::Grant() : Grant(BrawnManager::Instance()) {}
Grant::Grant(BrawnManager& profile) : profile_(profile) {}

Grant::~Grant() {
    if (!committed_ && !empty()) Log::Warning("profile: a grant was dropped without being committed");
}

Grant& Grant::Coins(int64_t n) {
    // Calls add up: Coins(50) followed by Coins(-20) pays 30.
    coins_ += n;
    paysCoins_ = true;
    return *this;
}

Grant& Grant::Stamina(int64_t n) {
    stamina_ += n;
    paysStamina_ = true;
    return *this;
}

Grant& Grant::Gems(int64_t n) {
    gems_ += n;
    paysGems_ = true;
    return *this;
}

Grant& Grant::Set(const IntKey& key, int32_t value) {
    // The key name is copied, and a later write to the same key wins because Commit replays the
    // list in order.
    writes_.push_back({std::string(key.name), Write::Int, value, {}});
    return *this;
}

Grant& Grant::Set(const IntKeyFamily& key, int number, int32_t value) {
    writes_.push_back({key.Name(number), Write::Int, value, {}});
    return *this;
}

Grant& Grant::Set(const StringKey& key, std::string_view value) {
    writes_.push_back({std::string(key.name), Write::Text, 0, std::string(value)});
    return *this;
}

Grant& Grant::SetDate(const StringKey& key, DateTime value) {
    return Set(key, key.form == TextForm::ShortDate ? value.ToShortDateText() : value.ToText());
}

Grant& Grant::Delete(const IntKey& key) {
    writes_.push_back({std::string(key.name), Write::Remove, 0, {}});
    return *this;
}

bool Grant::Commit() {
    if (committed_) return true;
    committed_ = true;
    if (empty()) return true;
    Store& store = Store::Instance();
    for (const Write& w : writes_) {
        switch (w.kind) {
        case Write::Int: store.SetInt(w.key, w.i); break;
        case Write::Text: store.SetString(w.key, w.s); break;
        case Write::Remove: store.DeleteKey(w.key); break;
        }
    }
    // The balance is read now, not when the amount was collected, so changes made in between are
    // kept.
    if (paysCoins_) profile_.WriteCoins(SaturatedSum(profile_.Coins(), coins_));
    if (paysStamina_) profile_.WriteBrawns(SaturatedSum(profile_.Brawns(), stamina_));
    // The profile has no gem cache to update, so gems go straight to their key.
    if (paysGems_) Keys::Gems.Set(SaturatedSum(Keys::Gems.Get(), gems_));
    return store.Save(SaveMode::Durable);
}

} // namespace tw
