// The convoy window "Convoy_UI.ui", where the player refreshes a carriage's
// quality and starts an escort, and the prompt "ConvoyPrompt.ui" at the right
// edge that tells the time left of an escort under way. Its handlers of the
// server's convoy results update the escort state and redraw.
#pragma once

#include <string>

#include "UI/UIHandle.h"

namespace pk {
struct GS2U_CurConvoyInfo;
struct GS2U_CarriageQualityRefreshResult;
struct GS2U_BeginConvoyResult;
}  // namespace pk

class UI;

class ConvoyUI {
public:
    static ConvoyUI* Instance();

    void initUI();
    void unInitUI();
    void showConvoyUI();
    void hideConvoyUI();
    void showConvoyPromptUI();
    void hideConvoyPromptUI();
    UI* getConvoyMainWindow() const { return m_window; }
    UI* getConvoyPromptMainWindow() const { return m_prompt; }
    UI* getConvoyImageWindow() const { return m_costItem; }
    UI* getConvoyQualityImageWindow() const { return m_costFrame; }
    int getItemID() const { return m_itemId; }
    int getCurConvoyType() const { return m_kind; }
    void setCurConvoyType(int kind) { m_kind = kind; }

    void updateTitle();
    void updateConvoyInfo();
    void hideConvoyInfo();
    void showDestPos(const std::string& npcName);
    void setConvoyCntOfDay();
    void setSelectBackGround(int quality);
    void refreshConvoyUI(int kind, int quality, int freeRefreshes);
    void showAwardInfo(int kind, int quality);
    void displayAwardInfo(UI* expElement, UI* moneyElement, int exp, int money);
    void setRefreshProbabilityAndFreeCntText(int percent, int freeRefreshes);
    // Prompt kind 0 the escort's start, 1 the hero's death.
    void setPromptUI(int promptKind, int remainingMs);
    void showDeadInfo();
    // The day's counts back: 3 free refreshes, 2 low and 1 high escorts.
    void resetConvoyInfo();

    // The server's results.
    void onCurConvoyInfo(const pk::GS2U_CurConvoyInfo& msg);
    void onRefreshResult(const pk::GS2U_CarriageQualityRefreshResult& msg);
    void onConvoyCDResult();
    void onBeginResult(const pk::GS2U_BeginConvoyResult& msg);
    // Finished or given up; nothing while the window was never built.
    void onConvoyEnded(int kind, int quality);
    void onNoticeTimer(int promptKind, int remainingMs);

private:
    UI* part(const char* name) const;
    void clearPrompt();

    UIHandle m_window = nullptr;
    UIHandle m_prompt = nullptr;
    UI* m_costItem = nullptr;
    UI* m_costFrame = nullptr;
    int m_kind = 0;
    int m_itemId = 0;
};

void OnBtnCloseConvoy(UI*, void*);
void OnBtnRefreshConvoy(UI*, void*);
void OnBtnStartConvoy(UI*, void*);
void OnBtnRefreshLegendQuality(UI*, void*);
void OnBtnBuy(UI*, void*);
void OnClientPrompt(UI*, void*);
void OnBtnItemTips(UI*, void*);
