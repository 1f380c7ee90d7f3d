// The mail answers from a loopback peer and the mail screens they open: the list
// record mapping, the send and accept result texts, the time left, the writing
// slots' states, a list delivered twice, an accept answer after the player chose
// another mail, and answers for mails the mailbox lacks dropped with a log line.
#include <map>

#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "common/tables/CText.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/friend/CFriend.h"
#include "gameui/mail/CFriendListUI.h"
#include "gameui/mail/CMAILMgr.h"
#include "gameui/mail/CMailItemUI.h"
#include "gameui/mail/CMailReceiveUI.h"
#include "gameui/mail/CMailUI.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/mail/MailTexts.h"
#include "gameui/main/CGameMainUI.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_social.h"

namespace {

// T is deduced from the reader function, so a call names only the reader. A body that does not
// parse fails the test but does not stop it, and the message comes back with whatever was read.
template <class T>
T read(const worldtest::Sent& s, bool (*reader)(pk::Reader&, T&))
{
    T msg{};
    pk::Reader in(s.body.data(), s.body.data() + s.body.size());
    EXPECT_TRUE(reader(in, msg));
    return msg;
}

// Builds a list record whose expiry lies far ahead. The mark is narrowed to a signed byte as on
// the wire, and the record's second money stays 0.
pk::MailInfo info(long long id, int read, int mark, int gold, const std::string& title = "Hi")
{
    pk::MailInfo m{};
    m.mailId = id;
    m.kind = 0;
    m.read = read;
    m.expiry = 2'000'000'000;
    m.sender = "Ann";
    m.title = title;
    m.content = "Text of " + title;
    m.hasItems = static_cast<int8_t>(mark);
    m.gold = gold;
    return m;
}

class MailHandlers : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // setup would go on with a half-built world.
        if (HasFatalFailure())
            return;
        // Texts are separated by ^ and numbered by position, so text 214 reads "t214" and an
        // expected string names the text id directly. Ids up to 2000 cover those the mail code is
        // checked for.
        std::string table;
        for (int id = 0; id <= 2000; ++id)
            table += "t" + std::to_string(id) + "^";
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(table);
        // Mailbox and mail window are singletons. Emptying the one and choosing -1, meaning no
        // mail, in the other gives each test the same start.
        CMAILMgr::Instance()->Uninitialize();
        CMailUI::Instance()->OnChoose(-1);
    }
    void TearDown() override
    {
        CMAILMgr::Instance()->Uninitialize();
        for (const char* name : {CMailUI::kLayout, CMailWriteUI::kLayout, "Mail_Item.ui", "Mail_FriendList.ui"})
            UIManager::Instance()->removeUI(name);
        // One frame of zero length runs after the removals and before the world goes, so the
        // windows are dealt with while the world still exists.
        frame(0.f);
        HandlerWorld::TearDown();
    }
    // An empty vector is allowed and makes a list message without mails, which empties the mailbox
    // screen.
    std::string list(std::vector<pk::MailInfo> mails)
    {
        pk::RequestMailListAck m;
        m.mails = std::move(mails);
        return QV_FRAME(RequestMailListAck, m);
    }
    // Calling sent() hands over the messages so far and forgets them, so one call of this also
    // uses up messages with other ids. Tests call sent() on its own to discard what came before
    // the action they check.
    std::vector<worldtest::Sent> sentOf(int id)
    {
        std::vector<worldtest::Sent> out;
        for (const worldtest::Sent& s : sent())
            if (s.id == id)
                out.push_back(s);
        return out;
    }
    // A row that does not exist counts the same as a hidden one.
    int shownRows() const
    {
        int n = 0;
        for (int i = 0; i < CMailUI::kRows; ++i)
            if (UI* row = CMailUI::Instance()->getRow(i); row && row->isVisible())
                ++n;
        return n;
    }
};

