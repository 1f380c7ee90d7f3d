// The host's JNI environment carries the String functions the native entry
// points use; the bridge's helpers work through it.

#include "host/HostJniEnv.h"
#include "platform/bridge/JavaBridge.h"

#include <gtest/gtest.h>

namespace {

// Exercises the host's JNIEnv, which works without a Java VM, both directly and through the
// bridge's string helpers. Strings are made, measured, read back and released, and
// hostJniLiveStrings() is compared with its value at the start to show that none leaked. Functions
// the host does not provide end the process with a message.
TEST(HostJniEnv, StringsCrossWithTheirText)
{
    JNIEnv* env = host::hostJniEnv();
    const int before = host::hostJniLiveStrings();
    // The last text needs its explicit length of 3, since a plain literal would stop at the
    // embedded zero byte.
    const std::string texts[] = {"", "/sdcard", "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80", std::string("a\0b", 3)};
    for (const std::string& t : texts) {
        jstring s = bridge::toJString(env, t);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(bridge::fromJString(env, s), t);
        env->DeleteLocalRef(s);
    }
    EXPECT_EQ(host::hostJniLiveStrings(), before);
    EXPECT_EQ(bridge::fromJString(env, nullptr), "");
}

TEST(HostJniEnv, LengthsCountBytesAndUtf16Units)
{
    JNIEnv* env = host::hostJniEnv();
    jstring s = bridge::toJString(env, "a\xE4\xBD\xA0\xF0\x9F\x98\x80");  // a, one BMP char, one pair
    // JNI's modified UTF-8 writes a character outside the BMP as two surrogates of 3 bytes, so the
    // 4 input bytes become 6 and the total is 10. In UTF-16 the same text takes 4 units.
    EXPECT_EQ(env->GetStringUTFLength(s), 1 + 3 + 6);
    EXPECT_EQ(env->GetStringLength(s), 1 + 1 + 2);
    env->DeleteLocalRef(s);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(env->GetVersion(), JNI_VERSION_1_4);
}

TEST(HostJniEnv, LocalFrameReleasesItsStringsButTheResult)
{
    JNIEnv* env = host::hostJniEnv();
    const int before = host::hostJniLiveStrings();
    jstring outer = env->NewStringUTF("outer");
    ASSERT_EQ(env->PushLocalFrame(4), 0);
    env->NewStringUTF("dropped");
    jstring kept = env->NewStringUTF("kept");
    // The count covers outer, dropped and kept. Popping the frame frees dropped alone, as kept is
    // handed out as the result and outer was made before the frame.
    EXPECT_EQ(host::hostJniLiveStrings(), before + 3);
    EXPECT_EQ(env->PopLocalFrame(kept), kept);
    EXPECT_EQ(host::hostJniLiveStrings(), before + 2);
    EXPECT_STREQ(env->GetStringUTFChars(kept, nullptr), "kept");
    EXPECT_STREQ(env->GetStringUTFChars(outer, nullptr), "outer");
    env->DeleteLocalRef(kept);
    env->DeleteLocalRef(outer);
    env->DeleteLocalRef(outer);  // twice: ignored
    EXPECT_EQ(host::hostJniLiveStrings(), before);
}

TEST(HostJniEnvDeathTest, FunctionsItLacksStopWithAMessage)
{
    JNIEnv* env = host::hostJniEnv();
    // The call runs in a child process, so its abort does not end the test run.
    EXPECT_DEATH(env->FindClass("java/lang/String"), "JNI function the desktop host does not provide");
}

}  // namespace
