/*
 * Feeds server messages to the storage page and reads back its password state, unlock flag and
 * forced-unlock timer. The fixture wraps a bare result or a number of seconds in its wire message,
 * so a test passes through the real handler. The state starts unsettled, is settled once from the
 * hero's password flag, and from then on follows the results that arrive. The countdown test
 * connects a peer first, because it also reads back the request that the page sends when the wait
 * runs out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameui/ItemTestSupport.h"
#include "protocol/pk_player_items.h"

namespace {
class StoragePassword : public itemtest::ItemWorld {
protected:
    ItemPage* storage() { return ItemBag::instance()->getStoragePage(); }
    void passwordChanged(int result)
    {
        pk::PlayerStorageBagPassWordChanged msg{};
        msg.result = result;
        deliver(pk::MSG_PlayerStorageBagPassWordChanged, msg, pk::SizeOfPlayerStorageBagPassWordChanged,
                pk::WritePlayerStorageBagPassWordChanged);
    }
    void entered(int result)
    {
        pk::PlayerImportPassWordResult msg{};
        msg.result = result;
        deliver(pk::MSG_PlayerImportPassWordResult, msg, pk::SizeOfPlayerImportPassWordResult,
                pk::WritePlayerImportPassWordResult);
    }
    void unlockTime(int seconds)
    {
        pk::PlayerUnlockTimesChanged msg{};
        msg.timeLeft = seconds;
        deliver(pk::MSG_PlayerUnlockTimesChanged, msg, pk::SizeOfPlayerUnlockTimesChanged,
                pk::WritePlayerUnlockTimesChanged);
    }
};
}  // namespace

TEST_F(StoragePassword, SettledFromWhetherAPasswordIsSet)
{
    EXPECT_EQ(storage()->getPassWordState(), kPasswordUnsettled);
    storage()->settlePassWordState();
    EXPECT_EQ(storage()->getPassWordState(), kPasswordNone);
    EXPECT_TRUE(storage()->getIsUnlocking());
    // Settled once: a password set later changes the state only through results.
    hero->setStorageBagPassWordSet(true);
    storage()->settlePassWordState();
    EXPECT_EQ(storage()->getPassWordState(), kPasswordNone);
    // Rebuilding the cells unsettles it.
    ItemBag::instance()->init();
    // The flag set above is still on the hero, so this second settling finds a password and starts
    // out locked.
    storage()->settlePassWordState();
    EXPECT_EQ(storage()->getPassWordState(), kPasswordSet);
    EXPECT_FALSE(storage()->getIsUnlocking());
}

TEST_F(StoragePassword, StatesByResult)
{
    // The steps share one page, so each starts from the state the step before it left. "The right
    // one unlocks" proves something because the wrong password before it has locked the storage,
    // so reordering rows changes what they test.
    struct Step {
        const char* what;
        int message;  // 781 or 1039
        int result;
        int state;
        bool unlocking;
    };
    hero->setStorageBagPassWordSet(true);
    storage()->settlePassWordState();
    for (const Step& s : std::vector<Step>{
             {"a wrong password locks", 1039, 1, kPasswordSet, false},
             {"the right one unlocks", 1039, 0, kPasswordSet, true},
             {"a refused change locks", 781, 3, kPasswordSet, false},
             {"refused entering changes nothing else", 1039, 2, kPasswordSet, false},
             {"a change unlocks", 781, 1, kPasswordSet, true},
             {"a removal leaves no password", 781, 2, kPasswordNone, true},
             {"setting one", 781, 0, kPasswordSet, true},
             {"an unknown result changes nothing", 781, 9, kPasswordSet, true},
             {"nor for entering", 1039, 9, kPasswordSet, true},
         }) {
        if (s.message == 781)
            passwordChanged(s.result);
        else
            entered(s.result);
        EXPECT_EQ(storage()->getPassWordState(), s.state) << s.what;
        EXPECT_EQ(storage()->getIsUnlocking(), s.unlocking) << s.what;
    }
}

TEST_F(StoragePassword, ForcedUnlockCountsSecondsAndAsksOnce)
{
    connectPeer();
    // 130 leaves a remainder after two ticks: 130, 70, 10. The third tick takes more than is left,
    // and the timer must stop at 0, not at -50.
    unlockTime(130);
    EXPECT_EQ(storage()->getUnlocktimer(), 130);
    // The first frame of a wait ticks: 60 seconds off per tick.
    storage()->updateUnlockingTime(1.f / 60);
    EXPECT_EQ(storage()->getUnlocktimer(), 70);
    // 59 seconds fall short of a tick. The single second after them completes the 60, which shows
    // that frame times add up across calls.
    storage()->updateUnlockingTime(59.f);
    EXPECT_EQ(storage()->getUnlocktimer(), 70);
    storage()->updateUnlockingTime(1.f);
    EXPECT_EQ(storage()->getUnlocktimer(), 10);
    EXPECT_TRUE(sent().empty());
    storage()->updateUnlockingTime(60.f);
    EXPECT_EQ(storage()->getUnlocktimer(), 0);
    // Another 120 seconds cover two more tick periods at 0, enough to expose a request repeated on
    // each tick.
    for (int frame = 0; frame < 120; ++frame)
        storage()->updateUnlockingTime(1.f);
    std::vector<itemtest::SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].id, pk::MSG_RequestChangeStorageBagPassWord);
    const auto request = frames[0].as(pk::ReadRequestChangeStorageBagPassWord);
    EXPECT_EQ(request.mode, 2);
    EXPECT_TRUE(request.oldPassword.empty());
    EXPECT_TRUE(request.newPassword.empty());
    // The removal's result ends the wait for good.
    passwordChanged(2);
    EXPECT_EQ(storage()->getUnlocktimer(), 0);
}
