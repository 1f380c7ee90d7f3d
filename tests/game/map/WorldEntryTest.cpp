// The server's world messages: the hero's base record, actors coming into
// and leaving view, the map change and the dungeon-entry answers.
#include <gtest/gtest.h>

#include "app/CLoadingState.h"
#include "app/SceneInstance.h"
#include "game/MapTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "game/map/CRouting.h"
#include "game/map/WorldEntry.h"
#include "game/sfx/ParticleSFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/shortcut/CShortPage.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_world.h"

namespace {

// The routing fixture's map settings (1, 2, 146, 4, 7, 30) with scene files
// of 16 x 16 open cells; the sample world's NPC and monster tables.
class WorldEntry : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        const std::string maps = testsupport::freshDir("maps");
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(QV_FIXTURE_DIR) + "/game_routing/", maps + "/", std::string(QV_RUN_RESOURCES) + "/"});
        // Each map gets 16 x 16 = 256 open cells. Map 30 alone is given 2 instead of 1 in its
        // settings and serves as the dungeon of the team call.
        std::vector<std::pair<MapSettingData, std::vector<char>>> all;
        for (int id : {1, 2, 146, 4, 7, 30})
            all.emplace_back(maptest::setting(id, "t", id == 30 ? 2 : 1),
                             maptest::sceneBytes(16, 16, std::vector<uint8_t>(256, 0)));
        maptest::loadMaps(maps, all);
        connect();
    }
    ActorManager* actors() { return GameScene::GetActorManager(); }
};

pk::LookInfoMonster monsterRecord(long long id, int x, int y)
{
    pk::LookInfoMonster m;
    m.monsterId = id;
    m.monsterDataId = 1;
    m.x = int16_t(x);
    m.y = int16_t(y);
    return m;
}

}  // namespace

TEST_F(WorldEntry, TheBaseRecordEntersTheWorldWithTheHero)
{
    pk::PlayerBaseInfo none{};
    none.playerId = 0;
    pk::OnPlayerBaseInfo(&none);
    EXPECT_EQ(1, logCount("OnPlayerBaseInfo value->id:0"));
    EXPECT_NE(GAME_STATE_GAME, scene->getGameState()) << "an id of 0 is ignored";

    CHero* hero = enterAsHero(31);
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(GAME_STATE_GAME, scene->getGameState());
    EXPECT_EQ(hero, actors()->FindActor(31));
    EXPECT_EQ(hero, CRouting::instance().getHero());
    EXPECT_FALSE(hero->getMailListFlag());
    const auto s = sent();
    // The messages are searched rather than indexed, so entering the world may send others before
    // or after this one.
    EXPECT_NE(std::find_if(s.begin(), s.end(),
                           [](const worldtest::Sent& m) {
                               return m.id == pk::MSG_RequestUnReadMail && m.field<int64_t>(0) == 31;
                           }),
              s.end())
        << "the unread mails of the hero are asked for";
    EXPECT_NE(std::find_if(s.begin(), s.end(), [](const worldtest::Sent& m) { return m.id == 602; }), s.end())
        << "and its mounts";
}

TEST_F(WorldEntry, LookListsMakeOrRefreshActorsAndNeverTouchTheHero)
{
    CHero* hero = enterAsHero(31);
    changeMap(1, 100, 100);
    pk::LookInfoMonsterList monsters;
    // The hero's id stands between two monsters, so its record has to be skipped without ending
    // the loop: 501, the one after it, is looked up at the end of the test.
    monsters.monsters = {monsterRecord(500, 10, 20), monsterRecord(31, 50, 50), monsterRecord(501, 30, 40)};
    pk::OnLookInfoMonsterList(&monsters);
    EXPECT_EQ(hero, actors()->GetHero()) << "a record under the hero's id does not replace the hero";
    EXPECT_EQ(hero, actors()->FindActor(31));
    auto* first = dynamic_cast<CMonster*>(actors()->FindActor(500));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(eng::Point(10.f, 20.f), first->getPosition());
    EXPECT_EQ(map()->getActorLayer(), first->getParent()) << "on the map's actor layer";

    // The same id comes with a new place. The pointer compared below shows that the old object was
    // moved and no second one took its place in the manager.
    monsters.monsters = {monsterRecord(500, 70, 80)};
    pk::OnLookInfoMonsterList(&monsters);
    EXPECT_EQ(first, actors()->FindActor(500)) << "a known actor is refreshed, not made again";
    EXPECT_EQ(eng::Point(70.f, 80.f), first->getPosition());

    pk::LookInfoPlayerList players;
    players.players.resize(1);
    players.players[0].playerId = 31;
    pk::OnLookInfoPlayerList(&players);
    EXPECT_EQ(hero, actors()->GetHero());

    pk::LookInfoNpcList npcs;
    npcs.npcs.push_back(pk::LookInfoNpc{600, 40, 40, 1, 0, 0});
    npcs.npcs.push_back(pk::LookInfoNpc{601, 40, 40, 42, 0, 0});  // no such NPC
    pk::OnLookInfoNpcList(&npcs);
    ASSERT_NE(nullptr, dynamic_cast<CNpc*>(actors()->FindActor(600)));
    EXPECT_EQ("Elder", actors()->FindActor(600)->GetName());
    EXPECT_EQ(nullptr, actors()->FindActor(601));
    EXPECT_EQ(1, logCount("CNpc::onLookInfoNpc npc_data_id[42] can not find"));

    pk::ActorDisapearList gone;
    // One id is a monster in view, one is the hero and one has no actor at all. Monster 501 is not
    // named and has to stay.
    gone.actorIds = {500, 31, 999};
    pk::OnActorDisapearList(&gone);
    EXPECT_EQ(nullptr, actors()->FindActor(500));
    EXPECT_EQ(hero, actors()->FindActor(31)) << "the leave list never takes the hero";
    EXPECT_NE(nullptr, actors()->FindActor(501));
}

