/*
 * Strings handed to native code are heap objects whose addresses serve as local references, and
 * one mutex-guarded map of live strings decides which references are still good. Each string takes
 * a rising number at creation; pushing a frame records the next number, and popping it deletes the
 * strings from that number on. The function table starts out filled with an aborting stop and is
 * then overlaid with the functions carried here, so a call to any other slot ends the program.
 */
#include "host/HostJniEnv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

namespace {

// A host String: its modified UTF-8 text. A jstring is a pointer to one.
struct HostString {
    std::string text;
};

// Live strings with the number of their creation; a local frame releases the
// strings made after it was pushed.
std::mutex g_mutex;
std::map<HostString*, unsigned long long> g_strings;
std::vector<unsigned long long> g_frames;
// Only ever goes up, so comparing a string's number with a frame's mark tells which came first.
unsigned long long g_made = 0;

// Looks the address up without dereferencing it, so null or an already deleted reference gives
// null. It takes g_mutex, which is not recursive: don't call it with the lock held.
HostString* asHost(jobject o)
{
    auto* s = reinterpret_cast<HostString*>(o);
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_strings.count(s) ? s : nullptr;
}

[[noreturn]] void JNICALL unavailable()
{
    std::fprintf(stderr, "quorvel: a native entry point used a JNI function the desktop host does not provide\n");
    std::abort();
}

jint JNICALL getVersion(JNIEnv*) { return JNI_VERSION_1_4; }

jstring JNICALL newStringUTF(JNIEnv*, const char* utf)
{
    if (!utf)
        return nullptr;
    auto* s = new HostString{utf};
    std::lock_guard<std::mutex> lock(g_mutex);
    g_strings.emplace(s, g_made++);
    return reinterpret_cast<jstring>(s);
}

jsize JNICALL getStringUTFLength(JNIEnv*, jstring str)
{
    HostString* s = asHost(str);
    return s ? static_cast<jsize>(s->text.size()) : 0;
}

// UTF-16 units: one per 1-, 2- or 3-byte sequence of modified UTF-8.
jsize JNICALL getStringLength(JNIEnv*, jstring str)
{
    HostString* s = asHost(str);
    if (!s)
        return 0;
    jsize n = 0;
    // Continuation bytes have the form 10xxxxxx, so counting the others counts sequences: C3 A9 is
    // two bytes but one unit.
    for (unsigned char c : s->text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

const char* JNICALL getStringUTFChars(JNIEnv*, jstring str, jboolean* isCopy)
{
    HostString* s = asHost(str);
    if (isCopy)
        *isCopy = JNI_FALSE;
    // Points into the string's own buffer, so it lasts until the string is deleted; hence the
    // release function has nothing to free.
    return s ? s->text.c_str() : nullptr;
}

void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {}

void JNICALL deleteLocalRef(JNIEnv*, jobject o)
{
    auto* s = reinterpret_cast<HostString*>(o);
    std::lock_guard<std::mutex> lock(g_mutex);
    // The erase finds nothing for null or an unlisted reference, and then nothing is deleted.
    if (g_strings.erase(s))
        delete s;
}

jint JNICALL pushLocalFrame(JNIEnv*, jint)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_frames.push_back(g_made);
    return 0;
}

jobject JNICALL popLocalFrame(JNIEnv*, jobject result)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_frames.empty())
        return result;
    const unsigned long long mark = g_frames.back();
    g_frames.pop_back();
    auto* keep = reinterpret_cast<HostString*>(result);
    // With strings 0 and 1 made before the push, the mark is 2. If 2 and 3 follow and 3 is the
    // result, 2 is deleted and 3 is renumbered 2.
    for (auto it = g_strings.begin(); it != g_strings.end();) {
        if (it->second >= mark && it->first != keep) {
            delete it->first;
            it = g_strings.erase(it);
        } else {
            ++it;
        }
    }
    if (auto it = g_strings.find(keep); it != g_strings.end())
        it->second = mark;  // now the outer frame's
    return result;
}

jint JNICALL ensureLocalCapacity(JNIEnv*, jint) { return 0; }
jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }
jthrowable JNICALL exceptionOccurred(JNIEnv*) { return nullptr; }
void JNICALL exceptionClear(JNIEnv*) {}
void JNICALL exceptionDescribe(JNIEnv*) {}

JNINativeInterface_ makeTable()
{
    // Every slot first points at the stop; the functions we carry replace it.
    // The stop reads no arguments, so its type does not matter to the callers.
    JNINativeInterface_ t;
    void* stop = reinterpret_cast<void*>(&unavailable);
    // Filling the table as a plain pointer array works only while each member is pointer-sized;
    // the assertion below checks the total.
    void* slots[sizeof t / sizeof(void*)];
    for (void*& s : slots)
        s = stop;
    static_assert(sizeof slots == sizeof t);
    std::memcpy(&t, slots, sizeof t);
    t.reserved0 = t.reserved1 = t.reserved2 = t.reserved3 = nullptr;
    t.GetVersion = getVersion;
    t.NewStringUTF = newStringUTF;
    t.GetStringUTFLength = getStringUTFLength;
    t.GetStringLength = getStringLength;
    t.GetStringUTFChars = getStringUTFChars;
    t.ReleaseStringUTFChars = releaseStringUTFChars;
    t.DeleteLocalRef = deleteLocalRef;
    t.PushLocalFrame = pushLocalFrame;
    t.PopLocalFrame = popLocalFrame;
    t.EnsureLocalCapacity = ensureLocalCapacity;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionOccurred = exceptionOccurred;
    t.ExceptionClear = exceptionClear;
    t.ExceptionDescribe = exceptionDescribe;
    return t;
}

}  // namespace

JNIEnv* hostJniEnv()
{
    // Built once, on the first call. The environment keeps a pointer to the table, so both are
    // static.
    static const JNINativeInterface_ table = makeTable();
    static JNIEnv env{&table};
    return &env;
}

int hostJniLiveStrings()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_strings.size());
}

}  // namespace host
