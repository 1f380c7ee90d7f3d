/*
 * Hands page addresses and document paths to static Java methods that take one string, and logs a
 * call that fails.
 */
#include "CustomerCenter/CustomerCenterImpl.h"

#include "common/util/Log.h"
#include "platform/bridge/JavaBridge.h"

namespace {

constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";

// Null goes out as an empty string, since a std::string cannot be built from null.
void callWithText(const char* method, const char* text, int line)
{
    if (!bridge::callStaticVoid(kC2Java, method, "(Ljava/lang/String;)V", {std::string(text ? text : "")}))
        Log::GetInstance()->error_out("CustomerCenter_impl_Android::open %s %d: jni call fail", __FILE__, line);
}

}  // namespace

// Does nothing, so a platform without sized pages need not override it.
void CustomerCenterImpl::openWithSizeFactor(const char*, float, float) {}

void CustomerCenter_impl_Android::open(const char* url) { callWithText("openWeb", url, __LINE__); }

void CustomerCenter_impl_Android::openWithSizeFactor(const char* url, float, float)
{
    callWithText("openWeb", url, __LINE__);
}

void CustomerCenter_impl_Android::openLocalFile(const char* path) { callWithText("openProtocolFile", path, __LINE__); }

void CustomerCenter_impl_Android::onEnd() {}
