// Combat results, life, buffs, positions and standing of actors, trade
// invitations and the hot spring, from frames sent by a loopback peer. A
// message naming an actor that is not in view or of another kind is
// dropped with a log line and the connection stays.
#include "UI/UIMarkup.h"
#include "UI/UITextEx.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/CHero.h"
#include "game/actor/CMonster.h"
#include "gameui/recharge/CRechargeGiftUI.h"
#include "gameui/setting/CSystemSetUI.h"
#include "protocol/handlers/HandlerRules.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_spa.h"
#include "protocol/pk_player_world.h"

namespace {

// Drives the client's message handlers with frames and checks what they leave behind in the
// actors, the icon page, the tips, the log and the replies. A test places actors beside the hero
// with player(), fills message structs, joins their frames into one string and passes it to
// deliver(); the checks follow at once, so deliver() has to be done with the frames when it
// returns. The hero, settings and icon page outlive a single case of a table, so the loops put
// back the state they judge before the next frame goes out. The base SetUp has to run before the
// buff table is loaded.
class ActorHandlers : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        BuffCfg::instance()->init("handlerbuff");
    }
};

}  // namespace

TEST_F(ActorHandlers, LifeUpdatesSetTheFractionAndAMaximumOfZeroGivesZero)
{
    CPlayer* other = player(20, 200, 200);
    ASSERT_NE(nullptr, other);
    struct Case {
        long long id;
        int life, maxLife;
        float fraction;
    };
    // The same rule is checked on the hero and on another player. 50 of 200 gives 0.25 and 300 of
    // 400 gives 0.75, while a maximum of 0 gives 0 instead of a division by zero.
    const Case cases[] = {{20, 50, 200, 0.25f}, {20, 10, 0, 0.f}, {kHeroId, 300, 400, 0.75f}, {kHeroId, 5, 0, 0.f}};
    for (const Case& c : cases) {
        pk::ActorLifeUpdate msg{};
        msg.actorId = c.id;
        msg.life = c.life;
        msg.maxLife = c.maxLife;
        deliver(QV_FRAME(ActorLifeUpdate, msg));
        Charactor* target = c.id == kHeroId ? static_cast<Charactor*>(hero) : other;
        // The maximum is stored as sent even when it is 0; the fraction alone is guarded.
        EXPECT_EQ(c.maxLife, target->getLifeMax()) << c.id;
        EXPECT_FLOAT_EQ(c.fraction, target->getperlife()) << c.id << " " << c.life << "/" << c.maxLife;
    }
    // The rule is called directly here, without a frame: a negative maximum counts like zero, so 7
    // of -3 is 0.
    EXPECT_FLOAT_EQ(0.f, handlers::lifeFraction(7, -3));
}

TEST_F(ActorHandlers, BadActorIdsAreDroppedWithALineAndTheConnectionStays)
{
    ASSERT_NE(nullptr, player(300, 120, 120));
    pk::ActorLifeUpdate life{};
    life.actorId = 4242;
    pk::ActorMoveSpeedUpdate speed{};
    speed.actorId = 4243;
    pk::GS2U_UpdatePlayerGuildInfo guild;
    guild.playerId = 4245;
    pk::PetJumpTo jump{};
    // Id 300 does exist, so this frame passes the lookup and has to be stopped by the check of the
    // actor's kind.
    jump.petId = 300;  // a player, not a pet
    jump.x = 5;
    pk::HeroBuffList empty;
    // All five frames go in one delivery. The log line of a later frame therefore also proves that
    // dropping the one before it left the stream at the right place.
    deliver(QV_FRAME(ActorLifeUpdate, life) + QV_FRAME(ActorMoveSpeedUpdate, speed) +
            QV_FRAME(GS2U_UpdatePlayerGuildInfo, guild) + QV_FRAME(PetJumpTo, jump) + QV_FRAME(HeroBuffList, empty));
    EXPECT_EQ(1, logCount("OnActorLifeUpdate actor[4242] not in view"));
    EXPECT_EQ(1, logCount("OnActorMoveSpeedUpdate actor[4243] not in view"));
    EXPECT_EQ(1, logCount("OnGS2U_UpdatePlayerGuildInfo actor[4245] not in view"));
    // A wrong kind has its own line, apart from "not in view", and it names the kind that was
    // found: 1 for this player.
    EXPECT_EQ(1, logCount("OnPetJumpTo actor[300] kind[1] not expected"));
    EXPECT_TRUE(hero->getBuffList().empty()) << "an empty list adds nothing";
    EXPECT_TRUE(g_Net.IsConnected());
}

