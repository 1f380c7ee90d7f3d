// The hero's profile window.
#pragma once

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
};
