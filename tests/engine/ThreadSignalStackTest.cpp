// The alternate signal stack each thread of the program holds.
#include "engine/ThreadSignalStack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <sys/auxv.h>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define QV_SANITIZER_STACKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SANITIZER_STACKS 1
#endif
#endif

namespace {

std::atomic<uintptr_t> g_handlerBlock{0};

// Writes over nearly all of the handler's room, from the top down, and
// keeps where that lay.
void useTheHandlersRoom(int)
{
    volatile char block[eng::ThreadSignalStack::kHandlerRoom - 8 * 1024];
    for (size_t i = sizeof block; i >= 512; i -= 512)
        block[i - 1] = 1;
    block[0] = 1;
    g_handlerBlock = reinterpret_cast<uintptr_t>(&block[0]);
}

TEST(ThreadSignalStack, HoldsTheKernelsSignalFrameAndTheHandlersRoomUntilItEnds)
{
#ifdef QV_SANITIZER_STACKS
    GTEST_SKIP() << "the sanitizer runtime gives every thread an alternate stack of its own";
#endif
    // A thread of its own: threads start without an alternate stack.
    std::thread([] {
        ASSERT_FALSE(eng::ThreadSignalStack::present());
        stack_t current{};
        {
            eng::ThreadSignalStack stack;
            ASSERT_TRUE(eng::ThreadSignalStack::present());
            ASSERT_EQ(0, sigaltstack(nullptr, &current));
            // The frame the kernel pushes grows with the vector state it saves.
            EXPECT_GE(current.ss_size, getauxval(AT_MINSIGSTKSZ) + eng::ThreadSignalStack::kHandlerRoom);
            EXPECT_EQ(eng::ThreadSignalStack::size(), current.ss_size);

            struct sigaction action {};
            struct sigaction before {};
            action.sa_handler = useTheHandlersRoom;
            action.sa_flags = SA_ONSTACK;
            sigemptyset(&action.sa_mask);
            ASSERT_EQ(0, sigaction(SIGUSR1, &action, &before));
            raise(SIGUSR1);
            sigaction(SIGUSR1, &before, nullptr);
        }
        const uintptr_t low = reinterpret_cast<uintptr_t>(current.ss_sp);
        EXPECT_GE(g_handlerBlock.load(), low) << "the handler ran on the alternate stack";
        EXPECT_LT(g_handlerBlock.load(), low + current.ss_size);
        EXPECT_FALSE(eng::ThreadSignalStack::present()) << "the stack is removed with its owner";
    }).join();
}

}  // namespace
