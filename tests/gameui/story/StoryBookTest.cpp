// The story book on a real off-screen GL view with the sample story table:
// the request on every opening, the server's reached page and the page
// buttons.
#include <gtest/gtest.h>

#include "UI/UIText.h"
#include "gameui/MapPanelTestSupport.h"
#include "gameui/story/CStoryUI.h"
#include "protocol/pk_player_quests.h"

namespace {

using uitest::Pixel;

// The three colour tests can never match the same pixel, because their red ranges do not meet: 46
// to 79 here, above 220 for sunrise and below 40 for forestNight. A count for one picture
// therefore cannot come from another.
bool paper(const Pixel& p) { return p.r > 45 && p.r < 80 && p.g > 35 && p.g < 65 && p.b > 20 && p.b < 50; }
bool sunrise(const Pixel& p) { return p.r > 220 && p.g > 80 && p.b < 120; }
bool forestNight(const Pixel& p) { return p.b > p.r + 20 && p.r < 40 && p.g < 90; }

class StoryBook : public mappanel::MapPanelScene {
protected:
    void SetUp() override
    {
        MapPanelScene::SetUp();
        // The pages load once: an earlier opening on other resources may have read none.
        book()->forgetPages();
    }
    void TearDown() override
    {
        // The book is one instance shared by the tests, so it is closed and released while the
        // scene of the base fixture still stands.
        book()->Close();
        book()->unInit();
        MapPanelScene::TearDown();
    }
    static CStoryUI* book() { return CStoryUI::instance(); }
    UI* part(const char* name) { return book()->getWindow() ? book()->getWindow()->findUI(name) : nullptr; }
    void answer(int result, int page)
    {
        // The values are narrowed to one signed byte each, so a case may only use results and
        // pages from -128 to 127.
        pk::GS2U_ResStory msg{static_cast<int8_t>(result), static_cast<int8_t>(page)};
        deliver(pk::MSG_GS2U_ResStory, msg, pk::SizeOfGS2U_ResStory, pk::WriteGS2U_ResStory);
    }
    std::vector<int> requests()
    {
        // Callers count on getting just the requests made since the previous reading: the opening
        // test expects {3} after each of its two openings, not {3, 3}.
        std::vector<int> counts;
        for (const itemtest::SentFrame& f : sent())
            if (f.id == 1481)
                counts.push_back(f.as(pk::ReadU2GS_RequestStory).count);
        return counts;
    }
    std::string articleText() { return book()->getArticle() ? book()->getArticle()->getText() : std::string(); }
    // A button counts as shown only when it is both visible and enabled. The window must be loaded
    // and hold the name, as the pointer is used without a check.
    bool shown(const char* name) { return part(name)->isVisible() && part(name)->isEnable(); }
    void open()
    {
        book()->Open();
        for (int i = 0; i < 60; ++i)
            frame();
    }
};

}  // namespace

TEST_F(StoryBook, OpeningAsksForTheReachedPageEveryTime)
{
    open();
    ASSERT_NE(nullptr, book()->getWindow());
    ASSERT_EQ(3u, book()->getPages().size());
    EXPECT_EQ("The first dawn", book()->getPages()[0].storyname);
    // The request carries the number of pages in the table, three here.
    EXPECT_EQ(std::vector<int>{3}, requests());
    EXPECT_EQ(-1, book()->getCurPage()) << "nothing shown before the answer";
    EXPECT_EQ(nullptr, book()->getArticle());
    book()->Close();
    open();
    EXPECT_EQ(std::vector<int>{3}, requests()) << "the request again, from the pages read once";
    EXPECT_EQ(3u, book()->getPages().size());
}

TEST_F(StoryBook, TheAnswerOpensTheReachedPageAndTheButtonsTurnBack)
{
    open();
    answer(0, 2);
    EXPECT_EQ(2, book()->getCurPage());
    EXPECT_EQ("The old forest", part("Name")->getText());
    // Page numbers start at 1 and the vector at 0, so page 2 is element 1.
    EXPECT_EQ(book()->getPages()[1].article, articleText());
    EXPECT_FALSE(shown("Next")) << "the reached page is the last that may be read";
    EXPECT_TRUE(shown("Last"));
    std::vector<uint8_t> px = drawFrame();
    savePng("story.png");
    EXPECT_GT(countIn(px, part("book1"), paper), 20000) << "the book's pages";
    EXPECT_GT(countIn(px, part("show"), forestNight), 5000) << "page 2's picture";

    // No further answer is delivered from here on: the buttons turn between the pages already
    // reached, and page 2 stays the upper limit.
    tapOn(part("Last"));
    EXPECT_EQ(1, book()->getCurPage());
    EXPECT_EQ("The first dawn", part("Name")->getText());
    EXPECT_FALSE(shown("Last"));
    EXPECT_TRUE(shown("Next"));
    // The pixels are a copy of one frame, so the new picture needs a new drawing.
    px = drawFrame();
    EXPECT_GT(countIn(px, part("show"), sunrise), 5000) << "page 1's picture";
    tapOn(part("Next"));
    EXPECT_EQ(2, book()->getCurPage());
    EXPECT_EQ("The old forest", part("Name")->getText());
}

TEST_F(StoryBook, AnswersOutsideTheBookShowNothingNew)
{
    // The rows run in order on one open book, and each builds on the one before. Pages 5, 0 and -2
    // are taken over as the current page, yet the name stays that of page 1, the last valid one;
    // page 3 then replaces it.
    struct Case {
        int result;
        int page;
        int curPage;
        const char* name;
    } cases[] = {
        {0, 1, 1, "The first dawn"},  // page 1: both buttons hidden
        {1, 3, 1, "The first dawn"},  // a failed answer changes nothing
        {0, 5, 5, "The first dawn"},  // beyond the three pages
        {0, 0, 0, "The first dawn"}, {0, -2, -2, "The first dawn"}, {0, 3, 3, "The elder's vow"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        answer(c.result, c.page);
        EXPECT_EQ(c.curPage, book()->getCurPage());
        EXPECT_EQ(c.name, part("Name")->getText());
        if (c.page == 1 && c.result == 0) {
            EXPECT_FALSE(shown("Next"));
            EXPECT_FALSE(shown("Last"));
        }
    }
    book()->Close();
    // Both page numbers fall back to -1 at once, while the window is given 60 frames to disappear
    // and still exists afterwards.
    EXPECT_EQ(-1, book()->getCurPage());
    EXPECT_EQ(-1, book()->getStoryFirstPage());
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_FALSE(book()->getWindow()->isVisible());
}
