// The welfare hub ("Fuli.ui"): three pages of entry buttons, each opening one
// reward feature, web page or prompt. An entry carries a level requirement
// (a red cover while the hero is below it) and a highlight that marks
// something to collect; the hub tells the main screen whether its own short
// button should be highlighted.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

class QVUIAnimation;
class UI;
class UIScrollView;

// One entry of the hub.
struct GiftShortData {
    UI* button = nullptr;  // node user data: the page; click user data: the index
    UI* cover = nullptr;   // the level-requirement cover
    QVUIAnimation* highlight = nullptr;
    bool showHighlight = false;
    int needLevel = 0;
    std::string iconPath;
};

class CGiftShortUI {
public:
    static constexpr int kPages = 3;
    static constexpr int kEntries[kPages] = {6, 2, 14};

    // The one hub; runs init whenever it is not initialised.
    static CGiftShortUI* instance();
    virtual ~CGiftShortUI() = default;

    void init();
    // Clears the initialised flag only: the next instance() builds the hub again.
    void unInit();
    void show(bool open);
    // Lays out the three pages, refreshes covers and highlights and the main
    // screen's hub button.
    void UpdateUI();
    // Runs the click of one entry.
    void OnShortBtnCheck(int page, int index);
    void SetShortShowAnimation(int page, int index, bool on);
    void SetShortNeedLevel(int page, int index, int level);
    void SetShowButton(int page, int index, bool show);
    void OnSwitchPage(int page);
    bool IsCanGetCommentGift();
    bool IsCanFBAgree();
    // The store-comment reward and the fan-page reward.
    void OnComment();
    void OnFBAgree();

    bool getShortShowAnimation(int page, int index) const;
    // The entry, or null outside the table.
    const GiftShortData* entry(int page, int index) const;
    UI* getWindow() const { return m_window; }
    bool isInit() const { return m_init; }
    int currentPage() const { return m_page; }

private:
    GiftShortData* at(int page, int index);
    void buildPage(int page);

    bool m_init = false;
    UIHandle m_window = nullptr;
    UI* m_tabs[kPages] = {};
    GiftShortData m_page0[6];
    GiftShortData m_page1[2];
    GiftShortData m_page2[14];
    UIScrollView* m_scrolls[kPages] = {};
    int m_page = 0;
};

// Opens the web gift and the knock-egg pages with the player's query.
void SMDOpenWebGift();
void SMDOpenWebEggs();
// The query of those pages: "serverName=...&rolerName=...&money=...
// &bindedmoney=...&customStr=login_game_hero&uid=..." with every text value
// URL-encoded.
std::string webGiftQuery(const std::string& serverName, const std::string& heroName, int gold, int boundGold,
                         int loginServer, int gameServer, long long heroId, const std::string& account);
// The helper page's address for the current login.
std::string helperPageAddress(const std::string& base, int loginServer, int gameServer, long long userId,
                              long long heroId, double serverTime);

void OnGiftShortBtnUP(UI* ui, void* data);
void OnGiftShortBtnCloseBtnUP(UI* ui, void* data);
void OnGiftShortSwitchType(UI* ui, void* data);
void onClick_Facebookfan(UI* ui, void* data);
void CommentAskBox(enMSG result, void* user1, void* user2);
void FBAgreeAskBox(enMSG result, void* user1, void* user2);
