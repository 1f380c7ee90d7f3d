// The HUD's panels over the sample world: the pet head, the teammates
// strip, the experience-bonus indicator and its tips, the daily and
// attendance notices and the shortcut chooser's grid, each drawn in a real
// GL frame and read back (build/test-output/hud_*.png).
#include <algorithm>

#include "gameui/HudTestSupport.h"

#include "app/Variant.h"
#include "common/tables/SkillCfg.h"
#include "engine/MessageBox.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/guild/Guild.h"
#include "gameui/main/MultyExpUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/talent/CTalentCfg.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/team/CteamUI_MainPage.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_team.h"

namespace {

using hudtest::HudTest;
using hudtest::outputFile;
using hudtest::Pixel;

// The limits on green and blue reject white and grey pixels, however bright, so light text over a
// bar does not count as red.
bool red(const Pixel& p) { return p.r > 150 && p.g < 90 && p.b < 80; }
// Compares green with the other two channels rather than with a fixed level: (40, 100, 50) passes,
// while a grey of any brightness fails because its channels are equal.
bool green(const Pixel& p) { return p.g > 60 && p.g > p.r + 30 && p.g > p.b + 30; }
// The gap between red and blue cuts pale tones that pass the three limits: (165, 130, 110) fails,
// being just 55 apart.
bool gold(const Pixel& p) { return p.r > 160 && p.g > 120 && p.b < 120 && p.r > p.b + 60; }

// The time, in seconds, that the bonus code reads through the clock set in SetUp. Neither SetUp
// nor TearDown puts it back, so a test that advances it leaves it advanced for later tests in the
// same process. State end times relative to it, never as absolute numbers.
std::time_t g_now = 1700000000;

// Puts a level 10 hero in the world with pets, team and guild emptied first. Those live in
// singletons that outlast a single test, so a new test that fills another singleton needs its
// reset added here too.
class HudPanels : public HudTest {
protected:
    // The singletons are cleared and the clock is set before the world is entered, so the first
    // HUD frame already sees no pets, no team and the fixed time.
    void SetUp() override
    {
        HudTest::SetUp();
        CHeroPet::instance()->reset();
        CTeam_logicCfg::Instance()->Uninitialize();
        Guild::instance()->Uninitialize();
        // The unary plus turns the lambda into a plain function pointer. That works because g_now
        // is a namespace variable and needs no capture; capturing a local here would not compile.
        MultyExpUI::setClock(+[] { return g_now; });
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        frame();
    }
    void TearDown() override
    {
        // The fixture's clock is taken out before the base class tears the world down, the reverse
        // of the order in SetUp.
        MultyExpUI::setClock(nullptr);
        CHeroPet::instance()->reset();
        CTeam_logicCfg::Instance()->Uninitialize();
        HudTest::TearDown();
    }
    // Settles the loads and draws one frame; the pixels of it, kept as a PNG.
    std::vector<uint8_t> shoot(const char* name)
    {
        frameUntil([] { return eng::ResourceLoader::getInstance()->pendingCount() == 0; });
        // A load may finish during the last frame of the wait, after the element using it was
        // drawn, so one more frame is drawn before the pixels are read.
        frame();
        std::vector<uint8_t> px = view.readPixels();
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns the pixels.
        EXPECT_TRUE(view.saveScreenshot(outputFile(name).string())) << name;
        return px;
    }
    // Pixels of an element's rectangle (inset) that pass the test.
    template <class Pred>
    int within(const std::vector<uint8_t>& px, UI* ui, Pred pred, int inset = 2)
    {
        // The inset is taken off all four sides to keep borders and neighbours out: a 130 x 12
        // element with inset 2 is counted over 126 x 8. Size is added to the position unscaled, so
        // one UI unit has to be one pixel.
        const eng::Point at = ui->getRealPos();
        return count(px, int(at.x) + inset, int(at.y) + inset, int(at.x) + ui->getWidth() - inset,
                     int(at.y) + ui->getHeight() - inset, pred);
    }
    // A pet record as the server sends it. With form 0 the tests expect the picture of kind; with
    // form 1 that of kind2. Fields not set here stay zero.
    static pk::PetProperty pet(long long id, int level, int8_t state, int kind = 1, int form = 0, int kind2 = 2)
    {
        pk::PetProperty p{};
        p.petId = id;
        p.level = level;
        p.aiState = state;
        p.petDataId = kind;
        p.modelPetDataId = kind2;
        p.modelFlag = static_cast<int8_t>(form);
        return p;
    }
    // The server's pet list holding the pet.
    static void givePet(const pk::PetProperty& p)
    {
        pk::PlayerPetInfo list;
        list.pets.push_back(p);
        CHeroPet::instance()->onPlayerAllPetInfo(&list);
    }
    // The pet called out and, unless out, taken back: the pet called out last.
    static void chooseFront(long long id, bool out = false)
    {
        // Goes through the handler of the server's reply, so the pet becomes both the chosen one
        // and the one that is out. Setting the out id to 0 afterwards undoes just the second part,
        // which gives the greyed head the tests need.
        pk::PetOutFight_Result called{};
        called.result = 1;
        called.petId = id;
        CHeroPet::instance()->onPetOutFight_Result(&called);
        if (!out)
            CHeroPet::instance()->setOutFightPetId(0);
    }
    // A team record; hp is a percentage from 0 to 100, not points. Adding a second record with the
    // same id updates that teammate instead of adding another.
    static TeamMemberData member(long long id, const char* name, int level, int hp, bool online = true)
    {
        TeamMemberData m;
        m.playerId = id;
        m.name = name;
        m.level = level;
        m.hpPercent = hp;
        m.online = online ? 1 : 0;
        return m;
    }
    // Set once, in SetUp. A test that leaves the world and enters again must use the pointer
    // enterWorld returns, since this one is not updated.
    CHero* hero = nullptr;
};

}  // namespace