TEST(MailRecord, TheListRecordMapsOntoTheMailAndItsItemMarkIsSigned)
{
    struct Case {
        int mark;
        long long itemIds;
        bool carries;
    };
    // The mark is widened with its sign: -1 stays -1 and does not become 255. 127 and -128 are the
    // ends of the byte, and any value but 0 means that the mail carries something.
    for (const Case& c :
         {Case{0, 0, false}, Case{1, 1, true}, Case{-1, -1, true}, Case{127, 127, true}, Case{-128, -128, true}}) {
        SCOPED_TRACE(c.mark);
        pk::MailInfo in{};
        in.mailId = 77;
        in.kind = 1;
        in.unused3 = 5;
        in.read = 1;
        in.expiry = 1000;
        in.unused6 = 900;
        in.sender = "S";
        in.title = "T";
        in.content = "C";
        in.hasItems = static_cast<int8_t>(c.mark);
        // Both money fields are 0 here, so carriesAttachment() depends on the item mark alone.
        in.gold = 0;
        in.unused12 = 3;
        in.money = 0;
        in.unused14 = 14;
        in.unused15 = 15;
        const MailMsg m = CMAILMgr::fromInfo(in);
        EXPECT_EQ(77, m.mailID);
        EXPECT_EQ(1, m.mailType);
        EXPECT_EQ(5, m.extraID);
        EXPECT_EQ(1, m.isRead);
        EXPECT_EQ(1000, m.expireTime);
        EXPECT_EQ(900, m.receiveTime);
        EXPECT_EQ("S", m.senderName);
        EXPECT_EQ("T", m.title);
        EXPECT_EQ("C", m.content);
        // The list knows only that there are items, so the one mark is put into both item ids
        // until the real items are asked for.
        EXPECT_EQ(c.itemIds, m.itemID1);
        EXPECT_EQ(c.itemIds, m.itemID2);
        EXPECT_EQ(3, m.attachValue);
        EXPECT_EQ(14, m.extraValue1);
        EXPECT_EQ(15, m.extraValue2);
        // The receiver and the item count have no source in the list record and stay at their
        // defaults.
        EXPECT_EQ("", m.receiverName);
        EXPECT_EQ(0, m.itemCount1);
        EXPECT_EQ(c.carries, m.carriesAttachment());
    }
    // The names shift here: the record's gold becomes money and the record's money becomes money2.
    // With the mark at 0, money alone is enough to make the mail carry an attachment.
    pk::MailInfo money{};
    money.gold = 7;
    money.money = 9;
    const MailMsg m = CMAILMgr::fromInfo(money);
    EXPECT_EQ(7, m.money);
    EXPECT_EQ(9, m.money2) << "the second money";
    EXPECT_TRUE(m.carriesAttachment());

    // An outgoing mail keeps every field but the three it does not use.
    MailMsg out = m;
    // Both fields get a value other than 0, and money2 still holds the 9 from above, so the zeros
    // below prove that the CMail constructor clears them.
    out.receiveTime = 4;
    out.extraValue1 = 4;
    out.title = "Out";
    const CMail mail(out);
    EXPECT_EQ(0, mail.mail.receiveTime);
    EXPECT_EQ(0, mail.mail.extraValue1);
    EXPECT_EQ(0, mail.mail.money2);
    EXPECT_EQ(7, mail.mail.money);
    EXPECT_EQ("Out", mail.mail.title);
}

TEST(MailTexts, SendAndAcceptCodesHaveTheirTexts)
{
    // The codes have gaps, and their text ids follow no formula, so each pair is listed by hand.
    const std::pair<int, int> send[] = {{0, 214},   {-1, 215},  {-3, 217},   {-6, 220},   {-7, 510},
                                        {-8, 1522}, {-9, 1523}, {-10, 1648}, {-11, 1706}, {-12, 226}};
    for (const auto& [code, text] : send)
        EXPECT_EQ(text, mailtexts::sendResultText(code)) << code;
    // 0 stands for no text. It is the answer for success, which is code 0, and for codes outside 1
    // to 4.
    const std::pair<int, int> accept[] = {{1, 222}, {2, 143}, {3, 223}, {4, 224}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto& [code, text] : accept)
        EXPECT_EQ(text, mailtexts::acceptResultText(code)) << code;
}

TEST(MailTimeLeft, DaysHoursMinutesOrNothing)
{
    // This test has no fixture, so it fills the text table itself. Up to 200 is enough, as t107 to
    // t110 are the texts used.
    std::string table;
    for (int id = 0; id <= 200; ++id)
        table += "t" + std::to_string(id) + "^";
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(table);
    // Only the largest whole unit is shown, rounded down: 86399 seconds are 23 hours, 3599 are 59
    // minutes, and below 60 nothing is shown. "t1071t108" reads as t107, the number 1, t108.
    const std::pair<long long, const char*> cases[] = {
        {90000, "t1071t108"},
        {86400, "t1071t108"},
        {86399, "t10723t109"},
        {3600, "t1071t109"},
        {3599, "t10759t110"},
        {60, "t1071t110"},
        {59, ""},
        {0, ""},
        {-5000, ""},
        {30LL * 86400, "t10730t108"},
    };
    // The expiry is passed first and the current time second; a negative difference is a mail that
    // has already expired.
    for (const auto& [left, text] : cases)
        EXPECT_EQ(text, CMailUI::getMailRemainTimeDesc(int(1'000'000 + left), 1'000'000)) << left;
    CText::Instance()->Uninit();
}

