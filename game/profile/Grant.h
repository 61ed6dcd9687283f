#pragma once
// Grant: one claim and what it pays (or costs), committed together in one durable save. Every
// reward, purchase and refund goes through one: the claim (a day signed, a box opened, a boat
// unlocked, spins owed) and the balances it changes reach storage in the same transaction, so a
// kill or a power cut at any moment leaves both or neither.
//
//   tw::Grant grant;
//   grant.Set(tw::Keys::GirdBox, 3, 1);   // the claim
//   grant.Stamina(2);                     // its prize
//   grant.Commit();                       // one Store::Save, flushed to the disk
//
// Nothing is written before Commit: what a grant collects is not seen by reads until then. A grant
// dropped with writes still in it is a mistake and says so in the log. Main thread only.
#include "engine/core/WallClock.h"
#include "game/profile/StoredKeys.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class BrawnManager;

class Grant {
public:
    Grant(); // over BrawnManager::Instance()
    explicit Grant(BrawnManager& profile);
    ~Grant();
    Grant(const Grant&) = delete;
    Grant& operator=(const Grant&) = delete;

    // Balances: a negative amount is a price. Balances saturate at the int32 range.
    Grant& Coins(int64_t n);
    Grant& Stamina(int64_t n);
    Grant& Gems(int64_t n);

    // The claim's own keys.
    Grant& Set(const IntKey& key, int32_t value);
    Grant& Set(const IntKeyFamily& key, int number, int32_t value);
    Grant& Set(const StringKey& key, std::string_view value);
    Grant& SetDate(const StringKey& key, DateTime value);
    Grant& Delete(const IntKey& key);

    bool empty() const { return writes_.empty() && !paysCoins_ && !paysStamina_ && !paysGems_; }

    // Applies everything and commits it durably (with whatever else was pending). True once stored;
    // false when the save failed, the values then staying pending in memory for the next save.
    // A grant commits once; an empty one stores nothing.
    bool Commit();

private:
    struct Write {
        std::string key;
        enum Kind { Int, Text, Remove } kind;
        int32_t i = 0;
        std::string s;
    };

    BrawnManager& profile_;
    std::vector<Write> writes_;
    int64_t coins_ = 0, stamina_ = 0, gems_ = 0;
    bool paysCoins_ = false, paysStamina_ = false, paysGems_ = false; // named, even for 0: the key is written
    bool committed_ = false;
};

} // namespace tw