TEST_F(WorldEntry, AMapChangeRebuildsTheMapAroundTheHero)
{
    CHero* hero = enterAsHero(31);
    // The icon is put up first; without it the check after the change would pass with nothing
    // removed.
    CIconRemindPage::instance()->addIcon(Icon_Type(7), nullptr);
    // The 9001 is the server's own number for the map and is kept apart from the map id 1, which
    // selects the settings.
    changeMap(1, 100, 120, 9001);
    EXPECT_EQ(1, map()->getMapID());
    EXPECT_EQ(9001, map()->getServerMapID());
    EXPECT_EQ(eng::Point(100.f, 120.f), hero->getPosition());
    EXPECT_TRUE(hero->isVisible());
    EXPECT_EQ(1, CLoadingState::getLoadType());
    EXPECT_FALSE(CIconRemindPage::instance()->isHaveIcon(Icon_Type(7))) << "the team-dungeon icon goes";
    EXPECT_EQ(1, logCount("OnChangeMap completed"));

    pk::LookInfoMonsterList monsters;
    monsters.monsters = {monsterRecord(500, 10, 20)};
    pk::OnLookInfoMonsterList(&monsters);
    changeMap(2, 60, 70);
    EXPECT_EQ(nullptr, actors()->FindActor(500)) << "the old map's actors go";
    EXPECT_EQ(hero, actors()->FindActor(31));
    EXPECT_EQ(map()->getActorLayer(), hero->getParent()) << "the hero is back on the new map";
    EXPECT_EQ(2, map()->getMapID());

    // Map 55 is not among the six the fixture loads. The lookup has to fail before the old map is
    // taken down, or the node would no longer report map 2.
    changeMap(55, 1, 1);
    EXPECT_EQ(1, logCount("OnChangeMap pMapData[55] = NULL"));
    EXPECT_EQ(2, map()->getMapID()) << "an unknown map leaves the map node as it was";
}

TEST_F(WorldEntry, TheHotSpringShowsTheSpaPanelAndTheSnowStaysSingle)
{
    enterAsHero(31);
    changeMap(146, 10, 10);
    EXPECT_TRUE(CShortPage::instance()->isShowSpaUI());
    changeMap(1, 10, 10);
    EXPECT_FALSE(CShortPage::instance()->isShowSpaUI()) << "leaving the hot spring hides it";

    SFXModule* effects = SceneInstance::instance().getSFXModule();
    ASSERT_NE(nullptr, effects);
    changeMap(4, 10, 10);
    ASSERT_NE(nullptr, g_pSceneSFX);
    EXPECT_EQ(1u, effects->GetSFXContainer().size());
    EXPECT_EQ(eSFXLocation_SceneFrontMap, g_pSceneSFX->GetSFXLocation());
    // A second effect here would leave the first in the container with nothing pointing at it,
    // since g_pSceneSFX can name only one.
    changeMap(4, 20, 20);
    EXPECT_EQ(1u, effects->GetSFXContainer().size()) << "entering map 4 twice keeps one snow effect";
    EXPECT_EQ(effects->GetSFXContainer()[0], static_cast<ISFX*>(g_pSceneSFX));
    changeMap(1, 10, 10);
    // The pointer must be cleared along with the container; otherwise the next map change would
    // work with an effect that is gone.
    EXPECT_EQ(nullptr, g_pSceneSFX);
    EXPECT_TRUE(effects->GetSFXContainer().empty());
}

