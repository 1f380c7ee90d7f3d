// JNI natives of the test class BridgeProbe: each drives the bridge of the
// loaded libquorvel.so and reports what it answered.

#include "platform/bridge/JavaBridge.h"

#include <string>
#include <thread>

namespace {

std::string text(JNIEnv* env, jstring s) { return bridge::fromJString(env, s); }

// The caller builds the value before it knows whether the call worked. On failure that text is
// dropped for "missing", so a leftover default such as "ok:0" is not reported as an answer.
jstring answer(JNIEnv* env, bool ok, const std::string& value)
{
    return bridge::toJString(env, ok ? value : "missing");
}

// std::to_string prints six decimals, so 2.5 gives "2.500000" and comes out as "2.5". For 100 the
// zeros go first, then the bare point, leaving "100": the loop stops at the point, so zeros of the
// whole part stay.
std::string shortest(float f)
{
    std::string s = std::to_string(f);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

}  // namespace

extern "C" {

// Without a load hook of its own, the VM would find libquorvel.so's through
// this library's dependencies and run it a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_4; }

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_callVoid(JNIEnv* env, jclass, jstring c, jstring m,
                                                                          jstring s)
{
    // The strings from text() are temporaries that live until the end of this full expression, so
    // the c_str() pointers are valid only during the call.
    bool ok = bridge::callStaticVoid(text(env, c).c_str(), text(env, m).c_str(), text(env, s).c_str());
    return bridge::toJString(env, ok ? "ok" : "missing");
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_callInt(JNIEnv* env, jclass, jstring c, jstring m,
                                                                         jstring s)
{
    // Initialised because the reply text is formed from it even when the call fails.
    int out = 0;
    bool ok = bridge::callStaticInt(text(env, c).c_str(), text(env, m).c_str(), text(env, s).c_str(), out);
    return answer(env, ok, "ok:" + std::to_string(out));
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_callBool(JNIEnv* env, jclass, jstring c, jstring m,
                                                                          jstring s)
{
    bool out = false;
    bool ok = bridge::callStaticBool(text(env, c).c_str(), text(env, m).c_str(), text(env, s).c_str(), out);
    return answer(env, ok, std::string("ok:") + (out ? "true" : "false"));
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_callLong(JNIEnv* env, jclass, jstring c, jstring m,
                                                                          jstring s)
{
    long long out = 0;
    bool ok = bridge::callStaticLong(text(env, c).c_str(), text(env, m).c_str(), text(env, s).c_str(), out);
    return answer(env, ok, "ok:" + std::to_string(out));
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_callFloat(JNIEnv* env, jclass, jstring c, jstring m,
                                                                           jstring s)
{
    float out = 0;
    bool ok = bridge::callStaticFloat(text(env, c).c_str(), text(env, m).c_str(), text(env, s).c_str(), out);
    return answer(env, ok, "ok:" + shortest(out));
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_callString(JNIEnv* env, jclass, jstring c, jstring m,
                                                                            jstring s)
{
    std::string out;
    bool ok = bridge::callStaticString(text(env, c).c_str(), text(env, m).c_str(), text(env, s).c_str(), out);
    // An empty Java string answers "ok:", which stays distinct from "missing".
    return answer(env, ok, "ok:" + out);
}

JNIEXPORT jboolean JNICALL Java_com_velqomart_quorvel_BridgeProbe_passArguments(JNIEnv*, jclass)
{
    const char* c2 = "com/velqomart/quorvel/C2Java";
    bool ok = bridge::callStaticVoid(c2, "setGameRoleNameAndGameLevel", "(IJ)V", {42, 1234567890123LL});
    // The call stands left of && so that it runs even after an earlier failure; the calls below
    // keep that order. 33000 is above 32767, the largest Java short; its 16 bits read as signed
    // give -32536.
    ok = bridge::callStaticVoid(c2, "setSververId", "(S)V", {33000}) && ok;
    // The second string is split because a hex escape takes every hex digit that follows:
    // "\x83acc" would be read as one oversized escape. The numbers follow the signature's ISSJ,
    // and the last needs more than 32 bits.
    ok = bridge::callStaticVoid("com/velqomart/quorvel/ThirdPartSdk", "doSdkPay",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJ)V",
                                {std::string("hero"),
                                 std::string("\xE2\x98\x83"
                                             "acc"),
                                 std::string("acc2"), 600, 7, 33000, 9876543210LL}) &&
         ok;
    // The text mixes UTF-8 sequences of two, three and four bytes. A four-byte one becomes a
    // surrogate pair in a Java string, and JNI's modified UTF-8 has no four-byte form.
    ok = bridge::callStaticVoid(c2, "sendMsg", "(Ljava/lang/String;Ljava/lang/String;)V",
                                {std::string("friend-7"),
                                 std::string("\xE4\xBD\xA0\xE5\xA5\xBD, \xD0\x9C\xD0\xB8\xD1\x80 \xF0\x9F\x98\x80")}) &&
         ok;
    ok = bridge::callStaticVoid("com/velqomart/quorvel/BridgeProbe", "takeFloatBool", "(FZ)V", {2.5f, true}) && ok;
    return ok ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_callFromNativeThread(JNIEnv* env, jclass)
{
    std::string result = "missing";
    // A JNIEnv belongs to one thread, so the worker captures only the result and leaves env alone.
    // It stays "missing" unless both calls succeed; the second is not tried after a failed first.
    std::thread worker([&result] {
        int id = 0;
        std::string dump;
        if (bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", id) &&
            bridge::callStaticString("com/velqomart/quorvel/C2Java2", "getPlatDump", "()Ljava/lang/String;", dump))
            result = "ok:" + std::to_string(id) + ":" + dump;
    });
    // The join must come before result is read: it ends the worker's access to this stack variable
    // and makes its write visible here.
    worker.join();
    return bridge::toJString(env, result);
}

JNIEXPORT jstring JNICALL Java_com_velqomart_quorvel_BridgeProbe_roundTrip(JNIEnv* env, jclass, jstring s)
{
    // Converts to a native string and back, leaving the comparison with the input to the caller.
    return bridge::toJString(env, bridge::fromJString(env, s));
}

}  // extern "C"
