// The storage inside the side bag on a real off-screen GL view: items in and
// out over the wire, behind the password: the enter dialog of a locked
// storage, the set and management windows, the form checks of a new
// password, and the full-bag refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIEditNew.h"
#include "common/tables/CText.h"
#include "gameui/ItemWindowTestSupport.h"
#include "protocol/pk_player_items.h"
#include "support/ElementEvents.h"

namespace {

class StorageWindow : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        connectPeer();
        sampleBag();
        bagInit({itemtest::itemInfo(901, 1003, 1, 4, 6)});  // an elixir stack in storage cell 4
    }
    static ItemPage* storage() { return ItemBag::instance()->getStoragePage(); }
    UI* window(int which) { return storage()->getPasswordWindow(which); }
    UIEditNew* box(int which, const char* name)
    {
        return window(which) ? dynamic_cast<UIEditNew*>(window(which)->findUI(name)) : nullptr;
    }
    // Two touches on a storage cell, as the player takes the item out.
    void takeOut(int index)
    {
        for (int i = 0; i < 2; ++i)
            onPlayerBagItemCellClick(storage()->getCell(index)->getUIBack(), nullptr);
    }
    void importResult(int result)
    {
        pk::PlayerImportPassWordResult msg{};
        msg.result = result;
        deliver(pk::MSG_PlayerImportPassWordResult, msg, pk::SizeOfPlayerImportPassWordResult,
                pk::WritePlayerImportPassWordResult);
    }
    std::string boxText()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() ? "" : boxes.back()->getTextLabel()->getText();
    }
    // Yes on the newest message box.
    static void yes()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        ASSERT_FALSE(boxes.empty()) << "a question";
        MessageBoxUI::OnBtnYes(boxes.back()->getWindow()->findUI("YES"), nullptr);
    }
    // Runs the element's callback of that event, as the UI manager does after a touch.
    static void press(UI* element, TEventType kind = TE_TOUCH_DOWN)
    {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(testsupport::runEvent(element, kind)) << element->getName();
    }
    static bool opened(UI* window)
    {
        const UIHandleData* d = window ? CMainUIOpenCloseHandle::instance()->getUIHandleData(window) : nullptr;
        return d && d->m_bOpen;
    }
    static std::string text(int id) { return CText::Instance()->GetText(id); }
    template <class T>
    T lastSent(int id, bool (*read)(pk::Reader&, T&))
    {
        const auto frames = sent(id);
        EXPECT_EQ(frames.size(), 1u) << "request " << id;
        return frames.empty() ? T{} : frames.back().as(read);
    }
};

TEST_F(StorageWindow, TheStorageStandsInTheSideBag)
{
    ASSERT_NE(storage()->getWindow(), nullptr);
    EXPECT_EQ(storage()->getWindow()->getParent(), SmallBag::instance()->getWindow());
    storage()->show(true);
    settle();
    EXPECT_TRUE(storage()->getWindow()->isVisible());
    EXPECT_TRUE(SmallBag::instance()->isShown());
    EXPECT_EQ(SmallBag::instance()->getState(), 0);
    EXPECT_EQ(storage()->getWindow()->findUI("Num1")->getText(), "29/30");
    OnBtnCloseSmallBag(SmallBag::instance()->getWindow()->findUI("CloseButton1"), nullptr);
    EXPECT_FALSE(storage()->getWindow()->isVisible());
}

TEST_F(StorageWindow, ALockedStorageAsksForThePasswordFirst)
{
    hero->setstorageBagPassWord("set");  // only whether one is set counts
    storage()->show(true);
    takeOut(4);
    EXPECT_TRUE(sent(pk::MSG_RequestMoveStorageBagItem).empty()) << "nothing moves";
    ASSERT_NE(window(1), nullptr);
    settle();
    EXPECT_TRUE(window(1)->isVisible()) << "the enter dialog";
    EXPECT_FALSE(window(1)->findUI("TitleGold")->isVisible());
    ASSERT_NE(box(1, "LoginInputBox1"), nullptr);
    box(1, "LoginInputBox1")->setText("secret1");
    OnBtnDefinePassword(window(1)->findUI("YES"), nullptr);
    auto frames = sent(pk::MSG_PlayerImportPassWord);
    ASSERT_EQ(frames.size(), 1u);
    const auto entered = frames[0].as(pk::ReadPlayerImportPassWord);
    EXPECT_EQ(entered.password, "secret1");
    EXPECT_EQ(entered.kind, 0);
    EXPECT_EQ(box(1, "LoginInputBox1")->getText(), "") << "the box is emptied after the send";
    // A wrong password keeps it locked; the right one opens it.
    importResult(1);
    EXPECT_FALSE(storage()->getIsUnlocking());
    takeOut(4);
    EXPECT_TRUE(sent(pk::MSG_RequestMoveStorageBagItem).empty());
    importResult(0);
    settle();
    EXPECT_FALSE(window(1)->isVisible());
    // The tooltip of a storage cell is never shown, so the next second touch takes it out.
    onPlayerBagItemCellClick(storage()->getCell(4)->getUIBack(), nullptr);
    frames = sent(pk::MSG_RequestMoveStorageBagItem);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadRequestMoveStorageBagItem).cell, 4);
}