TEST_F(WorldEntry, EnterMapFailuresShowTheirTexts)
{
    struct Case {
        int code;
        int text;
    };
    // A code can carry a number in its upper bits: (40 << 16) | 13 = 2621453 has 13 below and
    // level 40 above. Code 13 maps to 0, for a tip that has to be put together with the level,
    // while -1 stands for no text, as with 0 and the unlisted 5.
    const Case cases[] = {{-1, 440}, {-7, 446}, {-8, 503}, {-12, 663},           {-15, 1784}, {14, 788},
                          {0, -1},   {-13, -1}, {13, 0},   {(40 << 16) | 13, 0}, {5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, enterMapFailTextId(c.code)) << c.code;
    pk::GS2U_EnterMapResult result{};
    MessageTips* tips = MessageTips::instance();
    // The tips object is shared, so the checks count from the number shown so far rather than from
    // zero.
    const int shown = tips->getCounter();
    result.result = (40 << 16) | 13;
    pk::OnGS2U_EnterMapResult(&result);
    EXPECT_EQ(shown + 1, tips->getCounter()) << "the required level before text 664";
    result.result = 0;
    pk::OnGS2U_EnterMapResult(&result);
    EXPECT_EQ(shown + 1, tips->getCounter()) << "code 0 shows nothing";
    result.result = -3;
    pk::OnGS2U_EnterMapResult(&result);
    EXPECT_EQ(shown + 2, tips->getCounter()) << "text 442";

    pk::GS2U_FastTeamCopyMapResult fast{};
    fast.result = 0;
    // The result stays 0 in both answers; `queued` alone decides whether the icon goes up or comes
    // down.
    fast.queued = 1;
    pk::OnGS2U_FastTeamCopyMapResult(&fast);
    EXPECT_TRUE(CIconRemindPage::instance()->isHaveIcon(Icon_Type(7)));
    fast.queued = 0;
    pk::OnGS2U_FastTeamCopyMapResult(&fast);
    EXPECT_FALSE(CIconRemindPage::instance()->isHaveIcon(Icon_Type(7)));
}

TEST_F(WorldEntry, ATeamCallIsAnsweredOnTheSpotOrByWalkingThere)
{
    CHero* hero = enterAsHero(31);
    changeMap(1, 100, 100);
    sent();
    pk::GS2U_TeamCopyMapQuery query{};
    query.copyMapId = 30;
    query.mapId = 1;
    query.x = 103;
    query.y = 104;
    // The limit is a squared distance, so no root is needed: 3 * 3 + 4 * 4 = 25 is just inside,
    // because equality counts.
    query.distanceSq = 25;
    pk::OnGS2U_TeamCopyMapQuery(&query);
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size()) << "the call asks first";
    // The box's callback is called directly, with null for both pointers, so what it needs must
    // come from the query kept when it arrived. That has to survive a MSG_NO, since the same query
    // is answered again below.
    OnGS2U_TeamCopyMapQuery_OK(MSG_NO, nullptr, nullptr);
    EXPECT_TRUE(sent().empty()) << "declined";
    OnGS2U_TeamCopyMapQuery_OK(MSG_YES, nullptr, nullptr);
    auto s = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_U2GS_EnterCopyMapRequest}), worldtest::ids(s)) << "3, 4 away: inside 25";
    EXPECT_EQ(0, s[0].field<int64_t>(0));
    EXPECT_EQ(30, s[0].field<int32_t>(8));

    // Only y changes, from 100 to 99: 9 + 25 = 34 is over 25, so a yes now sets a walk to the
    // called point and sends no request yet.
    hero->SetNewPos(eng::Point(100.f, 99.f));  // 3, 5 away: 34
    OnGS2U_TeamCopyMapQuery_OK(MSG_YES, nullptr, nullptr);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(eng::Point(103.f, 104.f), heroRouting()->GetTargetPos()) << "one unit farther walks there";

    query.copyMapId = 77;  // no such dungeon
    // The one box still listed is the first call's, which no button has closed; an unknown dungeon
    // must not add a second.
    pk::OnGS2U_TeamCopyMapQuery(&query);
    EXPECT_EQ(1u, MessageBoxUI::getBoxes().size());
}
