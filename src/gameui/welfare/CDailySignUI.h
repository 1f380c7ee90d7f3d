// The daily sign-in page (page 2 of the welfare centre, "QianDao.ui"): the
// sign button, the days signed and one row per sign-in reward record
// ("QianDaoList.ui") with seven reward cells. The server owns the state; the
// page asks for it, shows it and may open the welfare centre by itself.
#pragma once

#include <list>

#include "common/util/Singleton.h"
#include "gameui/welfare/CSignCfg.h"

class UI;
class UIScrollView;

class CSignItem {
public:
    CSignItem();
    virtual ~CSignItem() = default;

    void initUI();
    void setData(const SignData* record);
    static void onBtnItemClick(UI* cell, void* entry);

    const SignData* m_record = nullptr;
    UI* m_root = nullptr;
    UI* m_title = nullptr;
    UI* m_cells[7] = {};
};

class CDailySignUI : public Singleton<CDailySignUI, Tag_Singleton_Auto> {
public:
    static CDailySignUI* instance();

    virtual int getSelectedActivity() const { return m_selectedActivity; }
    virtual void setSelectedActivity(int v) { m_selectedActivity = v; }
    virtual int getSelectedCopyMap() const { return m_selectedCopyMap; }
    virtual void setSelectedCopyMap(int v) { m_selectedCopyMap = v; }
    virtual int getCurPanel() const { return m_curPanel; }
    virtual void setCurPanel(int v) { m_curPanel = v; }
    virtual bool getIsShowInfo() const { return m_isShowInfo; }
    virtual void setIsShowInfo(bool v) { m_isShowInfo = v; }
    virtual ~CDailySignUI();

    // The page, built on first use.
    UI* getUI();
    void init();
    void uninit();
    void getSignInfo();
    // Whether signing in is possible: the sign button and the hub's highlight.
    void DisableSignButton(bool enable);
    void showDaysInfo(int days);
    void showInfoToUser(int days);
    void showTitle();
    static void onBtnRechargeClick(UI* ui, void* data);

    // The state messages.
    void onSigninInfo(int signedToday, int days);
    void onSignInResult(int result, int days);

    UI* root() const { return m_root; }
    UI* signButton() const { return m_signButton; }
    UI* daysText() const { return m_daysText; }
    const std::list<CSignItem*>& rows() const { return m_rows; }
    bool justSigned() const { return m_justSigned; }

private:
    int m_selectedActivity = 0;
    int m_selectedCopyMap = 0;
    int m_curPanel = 0;
    bool m_isShowInfo = false;
    UI* m_root = nullptr;
    UI* m_signButton = nullptr;
    UI* m_rechargeButton = nullptr;
    UI* m_daysText = nullptr;
    UI* m_rechargeHint = nullptr;
    UIScrollView* m_list = nullptr;
    std::list<CSignItem*> m_rows;
    bool m_justSigned = false;
};

void BtnOnEnterDaySign(UI* ui, void* data);

// A free-standing element tree of a layout file, or null.
UI* loadWelfareLayout(const char* file);