TEST_F(ActorHandlers, PositionsSpeedAndFlight)
{
    CPlayer* other = player(20, 200, 200);
    pk::ActorSetPos place{};
    place.actorId = 20;
    place.x = 320;
    place.y = 160;
    pk::ActorMoveSpeedUpdate speed{};
    speed.actorId = 20;
    speed.speed = 275;
    pk::ChangeFlyState_S2C fly{};
    fly.playerId = 20;
    fly.flyState = 2;
    // Three messages for the same actor in one delivery; each sets a different property, so none
    // can hide the loss of another.
    deliver(QV_FRAME(ActorSetPos, place) + QV_FRAME(ActorMoveSpeedUpdate, speed) + QV_FRAME(ChangeFlyState_S2C, fly));
    EXPECT_FLOAT_EQ(320.f, other->getPositionX());
    EXPECT_EQ(275, other->getSpeed());
    EXPECT_EQ(2, other->getFlyState());
}

TEST_F(ActorHandlers, GuildInfoPicksTheNameColourByThePkBits)
{
    CPlayer* other = player(20, 200, 200);
    struct Case {
        long long id;
        unsigned heroFlags, playerFlags;
        const char* colour;
    };
    // Another player gets colour 3 while neither side has bit 0x4000, and colour 1 as soon as
    // either the hero or that player has it. The hero's own name stays at 10 even with the bit
    // set.
    const Case cases[] = {
        {kHeroId, 0x4000, 0, "<O=10>"},  // the hero always 10
        {20, 0, 0, "<O=3>"},
        {20, 0x4000, 0, "<O=1>"},
        {20, 0, 0x4000, "<O=1>"},
    };
    for (const Case& c : cases) {
        // Both actors live through the whole table, so flags and factions are written again for
        // each case. With both factions at 0, the flags are all that differs between the three
        // rows for player 20.
        hero->setStateFlag(c.heroFlags);
        other->setStateFlag(c.playerFlags);
        hero->setFaction(0);
        other->setFaction(0);
        pk::GS2U_UpdatePlayerGuildInfo msg;
        msg.playerId = c.id;
        msg.guildId = 0;
        msg.guildRank = 2;
        deliver(QV_FRAME(GS2U_UpdatePlayerGuildInfo, msg));
        CPlayer* target = c.id == kHeroId ? hero : other;
        // The composed name holds more than the colour tag, so the tag is searched for and the
        // name is not compared whole.
        EXPECT_NE(std::string::npos, target->getComposedName().find(c.colour))
            << c.id << " " << target->getComposedName();
        EXPECT_EQ(2, target->getguildRank());
    }
}

TEST_F(ActorHandlers, VipLevelsOfOtherPlayersOnly)
{
    CPlayer* other = player(20, 200, 200);
    // The hero starts at 1 and the message carries 6, so a handler that wrongly took it for the
    // hero would show.
    hero->setVIPLevel(1);
    // The same message goes to both ids; player 20 comes first and takes the level, the hero's is
    // ignored.
    for (long long id : {20LL, kHeroId}) {
        pk::UpdateVIPLevelInfo msg{};
        msg.playerId = id;
        msg.vipLevel = 6;
        deliver(QV_FRAME(UpdateVIPLevelInfo, msg));
    }
    EXPECT_EQ(6, other->getVIPLevel());
    EXPECT_EQ(1, hero->getVIPLevel()) << "the hero's VIP comes with its own record";
}

TEST_F(ActorHandlers, TheHerosBuffListSharesOneStartTime)
{
    pk::HeroBuffList list;
    // The first two values are the buff's id and its duration, as the checks below read them back:
    // buff 10 lasts 30.
    list.buffs = {pk::ObjectBuff{10, 30, 1}, pk::ObjectBuff{11, 0, 2}};
    deliver(QV_FRAME(HeroBuffList, list));
    ASSERT_EQ(2u, hero->getBuffList().size());
    EXPECT_EQ(10, hero->getBuffList()[0].buffID);
    EXPECT_EQ(30, hero->getBuffList()[0].duration);
    // The two start times are compared with each other and not with a clock, so the test does not
    // depend on when the frame is handled.
    EXPECT_EQ(hero->getBuffList()[0].startTime, hero->getBuffList()[1].startTime);
}