TEST_F(MailHandlers, AListDeliveredTwiceLeavesNoDuplicates)
{
    // Only the first mail is unread, so opening it can cause just one read notice, and the other
    // two cause none.
    std::vector<pk::MailInfo> mails = {info(1, 0, 0, 0, "A"), info(2, 1, 0, 0, "B"), info(3, 1, 0, 0, "C")};
    deliver(list(mails));
    mails[0].read = 1;  // as the server has it after the read notice
    deliver(list(mails));
    ASSERT_EQ(3u, CMAILMgr::Instance()->getMails().size());
    EXPECT_EQ(3, shownRows());
    EXPECT_TRUE(CMailUI::Instance()->isShow());
    EXPECT_TRUE(hero->getMailListFlag());
    // The choice is a position in the list and starts at 0, while the pane reports the mail's id;
    // position 0 is mail 1.
    EXPECT_EQ(0, CMailUI::Instance()->getChooseIndex());
    EXPECT_EQ(1, CMailReceiveUI::Instance()->getThisMailID());
    // Nothing has collected the sent messages before this, so the count covers both deliveries.
    ASSERT_EQ(1u, sentOf(pk::MSG_MailReadNotice).size()) << "the first mail was opened once and read";
    deliver(list({}));
    EXPECT_EQ(0, shownRows()) << "an empty list hides every row";
    EXPECT_EQ(-1, CMailUI::Instance()->getChooseIndex());
    EXPECT_FALSE(CMailReceiveUI::Instance()->isShow());
}

TEST_F(MailHandlers, AnAcceptAnswerAfterASwitchEmptiesTheMailThatAsked)
{
    deliver(list({info(1, 1, 0, 50, "Gold"), info(2, 1, 0, 0, "Plain")}));
    ASSERT_EQ(1, CMailReceiveUI::Instance()->getThisMailID());
    // Drops what opening the first mail sent, so the search below sees only the accept request.
    sent();
    OnBtnAcceptAttach(nullptr, nullptr);
    const std::vector<worldtest::Sent> asked = sentOf(pk::MSG_RequestAcceptMailItem);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(1, read(asked[0], pk::ReadRequestAcceptMailItem).mailId);
    // The player looks at the other mail before the answer comes.
    CMailUI::Instance()->OnChoose(1);
    ASSERT_EQ(2, CMailReceiveUI::Instance()->getThisMailID());
    // Only a result is filled in, with no mail id, so the mail to empty has to be the one
    // remembered when the request was made. Taking the open mail instead would touch mail 2.
    pk::RequestAcceptMailItemAck ok{};
    ok.result = 0;
    deliver(QV_FRAME(RequestAcceptMailItemAck, ok));
    EXPECT_EQ(0, CMAILMgr::Instance()->getMailByID(1)->money) << "the mail that asked is emptied";
    EXPECT_EQ("Plain", CMAILMgr::Instance()->getMailByID(2)->title);
    EXPECT_EQ(2, CMailReceiveUI::Instance()->getThisMailID()) << "the open mail stays open";
    EXPECT_TRUE(sentOf(pk::MSG_RequestMailList).empty()) << "the pane is shown: no new list";
    // A second answer without a request changes nothing more.
    deliver(QV_FRAME(RequestAcceptMailItemAck, ok));
    EXPECT_EQ(1, logCount("OnRequestAcceptMailItemAck no mail asked, result[0] dropped"));
}

TEST_F(MailHandlers, AcceptRefusalsShowTheirTips)
{
    deliver(list({info(1, 1, 0, 50, "Gold")}));
    for (const handlertest::Code& c :
         {handlertest::Code{1, "t222"}, handlertest::Code{2, "t143"}, handlertest::Code{3, "t223"},
          handlertest::Code{4, "t224"}, handlertest::Code{9, nullptr}}) {
        SCOPED_TRACE(c.code);
        // Each answer uses up the request, so the button is pressed again in every round;
        // otherwise the later codes would be dropped as unasked.
        OnBtnAcceptAttach(nullptr, nullptr);
        // Clearing after the button and before the delivery leaves only the tip of the answer.
        // Code 9 has no text and must give no tip at all.
        clearTips();
        pk::RequestAcceptMailItemAck ack{};
        ack.result = c.code;
        deliver(QV_FRAME(RequestAcceptMailItemAck, ack));
        EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips());
        // A refusal leaves the 50 in the mail, which is also why the next round can ask for it
        // again.
        EXPECT_EQ(50, CMAILMgr::Instance()->getMailByID(1)->money);
    }
}

