// The grow-up goals window: five tabs of goals, each with its task, a guide
// text or picture, two rewards and a claim button.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "UI/UIHandle.h"
#include "protocol/pk_player_welfare.h"

class UI;
class UITree;
struct GrowUpItem;

namespace pk {
struct GrowUpWayData;
}

class CGrowUpUI {
public:
    static constexpr int kTabs = 5;

    // The one CGrowUpUI; set up at every call while it is not.
    static CGrowUpUI* instance();
    virtual ~CGrowUpUI() = default;

    bool isInit() const { return m_bInit; }
    void init();
    void unInit();
    void Open();
    void Close();
    void SpecifyBigTag(int tab);
    void SpecifySmallTag(int index);
    void SpecifyGrowUpItem(const GrowUpItem* goal);
    void AddIconToUI(UI* cell, int itemId, int count);
    void ReceivedStateData(std::vector<pk::GrowUpWayData>& list);
    void ReceivedRewardData(int goalId, int result);

    static void OnBtnBigTagClick(UI* button, void*);
    static void OnBtnSmallTagClick(UI*, void* index);
    static void OnBtnRequireReward(UI*, void* goalId);
    static void OnBtnClickRewardItem(UI* cell, void* itemId);
    static void OnBtnClose(UI*, void*);

    int getCurrentTab() const { return m_tab; }
    int getCurrentIndex() const { return m_index; }
    UI* getWindow() const { return m_window; }
    UI* getLock(int tab) const { return tab >= 0 && tab < kTabs ? m_locks[tab] : nullptr; }
    UITree* getTree() const { return m_tree; }

private:
    int m_tab = 0;
    int m_index = 0;
    bool m_bInit = false;
    UIHandle m_window = nullptr;
    UI* m_tabs[kTabs] = {};
    std::vector<UI*> m_elements;
    UI* m_list = nullptr;
    UI* m_task = nullptr;
    UITree* m_tree = nullptr;
    UI* m_item1 = nullptr;
    UI* m_item2 = nullptr;
    UI* m_ok = nullptr;
    UI* m_undone = nullptr;
    UI* m_complete = nullptr;
    UI* m_guide = nullptr;
    UI* m_image = nullptr;
    UI* m_picture = nullptr;  // the guide picture shown, replaced by the next
    UI* m_locks[kTabs] = {};
    std::map<std::string, std::string> m_pictures;
};
