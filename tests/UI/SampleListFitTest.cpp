// The sample resource set's lists and grids against the places the code gives
// them: every cell of a grid the code puts into a scroll view stands inside the
// view, clear of the few pixels by which the view clips its items, and the
// rows the code stands at a list's top edge keep what they show clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UI/SampleLayoutFitSupport.h"
#include "UI/UIData.h"
#include "UI/UIScrollView.h"

namespace {

// The view's clip inset in layout units: screen pixels at the 720-pixel-high
// frame of the host, over the 640 units of the design height, rounded up.
constexpr int kInset = (UIScrollView::kClipInset * 640 + 719) / 720;

class SampleListFit : public samplefit::SampleResourcesFixture {};

}  // namespace

// The item pages' grids, at their x in the view as the code places them, with
// the selection frame ("Selected", 80 wide) the code centres on the chosen cell.
TEST_F(SampleListFit, GridCellsStandInsideTheirScrollViews)
{
    struct Grid {
        const char *window, *view, *cells;
        int x;  // the grid's left edge in the view
    };
    const Grid grids[] = {
        {"BagUI.ui", "ItemCellsBack", "ItemCell1.ui", 10},
        {"StorageUI.ui", "ItemCellsBack", "StorageCellUI.ui", -7},
        {"TempBag.ui", "ItemCellsBack", "TempBagCell1.ui", 5},
        {"TradeMainBag.ui", "ItemCellsBack", "TradeMainBagCell.ui", 5},  // the trade's bag view
        {"TradeMainBag.ui", "ItemCellsBack", "TradeMainBagCell.ui", 8},  // the side bag's
    };
    constexpr int kSelection = 80;
    for (const Grid& grid : grids) {
        UIData view;
        ASSERT_TRUE(samplefit::recordOf(grid.window, grid.view, view));
        UIDataGroup cells;
        ASSERT_TRUE(cells.Load(grid.cells)) << grid.cells << ": " << cells.getError();
        int cellCount = 0;
        for (const UIData& cell : cells.getRecords()) {
            if (cell.m_width <= 0 || cell.m_width > view.m_width / 2)
                continue;  // the layout's own frames and marks, not a cell
            ++cellCount;
            const int margin = std::max(0, (kSelection - cell.m_width) / 2);
            const int left = grid.x + cell.m_x - margin;
            const int right = grid.x + cell.m_x + cell.m_width + margin;
            EXPECT_GE(left, kInset) << grid.cells << " " << cell.m_strName << " in " << grid.window << " at x "
                                    << grid.x;
            EXPECT_LE(right, view.m_width - kInset)
                << grid.cells << " " << cell.m_strName << " in " << grid.window << " " << view.m_width << " wide";
        }
        EXPECT_GT(cellCount, 0) << grid.cells;
    }
}

// A row's size is its "TargetLock1" frame's (the code sizes the row to it); the
// first row stands with its top on the list's top edge.
TEST_F(SampleListFit, TheFirstRowOfAListShowsWholeBelowItsTopEdge)
{
    const char* const rows[] = {
        "Friend_Main_PeLmoTabList.ui",     // the friends who play
        "Friend_Main_PeLmo_Tab2List1.ui",  // the invitation's reward tiers
        "Friend_Main_PeLmo_Tab2List2.ui",  // the friends to invite
        "Friend_Main_PeLmo_Tab3List.ui",   // the game friends
        "Friend_Main_PeLmo_Tab4List1.ui",  // the fight ranking
        "Friend_Main_PeLmo_Tab5List.ui",   // the blacklist
    };
    for (const char* layout : rows) {
        UIDataGroup group;
        ASSERT_TRUE(group.Load(layout)) << layout << ": " << group.getError();
        const UIData* frame = nullptr;
        for (const UIData& record : group.getRecords())
            if (record.m_strName == "TargetLock1")
                frame = &record;
        ASSERT_NE(nullptr, frame) << layout;
        for (const UIData& record : group.getRecords()) {
            if (&record == frame)
                continue;
            EXPECT_GE(record.m_y - frame->m_y, kInset)
                << layout << " " << record.m_strName << " stands " << record.m_y - frame->m_y << " below the row's top";
        }
    }
}
