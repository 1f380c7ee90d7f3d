// Another player's profile ("PlayCheck_Infor.ui"), read only: it asks for the profile of
// the player the view names and opens on the answer it waited for, of that player only.
#pragma once

#include <string>
#include <vector>

#include "UI/UIHandle.h"
#include "gameui/playerinfo/PlayerInfoRules.h"

class UI;
namespace pk {
struct GS2U_SendSpecialData;
struct GS2U_SendSpecialDataPic;
}  // namespace pk

class PlayerPersonalInfoCheck {
public:
    static PlayerPersonalInfoCheck* getInstance();

    bool isInit() const { return m_bInit; }
    void init();
    void destory();

    void setPlayerId(long long id) { m_playerId = id; }
    long long getPlayerId() const { return m_playerId; }
    // True asks for the stored player's profile; false closes the window.
    void show(bool open);
    void onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData* msg);
    void onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic* msg);
    void showGS2UData(playerinfo::PPIBStruct record);
    void setSexType(int sex);
    void setBloodType(int blood);
    // The constellation name of a birth month and day; empty for none.
    std::string getConstellation(const std::string& month, const std::string& day) const;
    std::string getZodiac(const std::string&) const { return std::string(); }

    const playerinfo::PPIBStruct& getRecord() const { return m_record; }
    bool isWaiting() const { return m_waiting; }
    UI* getWindow() const { return m_root; }

private:
    bool m_bInit = false;
    bool m_waiting = false;
    UIHandle m_root = nullptr;
    UI* m_head = nullptr;
    playerinfo::PPIBStruct m_record;
    long long m_playerId = 0;
    std::vector<std::string> m_constellations = std::vector<std::string>(13);
};
