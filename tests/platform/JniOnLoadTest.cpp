// The load hook reports JNI 1.4 and switches the bridge to the stored VM.

#include "platform/bridge/JavaBridge.h"

#include <gtest/gtest.h>

namespace {

int g_attachAttempts = 0;

jint JNICALL fakeGetEnv(JavaVM*, void** env, jint)
{
    *env = nullptr;
    return JNI_EDETACHED;
}

jint JNICALL fakeAttach(JavaVM*, void** env, void*)
{
    ++g_attachAttempts;
    *env = nullptr;
    return JNI_ERR;
}

TEST(JniOnLoad, ReportsVersion65540AndStoresTheVm)
{
    JNIInvokeInterface_ table{};
    table.GetEnv = fakeGetEnv;
    table.AttachCurrentThread = fakeAttach;
    JavaVM vm{&table};

    bridge::clearHandlers();
    bridge::registerHandler("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I",
                            [](const auto&) { return bridge::Value(12); });

    EXPECT_EQ(JNI_OnLoad(&vm, nullptr), 65540);
    EXPECT_EQ(bridge::javaVM(), &vm);

    // With a VM stored the table no longer answers; a thread the VM refuses to
    // attach gets a failure, not a crash.
    int out = -1;
    EXPECT_FALSE(bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", out));
    EXPECT_EQ(out, -1);
    EXPECT_EQ(g_attachAttempts, 1);
    EXPECT_EQ(bridge::currentEnv(), nullptr);

    bridge::setJavaVM(nullptr);
    EXPECT_EQ(bridge::javaVM(), nullptr);
    EXPECT_TRUE(bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", out));
    EXPECT_EQ(out, 12);
    bridge::clearHandlers();
}

}  // namespace