TEST_F(StorageWindow, WithoutAPasswordItemsGoBothWays)
{
    storage()->show(true);
    takeOut(4);
    auto frames = sent(pk::MSG_RequestMoveStorageBagItem);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(storage()->getPassWordState(), kPasswordNone);
    // Into the storage: a second touch on a side-bag cell in the storage state.
    SmallBag* side = SmallBag::instance();
    for (int i = 0; i < 2; ++i)
        onPlayerSmallBagItemCellClick(side->getCell(2)->getUIBack(), nullptr);
    frames = sent(pk::MSG_RequestMoveBagItemToStorage);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadRequestMoveBagItemToStorage).cell, 2);
    // The server moves the elixir over; both copies follow.
    pk::PlayerItemLocationCellChanged moved{};
    moved.itemId = 503;
    moved.location = 1;
    moved.cell = 7;
    deliver(pk::MSG_PlayerItemLocationCellChanged, moved, pk::SizeOfPlayerItemLocationCellChanged,
            pk::WritePlayerItemLocationCellChanged);
    EXPECT_EQ(side->getCell(2)->getIdentifier(), 0);
    EXPECT_NE(storage()->getCell(7)->getIdentifier(), 0);
}

TEST_F(StorageWindow, AFullBagTakesNothingOut)
{
    std::vector<pk::ItemInfo> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(itemtest::itemInfo(700 + i, 1001, 0, i, 1));
    bagInit(items);
    bagInit({itemtest::itemInfo(901, 1003, 1, 4, 6)});
    storage()->show(true);
    takeOut(4);
    EXPECT_EQ(boxText(), "No room in the bag");
    EXPECT_TRUE(sent(pk::MSG_RequestMoveStorageBagItem).empty());
}

TEST_F(StorageWindow, NewPasswordForms)
{
    struct Case {
        const char* first;
        const char* second;
        int set;     // the set window: the second box is tested first
        int change;  // the change window: new, then new again
    } cases[] = {
        {"", "", 77, 82},
        {"abcdef", "", 77, 83},
        {"", "abcdef", 78, 82},
        {"abcdef", "abcdeg", 79, 79},
        {"abcde", "abcde", 84, 84},
        {"abcdef", "abcdef", 0, 0},
        {"abcdefghijkl", "abcdefghijkl", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storagePasswordRefusal(c.first, c.second), c.set) << c.first << "/" << c.second;
        EXPECT_EQ(changedPasswordRefusal(c.first, c.second), c.change) << c.first << "/" << c.second;
    }
}

TEST_F(StorageWindow, SettingAPasswordFromThePasswordButton)
{
    storage()->show(true);
    StorageBagPasswordManage(storage()->getWindow()->findUI("Button11"), nullptr);
    settle();
    ASSERT_NE(window(0), nullptr);
    EXPECT_TRUE(window(0)->isVisible()) << "no password: the set window";
    box(0, "LoginInputBox1")->setText("abc");
    box(0, "LoginInputBox2")->setText("abc");
    SetStorageBagPassWord(window(0)->findUI("YES"), nullptr);
    EXPECT_EQ(boxText(), "The password takes 6 to 12 characters") << "a refusal in an OK box";
    EXPECT_TRUE(sent(pk::MSG_RequestChangeStorageBagPassWord).empty());
    box(0, "LoginInputBox1")->setText("abcdef");
    box(0, "LoginInputBox2")->setText("abcdef");
    SetStorageBagPassWord(window(0)->findUI("YES"), nullptr);
    const auto frames = sent(pk::MSG_RequestChangeStorageBagPassWord);
    ASSERT_EQ(frames.size(), 1u);
    const auto request = frames[0].as(pk::ReadRequestChangeStorageBagPassWord);
    EXPECT_EQ(request.newPassword, "abcdef");
    EXPECT_EQ(request.mode, 0);
    EXPECT_EQ(box(0, "LoginInputBox1")->getText(), "") << "nothing kept after the send";
    // Set: state 1, unlocked; the button now opens the management window.
    pk::PlayerStorageBagPassWordChanged done{};
    done.result = 0;
    deliver(pk::MSG_PlayerStorageBagPassWordChanged, done, pk::SizeOfPlayerStorageBagPassWordChanged,
            pk::WritePlayerStorageBagPassWordChanged);
    EXPECT_EQ(storage()->getPassWordState(), kPasswordSet);
    storage()->setUnlocktimer(7200);
    StorageBagPasswordManage(nullptr, nullptr);
    settle();
    EXPECT_TRUE(window(2)->isVisible());
    EXPECT_FALSE(window(2)->findUI("Button11")->isVisible()) << "a wait runs: only cancel and the time";
    EXPECT_TRUE(window(2)->findUI("Button13")->isVisible());
    EXPECT_TRUE(window(2)->findUI("Time")->isVisible());
}

