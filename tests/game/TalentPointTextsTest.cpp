// The talent points the test server sends, as the sample talent tree window
// shows them: each point's name and description in the details label, every
// line of it on one line of the label.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UI/SampleLayoutFitSupport.h"
#include "protocol/pk_player_cultivation.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace {

class TalentPointTexts : public testserver::ServerFixtureOn<samplefit::SampleResourcesFixture> {};

TEST_F(TalentPointTexts, EveryPointFitsTheTreeWindowsDetailsLabel)
{
    ASSERT_TRUE(server.ok("character alice Aria level=30"));
    testserver::TestClient game;
    ASSERT_NE(0, worldentry::enterWithFirstCharacter(game, toLobby(game)));
    pk::GS2U_TalanceCfg cfg{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_TalanceCfg, cfg));
    ASSERT_FALSE(cfg.points.empty());
    UIData details;
    ASSERT_TRUE(samplefit::recordOf("TalentSkill.ui", "TalentDis", details));
    for (const pk::talancePoint& point : cfg.points) {
        // The window writes "name:description".
        details.m_strText = point.name + ":" + point.description;
        const std::string where = "point " + std::to_string(point.id) + " \"" + details.m_strText + "\"";
        samplefit::expectFits(details, where);
        const auto written = size_t(std::count(details.m_strText.begin(), details.m_strText.end(), '\n')) + 1;
        EXPECT_EQ(written, samplefit::shownLines(details, where).size()) << where << ": a line wraps";
    }
}

}  // namespace
