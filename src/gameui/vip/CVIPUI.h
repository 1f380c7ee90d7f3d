// The VIP screen ("VIP.ui"): the hero's portrait and name, whether a VIP
// grade is active with its days left and bar, one description page per grade
// (VIP levels 2 to 5), and the three VIP items (511 to 513) bought through the
// quick-buy dialog.
#pragma once

#include <vector>

#include "UI/UIHandle.h"
#include "gameui/vip/IAPGoods.h"

class UI;

class CVIPUI : public CIAPGoodsChangedListener {
public:
    static constexpr int kGrades = 4;

    // The one CVIPUI, built on first use and again after unInit.
    static CVIPUI* instance();

    void OnIAPGoodsChanged() override {}
    ~CVIPUI() override = default;

    bool isInit() const { return m_bInit; }
    void init();
    // The window is built again at the next use; the screen stops observing the goods.
    void unInit();
    void Open();
    void Close();
    void updateUI();
    void switchAbout(signed char page);
    void OnItemChoose(int itemId);
    CIAPGood* GetGood(int index) const;
    // The chosen item bought through the quick-buy dialog, or text 190 without one.
    void buyChosen();
    // The hidden button's good.
    void buyGood();

    UI* getWindow() const { return m_window; }
    int getChosenItem() const { return m_chosenItem; }
    UI* getPage(int page) const { return page >= 0 && page < kGrades ? m_pages[page] : nullptr; }
    UI* getGradeIcon(int i) const { return i >= 0 && i < kGrades ? m_gradeIcons[i] : nullptr; }
    bool isObserving() const { return m_observing; }
    size_t goodsCount() const { return m_goods.size(); }

private:
    int m_chosenItem = 0;
    std::vector<CIAPGood*> m_goods;
    bool m_bInit = false;
    UIHandle m_window = nullptr;
    UI* m_gradeIcons[kGrades] = {};
    UI* m_pages[kGrades] = {};
    UI* m_infoV1 = nullptr;
    UI* m_text2 = nullptr;
    UI* m_time = nullptr;
    UI* m_portrait = nullptr;
    UI* m_playerName = nullptr;
    UI* m_itemCells[3] = {};
    UI* m_goodsButton = nullptr;
    std::string m_goodsCaption;
    bool m_observing = false;
};

// The screen's callbacks.
void onVIPUIClose(UI* ui, void* data);
void onVIPItemUP(UI* ui, void* itemId);
void onVIPItemChoose(UI* ui, void* itemId);
void onVIPItemBuyBtnUP(UI* ui, void* data);
void onVIPItemBudanBtnUP(UI* ui, void* data);
void onVIPPageSwitchBtnUP(UI* ui, void* page);
