// The hero's profile window.
#pragma once

#include <string>

namespace pk {
struct GS2U_SendSpecialData;
struct GS2U_SendSpecialDataPic;
}  // namespace pk

class PlayerPersonalInfoBase {
public:
    // The one PlayerPersonalInfoBase, created on first use.
    static PlayerPersonalInfoBase* getInstance();

    // Drops the window.
    void destory();
    // Shows or hides the window.
    void show(bool);
    // Fills the profile.
    void onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData*);
    // Shows the custom head picture.
    void onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic*);
    // The picture folder of the mode (1 the custom pictures, ending in "/"),
    // created; empty while it is not known.
    std::string initPicDir(int mode);
};

// The lower-case hexadecimal MD5 digest of a file's bytes; empty for a
// directory or a file that cannot be read.
std::string FileToMD5(const std::string& path);
