// Another player's profile window.
#pragma once

namespace pk {
struct GS2U_SendSpecialData;
struct GS2U_SendSpecialDataPic;
}  // namespace pk

class PlayerPersonalInfoCheck {
public:
    // The one PlayerPersonalInfoCheck, created on first use.
    static PlayerPersonalInfoCheck* getInstance();

    // Drops the window.
    void destory();
    // Fills the profile.
    void onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData*);
    // Shows the custom head picture.
    void onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic*);
};
