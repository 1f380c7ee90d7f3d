// Friend texts as the Java part would send them: cut into records, read flat,
// given to the bridge as both lists, and every user id converted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "PelmoFriend/CPeLmoSDK.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t half = size / 2;
    CPeLmoSDK* sdk = CPeLmoSDK::instance();
    sdk->onGetFriends(text.substr(0, half), text.substr(half));
    for (const SPelmoFriendInfo* info : sdk->getInstalled()) {
        if (sdk->getInsFriendByID(info->user_id) == nullptr)
            __builtin_trap();
        (void)pelmo_uid_str_to_int64(info->user_id.c_str());
    }
    for (const SPelmoFriendInfo* info : sdk->GetUninstalled())
        (void)pelmo_uid_str_to_int64(info->user_id.c_str());
    (void)pelmo::readFlatRecord(text);
    (void)pelmo_uid_str_to_int64(text.c_str());
    sdk->reset();
    return 0;
}