// A set password managed from the storage window's password button: the change window,
// the forced-unlock wait asked for and cancelled, and the close buttons, each request read
// back and each answer shown.
TEST_F(StorageWindow, TheManagementWindowChangesThePasswordAndStartsAndCancelsTheWait)
{
    hero->setstorageBagPassWord("set");
    storage()->show(true);
    UI* button = storage()->getWindow()->findUI("Button11");
    UI* manage = window(2);
    UI* change = window(3);
    ASSERT_NE(manage, nullptr);
    ASSERT_NE(change, nullptr);

    press(button);
    ASSERT_TRUE(opened(manage)) << "a password is set: the management window";
    for (const char* name : {"Button11", "Button12"})
        EXPECT_TRUE(manage->findUI(name)->isVisible()) << name;
    for (const char* name : {"Button13", "Time"})
        EXPECT_FALSE(manage->findUI(name)->isVisible()) << name;
    press(manage->findUI("CloseButton1"));
    EXPECT_FALSE(opened(manage));

    // The change window: its NO closes it and empties its boxes; its YES sends old and new.
    press(button);
    press(manage->findUI("Button12"));
    ASSERT_TRUE(opened(change));
    box(3, "LoginInputBox1")->setText("secret1");
    press(change->findUI("NO"));
    EXPECT_FALSE(opened(change));
    EXPECT_EQ(box(3, "LoginInputBox1")->getText(), "");
    press(manage->findUI("Button12"));
    box(3, "LoginInputBox1")->setText("secret1");
    box(3, "LoginInputBox2")->setText("secret22");
    box(3, "LoginInputBox3")->setText("secret22");
    press(change->findUI("YES"));
    EXPECT_FALSE(opened(manage));
    const auto changed = lastSent(pk::MSG_RequestChangeStorageBagPassWord, pk::ReadRequestChangeStorageBagPassWord);
    EXPECT_EQ(changed.mode, 1);
    EXPECT_EQ(changed.oldPassword, "secret1");
    EXPECT_EQ(changed.newPassword, "secret22");
    pk::PlayerStorageBagPassWordChanged done{};
    done.result = 1;
    deliver(pk::MSG_PlayerStorageBagPassWordChanged, done, pk::SizeOfPlayerStorageBagPassWordChanged,
            pk::WritePlayerStorageBagPassWordChanged);
    EXPECT_FALSE(opened(change));
    EXPECT_TRUE(storage()->getIsUnlocking());
    EXPECT_EQ(storage()->getPassWordState(), kPasswordSet);

    // The forced unlock: asked, started by the server's time, then cancelled.
    press(button);
    press(manage->findUI("Button11"));
    EXPECT_FALSE(opened(manage));
    EXPECT_EQ(manage->findUI("Time")->getText(), text(236) + "71" + text(109));
    EXPECT_EQ(boxText(), text(89));
    yes();
    EXPECT_EQ(lastSent(pk::MSG_RequestUnlockingStorageBagPassWord, pk::ReadRequestUnlockingStorageBagPassWord).kind, 0);
    pk::PlayerUnlockTimesChanged wait{};
    wait.timeLeft = 72 * 3600;
    deliver(pk::MSG_PlayerUnlockTimesChanged, wait, pk::SizeOfPlayerUnlockTimesChanged,
            pk::WritePlayerUnlockTimesChanged);
    press(button);
    ASSERT_TRUE(opened(manage));
    EXPECT_FALSE(manage->findUI("Button12")->isVisible());
    EXPECT_TRUE(manage->findUI("Button13")->isVisible());
    press(manage->findUI("Button13"));
    EXPECT_EQ(boxText(), text(238));
    yes();
    EXPECT_FALSE(opened(manage));
    EXPECT_EQ(
        lastSent(pk::MSG_RequestCancelUnlockingStorageBagPassWord, pk::ReadRequestCancelUnlockingStorageBagPassWord)
            .kind,
        0);
}

}  // namespace
