// The auto-play settings and their screen on a real off-screen GL view: the
// six skill slots, automatic filling, the talent reset, the record through
// message 216 both ways (a save keeps what the screen did not change), the
// attack-target chooser and a frame of the screen read back (kept as a PNG
// beside the test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MarkupMarker.h"
#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "UI/UIText.h"
#include "app/Variant.h"
#include "common/LoopbackPeer.h"
#include "common/UISceneTestSupport.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "engine/PNGCodec.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/hangup/CAttackTargetSelect.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/talent/CTalentCfg.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_cultivation.h"

namespace {

// Drives the auto-play settings screen through its public calls and button handlers and checks the
// slots, the shown widgets and the bytes sent to a loopback peer. A test first puts a known record
// in place, either through the slots helper or as a message through the dispatcher, then acts,
// then reads the result back. The screen, the target chooser, the talent configuration and the
// navigation are shared objects that outlive a test, so the fixture sets their state before each
// one and clears it afterwards. Reading the peer also empties it, so tests drain old traffic
// before the action whose saves they count.
std::string fixtures(const char* set) { return std::string(QV_FIXTURE_DIR) + "/" + set + "/"; }

// Gives each test a hero of level 12, the skill and text tables, active talent 12 and a connected
// peer. The window is not built here; a test that needs widgets calls show first.
class HangUpTest : public uitest::UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", fixtures("hangup_ui"), fixtures("hangup_tables")};
    }
    void SetUp() override
    {
        UISceneTest::SetUp();
        ASSERT_TRUE(loadAtlas("UI/Res/ui_common.bui"));
        ASSERT_TRUE(loadAtlas("UI/Res/ui_autoplay.bui"));
        ASSERT_TRUE(SkillCfg::instance()->init("hangupskill", "hangupskilleffect"));
        std::string texts;
        // The table is one string with '^' after each text, and a text's position is its id. It is
        // split into a vector so that single ids can be replaced, then joined again with the same
        // separator.
        std::vector<std::string> entries;
        const std::string table = testsupport::textTable();
        size_t from = 0;
        for (size_t at = table.find('^'); at != std::string::npos; from = at + 1, at = table.find('^', from))
            entries.push_back(table.substr(from, at - from));
        // Makes every id below 2000 addressable before the loop writes by index. Ids from 420 up
        // become "t" plus their number, so a label showing "t426" proves which text id the screen
        // asked for.
        entries.resize(2000, "");
        for (int id = 420; id < 2000; ++id)
            entries[size_t(id)] = "t" + std::to_string(id);
        // Must come after the placeholder loop, which also covers 422. This one needs a %d,
        // because the tip formats a frame number into it.
        entries[422] = "Fill frame %d first";
        for (const std::string& e : entries)
            texts += e + "^";
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(texts);
        hero = new CHero();
        hero->SetName("Hero");
        hero->setLevel(12);
        hero->setLifeMax(1000);
        hero->setLife(1000);
        GameScene::GetActorManager()->SetHero(hero);
        // Gives up the reference from new. The tests go on using the raw pointer, which relies on
        // the actor manager holding the hero until TearDown passes it nullptr.
        hero->release();
        ASSERT_TRUE(peer.connect());
        CTalentCfg::instance()->setCurActiveTalence(12);
    }
    void TearDown() override
    {
        // The window goes first, while the hero and the GL scene of the base fixture still exist;
        // the base TearDown runs last.
        ui()->UnInitialize();
        ui()->onlineSet();  // leaves no stale skills for the next test
        CTalentCfg::instance()->setCurActiveTalence(0);
        GameScene::GetActorManager()->SetHero(nullptr);
        UISceneTest::TearDown();
    }
    static CHangUpUI* ui() { return CHangUpUI::instance(); }
    static CAttackTargetSelect* chooser() { return CAttackTargetSelect::instance(); }
    // Returns null both when the window is not built and when it has no such element, so call show
    // before using the result.
    UI* part(const char* name) { return ui()->getWindow() ? ui()->getWindow()->findUI(name) : nullptr; }
    // Loads the six slots as if they came from the server. Shorter lists are padded with 0, the
    // empty slot, so {101, 102} becomes {101, 102, 0, 0, 0, 0}. Starting from the current setting
    // leaves the record's other fields as they were, and onlineSet then applies the record to the
    // screen's state.
    void slots(std::vector<int> skills)
    {
        skills.resize(6, 0);
        pk::GS2U_OnHookSet_Mess record = ui()->getSetting();
        for (int i = 0; i < 6; ++i)
            record.skill[i] = skills[size_t(i)];
        ui()->SetParam(&record);
        ui()->onlineSet();
    }
    std::vector<int> shown() const { return std::vector<int>(ui()->getAutoSkills(), ui()->getAutoSkills() + 6); }
    // The server's record, delivered through the friend module's dispatcher.
    void receive(const pk::GS2U_OnHookSet_Mess& record)
    {
        // Two bytes for the message id, then the body. The id has to be written first because the
        // dispatcher chooses the handler by it.
        std::vector<char> bytes(2 + pk::SizeOfGS2U_OnHookSet_Mess(record));
        char* out = bytes.data();
        pk::Put(out, static_cast<uint16_t>(pk::MSG_GS2U_OnHookSet_Mess));
        pk::WriteGS2U_OnHookSet_Mess(out, record);
        // A failed ASSERT here leaves only this helper; the calling test runs on and fails at its
        // own checks.
        ASSERT_TRUE(DoMessage_friend(bytes.data(), int(bytes.size())));
    }
    // Returns the settings records sent since the last read and drops frames with other ids. The
    // read consumes the traffic, so a second call without a new save gives an empty list.
    std::vector<pk::GS2U_OnHookSet_Mess> saved()
    {
        std::vector<pk::GS2U_OnHookSet_Mess> out;
        for (const itemtest::SentFrame& f : itemtest::splitFrames(peer.received()))
            if (f.id == pk::MSG_GS2U_OnHookSet_Mess)
                out.push_back(f.as(pk::ReadGS2U_OnHookSet_Mess));
        return out;
    }
    // The order of the list matters: automatic filling and the picker both treat the last skill
    // added as the newest.
    void learn(std::initializer_list<int> skills)
    {
        for (int id : skills)
            hero->addHeroSkill(id, 0, 0, 0, 0, 0);
    }

    // The text of the newest floating tip, shown or waiting.
    static std::string lastTip()
    {
        MessageTips* tips = MessageTips::instance();
        // Waiting tips are newer than those on screen, so the back of the waiting queue wins. For
        // a shown tip the text has to be joined from the nodes of its label's lines.
        if (!tips->getPendingTips().empty())
            return tips->getPendingTips().back().text;
        if (tips->getShownTips().empty() || !tips->getShownTips().back().label)
            return "";
        std::string text;
        for (const TextLine& line : tips->getShownTips().back().label->getTextLines())
            for (const TextLine::TextNode& node : line.nodes)
                text += node.text;
        return text;
    }

    CHero* hero = nullptr;
    testsupport::LoopbackPeer peer;
};

