// Sending a request allocates nothing: the structure is the caller's and the frame is
// written into the network's preallocated buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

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

}  // namespace
