// The gate challenge: the entry window "Entergate.ui" (gate count, current
// gate's name, the first eight gates' awards), its rules "Entergate_Info.ui"
// and the result window "Entergate_PassTime.ui", whose countdown asks the
// server for the next gate.
#pragma once

#include "UI/UIHandle.h"
#include "gameui/teamfight/TeamFightPointsCfg.h"

namespace pk {
struct GS2U_tianguanChallenge_Result;
struct GS2U_tianguanNum_Result;
}  // namespace pk

class UI;

class TeamFightPoints {
public:
    static constexpr int kAwardFrames = 8;
    static constexpr int kNpc = 168;

    // The one TeamFightPoints, built while it is not.
    static TeamFightPoints* getInstance();

    void init();
    // Marks the screen not built and releases its picture sheet.
    void destory();
    void show(bool);
    // Takes over the dialogue of NPC 168: asks for the gate count.
    bool showDialog(int npcDataId);
    // The gate count and the current gate: fills and opens the entry window.
    void onGS2U_Result(pk::GS2U_tianguanNum_Result*);
    void openInfoUI();
    void closeInfoUI();
    // Asks to enter the gates and closes the entry window.
    void enter();
    void initAwardItemUI();
    // A gate's outcome: the result window and its countdown.
    void showResult(pk::GS2U_tianguanChallenge_Result*);
    // The result window's countdown; at 0 it asks for the next gate, once.
    void onUpdate(float dt);
    // True for a gate's dungeon map.
    bool isTFPMap(int mapDataId) const;

    bool isInit() const { return m_built; }
    bool isIdle() const { return m_idle; }
    float getCountdown() const { return m_countdown; }
    int getGateCount() const { return m_count; }
    UI* getEnterWindow() const { return m_enterWindow; }
    UI* getInfoWindow() const { return m_infoWindow; }
    UI* getResultWindow() const { return m_resultWindow; }

private:
    bool m_built = false;
    UIHandle m_enterWindow = nullptr;
    UIHandle m_infoWindow = nullptr;
    UIHandle m_resultWindow = nullptr;
    UI* m_status = nullptr;
    UI* m_number = nullptr;
    bool m_idle = true;
    float m_countdown = 10.f;
    int m_count = 0;
    TFPCfgData m_cfg;
};

void onBtnEnterUp(UI*, void*);
void onBtnCloseUp(UI*, void*);
void onBtnRuleUp(UI*, void*);
void onQestionUp(UI*, void*);
void onInfoUICloseBtnUp(UI*, void*);
void OnTGAwardItemChick(UI*, void*);
