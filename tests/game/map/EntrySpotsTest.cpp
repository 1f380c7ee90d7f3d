// Where the test server puts characters entering its world at once: each on a spot
// of its own, on a walkable cell of the sample town, far enough from the others that
// their names do not overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "UI/SampleLayoutFitSupport.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "game/map/MapData.h"
#include "support/TestFiles.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace {

class EntrySpots : public testserver::ServerFixtureOn<samplefit::SampleResourcesFixture> {};

TEST_F(EntrySpots, CharactersEnteringTogetherStandApartOnWalkableCellsOfTheTown)
{
    const std::string town = testsupport::readFile(std::string(QV_RUN_RESOURCES) + "/Map/Map1.scn");
    MapData map;
    ASSERT_TRUE(map.parseScene(town.data(), town.size(), "Map1.scn"));

    // Six players in the world at once, and one more who leaves and makes room.
    const std::vector<std::string> names = {"Aria", "Bram", "Cole", "Dell", "Evie", "Finn", "Gail"};
    std::vector<testserver::TestClient> games(names.size());
    std::vector<pk::ChangeMap> entries;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string login = "player" + std::to_string(i);
        ASSERT_TRUE(server.ok("account " + login + " pw"));
        ASSERT_TRUE(server.ok("character " + login + " " + names[i]));
        const pk::GS2U_UserPlayerList list = toLobby(games[i], login, "pw");
        ASSERT_EQ(list.players.size(), 1u);
        pk::U2GS_SelPlayerEnterGame enter{};
        enter.playerId = list.players[0].playerId;
        ASSERT_TRUE(SEND_PK(games[i], U2GS_SelPlayerEnterGame, enter));
        pk::ChangeMap at{};
        ASSERT_TRUE(EXPECT_PK(games[i], ChangeMap, at));
        entries.push_back(at);
        if (i == names.size() - 2) {
            games[1].close();  // Bram leaves before the last one enters
            ASSERT_TRUE(server.shows("closed game"));
        }
    }

    // A name label: the faction's text, text 652 and the name, in the label's font;
    // in a guild, a second line under it: the guild's name, text 652 and the post
    // (texts 248 to 251), for the guild the sample session founds.
    CText::Instance()->Uninit();
    ASSERT_TRUE(CText::Instance()->Init());
    const CText& texts = *CText::Instance();
    const auto width = [](const std::string& text) { return calculateBmTextWidth(text, UI::m_strTextFontName[0]); };
    float nameWidth = 0.f;
    for (const std::string& name : names) {
        for (int faction : {229, 230})
            nameWidth = std::max(nameWidth, width(texts.GetText(faction) + " " + texts.GetText(652) + " " + name));
    }
    float labelWidth = nameWidth;
    for (int post = 248; post <= 251; ++post)
        labelWidth = std::max(labelWidth, width("Wolves " + texts.GetText(652) + " " + texts.GetText(post)));
    CText::Instance()->Uninit();
    EXPECT_EQ(entries[0].x, 126) << "the first one stands on the entry place";
    EXPECT_EQ(entries[0].y, 100);
    EXPECT_EQ(entries.back().x, entries[1].x) << "the last one takes the spot Bram left";
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const pk::ChangeMap& at = entries[i];
        EXPECT_EQ(at.mapDataId, 1) << "the town";
        EXPECT_EQ(map.cellFlags(at.x / MapData::kCellSize, at.y / MapData::kCellSize) & (CELL_BLOCKED | CELL_WATER), 0)
            << "a walkable cell at " << at.x << "," << at.y;
        // The label stands centred over the character, and the view never leaves the
        // map: the whole label shows when it stays inside the map's width.
        EXPECT_GE(float(at.x) - labelWidth / 2, 0.f) << "a label " << labelWidth << " wide runs off the left edge";
        EXPECT_LE(float(at.x) + labelWidth / 2, float(map.widthInPixel))
            << "a label " << labelWidth << " wide runs off the right edge of " << map.widthInPixel;
        for (size_t j = 0; j < i; ++j) {
            if (j == 1)
                continue;  // Bram left
            const int apart = std::abs(at.x - entries[j].x) + std::abs(at.y - entries[j].y);
            EXPECT_GT(float(apart), nameWidth) << names[j] << " stands " << apart << " away";
        }
    }
}

}  // namespace
