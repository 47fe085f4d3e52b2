// A column hands out its rows' places in order, each a gap after the one before, from the
// card's top edge down or from its bottom edge up.
#include "content/UiColumn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using content::Column;

std::vector<float> stack(Column column, const std::vector<float>& heights) {
    std::vector<float> places;
    for (float h : heights) places.push_back(column.next(h));
    return places;
}

TEST(UiColumnTest, RowsFollowEachOtherWithTheirGaps) {
    Column down = Column::fromTop(100.0f, 20.0f);
    EXPECT_EQ(down.next(50.0f), -100.0f);       // the first row at the column's top
    EXPECT_EQ(down.next(30.0f), -170.0f);       // under the first, a gap between
    EXPECT_EQ(down.next(40.0f, 5.0f), -205.0f); // a row of its own gap
    EXPECT_EQ(down.next(10.0f), -265.0f);       // and the column's gap again after it

    EXPECT_EQ(stack(Column::fromBottom(30.0f, 15.0f), {120.0f, 60.0f, 10.0f}), (std::vector<float>{30.0f, 165.0f, 240.0f}));
}

TEST(UiColumnTest, ARowInsertedMovesOnlyTheRowsAfterIt) {
    const std::vector<float> before = stack(Column::fromTop(130.0f, 30.0f), {150.0f, 150.0f, 150.0f});
    const std::vector<float> after = stack(Column::fromTop(130.0f, 30.0f), {150.0f, 80.0f, 150.0f, 150.0f});
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);  // the new row takes the second one's place
    EXPECT_EQ(after[2], before[1] - 80.0f - 30.0f);
    EXPECT_EQ(after[3], before[2] - 80.0f - 30.0f);
}

}  // namespace