// ---- the pet head ----------------------------------------------------------------------

TEST_F(HudPanels, ThePetHeadFollowsThePetModelFrameByFrame)
{
    UI* head = hud()->getPetHead();
    ASSERT_NE(nullptr, head);
    EXPECT_FALSE(head->isVisible()) << "no pets";
    CHeroPet* pets = CHeroPet::instance();
    givePet(pet(501, 7, 2));
    chooseFront(501);
    frame();
    // Chosen, not out: greyed, without the state button.
    EXPECT_TRUE(head->isVisible());
    EXPECT_EQ(pets->FindPlayerPetData(501), head->getUserData());
    EXPECT_EQ("7", part("Pet_Head.ui", "TeamLevelMate1")->getText());
    // 128 is half of the full 255 the portrait has once the pet is out.
    EXPECT_EQ(128, hud()->getPetPortrait()->getColor().r);
    EXPECT_TRUE(hud()->getPetPortrait()->isVisible());
    EXPECT_FALSE(part("Pet_Head.ui", "Pet_StateButton1")->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(hud()->getPetBuffGrid(i)->isVisible()) << "no pet out: no buffs";
    // Out fighting: white, the state button with its caption.
    pets->setOutFightPetId(501);
    frame();
    EXPECT_EQ(255, hud()->getPetPortrait()->getColor().r);
    EXPECT_TRUE(part("Pet_Head.ui", "Pet_StateButton1")->isVisible());
    EXPECT_EQ("t589", part("Pet_Head.ui", "Pet_StateButton1")->getText());
    // The HP bar follows the pet actor's fraction while it is out.
    UI* bar = part("Pet_Head.ui", "TeamHp21");
    // The bar is cut by its clip rectangle and not resized: 0.5 of the full 130 leaves 65.
    hud()->UpdatePetHeadHPBar(0.5f);
    ASSERT_NE(nullptr, bar->getClip());
    EXPECT_FLOAT_EQ(65.f, bar->getClip()->size.width);
    hud()->UpdatePetHeadHPBar(1.f);
    EXPECT_FLOAT_EQ(130.f, bar->getClip()->size.width);
    // Released: hidden in the next frame, its datum cleared.
    pets->unInit();
    frame();
    EXPECT_FALSE(head->isVisible());
    EXPECT_EQ(nullptr, head->getUserData());
    // With a pet out, 0.2 would cut the clip to 26. The 130 that remains shows that the call is
    // ignored.
    hud()->UpdatePetHeadHPBar(0.2f);
    EXPECT_FLOAT_EQ(130.f, bar->getClip()->size.width) << "the bar follows only a pet that is out";
}

TEST_F(HudPanels, TheStateCaptionAndThePortraitFollowTheRecord)
{
    struct Case {
        int8_t state;
        const char* caption;
    };
    // The order matters. State 0 has no caption of its own and keeps the one before it, so it
    // expects t590 because state 3 precedes it; moved behind state 1 it would have to expect t591.
    const Case cases[] = {{1, "t591"}, {2, "t589"}, {3, "t590"}, {0, "t590"} /* kept */};
    CHeroPet* pets = CHeroPet::instance();
    givePet(pet(7, 3, 1));
    pets->setOutFightPetId(7);
    for (const Case& c : cases) {
        // The record is changed in place with no message or notification, so the caption can be
        // right only if the HUD reads the record again in the next frame.
        pets->FindPlayerPetData(7)->aiState = c.state;
        frame();
        EXPECT_EQ(c.caption, part("Pet_Head.ui", "Pet_StateButton1")->getText()) << int(c.state);
    }
    // A pet without a table row keeps level and caption in step, the portrait as it was.
    PlayerPetData* record = pets->FindPlayerPetData(7);
    // State, level and table id change together: the caption has to move from t590 to t589 and the
    // level from 3 to 12, although kind 99 has no row.
    record->aiState = 2;
    record->petCfgId = 99;
    record->level = 12;
    // This also takes the pet back in. For a pet with a row that would grey the portrait to 128
    // and hide the state button; here both must stay as they were.
    chooseFront(7);
    frame();
    EXPECT_EQ("12", part("Pet_Head.ui", "TeamLevelMate1")->getText());
    EXPECT_EQ("t589", part("Pet_Head.ui", "Pet_StateButton1")->getText());
    EXPECT_EQ(255, hud()->getPetPortrait()->getColor().r) << "the colour of the last row-backed frame";
    EXPECT_TRUE(part("Pet_Head.ui", "Pet_StateButton1")->isVisible());
}

TEST_F(HudPanels, ThePortraitShowsTheHeadIconOfTheShownPetsModel)
{
    pk::PlayerPetInfo list;
    // Pets 21 and 22 differ in kind. Pet 23 is of kind 1 like pet 21 but carries form 1 and model
    // kind 2, so an icon chosen by kind alone would be wrong for it.
    list.pets = {pet(21, 4, 2, 1), pet(22, 5, 2, 2), pet(23, 6, 2, 1, 1, 2)};
    CHeroPet::instance()->onPlayerAllPetInfo(&list);
    const struct {
        long long front;
        bool out;
        const char* icon;
    } steps[] = {
        {21, false, "Icon/MonsterIcon/mh1.pvr.ccz"}, {22, false, "Icon/MonsterIcon/mh2.pvr.ccz"},
        {22, true, "Icon/MonsterIcon/mh2.pvr.ccz"},  {21, true, "Icon/MonsterIcon/mh1.pvr.ccz"},
        {23, false, "Icon/MonsterIcon/mh2.pvr.ccz"},  // kind 1 in kind 2's model
        {21, false, "Icon/MonsterIcon/mh1.pvr.ccz"},
    };
    // The steps change the icon in both directions, and the second and third differ only in
    // whether the pet is out, which must not affect the picture.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.front);
        chooseFront(step.front, step.out);
        frame();
        ASSERT_TRUE(hud()->getPetHead()->isVisible());
        const UIImage& image = hud()->getPetPortrait()->getImage();
        EXPECT_EQ(step.icon, image.m_strTexturePath);
        // The picture may be held as an atlas entry or as a texture of its own; the path alone
        // would not prove that something was loaded.
        EXPECT_TRUE(image.m_pNormal || image.m_pTexture) << "a picture to draw";
    }

    // A new world's pet head shows the same pet's icon again.
    leaveWorld();
    ASSERT_NE(nullptr, enterWorld(10));
    CHeroPet::instance()->onPlayerAllPetInfo(&list);
    // Pet 21 was also the last one shown in the old world. A head that skipped the update because
    // the icon path had not changed would leave the new portrait without a picture.
    chooseFront(21);
    frame();
    ASSERT_NE(nullptr, hud()->getPetPortrait());
    EXPECT_EQ("Icon/MonsterIcon/mh1.pvr.ccz", hud()->getPetPortrait()->getImage().m_strTexturePath);
}

