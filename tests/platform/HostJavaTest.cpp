// The host's answers to the game's static Java calls.

#include "host/HostJava.h"
#include "platform/bridge/JavaBridge.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(HostJava, AnswersFromItsSettings) {
    bridge::setJavaVM(nullptr);
    const fs::path dumps = fs::path(testsupport::freshDir()) / "dump";

    host::HostJava java({1651, "02:00:00:aa:bb:cc", dumps.string(), "desktop_1651"});
    java.install();

    int id = 0;
    EXPECT_TRUE(bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", id));
    EXPECT_EQ(id, 1651);
    std::string text;
    EXPECT_TRUE(bridge::callStaticString("com/velqomart/quorvel/C2Java", "getMacAddress", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, "02:00:00:aa:bb:cc");

    // The crash-dump set-up's three calls, in its order.
    EXPECT_TRUE(bridge::callStaticString("com/velqomart/quorvel/C2Java2", "getPlatDump", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, "desktop_1651");
    EXPECT_FALSE(fs::exists(dumps));
    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java2", "createdumpFile", "()V"));
    EXPECT_TRUE(fs::is_directory(dumps));
    EXPECT_TRUE(bridge::callStaticString("com/velqomart/quorvel/C2Java2", "getDumpPatch", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, dumps.string());

    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "CloseFloatWindow", "()V"));
    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "changeCount", "()V"));

    EXPECT_FALSE(java.exitRequested());
    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "exitGame", "()V"));
    EXPECT_TRUE(java.exitRequested());

    // Methods the desktop has no answer for stay missing.
    EXPECT_FALSE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "restartGame", "()V"));
}

TEST(HostJava, RemovesItsHandlersWhenGone) {
    bridge::setJavaVM(nullptr);
    {
        host::HostJava java({3, "m", "/tmp", "d"});
        java.install();
    }
    int id = 0;
    EXPECT_FALSE(bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", id));
}

} // namespace