TEST_F(MailHandlers, AnItemAnswerForAnUnknownMailIsDroppedAndTheItemsOfAKnownOneShow)
{
    ASSERT_TRUE(ItemCfg::instance()->init("mailitems"));
    // The mark of 1 makes this a mail with items. As the first in the list it is opened at once,
    // and that is what sends the item request.
    deliver(list({info(1, 1, 1, 0, "Items")}));
    ASSERT_EQ(1u, sentOf(pk::MSG_RequestMailItemInfo).size()) << "a mail with items asks for them";
    pk::ItemInfo item{};
    item.itemId = 9001;
    item.location = 3;
    item.amount = 4;
    item.itemDataId = 1001;
    pk::RequestMailItemInfoAck unknown{};
    unknown.mailId = 999;
    unknown.items = {item};
    deliver(QV_FRAME(RequestMailItemInfoAck, unknown));
    EXPECT_EQ(1, logCount("OnRequestMailItemInfoAck mail id[999] dropped"));
    // The id is checked before any item is created, so a dropped answer leaves nothing behind in
    // the item manager.
    EXPECT_EQ(nullptr, ItemMgr::instance()->findClientItemByDBID(9001)) << "no item made for it";
    EXPECT_TRUE(g_Net.IsConnected());

    // A copy with only the mail id changed: the different outcome can come from nothing but that
    // id.
    pk::RequestMailItemInfoAck known = unknown;
    known.mailId = 1;
    pk::ItemInfo second = item, third = item;
    second.itemId = 9002;
    third.itemId = 9003;
    // The pane has two item slots, so the third record tests what happens beyond them.
    known.items = {item, second, third};
    deliver(QV_FRAME(RequestMailItemInfoAck, known));
    CMailReceiveUI* pane = CMailReceiveUI::Instance();
    ASSERT_TRUE(pane->isShow());
    ASSERT_NE(nullptr, pane->getAttachItem(1));
    ASSERT_NE(nullptr, pane->getAttachItem(2));
    EXPECT_EQ(9002, pane->getAttachItem(2)->getServerItem().id);
    EXPECT_EQ(nullptr, ItemMgr::instance()->findClientItemByDBID(9003)) << "records after the second are ignored";
    UI* slot1 = pane->getPane()->findUI("MailAcceptItem1");
    ASSERT_NE(nullptr, slot1);
    // The slot shows the amount with one blank after it.
    EXPECT_EQ("4 ", slot1->getText());

    // Taken: the pane's items leave the item manager, the pane shows the delete button.
    OnBtnAcceptAttach(nullptr, nullptr);
    pk::RequestAcceptMailItemAck ok{};
    // The answer is zero-initialised, and result 0 is success.
    deliver(QV_FRAME(RequestAcceptMailItemAck, ok));
    EXPECT_EQ(nullptr, ItemMgr::instance()->findClientItemByDBID(9001));
    EXPECT_EQ(nullptr, ItemMgr::instance()->findClientItemByDBID(9002));
    EXPECT_FALSE(pane->getPane()->findUI("MailGetItem")->isVisible());
    EXPECT_TRUE(pane->getPane()->findUI("DeleteMail")->isVisible());
    EXPECT_EQ("", slot1->getText());
}