TEST_F(HudPanels, TouchingTheGreyPortraitCallsThePetOutAndTheStateButtonCyclesTheState)
{
    connect();
    CHeroPet* pets = CHeroPet::instance();
    // The id needs five bytes. Cut to 32 bits it would arrive as 0x02030405 and fail the
    // comparison below.
    givePet(pet(0x0102030405LL, 5, 2));
    chooseFront(0x0102030405LL);
    frame();
    // sent() hands over the messages recorded so far and forgets them. Calling it here discards
    // those of connecting and setting up, so the loop below sees just what the tap causes.
    sent();
    tap(centreOf(part("Pet_Head.ui", "TeamHead1")));
    frame();
    std::vector<long long> outs;
    for (const worldtest::Sent& s : sent())
        if (s.id == pk::MSG_PetOutFight)
            outs.push_back(s.field<int64_t>(0));
    EXPECT_EQ(std::vector<long long>{0x0102030405LL}, outs);

    // No server answers in this test, so the pet is put out by hand; the state button is hidden
    // until then.
    pets->setOutFightPetId(0x0102030405LL);
    frame();
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        tap(centreOf(part("Pet_Head.ui", "Pet_StateButton1")));
        frame();
        for (const worldtest::Sent& s : sent())
            if (s.id == pk::MSG_ChangePetAIState)
                states.push_back(s.field<int8_t>(0));
        // The record changes when the server echoes the new state.
        pk::ChangePetAIState echo{};
        // The guard keeps back() off an empty vector, which would be undefined behaviour. If a tap
        // sent nothing, the test goes on and fails at the comparison of the states.
        echo.state = static_cast<int8_t>(states.empty() ? 0 : states.back());
        pk::OnChangePetAIState(&echo);
    }
    // The pet starts in state 2, so three taps go 2 to 3, 3 to 1 and 1 to 2. Each step builds on
    // the echo of the one before; without it the button would ask for 3 each time.
    EXPECT_EQ((std::vector<int>{3, 1, 2}), states);
    frame();
    EXPECT_EQ("t589", part("Pet_Head.ui", "Pet_StateButton1")->getText());
    // Without a chosen pet the grey portrait sends nothing.
    pets->reset();
    // With no pets the head is hidden and there is nothing to tap, so the handler is called
    // directly.
    OnMainPetBlackHeadClick(nullptr, nullptr);
    frame();
    EXPECT_TRUE(worldtest::ids(sent()).empty());
}

TEST_F(HudPanels, AGlFrameShowsThePetHeadLiveAndGreyed)
{
    CHeroPet* pets = CHeroPet::instance();
    givePet(pet(9, 14, 3));
    chooseFront(9, true);
    frame();
    hud()->UpdatePetHeadHPBar(0.5f);
    const std::vector<uint8_t> live = shoot("hud_pet_head.png");
    UI* portrait = hud()->getPetPortrait();
    UI* bar = part("Pet_Head.ui", "TeamHp21");
    // The limits below are shares of the portrait's area, so they keep their meaning if the layout
    // changes its size.
    const int area = portrait->getWidth() * portrait->getHeight();
    const int liveGreen = within(live, portrait, green, 4);
    EXPECT_GT(liveGreen, area / 3) << "the green portrait of pet kind 1";
    // Half the HP bar red, the other half not.
    const eng::Point b = bar->getRealPos();
    // Both samples cover 56 x 6 = 336 pixels. The bar ends at 65, and columns 60 to 70 are left
    // out so that a soft or rounded edge does not tip either count.
    EXPECT_GT(count(live, int(b.x) + 4, int(b.y) + 3, int(b.x) + 60, int(b.y) + 9, red), 150);
    EXPECT_LT(count(live, int(b.x) + 70, int(b.y) + 3, int(b.x) + 126, int(b.y) + 9, red), 10);

    pets->setOutFightPetId(0);
    frame();
    const std::vector<uint8_t> grey = shoot("hud_pet_head_grey.png");
    // Dimmed to 128 of 255, even a full green of 255 falls to 128 and no longer passes 150, so
    // this count should collapse when the portrait turns grey.
    auto bright = [](const Pixel& p) { return p.g > 150; };
    EXPECT_GT(within(live, portrait, bright, 4), within(grey, portrait, bright, 4) + area / 10)
        << "the greyed portrait is darker";
    EXPECT_FALSE(part("Pet_Head.ui", "Pet_StateButton1")->isVisible());
}

// ---- the teammates strip ---------------------------------------------------------------

