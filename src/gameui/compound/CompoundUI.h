// The compound screen: the chosen recipe's product, its three materials
// with their required and held counts, the requirements coloured by whether
// the hero meets them, the compound level with its experience bar, the
// bound-materials tick, the start button and the one-key window.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"

class UI;
class UIScroll;

class CompoundUI {
public:
    // The one CompoundUI, created on first use.
    static CompoundUI* instance();
    static CompoundUI* Instance() { return instance(); }

    // Builds the screen (at the hero's world entry); a rebuild starts afresh.
    void initCompoundUI();
    void release();
    void Open(bool open);
    bool isVisible() const;
    // Redraws the compound level, its experience and the progress bar.
    void updateCompoundLevelAndExpInfo();
    void resetSrcoll();
    // Shows the recipe of the product with fresh counts.
    void updateItemByLockStatus(int makeItemID);
    // Plays the compound success effect.
    void playEffect();

    void startCompound();
    void startOneKeyCompound();
    // The start and one-key start buttons: the checks and the bound question.
    void onStart(bool oneKey);
    void toggleBound();
    void toggleRule();
    void showTooltip(UI* frame, int itemId);

    void openOneKeyWindow(bool show);
    void loadOneKeyWindow(const std::string& file);
    void setOneKeyScroll(int maximum);
    void setOneKeyItemCnt(int count);
    void updateOneKeyUIScroll();
    int getOneKeyItmeCnt() const;

    void hideRuleUI();
    void hideAllQualityImage();
    void clearAllLockStatus();
    void clearAllNeedWindowText();
    void openAllItemLockFlags(bool show);
    void openMakeItemLockFlags(bool show);
    void openNeedItem1LockFlags(bool show);
    void openNeedItem2LockFlags(bool show);
    void openNeedItem3LockFlags(bool show);
    void openOneKeyMakeItemLockFlags(bool show);

    int getRuleID() const { return m_ruleID; }
    void setRuleID(int id) { m_ruleID = id; }
    int getMakeItemID() const { return m_makeItemID; }
    void setMakeItemID(int id) { m_makeItemID = id; }
    int getNeedItem1ID() const { return m_needItem[0]; }
    int getNeedItem2ID() const { return m_needItem[1]; }
    int getNeedItem3ID() const { return m_needItem[2]; }
    void setNeedItem1ID(int id) { m_needItem[0] = id; }
    void setNeedItem2ID(int id) { m_needItem[1] = id; }
    void setNeedItem3ID(int id) { m_needItem[2] = id; }
    bool getMakeItemBindedFlags() const { return m_bound; }
    void setMakeItemBindedFlags(bool bound) { m_bound = bound; }
    UI* getWindow() const { return m_root; }
    UI* getOneKeyWindow() const { return m_oneKey; }
    UI* getMakeItemWindow() const { return m_frames[0]; }
    UI* getNeedItemWindow() const { return m_frames[1]; }
    UI* getNeedItemWindow1() const { return m_frames[2]; }
    UI* getNeedItemWindow2() const { return m_frames[3]; }
    UI* getMakeItemNameWindow() const { return m_itemName; }
    UI* getMakeItemTextWindow() const { return m_itemInfo; }
    UI* getNeedItemText1Window() const { return m_counts[0]; }
    UI* getNeedItemText2Window() const { return m_counts[1]; }
    UI* getNeedItemText3Window() const { return m_counts[2]; }
    UI* getCompoundLevelNWindow() const { return m_levelN; }
    UI* getCompoundMoneyWindow() const { return m_money; }
    UI* getCompoundSwWindow() const { return m_credit; }
    UI* getCompoundHoWindow() const { return m_honour; }
    UI* getCompoundChooseBinded1() const { return m_boundTick; }
    UI* getCompoundChooseRule1() const { return m_ruleTick; }
    UI* getCompoundInputWindow() const { return m_input; }
    UI* getCompoundQualityImage1Window() const { return m_quality[0]; }
    UI* getCompoundQualityImage2Window() const { return m_quality[1]; }
    UI* getCompoundQualityImage3Window() const { return m_quality[2]; }
    UI* getCompoundQualityImage4Window() const { return m_quality[3]; }
    UI* getOneKeyMakeItemWindow() const { return m_oneKeyFrame; }
    UI* getOneKeyMakeItemNameWindow() const { return m_oneKeyName; }
    UI* getOneKeyMakeItemTextWindow() const { return m_oneKeyInfo; }
    UI* getOneKeyCompoundQualityImageWindow() const { return m_oneKeyQuality; }
    UI* getExpBar() const { return m_expBar; }

private:
    static void setLock(UI* mark, int id, bool show);
    bool ticksPresent() const { return m_boundTick && m_ruleTick; }

    UI* m_root = nullptr;
    UI* m_frames[4] = {};
    UI* m_levelN = nullptr;
    UI* m_money = nullptr;
    UI* m_credit = nullptr;
    UI* m_honour = nullptr;
    UI* m_level = nullptr;
    UI* m_expBar = nullptr;
    UI* m_expText = nullptr;
    UI* m_itemName = nullptr;
    UI* m_itemInfo = nullptr;
    UI* m_counts[3] = {};
    UI* m_boundTick = nullptr;
    UI* m_ruleTick = nullptr;
    UI* m_locks[4] = {};
    UI* m_input = nullptr;
    UI* m_quality[4] = {};
    UI* m_ruleButton = nullptr;
    UI* m_ruleBox = nullptr;
    UI* m_ruleText = nullptr;
    UI* m_oneKeyButton = nullptr;
    UI* m_oneKey = nullptr;
    UI* m_oneKeyFrame = nullptr;
    UI* m_oneKeyName = nullptr;
    UI* m_oneKeyInfo = nullptr;
    UI* m_oneKeyQuality = nullptr;
    UI* m_oneKeyLock = nullptr;
    UI* m_oneKeyNum = nullptr;
    UIScroll* m_oneKeyScroll = nullptr;
    int m_ruleID = 0;
    int m_makeItemID = 0;
    int m_needItem[3] = {};
    float m_oneKeyX = 0;
    bool m_bound = false;
};

// The screen's callbacks.
void OnBtnCloseCompound(UI* ui, void* data);
void OnBtnStartCompound(UI* ui, void* data);
void OnBtnOneKeyCompound(UI* ui, void* data);
void OnBtnCloseOneKeyCompound(UI* ui, void* data);
void OnBtnOneKeyStartCompound(UI* ui, void* data);
void OnBtnCompoundBtnBinded(UI* ui, void* data);
void OnBtnCompoundBtnRule(UI* ui, void* data);
void OnBtnCompoundFrameBase1(UI* ui, void* data);
void OnBtnCompoundFrameBase2(UI* ui, void* data);
void OnBtnCompoundFrameBase3(UI* ui, void* data);
void OnBtnCompoundFrameBase4(UI* ui, void* data);
void ConfigureCompound(enMSG result, void* data, void* extra);
void ConfigureOneKeyCompound(enMSG result, void* data, void* extra);
bool UpdateOneKeyUIScroll(UI* ui, float elapsed);
// A requirement or count in the style of whether it is met: "<O=3>...</O>" met, "<O=1>...</O>" not.
std::string compoundStyled(bool met, const std::string& text);