TEST_F(MailHandlers, SendResultsShowTheirTextAndOnlySuccessClosesTheForm)
{
    CMailWriteUI::Load();
    ASSERT_TRUE(CMailWriteUI::Instance()->isShow());
    // The cast gives a null pointer when the field is missing or of another type, which the check
    // below catches.
    auto* to =
        dynamic_cast<UIEditNew*>(UIManager::Instance()->findUI(CMailWriteUI::kLayout)->findUI("MailRecNameInput"));
    ASSERT_NE(nullptr, to);
    to->setText("Bob");
    // The refusals come first because success closes the form, and the later rounds need it open.
    for (const auto& [code, text] : {std::pair{-3, "t217"}, std::pair{-9, "t1523"}, std::pair{0, "t214"}}) {
        SCOPED_TRACE(code);
        // Removing older boxes lets the count of exactly one prove that each answer opens its own
        // box.
        MessageBoxUI::deleteAllBox();
        pk::RequestSendMailAck ack{};
        ack.result = static_cast<int8_t>(code);
        deliver(QV_FRAME(RequestSendMailAck, ack));
        ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
        EXPECT_EQ(text, MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
        // Closing may take several frames, so up to 60 are run. After a refusal the condition
        // never holds, so all 60 pass and show that the form really stays.
        frameUntil([] { return !CMailWriteUI::Instance()->isShow(); }, 60);
        EXPECT_EQ(code != 0, CMailWriteUI::Instance()->isShow());
        if (code != 0) {
            EXPECT_EQ("Bob", to->getText()) << "a refused mail keeps its form";
        }
    }
    MessageBoxUI::deleteAllBox();
}

TEST_F(MailHandlers, WritingSlotsSelectReleaseAndAReleasedSlotSendsNothing)
{
    CMailWriteUI::Load();
    CMailWriteUI* form = CMailWriteUI::Instance();
    UI* win = UIManager::Instance()->findUI(CMailWriteUI::kLayout);
    // Position 0 is unused, so a slot number from the steps can serve directly as the index.
    UI* slots[3] = {nullptr, win->findUI("MailWriteItem1"), win->findUI("MailWriteItem2")};
    ASSERT_NE(nullptr, slots[1]);
    ASSERT_NE(nullptr, slots[2]);
    struct Step {
        int touch;           // the slot touched
        int selected;        // selectedSlot afterwards
        int state1, state2;  // 0 empty, 1 filled, 2 filled and selected
    };
    // Each step starts from the state the last one left, so the order matters. From both filled
    // and none selected, the touches 2, 1, 1, 2, 2 select slot 2, move to slot 1, release it,
    // select slot 2 again and release that.
    const Step steps[] = {
        {2, 2, 1, 2},  // the first touch on a filled slot selects it
        {1, 1, 2, 1},  // the other filled slot takes the selection
        {1, 0, 0, 1},  // a second touch on the selected slot releases it
        {2, 2, 0, 2}, {2, 0, 0, 0},
    };
    form->selectedSlot = 0;
    form->showItemID1 = form->itemID1 = 501;
    form->showItemID2 = form->itemID2 = 502;
    form->itemCount1 = 3;
    form->itemCount2 = 4;
    // The ids above are written straight into the form, so the grid is brought up to date before
    // the first touch.
    form->updateItemGrid();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "touch " << s.touch);
        _addWriteMailItem(slots[s.touch], nullptr);
        EXPECT_EQ(s.selected, form->selectedSlot);
        EXPECT_EQ(s.state1, form->slotState(1));
        EXPECT_EQ(s.state2, form->slotState(2));
        // The button's parameter must follow the shown id, including going to 0 on release.
        EXPECT_EQ(form->showItemID1, slots[1]->getParam64());
        EXPECT_EQ(form->showItemID2, slots[2]->getParam64());
    }
    EXPECT_EQ(3, form->itemCount1) << "a released slot keeps its count";

    // Sending now: the released slots carry neither id nor count.
    auto edit = [&](const char* name) { return dynamic_cast<UIEditNew*>(win->findUI(name)); };
    edit("MailRecNameInput")->setText("Bob");
    edit("MailTitleInput")->setText("Hello");
    // Discards everything sent so far, so exactly one send request can be expected.
    sent();
    OnBtnMailSend(nullptr, nullptr);
    const std::vector<worldtest::Sent> out = sentOf(pk::MSG_RequestSendMail);
    ASSERT_EQ(1u, out.size());
    const pk::RequestSendMail m = read(out[0], pk::ReadRequestSendMail);
    EXPECT_EQ(0, m.unused1);
    EXPECT_EQ("Bob", m.receiver);
    EXPECT_EQ("Hello", m.title);
    // The form still holds counts of 3 and 4, yet both go out as 0, since a slot without an item
    // id must not send a count.
    EXPECT_EQ(0, m.itemId1);
    EXPECT_EQ(0, m.count1);
    EXPECT_EQ(0, m.itemId2);
    EXPECT_EQ(0, m.count2);

    // No recipient, or the hero itself: a box and nothing sent.
    for (const auto& [name, text] : {std::pair{"", "t208"}, std::pair{"Hero", "t209"}}) {
        MessageBoxUI::deleteAllBox();
        // The recipient is compared with the hero's own name, so the name is set to match the
        // second pair.
        hero->SetName("Hero");
        edit("MailRecNameInput")->setText(name);
        // The successful send above must not be mistaken for one made by a refused form.
        sent();
        OnBtnMailSend(nullptr, nullptr);
        EXPECT_TRUE(sentOf(pk::MSG_RequestSendMail).empty()) << name;
        ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
        EXPECT_EQ(text, MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
    }
    MessageBoxUI::deleteAllBox();
}