TEST_F(HudPanels, TheTeammatesStripShowsUpToThreeOtherMembers)
{
    // Whether the strip is shown is kept apart from the names because the two differ: a team of
    // the hero alone shows the strip with no slot filled.
    struct Case {
        std::vector<TeamMemberData> members;
        bool shown;
        std::vector<std::string> names;  // the shown slots, in order
    };
    // The hero is left out of the strip by actor id, so the records made for him must carry his
    // real one.
    const long long self = hero->getActorID();
    const Case cases[] = {
        {{}, false, {}},
        {{member(self, "Hero", 10, 100)}, true, {}},
        {{member(self, "Hero", 10, 100), member(2, "Ann", 8, 50)}, true, {"Ann"}},
        {{member(2, "Ann", 8, 50), member(self, "Hero", 10, 100), member(3, "Bo", 9, 99), member(4, "Cy", 3, 1)},
         true,
         {"Ann", "Bo", "Cy"}},
        // The first four records without the hero: still three slots; a fifth is never looked at.
        {{member(2, "Ann", 8, 50), member(3, "Bo", 9, 99), member(4, "Cy", 3, 1), member(5, "Di", 4, 7),
          member(6, "Ed", 4, 7)},
         true,
         {"Ann", "Bo", "Cy"}},
    };
    CteamUI_MainPage* strip = CteamUI_MainPage::Instance();
    ASSERT_NE(nullptr, strip->getWindow());
    CTeam_logicCfg* team = CTeam_logicCfg::Instance();
    for (const Case& c : cases) {
        // Each case starts from an empty team; otherwise the members of the case before would
        // still be in it.
        team->Uninitialize();
        for (const TeamMemberData& m : c.members)
            team->addTeamMember(m);
        // The explicit refresh is for the case without members, where no addTeamMember call
        // happens to bring one about.
        team->updateTeamUI();
        EXPECT_EQ(c.shown, strip->getWindow()->isVisible()) << c.members.size();
        std::vector<std::string> names;
        // A slot has its own visible flag, which says nothing about a hidden parent, so the slots
        // are asked only while the window itself is shown.
        for (int i = 0; i < CteamUI_MainPage::kSlots && strip->getWindow()->isVisible(); ++i)
            if (strip->getSlot(i)->isVisible())
                names.push_back(strip->getSlot(i)->findUI("name1")->getText());
        EXPECT_EQ(c.names, names) << c.members.size();
    }
}

TEST_F(HudPanels, ATeammatesHpLevelAndOfflineMark)
{
    struct Case {
        int hp;
        bool online;
        int width;
        const char* level;
    };
    // Widths are the percentage of 130 rounded down: 99 % is 128.7 and gives 128. An offline
    // member has an empty bar and no level even though the record still says 80 %.
    const Case cases[] = {
        {100, true, 130, "8"}, {50, true, 65, "8"}, {99, true, 128, "8"}, {0, true, 0, "8"}, {80, false, 0, ""}};
    CteamUI_MainPage* strip = CteamUI_MainPage::Instance();
    CTeam_logicCfg* team = CTeam_logicCfg::Instance();
    team->addTeamMember(member(2, "Ann", 8, 100));
    for (const Case& c : cases) {
        // The same id again, so this updates the one teammate in slot 0, with no frame or explicit
        // refresh before the checks.
        team->addTeamMember(member(2, "Ann", 8, c.hp, c.online));
        UI* slot = strip->getSlot(0);
        EXPECT_EQ(c.width, slot->findUI("TeamHp21")->getWidth()) << c.hp;
        EXPECT_EQ(c.level, slot->findUI("level")->getText()) << c.hp;
        EXPECT_EQ(!c.online, slot->findUI("TeamOffline1")->isVisible()) << c.hp;
        EXPECT_EQ("Ann", slot->findUI("name1")->getText()) << "the name stays";
    }
}

TEST_F(HudPanels, TheStripSlidesInForEachNewTeamAndHidesWhenTheTeamIsGone)
{
    CteamUI_MainPage* strip = CteamUI_MainPage::Instance();
    CTeam_logicCfg* team = CTeam_logicCfg::Instance();
    team->addTeamMember(member(2, "Ann", 8, 100));
    EXPECT_TRUE(strip->isActive());
    // No frame has run yet, so the strip must stand exactly at its starting point.
    EXPECT_FLOAT_EQ(CteamUI_MainPage::kHiddenX, strip->getPosX());
    // About 0.48 s from -185 to 10 at 600 slowing by 800 a second.
    frames(27, 1.f / 60.f);
    // The way is 195 long. After 0.45 s the strip has covered 600 x 0.45 - 400 x 0.45 squared =
    // 189, so it is about 6 short; after 0.5 s the formula gives 200, which is past the end and
    // has to be held at 10.
    EXPECT_LT(strip->getPosX(), CteamUI_MainPage::kShownX) << "still sliding after 0.45 s";
    frames(3, 1.f / 60.f);
    EXPECT_FLOAT_EQ(CteamUI_MainPage::kShownX, strip->getPosX()) << "arrived after 0.5 s";
    EXPECT_FLOAT_EQ(CteamUI_MainPage::kShownX, strip->getSlot(2)->getPositionX());
    // The position is clamped, so it cannot tell a finished slide from one still being computed.
    // The speed can: ten more frames of slowing would take about 133 off it.
    const float speed = strip->getSpeed();
    frames(10, 1.f / 60.f);
    EXPECT_FLOAT_EQ(speed, strip->getSpeed()) << "the slide stopped";
    // A further change of the same team does not slide again.
    team->addTeamMember(member(3, "Bo", 5, 40));
    // Checked without a frame in between, so a slide started over would show up as a jump back to
    // -185.
    EXPECT_FLOAT_EQ(CteamUI_MainPage::kShownX, strip->getPosX());
    // Leaving: hidden and inactive; another team slides in again from -185.
    team->removeTeamMember(2);
    // The strip has to stay until the last teammate is removed, so the checks follow the second
    // removal.
    team->removeTeamMember(3);
    EXPECT_FALSE(strip->getWindow()->isVisible());
    EXPECT_FALSE(strip->isActive());
    team->addTeamMember(member(4, "Cy", 5, 40));
    EXPECT_TRUE(strip->getWindow()->isVisible());
    EXPECT_FLOAT_EQ(CteamUI_MainPage::kHiddenX, strip->getPosX());
    // Sliding out ignores refreshes until it slides in again.
    frames(40, 1.f / 60.f);
    // Each call switches between open and closed: this one slides the strip out, the one further
    // down brings it back.
    strip->setUIstateonece();
    EXPECT_FALSE(strip->isOpen());
    frames(40, 1.f / 60.f);
    EXPECT_FLOAT_EQ(CteamUI_MainPage::kHiddenX, strip->getPosX());
    team->addTeamMember(member(4, "Cy", 6, 10));
    EXPECT_EQ("5", strip->getSlot(0)->findUI("level")->getText()) << "no refresh while slid out";
    strip->setUIstateonece();
    EXPECT_TRUE(strip->isOpen());
    // Opening again catches up on the change missed while closed, and does so within the call,
    // before the next frame.
    EXPECT_EQ("6", strip->getSlot(0)->findUI("level")->getText());
}

