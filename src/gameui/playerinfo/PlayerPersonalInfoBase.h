// The hero's profile editor ("PlayerInfo_Person.ui"): it asks the server for the hero's
// profile and opens on the answer, edits the name, sex, birthday, blood type, place and
// signature, opens the head chooser and saves. It takes only the profile answers of the
// hero, so a save never sends another player's data.
#pragma once

#include <string>

#include "UI/UIHandle.h"
#include "gameui/playerinfo/PlayerInfoRules.h"

class UI;
namespace pk {
struct GS2U_SendSpecialData;
struct GS2U_SendSpecialDataPic;
}  // namespace pk

class PlayerPersonalInfoBase {
public:
    static PlayerPersonalInfoBase* getInstance();

    bool isInit() const { return m_bInit; }
    void init();
    void destory();

    // True asks for the hero's profile (the window opens with the answer); false closes.
    void show(bool open);
    void setSexType(int sex);
    void setBloodType(int blood);
    // The boxes into the record, then the record sent.
    void save();
    void sendBaseInfo(playerinfo::PPIBStruct record);
    void showGS2UData(playerinfo::PPIBStruct record);
    void onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData* msg);
    void onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic* msg);

    // Mode 1 builds (and creates) the custom picture folder, 0 the stock folder; other
    // modes keep the last. A copy of it.
    std::string initPicDir(int mode);
    std::string getShowingPicPath() const { return m_showingPic; }

    const playerinfo::PPIBStruct& getRecord() const { return m_record; }
    bool isWaiting() const { return m_waiting; }
    UI* getWindow() const { return m_root; }

private:
    bool m_bInit = false;
    bool m_waiting = false;
    UIHandle m_root = nullptr;
    UI* m_head = nullptr;
    playerinfo::PPIBStruct m_record;
    std::string m_picDir;
    std::string m_showingPic;
};
