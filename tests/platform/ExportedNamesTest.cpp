// libquorvel.so exports every entry point under its bare name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

// Loads the built library the way a running process would and looks each listed name up with
// dlsym. JNI binds a native method by a symbol made of Java_, the package, the class and the
// method, so setRepair of class Java2C is found by its full underscored name. A C++ mangled symbol
// would not match, and neither would a corrected spelling of a name such as getGameSverver.
const char* const kBareNames[] = {
    "JNI_OnLoad",
    "quitGame",
    "InitCrashReport",
    "Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit",
    "Java_com_velqomart_quorvel_Quorvel_startGame",
    "Java_com_velqomart_quorvel_Quorvel_startGameZyq",
    "Java_com_velqomart_quorvel_Quorvel_exit",
    "Java_com_velqomart_quorvel_Quorvel_setPercent",
    "Java_com_velqomart_quorvel_Quorvel_setFailTag",
    "Java_com_velqomart_quorvel_Quorvel_setPlatform",
    "Java_com_velqomart_quorvel_Quorvel_setUsedMemory",
    "Java_com_velqomart_quorvel_Quorvel_setFreeMemory",
    "Java_com_velqomart_quorvel_dunmere_ThirdPartDunmere_logout",
    "Java_com_velqomart_quorvel_Java2C_getIntegerForKey",
    "Java_com_velqomart_quorvel_Java2C_setRepair",
    "Java_com_velqomart_quorvel_Java2C_getHeroLevel",
    "Java_com_velqomart_quorvel_Java2C_getHeroName",
    "Java_com_velqomart_quorvel_Java2C_getServerName",
    "Java_com_velqomart_quorvel_Java2C_ChangeState",
    "Java_com_velqomart_quorvel_Java2C_getGameSverver",
    "Java_com_velqomart_quorvel_Java2C_buyForAndroid",
    "Java_com_velqomart_quorvel_Java2C_OnBuyResponseForAndroid",
    "Java_com_velqomart_quorvel_Java2C_setCheckBox",
    "Java_com_velqomart_quorvel_Java2C_setFriendJson",
    "Java_com_velqomart_quorvel_Java2C_setLeaderboardJson",
    "Java_com_velqomart_quorvel_Java2C_setOnLoginSuccess",
    "Java_com_velqomart_quorvel_Java2C_onInvitedResp",
    "Java_com_velqomart_quorvel_Java2C_onSendMsgResp",
    "Java_com_velqomart_quorvel_Java2C_onLogoutResp",
    "Java_com_velqomart_quorvel_Java2C2_updateBattery",
    "Java_com_velqomart_quorvel_Java2C2_pauseAllGameSound",
    "Java_com_velqomart_quorvel_Java2C2_resumeAllGameSound",
    "Java_com_velqomart_quorvel_clipimg_ClipImg_clipSuccess",
};

TEST(ExportedNames, EveryEntryPointHasItsBareName)
{
    const std::string path = std::string(QV_BINARY_DIR) + "/lib/libquorvel.so";
    // RTLD_NOW resolves the library's undefined functions at load time, so a missing one fails the
    // assertion below with dlerror()'s text. RTLD_LOCAL keeps its symbols out of the look-ups of
    // libraries loaded later.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // EXPECT rather than ASSERT lets one run report each missing name.
    for (const char* name : kBareNames)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // The look-up does fail for a name that is not exported.
    EXPECT_EQ(dlsym(library, "Java_com_velqomart_quorvel_Quorvel_noSuchExport"), nullptr);
    dlclose(library);
}

}  // namespace