TEST_F(ActorHandlers, TheHerosDeathStoresTheKillerOnlyWhereTheDeathWindowOpens)
{
    CPlayer* killer = player(20, 200, 200);
    ASSERT_NE(nullptr, killer);
    // A known value before the death lets the else branch below tell that the handler left the
    // time alone.
    hero->setForceReliveTime(-1.f);
    pk::GS2U_CharactorDead msg{};
    msg.deadId = kHeroId;
    msg.killerId = 20;
    deliver(QV_FRAME(GS2U_CharactorDead, msg));
    // Whether the death window may open is the hero's own decision, so the test asks the hero and
    // checks the matching outcome: a time of 3 and the killer's name, or nothing changed.
    if (hero->isCanOpenDeahUI()) {
        EXPECT_FLOAT_EQ(3.f, hero->getForceReliveTime());
        EXPECT_EQ(killer->GetName(), hero->getKillerName());
    } else {
        EXPECT_FLOAT_EQ(-1.f, hero->getForceReliveTime());
    }
    // Revival has to bring the time back to -1 from either branch, from 3 as well as from an
    // untouched -1.
    pk::GS2U_CharactorRevived revived{};
    revived.actorId = kHeroId;
    revived.life = 80;
    revived.maxLife = 100;
    deliver(QV_FRAME(GS2U_CharactorRevived, revived));
    EXPECT_FLOAT_EQ(-1.f, hero->getForceReliveTime());
    EXPECT_TRUE(sent().empty()) << "no front pet: no pet message";
}

TEST(HandlerRules, FlowerPlacesAndCueParts)
{
    // Odd sizes show the rounding: half of 801 is 400.5 and half of 481 is 240.5, and the middle
    // place is expected at the whole numbers 400 and 240.
    const eng::Size window(801.f, 481.f);
    struct Place {
        int alignX, alignY;
        float x, y;
    };
    for (const Place& p :
         {Place{2, 0, 801.f, 481.f}, Place{1, 1, 400.f, 240.f}, Place{0, 2, 0.f, 0.f}, Place{7, 9, 0.f, 0.f}}) {
        // The axes count in opposite directions: x grows with its alignment (0, 400, 801) while y
        // falls (481, 240, 0). Alignments outside 0 to 2, here 7 and 9, give 0.
        const eng::Point at = handlers::flowerEffectPlace(p.alignX, p.alignY, window);
        EXPECT_FLOAT_EQ(p.x, at.x) << p.alignX;
        EXPECT_FLOAT_EQ(p.y, at.y) << p.alignY;
    }
    // Part 1 is the text before the first comma and part 2 is all that follows it, later commas
    // included. Part 3 gives the whole text, and so does part 2 when there is no comma.
    EXPECT_EQ("first", handlers::cuePart("first,second,third", 1));
    EXPECT_EQ("second,third", handlers::cuePart("first,second,third", 2));
    EXPECT_EQ("first,second,third", handlers::cuePart("first,second,third", 3));
    EXPECT_EQ("no comma", handlers::cuePart("no comma", 2));
}

