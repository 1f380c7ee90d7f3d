// The VIP screen over the sample resource set: the hero's name as the characters it holds.
#include "gameui/HudTestSupport.h"

#include <string>

#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "gameui/vip/CVIPUI.h"

namespace {

using VipScreen = hudtest::HudTest;

TEST_F(VipScreen, ShowsTheHerosNameAsItsCharacters)
{
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    const std::string name = uitest::markedName(23);
    hero->SetName(name);
    uitest::MarkerWatch watch;
    CVIPUI::instance()->Open();
    ASSERT_NE(nullptr, CVIPUI::instance()->getWindow()) << "VIP.ui";
    EXPECT_EQ(name, uitest::shownText(CVIPUI::instance()->getWindow()->findUI("PlayerName")));
    uitest::expectNoneParsed(watch);
    CVIPUI::instance()->Close();
}

}  // namespace
