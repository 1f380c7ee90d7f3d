// Names that other players choose, on the screens that show them, over the
// sample world in a real GL frame: a name with markup characters shows as
// the characters it holds, neither blanking its label nor starting a tag.
// The lobby's and the server list's names are checked with their screens.
#include "gameui/HudTestSupport.h"

#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "UI/UIMarkup.h"
#include "game/actor/CPet.h"
#include "gameui/main/Target.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/team/CteamUI_MainPage.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_team.h"
#include "tools/worldplay/WorldPlay.h"

namespace {

using hudtest::HudTest;

using uitest::labelOf;
using uitest::shownText;

class HostileNames : public HudTest {
protected:
    // Pixels of the label's box that change when its runs are hidden: what it draws.
    int drawnPixels(UIText* label)
    {
        auto showRuns = [label](bool shown) {
            for (const TextLine& line : label->getTextLines()) {
                for (const TextLine::TextNode& node : line.nodes)
                    if (node.label)
                        node.label->setVisible(shown);
            }
        };
        frame(0.f);
        const std::vector<uint8_t> with = view.readPixels();
        showRuns(false);
        frame(0.f);
        const std::vector<uint8_t> without = view.readPixels();
        showRuns(true);
        const eng::Point low = label->convertToWorldSpace(eng::Point(0.f, 0.f));
        const eng::Point high =
            label->convertToWorldSpace(eng::Point(float(label->getWidth()), float(label->getHeight())));
        int changed = 0;
        for (int y = int(low.y); y <= int(high.y); ++y) {
            for (int x = int(low.x); x <= int(high.x); ++x) {
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
                    const hudtest::Pixel a = rendertest::pixelAt(with, kWidth, kHeight, x, y);
                    const hudtest::Pixel b = rendertest::pixelAt(without, kWidth, kHeight, x, y);
                    changed += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
                }
            }
        }
        return changed;
    }
};

TEST_F(HostileNames, ThePetPlateTheTargetFrameAndTheTradeTipShowTheNamesCharacters)
{
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{134, "%s turned the trade down"}}));
    // A clock that stands: the tip stays fully shown while it is looked at.
    MessageTips::setClock(+[]() -> int64_t { return 5000; });
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    CPlayer* eve = addPlayer(20, "Eve<", 420);
    ASSERT_NE(nullptr, eve);
    CPet* pet = worldplay::showPet(30, 20, 760, 420, "<X=1001>");  // named by its owner
    ASSERT_NE(nullptr, pet);
    worldplay::target(20);
    ASSERT_TRUE(frameUntil([&] {
        return pet->hasBodyData() && eve->hasBodyData() && eng::ResourceLoader::getInstance()->pendingCount() == 0;
    }));
    pk::TradeAskResult answer;
    answer.result = 1;
    answer.name = "Eve<";
    pk::OnTradeAskResult(&answer);
    ASSERT_EQ(1u, MessageTips::instance()->getShownTips().size());
    frame(0.f);
    ASSERT_TRUE(view.saveScreenshot(hudtest::outputFile("hostile_names.png").string()));

    UI* targetName = part("TargetUI.ui", "TargetName");
    ASSERT_NE(nullptr, targetName);
    const struct {
        const char* screen;
        UIText* label;
        const char* shows;
    } screens[] = {
        {"the tip answering a trade request", MessageTips::instance()->getShownTips().front().label,
         "Eve< turned the trade down"},
        {"the plate of another player's pet", pet->GetNameLabel(), "<X=1001>(Eve<)"},
        {"the target frame", targetName->getLabel(), "Eve<"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        ASSERT_NE(nullptr, s.label);
        EXPECT_EQ(s.shows, shownText(s.label));
        EXPECT_GT(drawnPixels(s.label), 30) << "the label draws its characters";
    }
}

// The other places of the HUD that show a name the server sends: each shows
// the characters of a name full of markup.
TEST_F(HostileNames, TheHudsNamesShowTheirCharacters)
{
    const std::string name = "Eve<<X=1001>@12";
    worldplay::HeroRecord record;
    record.name = name;
    CHero* hero = worldplay::enterAsHero(record);
    ASSERT_NE(nullptr, hero);
    worldplay::changeMap(1, 560, 400);
    frame();
    // Killed by a player of that name.
    hero->GetStateMachine()->setStateForce(eCharactorState_Death, 0);
    hud()->crate_deathUI(name.c_str());
    // A teammate of that name on the strip.
    TeamMemberData mate;
    mate.playerId = 2;
    mate.name = name;
    mate.level = 8;
    mate.hpPercent = 50;
    mate.online = 1;
    CTeam_logicCfg::Instance()->Uninitialize();
    CTeam_logicCfg::Instance()->addTeamMember(mate);
    CTeam_logicCfg::Instance()->updateTeamUI();
    frame();

    UI* revive = window("MessageRevive.ui");
    UI* strip = CteamUI_MainPage::Instance()->getSlot(0);
    ASSERT_NE(nullptr, revive);
    ASSERT_NE(nullptr, strip);
    const struct {
        const char* where;
        UI* element;
        std::string shows;
    } cases[] = {
        {"the hero's name in the head", part("PlayerHead.ui", "PlayerName"), name},
        {"the killer in the revive dialog", revive->findUI("text2"), "By " + name},
        {"a teammate on the strip", strip->findUI("name1"), name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(nullptr, labelOf(c.element));
        EXPECT_EQ(c.shows, shownText(labelOf(c.element)));
    }
    CTeam_logicCfg::Instance()->Uninitialize();
}

}  // namespace
