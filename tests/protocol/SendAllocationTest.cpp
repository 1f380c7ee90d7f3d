// Sending a request allocates nothing: the structure is the caller's and the frame is
// written into the network's preallocated buffer. Receiving a message whose strings fit
// those of the last message of its kind allocates nothing either.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "protocol/MessageDispatch.h"
#include "protocol/ReceiverTable.h"
#include "protocol/pk_all.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// The replaced operators pair malloc with free; GCC cannot see that and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    if (g_counting)
        ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The no-throw form too (std::stable_sort's buffer takes it): every form this file
// does not replace would pair the sanitizer's allocator with the free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_counting)
        ++g_allocations;
    return std::malloc(size ? size : 1);
}

void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(Sending, AllocatesNothing)
{
    pk::Chat2Server chat;
    chat.channel = 3;
    chat.senderName = std::string(40, 's');
    chat.text = std::string(200, 't');
    pk::RequestDeleteReadMail mails;
    mails.mailIds.assign(500, 9);
    pk::ConSales_FindItems find{};
    find.itemDataIds = {1, 2, 3};

    g_allocations = 0;
    g_counting = true;
    chat.Send();
    mails.Send();
    find.Send();
    pk::U2GS_FriendBlessQuest{}.Send();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

std::string Remarks(std::size_t length)
{
    pk::GS2U_UpdateFriendRemarks v;
    v.playerId = 5;
    v.remark = std::string(length, 'r');
    const auto id = static_cast<std::uint16_t>(pk::MSG_GS2U_UpdateFriendRemarks);
    std::string msg(2 + pk::SizeOfGS2U_UpdateFriendRemarks(v), '\0');
    std::memcpy(msg.data(), &id, 2);
    char* p = msg.data() + 2;
    pk::WriteGS2U_UpdateFriendRemarks(p, v);
    return msg;
}

int AllocationsToReceive(std::string msg)
{
    g_allocations = 0;
    g_counting = true;
    DoMessage(msg.data(), static_cast<int>(msg.size()));
    g_counting = false;
    return g_allocations.load();
}

TEST(Receiving, StringsThatFitTheLastMessageOfTheKindAllocateNothing)
{
    static int handed = 0;
    pk::SetDispatchTap([](int, const char*, const void* record) { handed += record != nullptr; });
    const std::string first = Remarks(200), second = Remarks(150), large = Remarks(20000);
    AllocationsToReceive(first);
    EXPECT_EQ(AllocationsToReceive(second), 0);
    EXPECT_EQ(AllocationsToReceive(first), 0);
    // After a large body the record lets its memory go, so the next one allocates again.
    AllocationsToReceive(large);
    EXPECT_GT(AllocationsToReceive(first), 0);
    pk::SetDispatchTap(nullptr);
    EXPECT_EQ(handed, 5);
}

}  // namespace
