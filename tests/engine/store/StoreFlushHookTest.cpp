// The flush hook (the web build persists the store's folder there): after every save that wrote
// something, every checkpoint and the close; a save with nothing pending changes no file and
// does not call it.
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tw {
namespace {

TEST(StoreFlushHook, FollowsEveryChangeOnDisk) {
    test::TempDir dir;
    Store store;
    std::vector<std::string> seen;
    std::string step;
    store.SetFlushHook([&seen, &step] { seen.push_back(step); });
    ASSERT_TRUE(store.Open(dir.path()));
    seen.clear(); // what opening writes is flushed by the next save

    step = "empty save";
    EXPECT_TRUE(store.Save());
    step = "save";
    store.SetInt("Gems", 3);
    EXPECT_TRUE(store.Save());
    step = "same value";
    store.SetInt("Gems", 3);
    EXPECT_TRUE(store.Save());
    step = "checkpoint";
    store.Checkpoint();
    step = "close";
    store.SetInt("Gems", 4);
    store.Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"save", "checkpoint", "close", "close"}));
}

} // namespace
} // namespace tw