TEST_F(MailHandlers, UnreadCountAndNewMailNoticeDriveTheMailButtonAndTheListFlag)
{
    pk::RequestUnReadMailAck count{};
    count.count = 2;
    deliver(QV_FRAME(RequestUnReadMailAck, count));
    EXPECT_EQ(2, hero->getUnReadCount());
    // The flag says that the list held is current. It starts as true here so that the change made
    // by the notice can be seen.
    hero->setMailListFlag(true);
    // Checks the precondition that the notice arrives while the game itself is running.
    ASSERT_EQ(GAME_STATE_GAME, GameScene::GetScene()->getGameState());
    // The notice carries no count; it adds one to the unread number, 2 + 1 = 3.
    deliver(QV_FRAME(InformNewMail, pk::InformNewMail{}));
    EXPECT_EQ(3, hero->getUnReadCount());
    EXPECT_FALSE(hero->getMailListFlag()) << "the next opening asks for the list again";
}

}  // namespace

namespace {

TEST_F(MailHandlers, ThePickerOffersFreeUnboundBagItemsAndWritesOnlyItsSlot)
{
    ASSERT_TRUE(ItemCfg::instance()->init("mailitems"));
    struct Case {
        const char* what;
        long long id;
        int dataId, location, amount, bound;
        // offered and free are judged apart: a bound stack of 3 still has 3 free but is not
        // offered, and one with nothing free is not offered either.
        bool offered;
        int free;
    };
    const Case cases[] = {
        {"a stack partly in slot 1", 701, 1001, 0, 10, 0, true, 6},
        {"bound", 702, 1001, 0, 3, 1, false, 3},
        {"in storage", 703, 1001, 1, 3, 0, false, 3},
        {"no definition", 704, 999, 0, 3, 0, false, 3},
        {"fully attached in slot 2", 705, 1001, 0, 2, 0, false, 0},
    };
    CMailWriteUI* form = CMailWriteUI::Instance();
    // What a slot already holds is taken off the stack: 10 in the bag less 4 in slot 1 leaves 6,
    // and 2 less 2 in slot 2 leaves 0.
    form->showItemID1 = form->itemID1 = 701;
    form->itemCount1 = 4;
    form->showItemID2 = form->itemID2 = 705;
    form->itemCount2 = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pk::ItemInfo r{};
        r.itemId = c.id;
        r.itemDataId = c.dataId;
        r.location = static_cast<int8_t>(c.location);
        r.amount = c.amount;
        r.bound = static_cast<int8_t>(c.bound);
        // The items stay in the item manager after the loop, and the picker opened further down
        // builds its cells from them.
        ClientItem* item = ItemMgr::instance()->createClientItem(r);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.offered, CMailItemUI::offered(*item));
        EXPECT_EQ(c.free, CMailItemUI::freeCount(*item));
    }

    // Slot 2 opens the picker: its one offered cell, picked and confirmed with 5.
    form->showItemID2 = form->itemID2 = 0;
    CMailWriteUI::Load();
    // Slot 1 is filled again after the form is loaded and before the picker opens, because the
    // free count of 6 comes from what the form holds at that moment.
    form->showItemID1 = form->itemID1 = 701;
    form->itemCount1 = 4;
    CMailItemUI::Instance()->Load(2);
    UI* picker = UIManager::Instance()->findUI(CMailItemUI::kLayout);
    ASSERT_NE(nullptr, picker);
    UI* grid = picker->findUI("MailItemSlip");
    ASSERT_NE(nullptr, grid);
    UI* first = grid->findUI("MailItemCell1");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("6 ", first->getText());
    // With slot 2 empty, item 705 has its 2 pieces free again. The bound, stored and undefined
    // items get no cell, so there is no third one.
    UI* second = grid->findUI("MailItemCell2");
    ASSERT_NE(nullptr, second) << "the stack fully attached to slot 2 before is free again";
    EXPECT_EQ(nullptr, grid->findUI("MailItemCell3"));
    _selectItem(first, nullptr);
    EXPECT_EQ(701, CMailItemUI::Instance()->pickedShowID);
    // A count of 0 leaves the pick in place, which is why the next call can still write item 701.
    onInputItemNumber(nullptr, 0);
    EXPECT_EQ(0, form->itemID2) << "a count of 0 writes nothing";
    // 5 fits within the 6 that are free. Confirming writes id and count to slot 2, the one the
    // picker was opened for, and clears the pick.
    onInputItemNumber(nullptr, 5);
    EXPECT_EQ(701, form->showItemID2);
    EXPECT_EQ(701, form->itemID2);
    EXPECT_EQ(5, form->itemCount2);
    EXPECT_EQ(4, form->itemCount1) << "the other slot is untouched";
    EXPECT_EQ(0, CMailItemUI::Instance()->pickedShowID);
}

}  // namespace

