// The head-picture chooser.
#pragma once

#include <string>

namespace pk {
struct GS2U_SendSpecialDataPic;
}

class PlayerPersonalInfoHeadSet {
public:
    // The one PlayerPersonalInfoHeadSet, created on first use.
    static PlayerPersonalInfoHeadSet* getInstance();

    // Drops the window.
    void destory();
    // Shows or hides the window.
    void show(bool);
    // Shows or hides the unsaved-change tip.
    void showOrHideUnSaveTip(bool);
    // The clipped picture at the path becomes the custom head picture.
    void setCustomPic(const std::string& path);
    const std::string& getCustomPic() const { return m_customPic; }
    // Shows the custom head picture.
    void onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic*);

private:
    std::string m_customPic;
};
