// The head chooser ("PlayerInfo_Person_Head.ui"): eight stock heads, the custom picture
// the Java part clips, the unsaved-changes tip and the upload of the chosen head.
#pragma once

#include <string>

#include "UI/UIHandle.h"

class UI;
namespace pk {
struct GS2U_SendSpecialDataPic;
}

class PlayerPersonalInfoHeadSet {
public:
    static PlayerPersonalInfoHeadSet* getInstance();

    bool isInit() const { return m_bInit; }
    void init();
    void destory();

    void show(bool open);
    // Saves the editor, then uploads the chosen head.
    void save();
    // Shows a stock head path and makes it the choice.
    void setImage(const std::string& path, bool);
    // The clipped picture at the path becomes the choice (on the main thread).
    void setCustomPic(const std::string& path);
    void hideAllSelectFrame();
    void showSelectFrame(int n);
    void showOrHideUnSaveTip(bool show);
    void onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic* msg);

    const std::string& getCustomPic() const { return m_choice; }
    bool isWaiting() const { return m_waiting; }
    UI* getWindow() const { return m_root; }

private:
    bool m_bInit = false;
    bool m_waiting = false;
    UIHandle m_root = nullptr;
    UI* m_head = nullptr;
    std::string m_choice;
};