namespace {

// A bag item the server named: the picker's line about the chosen item shows the name as the
// characters it holds.
TEST_F(MailHandlers, ThePickersItemLineShowsAServerItemNameAsItsCharacters)
{
    constexpr int kItem = 930453;
    const std::string name = uitest::markedName(18);
    // The item is defined here as coming from the server, so this test needs no item table from
    // the resources.
    itemtest::serverItem(kItem, name);
    pk::ItemInfo r{};
    r.itemId = 711;
    r.itemDataId = kItem;
    r.amount = 3;
    ASSERT_NE(nullptr, ItemMgr::instance()->createClientItem(r));
    CMailWriteUI::Load();
    CMailItemUI::Instance()->Load(1);
    UI* picker = UIManager::Instance()->findUI(CMailItemUI::kLayout);
    ASSERT_NE(nullptr, picker);
    UI* cell = picker->findUI("MailItemSlip") ? picker->findUI("MailItemSlip")->findUI("MailItemCell1") : nullptr;
    ASSERT_NE(nullptr, cell);
    // The watch has to exist before the cell is selected, as that is when the line with the name
    // is built.
    uitest::MarkerWatch watch;
    _selectItem(cell, nullptr);
    const std::string shown =
        uitest::shownText(uiparts::find<UIText>(picker->findUI("MailItemDesc"), "ItemShortInfoBack_Text"));
    // Position 0 means that the shown line begins with the whole name, followed by four blanks, so
    // no character of it was swallowed as markup.
    EXPECT_EQ(0u, shown.find(name + "    ")) << shown;
    uitest::expectNoneParsed(watch);
}

TEST_F(MailHandlers, FlowersFillTheLowestEightSlotsAndGiveTheAnonymousMarkAsItStands)
{
    ASSERT_TRUE(ItemCfg::instance()->init("mailitems"));
    const std::map<int, FlowersData>& table = CFlowersCfg::instance()->getFlowers();
    ASSERT_EQ(10u, table.size());
    EXPECT_EQ(4, table.at(7001).ParticleID);
    CFlowersUI* ui = CFlowersUI::instance();
    ASSERT_TRUE(ui->isInit());
    for (int i = 0; i < CFlowersUI::kSlots; ++i) {
        ASSERT_NE(nullptr, ui->getFlowerIcon(i)) << i;
        // The icon's user data is the flower id itself stored as a pointer value. Ten flowers
        // compete for eight slots, and 7001 to 7008 take them in rising order.
        EXPECT_EQ(7001 + i, int(reinterpret_cast<intptr_t>(ui->getFlowerIcon(i)->getUserData())));
    }
    // The name contains angle brackets on purpose: it must come back unchanged and not be read as
    // markup.
    ui->Open(2009, "Mi<ra>");
    EXPECT_EQ("Mi<ra>", ui->getPlayerName());
    EXPECT_EQ("<C=255,0,0>0</C>", ui->getFlowerIcon(1)->getText()) << "a flower the bag lacks shows a red 0";
    EXPECT_FALSE(ui->getTargetLock()->isVisible());
    EXPECT_FALSE(ui->getAnonymousMark()->isVisible());

    // Nothing picked: a tip, nothing sent.
    clearTips();
    sent();
    OnGiveFlowerBtnUP(nullptr, nullptr);
    EXPECT_EQ(std::vector<std::string>{"t1269"}, tips());
    UI* slot1 = ui->getWindow()->findUI("FrameBase1");
    ASSERT_NE(nullptr, slot1);
    // The second argument carries the flower id as a pointer value; it is not an address and must
    // not be followed.
    OnFlowersItemSelect(slot1, reinterpret_cast<void*>(intptr_t(7001)));
    EXPECT_TRUE(ui->getTargetLock()->isVisible());
    EXPECT_EQ(7001, ui->getSelectedFlowerID());
    // The mark was hidden after opening, so the first press shows it and the second hides it
    // again.
    for (bool anonymous : {true, false}) {
        OnChangeAnonymityState(nullptr, nullptr);
        EXPECT_EQ(anonymous, ui->getAnonymousMark()->isVisible());
    }
    // A flower the bag lacks: the quick-buy dialog and a tip instead of a request.
    clearTips();
    sent();
    ui->giveFlowers();
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_SendFlower).empty());
    EXPECT_EQ(std::vector<std::string>{"t1270"}, tips());
    // Opening again for another player starts over.
    ui->Open(2010, "Bo");
    EXPECT_EQ(0, ui->getSelectedFlowerID());
    EXPECT_FALSE(ui->getTargetLock()->isVisible());
    ui->Close();
}

}  // namespace

