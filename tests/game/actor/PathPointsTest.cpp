// The routing module's point list: it walks and keeps its points as a list would, while
// it reuses its room.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/actor/MotionManager.h"

namespace {

std::vector<eng::Point> pointsOf(const PathPoints& path) { return {path.begin(), path.end()}; }

}  // namespace

TEST(PathPoints, AddsWalksAndDropsPointsInOrderAsAListWould)
{
    // Runs of adds and walks of many lengths, so that points are added while the ones before
    // them are walked, at every fill of the room.
    PathPoints path;
    std::deque<eng::Point> list;
    int next = 0;
    for (int round = 0; round < 200; ++round) {
        const int adds = (round * 7) % 13, walks = (round * 5) % 11;
        for (int i = 0; i < adds; ++i, ++next) {
            path.push_back(eng::Point(float(next), float(-next)));
            list.push_back(eng::Point(float(next), float(-next)));
        }
        for (int i = 0; i < walks && !list.empty(); ++i) {
            ASSERT_EQ(list.front(), path.front()) << "round " << round;
            path.pop_front();
            list.pop_front();
        }
        if (round % 37 == 36) {
            path.clear();
            list.clear();
        }
        ASSERT_EQ(list.size(), path.size()) << "round " << round;
        ASSERT_EQ(list.empty(), path.empty()) << "round " << round;
        ASSERT_EQ(std::vector<eng::Point>(list.begin(), list.end()), pointsOf(path)) << "round " << round;
        if (!list.empty()) {
            ASSERT_EQ(list.back(), path.back()) << "round " << round;
        }
    }
}

TEST(PathPoints, ACopyHoldsThePointsStillToWalkAndAMovedFromListIsEmpty)
{
    PathPoints path;
    for (int i = 0; i < 5; ++i)
        path.push_back(eng::Point(float(i), 0.f));
    path.pop_front();
    path.pop_front();
    const std::vector<eng::Point> left = {{2.f, 0.f}, {3.f, 0.f}, {4.f, 0.f}};

    PathPoints copy(path);
    EXPECT_EQ(left, pointsOf(copy));
    PathPoints assigned;
    assigned.push_back(eng::Point(9.f, 9.f));
    assigned = path;
    EXPECT_EQ(left, pointsOf(assigned));
    EXPECT_EQ(left, pointsOf(path)) << "the source keeps its points";

    PathPoints moved(std::move(copy));
    EXPECT_EQ(left, pointsOf(moved));
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): what a move leaves is part of the type
    copy.push_back(eng::Point(7.f, 7.f));
    EXPECT_EQ(std::vector<eng::Point>{eng::Point(7.f, 7.f)}, pointsOf(copy)) << "and takes points again";
    assigned = std::move(moved);
    EXPECT_EQ(left, pointsOf(assigned));
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
}