// The value-initialised record leaves slots 3 to 6 empty. The thresholds 29 and 71 differ from the
// 50 reported without a slider and the 60 of automatic filling, so a save that mixes up its
// sources shows. 0.29 also has no exact binary form, so a conversion that cut off the fraction
// could yield 28.
pk::GS2U_OnHookSet_Mess serverRecord()
{
    pk::GS2U_OnHookSet_Mess r{};
    r.heroHpPercent = 29;
    r.petHpPercent = 71;
    r.skill[0] = 101;
    r.skill[1] = 102;
    r.pickQuality = 4;
    r.drugOrder = 1;
    r.targetType = 2;
    r.autoDrug = 0;
    return r;
}

}  // namespace

// Frames count from 1 while slots count from 0. Moving A to frame 3 of {A, B} swaps it with the
// empty slot, giving {0, B, A}, and closing the gap gives {B, A}. A new skill over a filled frame
// replaces what was there, and a skill of 0 or -1 removes the frame's entry.
TEST_F(HangUpTest, PuttingASkillIntoAFrameSwapsAndClosesGaps)
{
    const int A = 101, B = 102, C = 103, D = 104;
    struct Case {
        const char* name;
        std::vector<int> before;
        int skill, frame;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"A moved to the empty frame 3", {A, B}, A, 3, {B, A, 0, 0, 0, 0}},
        {"an empty picker frame removes frame 2", {A, B, C}, 0, 2, {A, C, 0, 0, 0, 0}},
        {"a new skill into the next frame", {A, B}, C, 3, {A, B, C, 0, 0, 0}},
        {"a new skill over a filled frame", {A, B, C}, D, 2, {A, D, C, 0, 0, 0}},
        {"a skill moved onto another swaps with it", {A, B, C}, C, 1, {C, B, A, 0, 0, 0}},
        {"frame 6 removed", {A, B, C, D, 105, 107}, -1, 6, {A, B, C, D, 105, 0}},
        {"a frame out of range changes nothing", {A}, B, 7, {A, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Reloading the slots makes each case independent of the one before it.
        slots(c.before);
        ui()->setIDToAutoSkill(c.skill, c.frame);
        EXPECT_EQ(c.after, shown()) << c.name;
    }
    slots({A, B, C});
    EXPECT_EQ(3, ui()->getAlreadySetSkillCount());
    std::vector<int> list;
    ui()->getAutoSkillID(&list);
    EXPECT_EQ((std::vector<int>{A, B, C}), list);
}

TEST_F(HangUpTest, TheDefaultSkillIsSlotOneOrTheCommonAttack)
{
    slots({});
    EXPECT_EQ(0, ui()->getHangUpDefaultSkill()) << "no slot and no skill learned";
    learn({1});
    EXPECT_EQ(1, ui()->getHangUpDefaultSkill()) << "the common attack";
    // The hero has learned only skill 1, yet 105 is returned: a filled first slot wins as it
    // stands, without a check against the learned skills.
    slots({105});
    EXPECT_EQ(105, ui()->getHangUpDefaultSkill());
}

// Going back from the newest skill: 109, then 111, which also stands for 110 of the same group,
// then 108, 107 and 105; 121 is passed over and 104 takes the sixth slot. The older 103, 102, 120
// and 101 find no room.
TEST_F(HangUpTest, AutomaticFillingTakesTheSixMostRecentSkillsAtTheirHighestLevel)
{
    learn({101, 120, 102, 103, 104, 121, 105, 107, 108, 110, 111, 109});
    slots({});
    peer.received();
    ui()->autoSetHangUp();
    EXPECT_EQ((std::vector<int>{109, 111, 108, 107, 105, 104}), shown())
        << "newest first; 110's group at its level 2; classes 9 and 6 passed; at most six";
    EXPECT_EQ(1, ui()->getAutoDrink());
    const std::vector<pk::GS2U_OnHookSet_Mess> s = saved();
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(60, s[0].heroHpPercent) << "the sliders were set to 0.6";
    EXPECT_EQ(60, s[0].petHpPercent);
    EXPECT_EQ(109, s[0].skill[0]);
    EXPECT_EQ(1, s[0].autoDrug);
}

// With talent 13 active, 106 no longer qualifies while 101 and 103 stay. Unlike setIDToAutoSkill,
// the reset leaves a hole, and getAutoSkillID stops at the first 0, so 103 stays in its slot but
// is not handed on.
TEST_F(HangUpTest, ATalentResetEmptiesSlotsInPlaceAndStopsHangUp)
{
    learn({101, 106, 103});
    slots({101, 106, 103});
    NavigationModule* nav = GameScene::GetHeroNavigation();
    nav->AddTask(new HangUpMonsterTask(nav));
    // The update makes the queued task current. Without it the later check for a null task could
    // pass with nothing having been cancelled.
    nav->Update(1.f / 60.f);
    ASSERT_NE(nullptr, nav->GetCurTask());
    // The active talent must change before the refresh, which judges the slots by the talent
    // active at that moment.
    CTalentCfg::instance()->setCurActiveTalence(13);
    peer.received();
    ui()->refreshSkillsWhileTalenceReset();
    EXPECT_EQ((std::vector<int>{101, 0, 103, 0, 0, 0}), shown());
    std::vector<int> list;
    ui()->getAutoSkillID(&list);
    EXPECT_EQ(std::vector<int>{101}, list) << "the actions get the skills up to the gap";
    EXPECT_EQ(nullptr, nav->GetCurTask()) << "hang-up is cancelled";
    EXPECT_EQ(1u, saved().size());
    ui()->refreshSkillsWhileTalenceReset();
    EXPECT_EQ(0u, saved().size()) << "nothing emptied: nothing saved";
}

TEST_F(HangUpTest, TheRecordRoundTripsAndASaveKeepsWhatTheScreenDidNotChange)
{
    receive(serverRecord());
    EXPECT_EQ((std::vector<int>{101, 102, 0, 0, 0, 0}), shown());
    EXPECT_EQ(4, ui()->getItemQuality());
    EXPECT_EQ(1, ui()->getDrugSequence());
    EXPECT_EQ(0, ui()->getAutoDrink());
    EXPECT_EQ(2, ui()->getAttackSetting());
    EXPECT_EQ(2, chooser()->getSelectType());
    // The getter reads the slider and falls back to one half without it, although the record says
    // 29. The save that follows must therefore take its thresholds from the record, or it would
    // send 50.
    EXPECT_FLOAT_EQ(0.5f, ui()->getPlayerHpPercentage()) << "no slider yet";

    // A save before the screen exists sends the server's thresholds back.
    peer.received();
    ui()->saveOk();
    std::vector<pk::GS2U_OnHookSet_Mess> s = saved();
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(29, s[0].heroHpPercent);
    EXPECT_EQ(71, s[0].petHpPercent);
    EXPECT_EQ(101, s[0].skill[0]);
    EXPECT_EQ(4, s[0].pickQuality);
    EXPECT_EQ(1, s[0].drugOrder);
    EXPECT_EQ(2, s[0].targetType);
    EXPECT_EQ(0, s[0].autoDrug);

    // Opened and closed without a change: the same record goes back (29 stays 29).
    ui()->show(true);
    ASSERT_NE(nullptr, ui()->getPlayerHpSlider());
    EXPECT_FLOAT_EQ(0.29f, ui()->getPlayerHpPercentage());
    // Handlers are static and take the clicked element, so a test can call them directly in place
    // of a touch. Closing this way also saves.
    CHangUpUI::OnBtnCloseHangUpUI(part("BtnHangUpClose"), nullptr);
    s = saved();
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(29, s[0].heroHpPercent);
    EXPECT_EQ(71, s[0].petHpPercent);
    EXPECT_EQ(2, s[0].targetType);

    // Leaving the world tears the screen down; a skill learned before the
    // next record arrives saves the server's choices, not the reset ones.
    ui()->UnInitialize();
    // Tearing down resets the chooser but not the stored record. The save below must still send
    // target type 2 while the chooser reads 0.
    EXPECT_EQ(0, chooser()->getSelectType());
    learn({103});
    ui()->skillChange(103);  // no slot of its group: nothing saved
    EXPECT_TRUE(saved().empty());
    ui()->autoSetHangUp();
    s = saved();
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(4, s[0].pickQuality);
    EXPECT_EQ(1, s[0].drugOrder);
    EXPECT_EQ(2, s[0].targetType);
    EXPECT_EQ(103, s[0].skill[0]);
}

// 110 and 111 are levels of one skill group. The new level takes over slot 2 where it stands, the
// order is kept, and the change is saved exactly once.
TEST_F(HangUpTest, ANewLevelReplacesTheSlotOfItsGroup)
{
    learn({110, 101});
    slots({101, 110});
    peer.received();
    ui()->skillChange(111);
    EXPECT_EQ((std::vector<int>{101, 111, 0, 0, 0, 0}), shown());
    EXPECT_EQ(1u, saved().size());
}

// With two slots filled, frame 3 is the next one allowed. Clicking frame 4 opens nothing and names
// the frame before it, 4 - 1 = 3.
TEST_F(HangUpTest, SkillFramesOpenThePickerOnlyInOrder)
{
    learn({101, 102, 103});
    slots({101, 102});
    ui()->show(true);
    ui()->clickSkillFrame(4);
    EXPECT_FALSE(ui()->getPlayerSkillPanelShow());
    EXPECT_EQ("Fill frame 3 first", lastTip()) << "text 422 with the frame before it";
    ui()->clickSkillFrame(3);
    ASSERT_TRUE(ui()->getPlayerSkillPanelShow());
    UI* picker = ui()->getWindow()->findUI(CHangUpUI::kSkillLayout);
    ASSERT_NE(nullptr, picker);
    // A picker frame carries its skill id in its tag. Three learned skills fill frames 1 to 3, so
    // frame 4 has tag 0, meaning empty.
    EXPECT_EQ(103, picker->findUI("PlayerSkillFrame1")->getTag()) << "newest first";
    EXPECT_EQ(0, picker->findUI("PlayerSkillFrame4")->getTag());
    // The picker remembers which slot frame opened it: 103 lands in frame 3, and the choice closes
    // the panel.
    CHangUpUI::selectASkill(picker->findUI("PlayerSkillFrame1"), nullptr);
    EXPECT_EQ((std::vector<int>{101, 102, 103, 0, 0, 0}), shown());
    EXPECT_FALSE(ui()->getPlayerSkillPanelShow());
}

TEST_F(HangUpTest, TheAttackTargetChooserAsATableOfCases)
{
    ui()->show(true);
    ASSERT_NE(nullptr, chooser()->getWindow());
    struct Case {
        const char* name;
        int select;
        int type;          // the chosen type afterwards
        const char* text;  // its label
    };
    // The cases run in sequence on one chooser. The two out-of-range rows expect type 1 because
    // the first row left it there, so their order matters.
    const Case cases[] = {
        {"players first", 1, 1, "Players"},       {"3 is out of range", 3, 1, "Players"},
        {"-1 is out of range", -1, 1, "Players"}, {"monsters first", 2, 2, "Monsters"},
        {"the nearer", 0, 0, "Nearest"},
    };
    for (const Case& c : cases) {
        chooser()->select(c.select);
        EXPECT_EQ(c.type, chooser()->getSelectType()) << c.name;
        EXPECT_EQ(c.text, chooser()->getSelectTypeStr()) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(k == c.type, chooser()->getMark(k)->isVisible()) << c.name << " mark " << k;
    }
    // Clicking the second button selects type 1, closes, and the record takes it at once.
    struct Counter : CAttackTargetSelect::Observer {
        int closed = 0;
        void onClose() { ++closed; }
    } counter;
    // onClose is a member of the derived Counter, so its pointer is cast to the base callback
    // type. Calling it is valid only because the registered object really is a Counter.
    chooser()->setObserver(&counter, static_cast<CAttackTargetSelect::ObserverCallback>(&Counter::onClose));
    CHangUpUI::onBtnClickSelectTarget(part("AttackTarget"), nullptr);
    EXPECT_TRUE(chooser()->isOpen());
    // Opening an open chooser must change nothing: the single selection below still closes it and
    // the observer is told once.
    chooser()->open();
    CAttackTargetSelect::onSelect(chooser()->getWindow()->findUI("btn2"), nullptr);
    EXPECT_FALSE(chooser()->isOpen());
    EXPECT_EQ(1, ui()->getAttackSetting());
    EXPECT_EQ("Players", part("PanelType22")->getText());
    EXPECT_EQ(1, counter.closed);
    chooser()->close();
    EXPECT_EQ(1, counter.closed) << "closing a closed chooser tells nobody";
    // The counter is a local and the chooser outlives the test, so it must be unregistered here or
    // the chooser would keep a dangling pointer.
    chooser()->setObserver(nullptr, nullptr);
}

// The type can be stored before any window exists, but the label cannot. Showing the screen has to
// select the stored type again, otherwise the text would stay empty.
TEST_F(HangUpTest, ARecordBeforeTheChooserIsBuiltSelectsItsTypeWithoutText)
{
    receive(serverRecord());
    EXPECT_EQ(2, chooser()->getSelectType());
    EXPECT_EQ("", chooser()->getSelectTypeStr());
    ui()->show(true);
    EXPECT_EQ("Monsters", chooser()->getSelectTypeStr()) << "building it selects the stored type again";
    EXPECT_EQ("Monsters", part("PanelType22")->getText());
}

TEST_F(HangUpTest, TheTickBoxesAndThePopups)
{
    ui()->show(true);
    // Sets a known start, so that the click is seen to turn 1 into 0 and hide the tick.
    ui()->setAutoDrink(1);
    CHangUpUI::onClickAutoDrink(part("ChooseUI1"), nullptr);
    EXPECT_EQ(0, ui()->getAutoDrink());
    EXPECT_FALSE(part("AutoDrink")->isVisible());
    // Drains earlier traffic so that the click's request is the only frame counted below.
    peer.received();
    CHangUpUI::onClickAutoBianShen(part("ChooseUI2"), nullptr);
    const std::vector<itemtest::SentFrame> frames = itemtest::splitFrames(peer.received());
    ASSERT_EQ(1u, frames.size());
    const pk::U2GS_DestinySet ask = frames[0].as(pk::ReadU2GS_DestinySet);
    EXPECT_EQ(0, ask.kind);
    EXPECT_EQ(1, ask.value) << "the flag is clear: switch it on";
    // Bit 9 of player variant 3 is set before the result is delivered, as the tick is checked
    // right after the handler runs. The variants are shared, so the value is put back to 0
    // afterwards.
    Variant::instance().setPlayerVariant(3, 1 << 9);
    pk::GS2U_DestinySetResult done{0, 1};
    ui()->OnGS2U_DestinySetResult(&done);
    EXPECT_TRUE(part("AutoChange")->isVisible());
    Variant::instance().setPlayerVariant(3, 0);

    CHangUpUI::OnClickFilterDrug(part("FilterDrugButton"), nullptr);
    EXPECT_TRUE(ui()->getDrugFilterShow());
    CHangUpUI::OnClickFilterItem(part("FilterItemButton"), nullptr);
    EXPECT_FALSE(ui()->getDrugFilterShow()) << "one popup at a time";
    EXPECT_TRUE(ui()->getItemFilterShow());
    UI* quality = ui()->getWindow()->findUI(CHangUpUI::kItemLayout)->findUI("BtnQuality3");
    CHangUpUI::OnBtnItemPick(quality, nullptr);
    EXPECT_EQ(3, ui()->getItemQuality());
    EXPECT_FALSE(ui()->getItemFilterShow());
    // The placeholder text shows that quality 3 picked text id 426 for the label.
    EXPECT_EQ("t426", part("FilterItemLabel")->getText());
}

TEST_F(HangUpTest, TheHerosNameShowsAsItsCharacters)
{
    const std::string name = uitest::markedName(24);
    hero->SetName(name);
    // The watch has to exist before show, so that it covers the moment the name is put into its
    // label. The name must come back unchanged, with none of its markers treated as markup.
    uitest::MarkerWatch watch;
    ui()->show(true);
    EXPECT_EQ(name, uitest::shownText(part("PlayerName")));
    uitest::expectNoneParsed(watch);
}

TEST_F(HangUpTest, TheScreenIsDrawnWithItsFramesSlidersAndTicks)
{
    learn({101, 102});
    receive(serverRecord());
    ui()->show(true);
    // Sixty steps of 1/60 s give the slide-in one second. Positions and pixels read before it ends
    // would belong to a window still moving.
    for (int i = 0; i < 60; ++i) {
        CMainUIOpenCloseHandle::instance()->Update(1.f / 60.f);
        frame();  // the panel registry slides the window in
    }
    const std::vector<uint8_t> pixels = drawFrame();
    const std::string png = std::string(QV_BINARY_DIR) + "/tests/hangup_screen.png";
    EXPECT_TRUE(eng::writePNGFile(png, pixels.data(), kWidth, kHeight));
    auto centreOf = [](UI* element) {
        const eng::Point p = element->getRealPos();
        return std::pair<int, int>{int(p.x) + element->getWidth() / 2, int(p.y) + element->getHeight() / 2};
    };
    // The window's dark blue field around the elements.
    const uitest::Pixel field = at(pixels, kWidth / 2 + 60, kHeight / 2 - 10);
    // Colours are compared with a tolerance per channel, not for equality, so small differences in
    // blending do not fail the test.
    EXPECT_TRUE(uitest::near(field, {0x1c, 0x2a, 0x44, 0xff}, 40)) << field;
    // A skill frame: its dark field inside a blue border.
    const auto [fx, fy] = centreOf(part("AutoSkillFrame6"));
    // The record fills only slots 1 and 2, so frame 6 is empty and its centre shows the bare
    // field, not a skill icon.
    const uitest::Pixel frameField = at(pixels, fx, fy);
    EXPECT_TRUE(uitest::near(frameField, {0x10, 0x18, 0x28, 0xff}, 30)) << frameField;
    // The hero's slider fill shows 29 % in green on its left, the track beyond.
    UISlider* slider = ui()->getPlayerHpSlider();
    ASSERT_NE(nullptr, slider);
    const eng::Point s = slider->getRealPos();
    // 20 pixels from the left edge lies inside a 29 % fill as long as the slider is wider than
    // about 69 pixels (20 / 0.29).
    const uitest::Pixel fill = at(pixels, int(s.x) + 20, int(s.y) + slider->getHeight() / 2);
    EXPECT_GT(fill.g, fill.r + 60) << fill;
    // The attack-target button (blue).
    const auto [ax, ay] = centreOf(part("AttackTarget"));
    const uitest::Pixel button = at(pixels, ax - 50, ay);
    EXPECT_GT(button.b, button.r + 40) << button;
}
