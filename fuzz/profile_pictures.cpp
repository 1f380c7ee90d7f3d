// Profile and head picture answers (1420, 1423) with arbitrary bodies to the windows
// that take them: whatever name and bytes arrive, nothing is written outside the custom
// picture folder, and what is written there bears a digest name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzScratch.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"
#include "protocol/pk_player_playerinfo.h"
#include "update/updateGlobal.h"

namespace {

namespace fs = std::filesystem;

const fs::path& root()
{
    static const fuzzscratch::Scratch scratch("qv_fuzz_pictures", "", true);
    static const fs::path dir = [] {
        const fs::path d = scratch.path();
        fs::create_directories(d / "sdcard");
        updateGlobal::getInstance()->set_sdCardPath_android((d / "sdcard").string());
        return d;
    }();
    return dir;
}

// Every file under the root lies in the custom folder and bears a digest name.
void checkTree()
{
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
        if (entry.is_directory())
            continue;
        const fs::path parent = entry.path().parent_path();
        if (parent.filename() != "Customize" || parent.parent_path().filename() != "Release_Res" ||
            !playerinfo::isDigestPicName(entry.path().filename().string()))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    root();
    if (size < 1)
        return 0;
    const char* begin = reinterpret_cast<const char*>(data) + 1;
    const char* end = reinterpret_cast<const char*>(data) + size;
    pk::Reader in(begin, end);
    if (data[0] & 1) {
        pk::GS2U_SendSpecialDataPic msg;
        if (!pk::ReadGS2U_SendSpecialDataPic(in, msg))
            return 0;
        PlayerPersonalInfoBase::getInstance()->onGS2U_PersonalPicInfo(&msg);
        PlayerPersonalInfoCheck::getInstance()->onGS2U_PersonalPicInfo(&msg);
        PlayerPersonalInfoHeadSet::getInstance()->onGS2U_PersonalPicInfo(&msg);
        CPlayerInfoUI::instance()->onPicDataReturn(&msg);
    } else {
        pk::GS2U_SendSpecialData msg;
        if (!pk::ReadGS2U_SendSpecialData(in, msg))
            return 0;
        PlayerPersonalInfoBase::getInstance()->onGS2U_PersonalBaseInfo(&msg);
        PlayerPersonalInfoCheck::getInstance()->onGS2U_PersonalBaseInfo(&msg);
        CPlayerInfoUI::instance()->onRequestBaseInfo(&msg);
    }
    checkTree();
    return 0;
}