TEST_F(HudPanels, AGlFrameShowsTwoTeammatesWithTheirHpBars)
{
    CTeam_logicCfg* team = CTeam_logicCfg::Instance();
    // The hero's record comes first and takes no slot, so Ann, Bo and Cy fill slots 0, 1 and 2.
    team->addTeamMember(member(hero->getActorID(), "Hero", 10, 100));
    team->addTeamMember(member(2, "Ann", 8, 100));
    team->addTeamMember(member(3, "Bo", 9, 50));
    team->addTeamMember(member(4, "Cy", 3, 70, false));
    frames(40, 1.f / 60.f);
    const std::vector<uint8_t> px = shoot("hud_teammates.png");
    CteamUI_MainPage* strip = CteamUI_MainPage::Instance();
    int reds[3];
    for (int i = 0; i < 3; ++i) {
        UI* hp = strip->getSlot(i)->findUI("TeamHpBack1");
        const eng::Point at = hp->getRealPos();
        // Counted over the bar's background, whose width stays the same, and not over the bar,
        // which shrinks with the HP. The sample is 130 x 6 = 780 pixels, so half HP should give
        // about 390.
        reds[i] = count(px, int(at.x), int(at.y) + 2, int(at.x) + 130, int(at.y) + 8, red);
    }
    EXPECT_GT(reds[0], 600) << "full HP";
    EXPECT_GT(reds[1], 250);
    EXPECT_LT(reds[1], reds[0] * 2 / 3) << "half HP";
    EXPECT_LT(reds[2], 20) << "offline: an empty bar";
    UI* mark = strip->getSlot(2)->findUI("TeamOffline1");
    EXPECT_GT(within(px, mark, [](const Pixel& p) { return p.r > 60 && p.r < 120 && p.g > 60 && p.g < 120; }), 100)
        << "the offline mark";
}

// ---- the experience bonus --------------------------------------------------------------

TEST_F(HudPanels, TheExperienceBonusAddsItsSourcesBeforeTheDivision)
{
    struct Row {
        std::string name, share, time;
    };
    struct Case {
        int guildLevel;
        // Seconds until the timed bonus ends. The tips show hours and whole minutes: 5400 gives
        // 01:30, while 59 gives 00:00 although the bonus still counts.
        int timedSecondsLeft;  // 0: no timed bonus
        int vipLevel;
        const char* bar;
        std::vector<Row> rows;
    };
    // The bar is 100 % plus the sum of the shares, as in the last case: 20 + 100 + 3 gives 223 %.
    // Fractions are dropped after adding for the bar, but separately for each row. Guild levels 0
    // and 13 add nothing.
    const Case cases[] = {
        {0, 0, 0, "100%", {}},
        {3, 0, 0, "110%", {{"t853", "10%", "--"}}},
        {0, 5400, 0, "200%", {{"t854", "100%", "01:30"}}},
        {0, 59, 0, "200%", {{"t854", "100%", "00:00"}}},
        {13, 0, 0, "100%", {}},
        // 1.5 % from the guild and 1.5 % from VIP 1: 103 %, each row 1 %.
        {1, 0, 1, "103%", {{"t853", "1%", "--"}, {"VIP 1", "1%", "--"}}},
        {12, 3600, 2, "223%", {{"t853", "20%", "--"}, {"t854", "100%", "01:00"}, {"VIP 2", "3%", "--"}}},
    };
    MultyExpUI& bonus = MultyExpUI::instance();
    // All cases run in one world, so each sets all three sources, zeros included; a source left
    // out would keep its value from the case before.
    for (const Case& c : cases) {
        pk::GS2U_GuildFullInfo guild{};
        guild.base.level = int8_t(c.guildLevel);
        Guild::instance()->onGS2U_GuildFullInfo(&guild);
        // Variant 7 holds the moment the bonus ends on the fixture's clock, not its length, and 0
        // stands for no bonus.
        Variant::instance().setPlayerVariant(7, c.timedSecondsLeft ? int(g_now) + c.timedSecondsLeft : 0);
        VIPInfo vip;
        vip.vipLevel = c.vipLevel;
        hero->setVIPInfo(vip);
        frame();
        EXPECT_EQ(c.bar, part("Main_Exp.ui", "ExpAdd")->getText()) << c.guildLevel << " " << c.timedSecondsLeft;
        // The tips of an earlier case are closed first and their slide awaited. Left open, they
        // would spoil the check that touching the bar without a bonus opens nothing. The window
        // does not exist until it is first opened.
        UI* tips = window("ExpAddTips.ui");
        if (tips) {
            bonus.Show(false);
            ASSERT_TRUE(frameUntil([&] { return !tips->isVisible(); })) << "the tips slide out";
        }
        tap(centreOf(part("Main_Exp.ui", "ExpAdd")));
        tips = window("ExpAddTips.ui");
        if (c.rows.empty()) {
            EXPECT_TRUE(!tips || !tips->isVisible()) << "no bonus: touching the bar opens nothing";
            continue;
        }
        ASSERT_NE(nullptr, tips);
        EXPECT_TRUE(tips->isVisible());
        UI* list = tips->findUI("List");
        // The list is flat, with name, share and time as three children in a row for each source.
        // The size is asserted because the loop below indexes into it.
        ASSERT_EQ(c.rows.size() * 3, list->getChildren().size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            auto* name = dynamic_cast<UI*>(list->getChildren()[i * 3]);
            auto* share = dynamic_cast<UI*>(list->getChildren()[i * 3 + 1]);
            auto* time = dynamic_cast<UI*>(list->getChildren()[i * 3 + 2]);
            EXPECT_EQ(c.rows[i].name, name->getText());
            EXPECT_EQ(c.rows[i].share, share->getText());
            EXPECT_EQ(c.rows[i].time, time->getText());
            // Rows run downwards 25 apart from 205, so the third stands at 155.
            EXPECT_FLOAT_EQ(float(205 - 25 * int(i)), share->getPositionY());
            EXPECT_FLOAT_EQ(150.f, share->getPositionX());
        }
    }
}