TEST_F(ActorHandlers, TradeInvitationsAreRefusedWhenOffOrPendingElseAnIconIsAdded)
{
    pk::TradeAsk ask;
    ask.playerId = 20;
    ask.name = "Trader";
    CSystemSetUI* settings = CSystemSetUI::instance();
    // The settings object is shared, so the trade switch is remembered here and sent back at the
    // end of the test.
    const int before = settings->getSetValueByIndex(2);
    // The server's copy of the settings carries the trade switch (function setting 2).
    auto settingsFrame = [settings](int tradeAllowed) {
        // The frame carries the other settings too. They are filled with their present values so
        // that applying it changes the trade switch and leaves the rest as it was.
        pk::GSWithU_GameSetMenu menu{};
        menu.function0 = int8_t(settings->getSetValueByIndex(0));
        menu.function1 = int8_t(settings->getSetValueByIndex(1));
        menu.function2 = int8_t(tradeAllowed);
        menu.unused4 = 1;
        menu.function6 = int8_t(settings->getSetValueByIndex(6));
        menu.musicVolume = int8_t(settings->getSetValueByIndex(7));
        menu.soundVolume = int8_t(settings->getSetValueByIndex(8));
        menu.shield0 = int8_t(settings->getShieldValueByIndex(0));
        menu.shield1 = int8_t(settings->getShieldValueByIndex(1));
        menu.shield2 = int8_t(settings->getShieldValueByIndex(2));
        menu.shield3 = int8_t(settings->getShieldValueByIndex(3));
        menu.shield4 = int8_t(settings->getShieldValueByIndex(4));
        menu.shield7 = int8_t(settings->getShieldValueByIndex(7));
        return QV_FRAME(GSWithU_GameSetMenu, menu);
    };
    struct Case {
        int allowed;
        bool iconShown;
        int refusal;  // 0: an icon is added
    };
    // Trade switched off is refused with 3. Switched on, an invitation is refused with 4 while an
    // icon of type 1 is already waiting, and otherwise adds that icon and sends nothing.
    for (const Case& c : {Case{0, false, 3}, Case{1, true, 4}, Case{1, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "allowed " << c.allowed << " icon " << c.iconShown);
        // An accepted or prepared icon of an earlier case would turn the next one into a refusal,
        // so the page is emptied first.
        CIconRemindPage::instance()->unInit();
        if (c.iconShown)
            CIconRemindPage::instance()->addIcon(Icon_Type(1), nullptr);
        // The settings frame has to come first, because the invitation is judged by the switch as
        // it stands when its frame is handled.
        deliver(settingsFrame(c.allowed) + QV_FRAME(TradeAsk, ask));
        ASSERT_EQ(c.allowed, settings->getSetValueByIndex(2));
        const std::vector<worldtest::Sent> out = sent();
        if (c.refusal) {
            ASSERT_EQ(1u, out.size());
            EXPECT_EQ(pk::MSG_TradeAskResult, out[0].id);
            // The reply names the inviting player in its first eight bytes and gives the reason in
            // its last byte.
            EXPECT_EQ(20, out[0].field<int64_t>(0));
            EXPECT_EQ(c.refusal, out[0].body.back());
        } else {
            EXPECT_TRUE(out.empty());
            EXPECT_TRUE(CIconRemindPage::instance()->isHaveIcon(Icon_Type(1)));
        }
    }
    deliver(settingsFrame(before));
}

TEST_F(ActorHandlers, TheHotSpringIconNeedsLevelFortyFiveOffTheSpringMapAndComesOnce)
{
    struct Case {
        int level, map;
        bool iconBefore, icon;
    };
    // Level 44 is one short and 45 is enough. An icon already there stays, and map 146 gives none
    // even at level 60.
    const Case cases[] = {{44, 1, false, false}, {45, 1, false, true}, {45, 1, true, true}, {60, 146, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " map " << c.map);
        changeMap(c.map, 100, 100);
        hero->setLevel(c.level);
        CIconRemindPage::instance()->unInit();
        if (c.iconBefore)
            CIconRemindPage::instance()->addIcon(Icon_Type(20), nullptr);
        // Icon ids count every icon added: probes before and after give the handler's additions.
        const int probe = CIconRemindPage::instance()->addIcon(Icon_Type(99), nullptr);
        deliver(QV_FRAME(GS2U_SpaActiveStart, pk::GS2U_SpaActiveStart{}));
        // If the first probe gets id n and the handler adds one icon, the second probe gets n + 2,
        // and n + 2 - n - 1 is 1. Without an addition it gets n + 1, which leaves 0.
        const int added = CIconRemindPage::instance()->addIcon(Icon_Type(99), nullptr) - probe - 1;
        EXPECT_EQ(c.icon, CIconRemindPage::instance()->isHaveIcon(Icon_Type(20)));
        // With an icon 20 there beforehand, the check above passes whether or not a second one was
        // added; only this count tells the two apart.
        EXPECT_EQ(c.icon && !c.iconBefore ? 1 : 0, added) << "never a second icon 20";
    }
}

TEST_F(ActorHandlers, HotSpringResultsSetOrClearOneInteractionsTimer)
{
    struct Case {
        int effect, result;
        float kiss, spoof, tease;
        bool tip;
    };
    // Effects 1, 2 and 3 pick the kiss, spoof and tease timers. Result 1 starts the picked timer
    // at its cooldown, 20 for effect 2; a negative result clears it, and 0 leaves it at 9. Result
    // -2 also shows the tip, even for effect 4, which has no timer.
    const Case cases[] = {
        {2, 1, 9.f, 20.f, 9.f, false}, {1, 1, 10.f, 9.f, 9.f, false}, {3, -1, 9.f, 9.f, 0.f, false},
        {2, -2, 9.f, 0.f, 9.f, true},  {1, -3, 0.f, 9.f, 9.f, false}, {2, 0, 9.f, 9.f, 9.f, false},
        {4, -2, 9.f, 9.f, 9.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " result " << c.result);
        // Cooldowns of 10, 20 and 30 differ from each other and from the 9 left on each timer, so
        // a wrong timer or a wrong source value shows up in the checks.
        hero->setflyKissCDTime(10.f);
        hero->setSpoofCDTime(20.f);
        hero->setTeaseCDTime(30.f);
        hero->setflyKissRemainTime(9.f);
        hero->setSpoofRemainTime(9.f);
        hero->setTeaseRemainTime(9.f);
        clearTips();
        pk::GS2U_resultUseHotspringEffect msg{};
        msg.effect = c.effect;
        msg.result = c.result;
        deliver(QV_FRAME(GS2U_resultUseHotspringEffect, msg));
        EXPECT_FLOAT_EQ(c.kiss, hero->getflyKissRemainTime());
        EXPECT_FLOAT_EQ(c.spoof, hero->getSpoofRemainTime());
        EXPECT_FLOAT_EQ(c.tease, hero->getTeaseRemainTime());
        EXPECT_EQ(c.tip ? std::vector<std::string>{"t1751"} : std::vector<std::string>{}, tips());
    }
}

TEST_F(ActorHandlers, HotSpringBroadcastsSayTheirLineWithEscapedNames)
{
    // The text table is loaded anew because these lines need format strings with places for names.
    // The added entries run from 1501 to 2000, each ended by ^, and only 1769 and 1779 differ from
    // the usual pattern.
    CText::Instance()->Uninit();
    std::string texts = testsupport::textTable();
    for (int id = 1501; id <= 2000; ++id)
        texts += id == 1769 ? "%s kisses %s^" : id == 1779 ? "%s alone^" : "t" + std::to_string(id) + "^";
    CText::Instance()->InitFromMemory(texts);
    CPlayer* acting = player(20, 200, 200);
    CPlayer* target = player(21, 260, 200);
    pk::GS2U_usehotspringEffectBroadCast msg;
    msg.effect = 1;
    msg.actorId = 20;
    // Both names hold characters that mean something in markup, so an unescaped name would not
    // match the expected line.
    msg.name = "<Ann>";
    msg.targetId = 21;
    msg.targetName = "Bob@1";
    msg.variant = 1;
    deliver(QV_FRAME(GS2U_usehotspringEffectBroadCast, msg));
    ASSERT_NE(nullptr, acting->GetBubble());
    bool found = false;
    // Effect 1 with variant 1 leads to text 1769. The names are escaped one by one while the words
    // between them come from the table as they are.
    for (eng::Node* child : acting->GetBubble()->getChildren())
        if (auto* label = dynamic_cast<UITextEx*>(child))
            found = label->getText() == MarkupEscape("<Ann>") + " kisses " + MarkupEscape("Bob@1");
    EXPECT_TRUE(found);
    EXPECT_EQ(nullptr, target->GetBubble()) << "the target shows the effect only";
    // A projectile kind without its target in view shows nothing at all.
    pk::GS2U_usehotspringEffectBroadCast alone = msg;
    alone.effect = 2;
    alone.variant = 8;
    alone.targetId = 999;
    // The bubble of the first broadcast is hidden by hand, so finding it visible afterwards could
    // only mean that the second one spoke.
    acting->GetBubble()->setVisible(false);
    deliver(QV_FRAME(GS2U_usehotspringEffectBroadCast, alone));
    EXPECT_FALSE(acting->GetBubble()->isVisible());
}

TEST_F(ActorHandlers, RechargeGiftResultsZeroToFiveShowTheirTipOthersNone)
{
    const struct {
        // A result from 0 to 5 shows text 677 plus the result, so 3 gives t680. The neighbours -1
        // and 6 and the largest int8 value, 127, show nothing.
        int result;
        const char* tip;
    } cases[] = {{0, "t677"}, {1, "t678"},  {2, "t679"},   {3, "t680"},   {4, "t681"},
                 {5, "t682"}, {6, nullptr}, {-1, nullptr}, {127, nullptr}};
    for (const auto& c : cases) {
        clearTips();
        pk::U2GS_RequestRechargeGift_Ret msg{};
        msg.result = std::int8_t(c.result);
        deliver(QV_FRAME(U2GS_RequestRechargeGift_Ret, msg));
        if (c.tip)
            EXPECT_EQ(std::vector<std::string>{c.tip}, tips()) << c.result;
        else
            EXPECT_TRUE(tips().empty()) << c.result;
    }
    // A null response is accepted and shows no tip. The last case above left the tips empty, so
    // one found here would come from this call.
    CRechargeGiftUI::instance()->onRecvGetGiftResponse(nullptr);
    EXPECT_TRUE(tips().empty());
}
