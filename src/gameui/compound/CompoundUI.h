// The compound screen: the chosen recipe's product, its three materials
// with their required and held counts, the requirements coloured by whether
// the hero meets them, the compound level with its experience bar, the
// bound-materials tick, the start button and the one-key window.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "gameui/compound/CompoundCfg.h"

class UI;
class UIScroll;
class UIScrollView;
class UITree;
class UITreeItem;

// The user data of a category button (category id) or a recipe row (product id).
struct CompoundData {
    int32_t id = 0;
};

// The user data of a flat recipe button or a search hit: the product and its highlight.
struct CompoundPointAndID {
    int32_t productID = 0;
    UI* image = nullptr;
};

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

    // ---- recipe lists and search ----
    void createButtonAndTreeBackGround();
    void makeAllTree();
    void addTree(int categoryID, UIScrollView* list);
    void createCommonButton(int categoryID, UI* list);
    void refreshCommonTextColor();
    void refreshTreeTextColor(UITreeItem* row);
    void openBackGroundByID(int categoryID);
    void hideAllBackGround();
    void openCompoundSearchUI(bool show);
    void hideCompoundSearchUI();
    void pushSearchRecord(ST_COMPOUND_BASE_INFO& recipe);
    void createCompoundSearchItem();
    void clearCompoundSearchAllItem();
    void clearSearchVec();
    void closeAllTree();
    void resetTreeStatus();
    void clearVec();
    // The search button: the recipes whose product name holds the box's text.
    void searchCompound();
    // Shows the recipe of the product as the right half's choice.
    void chooseRecipe(int productID);
    // A flat button or search hit chosen: its recipe, its highlight in place of the last one.
    void chooseFromButton(UI* button, UI*& highlight);
    // "<O=3>name</O>" for a recipe within reach, "<O=19>name</O>" otherwise; empty without item data.
    static std::string recipeCaption(const ST_COMPOUND_BASE_INFO& recipe);

    UI* getCompoundImageWindow() const { return m_commonImage; }
    void setCompoundImageWindow(UI* image) { m_commonImage = image; }
    UI* getCompoundSearchImageWindow() const { return m_searchImage; }
    void setCompoundSearchImageWindow(UI* image) { m_searchImage = image; }
    UI*& commonHighlight() { return m_commonImage; }
    UI*& searchHighlight() { return m_searchImage; }
    void setEndSelectButtonWindow(UI* button) { m_lastCategoryButton = button; }
    UI* getEndSelectButtonWindow() const { return m_lastCategoryButton; }
    int getFirstCategoryID() const { return m_firstCategory; }
    UIScrollView* getCategoryList(int categoryID) const;
    UIScrollView* getSearchList() const { return m_searchList; }
    const std::vector<ST_COMPOUND_BASE_INFO>& getSearchRecords() const { return m_searchRecords; }
    const std::vector<UITree*>& getTrees() const { return m_trees; }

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
    void removeListElements();
    bool ticksPresent() const { return m_boundTick && m_ruleTick; }
    // Whether a compound may start: the ticks are there and, with the rule
    // item ticked, the bag holds one (else the bazaar offers it). `rule`
    // receives the rule tick.
    bool readyToStart(bool& rule);

    UIHandle m_root = nullptr;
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
    UI* m_commonImage = nullptr;
    UI* m_searchImage = nullptr;
    UIScrollView* m_searchList = nullptr;
    UI* m_lastCategoryButton = nullptr;
    std::vector<UITree*> m_trees;
    std::map<int, UIScrollView*> m_lists;
    std::vector<ST_COMPOUND_BASE_INFO> m_searchRecords;
    std::vector<UI*> m_closeIcons;
    std::vector<UI*> m_openIcons;
    std::vector<UI*> m_commonButtons;
    std::vector<std::unique_ptr<CompoundData>> m_data;
    std::vector<std::unique_ptr<CompoundPointAndID>> m_commonPoints;
    std::vector<std::unique_ptr<CompoundPointAndID>> m_searchPoints;
    int m_firstCategory = 0;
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
// The recipe list's callbacks.
void onBtnClickButton(UI* button, void* data);
void onBtnTypeBtnUp(UI* row, void* data);
void onBtnCommonTypeBtnUp(UI* button, void* data);
void onBtnClientTypeBtnUp(UI* row, void* data);
void OnBtnSearchCompound(UI* ui, void* data);
void onBtnCompoundSearch(UI* button, void* data);
// Whether a search text finds a product name: a non-empty byte substring, case counted.
bool compoundNameMatches(const std::string& productName, const std::string& text);
// A requirement or count in the style of whether it is met: "<O=3>...</O>" met, "<O=1>...</O>" not.
std::string compoundStyled(bool met, const std::string& text);