TEST_F(HudPanels, TheTimedBonusEndsInTheFrameTheClockReachesItsEnd)
{
    Variant::instance().setPlayerVariant(7, int(g_now) + 2);
    frame();
    EXPECT_EQ("200%", part("Main_Exp.ui", "ExpAdd")->getText());
    g_now += 1;
    frame();
    // One second before the end the bonus is still listed, with the remaining seconds in its
    // record.
    EXPECT_EQ(1, MultyExpUI::instance().getMultyExpInfo().at(0).time);
    g_now += 1;
    frame();
    // The clock now equals the end time, and that already counts as over.
    EXPECT_EQ("100%", part("Main_Exp.ui", "ExpAdd")->getText());
    EXPECT_TRUE(MultyExpUI::instance().getMultyExpInfo().empty());
    EXPECT_EQ("--", MultyExpUI::timeLeftText(0));
    // 360000 seconds are 100 hours: they are neither wrapped into days nor cut to two digits.
    EXPECT_EQ("100:00", MultyExpUI::timeLeftText(360000));
}

TEST_F(HudPanels, AGlFrameShowsTheBonusTipsAndTheirCloseButton)
{
    pk::GS2U_GuildFullInfo guild{};
    guild.base.level = 3;
    Guild::instance()->onGS2U_GuildFullInfo(&guild);
    Variant::instance().setPlayerVariant(7, int(g_now) + 5400);
    frame();
    tap(centreOf(part("Main_Exp.ui", "ExpAdd")));
    UI* tips = window("ExpAddTips.ui");
    ASSERT_NE(nullptr, tips);
    ASSERT_TRUE(tips->isVisible());
    frames(40, 1.f / 60.f);
    const std::vector<uint8_t> px = shoot("hud_exp_bonus.png");
    EXPECT_EQ("210%", part("Main_Exp.ui", "ExpAdd")->getText());
    UI* back = tips->findUI("ExpTipsBack");
    // No inset here, because the gold being counted is the border at the very edge of the panel.
    EXPECT_GT(within(px, back, gold, 0), 500) << "the tips panel's frame";
    // Its rows drawn as text: light pixels over the panel's row area.
    UI* list = tips->findUI("List");
    auto light = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const eng::Point at = list->getRealPos();
    // The two rows stand at 205 and 180 in the list, so the strip from 150 to 235 takes in both.
    EXPECT_GT(count(px, int(at.x), int(at.y) + 150, int(at.x) + 280, int(at.y) + 235, light), 40);
    tap(centreOf(tips->findUI("TipsClose1")));
    frames(30, 1.f / 60.f);
    EXPECT_FALSE(tips->isVisible());
}

// ---- daily and attendance notices ------------------------------------------------------

TEST_F(HudPanels, TheDailyAndAttendanceButtonsCarryOneFocusFrameEach)
{
    UI* daily = part("Main_Map.ui", "BtnDaily");
    UI* sign = part("Main_Map.ui", "Attendancebook1");
    ASSERT_TRUE(daily && sign);
    // Counts the children by name, since findUI returns a single match and could not reveal a
    // second frame. Within this test the lambda hides the fixture's own frames(), so that cannot
    // be called here.
    auto frames = [](UI* button) {
        int n = 0;
        for (eng::Node* c : button->getChildren())
            if (auto* ui = dynamic_cast<UI*>(c); ui && ui->getName() == "FocusRectAnimation")
                ++n;
        return n;
    };
    hud()->hideDailyConvertNotify();
    EXPECT_EQ(0, frames(daily)) << "hiding before showing changes nothing";
    hud()->notifyDailyConvert();
    UI* first = daily->findUI("FocusRectAnimation");
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(UI_TYPE_ANIMATION, first->getType());
    hud()->hideDailyConvertNotify();
    EXPECT_FALSE(first->isVisible());
    hud()->notifyDailyConvert();
    // The same pointer proves that the hidden frame was shown again and not replaced.
    EXPECT_EQ(first, daily->findUI("FocusRectAnimation")) << "the frame made the first time";
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(1, frames(daily));
    hud()->updateRechargeSign();
    hud()->updateRechargeSign();
    EXPECT_EQ(1, frames(sign)) << "two sign-in states, one frame";
    // Touching the daily button hides its notice.
    tap(centreOf(daily));
    EXPECT_FALSE(first->isVisible());
}

