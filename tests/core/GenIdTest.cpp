/*
 * Checks that GenId hands out 1, 2, 3 and so on after a reset, also when many threads ask at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "core/GenId.h"

namespace {

TEST(GenIdTest, CountsUpFromOne) {
  GenId::Reset();
  EXPECT_EQ(GenId::Get(), 1);
  EXPECT_EQ(GenId::Get(), 2);
  GenId::Reset();
  EXPECT_EQ(GenId::Get(), 1);
}

TEST(GenIdTest, IdsFromManyThreadsAreUniqueAndGapless) {
  GenId::Reset();
  const int threads = 8;
  const int perThread = 2000;
  // Sized before the threads start, so each writes only to its own list and GenId is the only
  // thing they contend for.
  std::vector<std::vector<int>> got(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&got, t] {
      for (int i = 0; i < perThread; ++i) got[t].push_back(GenId::Get());
    });
  }
  for (auto& w : workers) w.join();
  std::set<int> all;
  for (const auto& ids : got) all.insert(ids.begin(), ids.end());
  // 8 * 2000 gives 16000 distinct ids; with 1 as the lowest and 16000 as the highest, there is no
  // room for a gap.
  ASSERT_EQ(all.size(), static_cast<size_t>(threads * perThread));
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), threads * perThread);
}

}  // namespace
