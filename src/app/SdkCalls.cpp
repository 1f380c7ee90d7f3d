/*
 * Forwards each call to a static void Java method through the bridge. The signature text must
 * match the arguments, one "Ljava/lang/String;" for each string passed.
 */
#include "app/SdkCalls.h"

#include <utility>

#include "platform/bridge/JavaBridge.h"

namespace {

constexpr const char* kThirdPartSdk = "com/velqomart/quorvel/ThirdPartSdk";

}  // namespace

void pwe_login_use_Zyq() { bridge::callStaticVoid(kThirdPartSdk, "doSdkLoginZyq", "()V"); }

void setAppFlyerSendEvent(std::string name, std::string value)
{
    bridge::callStaticVoid(kThirdPartSdk, "setAppFlyerSendEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
                           {std::move(name), std::move(value)});
}
