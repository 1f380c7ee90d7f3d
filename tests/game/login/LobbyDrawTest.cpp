// The lobby and the creation screen drawn by real GL ES 2 off-screen on the
// sample resource set, read back and kept as PNG files in test-output/.
#include "game/login/LobbyTestSupport.h"

#include <filesystem>

using namespace lobbytest;

namespace {

// Renders the lobby and creation screens and judges them by how many pixels of a given colour lie
// inside an element's rectangle. A test first brings the screen into the wanted state by taps,
// then shot lets it settle and returns the pixels of one frame, which countIn filters with a
// colour test. The pixels are a snapshot, so later changes to the screen do not show in them. Most
// limits are lower bounds well apart from zero, which leaves room for small differences in
// drawing.
class LobbyDraw : public LobbyFixture {
protected:
    // Draws a frame, keeps it as a PNG and returns its pixels.
    std::vector<uint8_t> shot(const char* file)
    {
        frames(40, 0.05f);  // tips and slides settle
        std::vector<uint8_t> px = drawFrame();
        const std::filesystem::path out = std::filesystem::path(QV_BINARY_DIR) / "test-output" / file;
        std::filesystem::create_directories(out.parent_path());
        // A failed save is reported without ending the function, so the pixel checks still run.
        EXPECT_TRUE(view->saveScreenshot(out.string())) << out;
        return px;
    }
    // Pixels that are not background-dark in the element's rectangle.
    template <class Pred>
    int countIn(const std::vector<uint8_t>& px, UI* element, Pred pred)
    {
        // A missing element counts as 0 pixels, so the lower-bound checks fail instead of
        // dereferencing null.
        if (!element)
            return 0;
        // Origin and size become two corners cut to whole pixels: x 10.5 with width 20.7 covers 10
        // to 31.
        const eng::Rect r = element->getGlobalRect();
        return count(px, int(r.origin.x), int(r.origin.y), int(r.origin.x + r.size.width),
                     int(r.origin.y + r.size.height), pred);
    }
    // The three channels are summed: (30, 30, 30) gives 90 and is still dark, (31, 30, 30) is lit.
    static bool lit(const uitest::Pixel& p) { return p.r + p.g + p.b > 90; }
    // The body colour of class 2 (the mage's blue).
    static bool mageBlue(const uitest::Pixel& p) { return p.b > 150 && p.r < 110 && p.g < 140; }
    // The limit on blue keeps white text out: (200, 160, 60) counts, (255, 255, 255) does not.
    static bool goldFrame(const uitest::Pixel& p) { return p.r > 150 && p.g > 110 && p.b < 110; }
};

}  // namespace

TEST_F(LobbyDraw, TheLobbyShowsTheCharacterRowAndFigure)
{
    // The character has to exist before the login, because the list comes with it; class 2 is the
    // one mageBlue recognises.
    ASSERT_TRUE(server.ok("character alice Anna level=12 class=2 sex=1 camp=1"));
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    const std::vector<uint8_t> px = shot("lobby.png");
    const int all = count(px, 0, 0, viewWidth, viewHeight, lit);
    EXPECT_GT(all, viewWidth * viewHeight / 3) << "most of the screen is the lobby window";
    UI* figure = in(CCharLobbyState::kLayout, "PlayerImageWindows");
    EXPECT_GT(countIn(px, figure, mageBlue), 4000) << "the selected mage's figure";
    UI* row = lobby->getRowWindows()[0]->findUI("LoginPlayerSelect1");
    EXPECT_GT(countIn(px, row, goldFrame), 500) << "the selected row's gold frame";
    UI* name = lobby->getRowWindows()[0]->findUI("PlayerName1");
    EXPECT_GT(countIn(px, name, uitest::UISceneTest::whiteish), 30) << "the name is written in the row";
    UI* empty = lobby->getRowWindows()[1]->findUI("LoginPlayerSelect1");
    EXPECT_EQ(0, countIn(px, empty, goldFrame)) << "the empty rows are not selected";
}

TEST_F(LobbyDraw, TheCreationScreenShowsItsGeneratedName)
{
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    tapOn(lobby->getRowWindows()[0]->findUI("LoginPlayerSelect2"));
    ASSERT_NE(nullptr, currentCreation());
    // The camp comes first, since the chooser would take the tap meant for the class button.
    // Job3Button1 then selects class 2, whose blue is counted below.
    tapOn(in(CCreatePlayerState::kCampLayout, "xuanzhong"));
    tapOn(in(CCreatePlayerState::kLayout, "Job3Button1"));
    ASSERT_FALSE(edit(CCreatePlayerState::kLayout, "InputName")->getText().empty());
    const std::vector<uint8_t> px = shot("create.png");
    EXPECT_GT(count(px, 0, 0, viewWidth, viewHeight, lit), viewWidth * viewHeight / 3);
    EXPECT_GT(countIn(px, in(CCreatePlayerState::kLayout, "PlayerImage1"), mageBlue), 4000) << "the mage's figure";
    EXPECT_GT(countIn(px, in(CCreatePlayerState::kLayout, "InputName"), uitest::UISceneTest::whiteish), 40)
        << "the generated name in its box";
}

TEST_F(LobbyDraw, TheCampChooserCoversCreationAtFirst)
{
    CCharLobbyState* lobby = enterLobby();
    ASSERT_NE(nullptr, lobby);
    tapOn(lobby->getRowWindows()[0]->findUI("LoginPlayerSelect2"));
    ASSERT_NE(nullptr, currentCreation());
    // No camp is tapped before the shot, so the chooser is still on top.
    const std::vector<uint8_t> px = shot("camp.png");
    // The two tests cannot both match a pixel, as one needs red below 90 and the other above 120.
    auto campBlue = [](const uitest::Pixel& p) { return p.b > 120 && p.r < 90; };
    auto campRed = [](const uitest::Pixel& p) { return p.r > 120 && p.b < 90 && p.g < 90; };
    EXPECT_GT(countIn(px, in(CCreatePlayerState::kCampLayout, "tianji"), campBlue), 20000);
    EXPECT_GT(countIn(px, in(CCreatePlayerState::kCampLayout, "xuanzhong"), campRed), 20000);
}