namespace {

// Only the fields that the friend list needs here are varied: id, name, friendship and the online
// mark. The rest are fixed or 0.
pk::FriendInfo friendEntry(long long id, const std::string& name, int value, int online)
{
    pk::FriendInfo e{};
    e.list = 1;
    e.playerId = id;
    e.name = name;
    e.camp = 1;
    e.sex = 1;
    e.friendship = value;
    e.online = static_cast<int8_t>(online);
    return e;
}

TEST_F(MailHandlers, TheRecipientPickerSelectsThenConfirmsAFriendAndKeepsTheRestOfTheForm)
{
    // The friend list is a singleton, so it is emptied before and after; entries from elsewhere
    // would change the row count.
    CFriend::Instance()->unInit();
    pk::GS2U_LoadFriend friends;
    friends.entries = {friendEntry(31, "Ann", 9, 1), friendEntry(32, "Bo", 5, 0), friendEntry(33, "Cy", 1, 1)};
    deliver(QV_FRAME(GS2U_LoadFriend, friends));
    CMailWriteUI::Load();
    UI* win = UIManager::Instance()->findUI(CMailWriteUI::kLayout);
    // The title is typed before the picker opens, so finding it at the end shows that confirming
    // changed only the recipient.
    dynamic_cast<UIEditNew*>(win->findUI("MailTitleInput"))->setText("Kept");
    onBtnSelectFriend(nullptr, nullptr);
    CFriendListUI* picker = CFriendListUI::Instance();
    ASSERT_TRUE(picker->isShow());
    UI* panel = picker->getListPanel();
    ASSERT_NE(nullptr, panel);
    // The panel may have other children, so only those that are list items are gathered, in child
    // order.
    std::vector<CFriendListUI::CFriendListItem*> rows;
    for (eng::Node* n : panel->getChildren())
        if (auto* row = dynamic_cast<CFriendListUI::CFriendListItem*>(n))
            rows.push_back(row);
    ASSERT_EQ(3u, rows.size());
    // Positions count upwards from the bottom, so the first row sits at the panel height less one
    // row and each further row 78 lower: row 2 is at top - 156.
    const float top = float(panel->getHeight() - CFriendListUI::kRowHeight);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(top - 78.f * float(i), rows[i]->getPositionY()) << i;
    EXPECT_EQ(31, rows[0]->getFriendID()) << "the friend list's order";

    // A, then B, then A again: A stays selected without confirming; a further touch confirms.
    for (CFriendListUI::CFriendListItem* row : {rows[0], rows[1], rows[0]}) {
        CFriendListUI::CFriendListItem::onSelect(row->getChooseButton(), row);
        EXPECT_EQ(row, picker->getSelectedItem());
        EXPECT_TRUE(picker->isShow());
    }
    EXPECT_FALSE(rows[1]->getChooseButton()->isSelected());
    // Row 0 is already selected from the last round, so this touch is the second in a row on it.
    // It hands the friend to the form and clears the selection.
    CFriendListUI::CFriendListItem::onSelect(rows[0]->getChooseButton(), rows[0]);
    EXPECT_EQ(nullptr, picker->getSelectedItem());
    EXPECT_EQ(31, CMailWriteUI::Instance()->getRecieveID());
    EXPECT_EQ("Ann", dynamic_cast<UIEditNew*>(win->findUI("MailRecNameInput"))->getText());
    EXPECT_EQ("Kept", dynamic_cast<UIEditNew*>(win->findUI("MailTitleInput"))->getText());
    CFriend::Instance()->unInit();
}

}  // namespace

namespace {

TEST_F(MailHandlers, TheMailButtonReusesTheMailboxWhileTheListIsCurrent)
{
    deliver(list({info(1, 1, 0, 0, "A")}));
    ASSERT_TRUE(hero->getMailListFlag());
    CMailUI::Instance()->Show(false);
    // The handler gets the button's number through a pointer, so it needs a variable that lives
    // through both calls.
    int mailButton = eMainShortBtn_Mail;
    sent();
    OnMainShortBtnUP(nullptr, &mailButton);
    EXPECT_TRUE(sentOf(pk::MSG_RequestMailList).empty()) << "the mailbox held is current";
    EXPECT_EQ(1u, CMAILMgr::Instance()->getMails().size());
    // Puts the flag where a new-mail notice leaves it, so the same button now has to ask the
    // server.
    hero->setMailListFlag(false);
    OnMainShortBtnUP(nullptr, &mailButton);
    const std::vector<worldtest::Sent> asked = sentOf(pk::MSG_RequestMailList);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(kHeroId, read(asked[0], pk::ReadRequestMailList).heroId);
}

}  // namespace
