#include "engine/data/RowIndex.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Against a map, through growth from empty and from a reserved size, with ids that crowd the same
// slots (multiples of large powers of two), negative ids and repeats.
TEST(RowIndex, FindsWhatAMapFindsThroughGrowthAndCrowdedSlots) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 3000; ++i) {
        ids.push_back(i * 65536);
        ids.push_back(-i);
        ids.push_back(100000 + i % 1000);  // each one three times
    }
    for (size_t reserved : {size_t{0}, ids.size()}) {
        SCOPED_TRACE(reserved);
        RowIndex index;
        index.Reserve(reserved);
        std::unordered_map<int32_t, size_t> expected;
        for (size_t position = 0; position < ids.size(); ++position) {
            const bool inserted = expected.emplace(ids[position], position).second;
            ASSERT_EQ(index.Insert(ids[position], position), inserted) << ids[position];
        }
        EXPECT_EQ(index.Count(), expected.size());
        for (const auto& [id, position] : expected) {
            ASSERT_EQ(index.Find(id), position) << id;
        }
        for (int32_t absent : {1, 65535, 99999, 101000, -3000}) {
            EXPECT_EQ(index.Find(absent), std::nullopt) << absent;
        }
        index.Clear();
        EXPECT_EQ(index.Find(0), std::nullopt);
        EXPECT_TRUE(index.Insert(0, 7));
        EXPECT_EQ(index.Find(0), 7u);
    }
}

}  // namespace
}  // namespace engine