// ---- the shortcut chooser --------------------------------------------------------------

class ShortcutChooser : public HudPanels {
protected:
    // The base comes first because the hero it creates is needed for the bag below. The test
    // tables go under names of their own, so they do not stand in for the regular skill table.
    void SetUp() override
    {
        HudPanels::SetUp();
        std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
        paths.push_back(std::string(QV_FIXTURE_DIR) + "/hudpanels_tables/");
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        ASSERT_TRUE(SkillCfg::instance()->init("chooserSkills", "chooserEffects"));
        ASSERT_TRUE(ItemCfg::instance()->init("chooserItems"));
        CTalentCfg::instance()->setCurActiveTalence(7);
        // The bag's cells for the items the server sends.
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->init();
        // Forty cells, as many as the largest bag in these tests has stacks.
        hero->setmaxEnabledBagCells(40);
        ItemBag::instance()->onHeroCreated();
    }
    void TearDown() override
    {
        CTalentCfg::instance()->setCurActiveTalence(0);
        // The skill table is a singleton, so the regular one is loaded again for the tests that
        // follow.
        SkillCfg::instance()->init("skill", "skill");
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->release();
        HudPanels::TearDown();
    }
    // Fills the bag as the server would, one stack per cell from cell 0 on. Two stacks of the same
    // item need different db ids.
    void bagItems(const std::vector<std::tuple<int64_t, int, int, bool>>& items)  // db id, item, count, bound
    {
        pk::PlayerBagInit msg;
        int cell = 0;
        for (const auto& [id, item, amount, bound] : items) {
            pk::ItemInfo info{};
            info.itemId = id;
            info.itemDataId = item;
            info.location = 0;
            info.cell = int16_t(cell++);
            info.amount = amount;
            info.bound = bound ? 1 : 0;
            msg.items.push_back(info);
        }
        pk::OnPlayerBagInit(&msg);
    }
    // Entries keep the grid's order and skip the unfilled ones of kind 0, so comparing the result
    // checks order as well as content.
    std::vector<std::pair<int, int>> listed() const  // (id, count) of the filled entries
    {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < CGameMainUI::kShortListCells; ++i)
            if (hud()->getShortListEntry(i).kind != 0)
                out.emplace_back(hud()->getShortListEntry(i).id, hud()->getShortListEntry(i).count);
        return out;
    }
    // Drops the hero's skills (the hero owns them).
    void forgetSkills()
    {
        // The container is cleared right after the deletes; until then it holds dangling pointers,
        // so nothing that reads the skills may run in between.
        for (Skill* skill : hero->getHeroSkillContainer())
            delete skill;
        hero->getHeroSkillContainer().clear();
    }
    // Counts the cells that exist, filled or not. The number depends on the tab: 18 for skills, 30
    // for items and 24 for the menu.
    int cells() const
    {
        int n = 0;
        for (int i = 0; i < CGameMainUI::kShortListCells; ++i)
            n += hud()->getShortListCell(i) ? 1 : 0;
        return n;
    }
};

TEST_F(ShortcutChooser, TheSkillsTabOffersTheHighestLevelOfEachUsableSkill)
{
    struct Case {
        std::vector<int> learnt;
        int talent;
        std::vector<std::pair<int, int>> offered;
    };
    const Case cases[] = {
        {{101, 111}, 7, {{101, 0}, {111, 0}}},
        {{101, 102, 111}, 7, {{102, 0}, {111, 0}}},  // the group's highest level only
        {{121, 131, 141, 111}, 7, {{111, 0}}},       // classes 6, 8 and 9 are never offered
        {{151, 161}, 7, {{151, 0}}},                 // the active talent's skill only
        {{151, 161}, 8, {{161, 0}}},
        {{151, 161}, 0, {}},
    };
    for (const Case& c : cases) {
        // Skills from the case before, or from entering the world, would otherwise be offered as
        // well.
        forgetSkills();
        for (int id : c.learnt)
            hero->addHeroSkill(id, 0, 0, 0, 0, 0);
        CTalentCfg::instance()->setCurActiveTalence(c.talent);
        hud()->ShowShortCutList();
        EXPECT_EQ(c.offered, listed()) << c.learnt.size() << " talent " << c.talent;
        EXPECT_EQ(18, cells());
        EXPECT_EQ(1, hud()->getShortListKind());
    }
}

TEST_F(ShortcutChooser, TheItemsTabOffersUsableBagItemsOnceWithTheBagsCount)
{
    bagItems(
        {{11, 8001, 3, false}, {12, 8003, 5, false}, {13, 8001, 4, true}, {14, 8002, 1, true}, {15, 8004, 2, false}});
    std::vector<std::string> boxes;
    // The handler refers to a local vector, so it has to be removed before this test ends; that is
    // done right after the tap.
    eng::MessageBox::setHandler(
        [&boxes](const std::string& text, const std::string& title) { boxes.push_back(title + ": " + text); });
    hud()->ShowShortCutList();
    tap(centreOf(part("ShortcutsUI1.ui", "ShortcutsUISOne")));
    eng::MessageBox::setHandler(nullptr);
    EXPECT_EQ(std::vector<std::string>{}, boxes) << "filling the tab raises no assertion box";
    EXPECT_EQ(2, hud()->getShortListKind());
    EXPECT_EQ(30, cells());
    // Item 8003 has no use; two stacks of item 8001 make one entry with 7.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{8001, 7}, {8002, 1}, {8004, 2}}), listed());
    UI* cell = hud()->getShortListCell(0);
    UI* quality = cell->findUI("qualityIcon");
    ASSERT_NE(nullptr, quality);
    EXPECT_EQ("7", quality->getText());
    // The cell points at its entry in the HUD's own array, not at a copy made for the cell.
    EXPECT_EQ(&hud()->getShortListEntry(0), cell->getUserData());
    // The lock shows the bind flag of the stack that made the entry; unbound, it stays empty.
    const bool bound[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        UI* lock = hud()->getShortListCell(i)->findUI("qualityIcon")->findUI("ItemBindLockIcon");
        ASSERT_NE(nullptr, lock) << i;
        const RenderBatchData* picture = lock->getImage().m_pNormal;
        EXPECT_EQ(bound[i] ? "PlayerTrade_Lock" : "", picture ? picture->name : std::string()) << i;
    }
    // Items in the bag only; at most thirty entries.
    ItemMgr::instance()->Uninitialize();
    std::vector<std::tuple<int64_t, int, int, bool>> many;
    // Forty stacks of two items in turn, starting with 8002. One entry per stack would overrun the
    // thirty cells; merged, they make two entries of 20.
    for (int i = 0; i < 40; ++i)
        many.emplace_back(100 + i, i % 2 ? 8001 : 8002, 1, false);
    bagItems(many);
    CGameMainUI::OnBtnMainUIShortListProp(nullptr, hud());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{8002, 20}, {8001, 20}}), listed());
}

TEST_F(ShortcutChooser, TheMenuTabOffersTheActivatedFunctionsAndACellFillsTheSlot)
{
    forgetSkills();
    hero->addHeroSkill(111, 0, 0, 0, 0, 0);
    hud()->showMenu(true, 0);
    hud()->showMenu(false, 0);
    const size_t menuEntries = hud()->getActiveMenus().size();
    std::vector<std::pair<int, int>> expected;
    for (const MenuData& m : hud()->getActiveMenus())
        if (m.activeId != 0)
            expected.emplace_back(m.buttonID, 0);
    ASSERT_FALSE(expected.empty());
    // Both checks guard the comparison further down: with no active entry, or with all of them
    // active, it could not show that locked ones are left out.
    ASSERT_LT(expected.size(), menuEntries) << "some entries are locked at level 10";
    // A tap on an empty slot opens the chooser on the skills tab.
    tap(centreOf(CShortPage::instance()->getCell(5)));
    frames(30, 1.f / 60.f);
    UI* chooser = window("ShortcutsUI1.ui");
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(1, hud()->getShortListKind());
    EXPECT_TRUE(part("ShortcutsUI1.ui", "ShortcutsUISTwo")->isSelected());
    EXPECT_FALSE(part("ShortcutsUI1.ui", "ShortcutsUISOne")->isSelected());
    tap(centreOf(part("ShortcutsUI1.ui", "ShortcutsUISThree")));
    EXPECT_EQ(3, hud()->getShortListKind());
    EXPECT_EQ(24, cells());
    EXPECT_EQ(expected, listed());
    // Leaving out locked entries must not remove them from the list the menu itself uses.
    EXPECT_EQ(menuEntries, hud()->getActiveMenus().size()) << "the menu's own list stays";
    // Back to skills and a tap on the first cell: skill 111 goes into slot 5.
    tap(centreOf(part("ShortcutsUI1.ui", "ShortcutsUISTwo")));
    // Going back to a tab with fewer cells must also drop the surplus ones, from 24 to 18.
    EXPECT_EQ(18, cells());
    tap(centreOf(hud()->getShortListCell(0)));
    frames(30, 1.f / 60.f);
    // The slot tapped at the start is remembered through the changes of tab; 1 is the kind for
    // skills, as in the chooser's first tab.
    EXPECT_EQ(5, CShortPage::instance()->getShortKey(1, 111));
    EXPECT_FALSE(chooser->isVisible());
    // Cells without an entry do nothing.
    OnShortSelectShortKey(hud()->getShortListCell(17), nullptr);
}

TEST_F(ShortcutChooser, AGlFrameShowsTheChoosersSkillGrid)
{
    forgetSkills();
    for (int id : {101, 111, 151})
        hero->addHeroSkill(id, 0, 0, 0, 0, 0);
    hud()->ShowShortCutList();
    frames(30, 1.f / 60.f);
    const std::vector<uint8_t> px = shoot("hud_chooser.png");
    // The 3 x 6 grid: every cell's gold border, the first three with their icons.
    for (int i = 0; i < 18; ++i) {
        UI* cell = hud()->getShortListCell(i);
        ASSERT_NE(nullptr, cell);
        const eng::Point at = cell->getRealPos();
        // Samples the three lowest rows of the cell, 77 x 3 = 231 pixels, of which more than 100
        // must be gold.
        EXPECT_GT(count(px, int(at.x), int(at.y), int(at.x) + 77, int(at.y) + 3, gold), 100) << "cell " << i;
    }
    auto orange = [](const Pixel& p) { return p.r > 180 && p.g > 60 && p.g < 170 && p.b < 80; };
    auto blue = [](const Pixel& p) { return p.b > 150 && p.r < 120; };
    EXPECT_GT(within(px, hud()->getShortListCell(0), orange, 10), 400) << "icon 1 of skill 101";
    EXPECT_GT(within(px, hud()->getShortListCell(2), blue, 10), 400) << "icon 3 of skill 151";
    // Cell 5 ends the first row and has no skill, so the orange found in cell 0 comes from its
    // icon and not from the cell's background.
    EXPECT_LT(within(px, hud()->getShortListCell(5), orange, 10), 20) << "an empty cell";
    // Cells stand 87 apart in rows from the top.
    EXPECT_FLOAT_EQ(87.f, hud()->getShortListCell(1)->getPositionX() - hud()->getShortListCell(0)->getPositionX());
    // With six cells to a row, cell 6 lies directly under cell 0. Y grows upwards, which is why
    // the upper cell has the larger value.
    EXPECT_FLOAT_EQ(87.f, hud()->getShortListCell(0)->getPositionY() - hud()->getShortListCell(6)->getPositionY());
}
