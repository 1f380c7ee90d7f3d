// The left half of the compound screen: the category column, one recipe
// list per category (flat buttons for the recipes without sub-category,
// then one tree of the sub-categories), and the search by product name.
#include <cstdio>

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIEditNew.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "game/item/ItemCfg.h"
#include "gameui/compound/CompoundCfg.h"
#include "gameui/compound/CompoundSystem.h"
#include "gameui/compound/CompoundUI.h"

namespace {
const char* const kSelectImage = "TargetLock.png";

// The buffer holds 63 characters and the terminator. The longest name built here,
// CompoundCommonButton%dImage, needs at most 36 with an 11-character id.
std::string named(const char* format, int id)
{
    char name[64];
    std::snprintf(name, sizeof name, format, id);
    return name;
}

// A plain or button element made by code, its lower-left corner at (x, y).
UI* makeElement(const std::string& name, int type, int width, int height, const std::string& image, float x, float y)
{
    UIData record;
    record.m_strName = name;
    record.m_type = int16_t(type);
    record.m_width = width;
    record.m_height = height;
    record.m_strImage = image;
    record.m_textType = type == UI_TYPE_BUTTON ? TEXT_TYPE_BUTTON : TEXT_TYPE_NORMAL;
    UI* element = record.createUI();
    element->setPosition(x, y);
    return element;
}

// Each list gets the same place and size, so the lists lie on top of one another and the screen
// works by showing one and hiding the rest.
UIScrollView* makeList(const std::string& name)
{
    auto* list = static_cast<UIScrollView*>(makeElement(name, UI_TYPE_SCROLLVIEW, 207, 384, "", -347, -265));
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    return list;
}

// Null when the item table has no such product; the list builders then leave the recipe out.
const ItemData* productData(int productId) { return ItemCfg::instance()->findItemDataByID(productId, ""); }
}  // namespace

// Empty text is refused first because find would report it at position 0 of each name. The match
// is a case-sensitive substring: "Sword" is found in "Iron Sword", "sword" is not.
bool compoundNameMatches(const std::string& productName, const std::string& text)
{
    return !text.empty() && productName.find(text) != std::string::npos;
}

// Builds the product's name in colour 3 when the recipe can be made now and in colour 19
// otherwise. The colour is fixed in the text, so a change in the player's materials shows only
// after a refresh method sets the caption again. An unknown product gives an empty caption.
std::string CompoundUI::recipeCaption(const ST_COMPOUND_BASE_INFO& recipe)
{
    const ItemData* data = productData(recipe.id);
    if (!data)
        return std::string();
    // The condition is worked out on a copy, which leaves the caller's record as it was.
    ST_COMPOUND_BASE_INFO copy = recipe;
    const int condition = CompoundSystem::Instance()->getCompoundCondition(copy);
    // The item name is escaped so that markup characters in it are shown as text and cannot break
    // the colour tag around it.
    return (condition == kCompoundReady ? "<O=3>" : "<O=19>") + MarkupEscape(data->name) + "</O>";
}

void CompoundUI::removeListElements()
{
    if (!m_root)
        return;
    // Made by an earlier build of this window: taken out before the records they point at go.
    std::vector<UI*> made;
    // Matches are collected first and removed in a second loop, since removing a child while
    // walking the child list would upset the iteration.
    for (eng::Node* child : m_root->getChildren()) {
        if (UI* ui = dynamic_cast<UI*>(child)) {
            const std::string& name = ui->getName();
            // rfind with start 0 tests for a prefix, which covers the category id at the end of
            // these names.
            if (name.rfind("CompoundTypeButton", 0) == 0 || name.rfind("CompoundTreeList", 0) == 0 ||
                name == "CompoundSearchList")
                made.push_back(ui);
        }
    }
    for (UI* ui : made)
        ui->removeFromParentAndCleanup(true);
}

// Builds the category column and one empty list per category, opens the first category and adds
// the hidden search list. The lists get their content from makeAllTree, which therefore has to run
// after this.
void CompoundUI::createButtonAndTreeBackGround()
{
    if (!m_root)
        return;
    removeListElements();
    int n = 0;
    for (const auto& [category, name] : CompoundCfg::Instance()->getMixMap()) {
        ++n;
        // Taken from the map's first entry, the smallest category id, and kept if it was already
        // set.
        if (m_firstCategory == 0)
            m_firstCategory = category;
        // Buttons go down the column in steps of 54: the first sits at y = 71, the second at 17.
        UI* button = makeElement(named("CompoundTypeButton%d", category), UI_TYPE_BUTTON, 79, 49, "ButtonR.png", -425,
                                 float(125 - 54 * n));
        button->setText(name);
        // The vector holds unique_ptrs so that a record keeps its address when the vector grows;
        // the button keeps the raw pointer as user data.
        m_data.push_back(std::make_unique<CompoundData>(CompoundData{category}));
        button->setUserData(m_data.back().get());
        button->setEvent(TEventType(1), onBtnClickButton, m_data.back().get());
        m_root->addChild(button);
        UIScrollView* list = makeList(named("CompoundTreeList%d", category));
        m_root->addChild(list);
        m_lists[category] = list;
    }
    if (m_firstCategory > 0)
        openBackGroundByID(m_firstCategory);
    m_searchList = makeList("CompoundSearchList");
    m_searchList->setVisible(false);
    m_root->addChild(m_searchList);
}

void CompoundUI::makeAllTree()
{
    for (const auto& [category, list] : m_lists)
        if (list)
            addTree(category, list);
}

// Fills one category's list: flat buttons for sub-category 0 and a heading row with its recipes
// for each positive one. The map is walked in ascending order, so the flat buttons are made before
// the tree.
void CompoundUI::addTree(int categoryID, UIScrollView* list)
{
    CompoundCfg* book = CompoundCfg::Instance();
    const std::map<int, std::string>* details = book->getDetailMap(categoryID);
    if (!details || !list)
        return;
    UITree* tree = nullptr;
    int k = 0;
    for (const auto& [detail, detailName] : *details) {
        // Negative sub-categories are not shown.
        if (detail < 0)
            continue;
        if (detail == 0) {
            createCommonButton(categoryID, list);
            continue;
        }
        ++k;
        // The tree is made at the first real sub-category, so a category that has flat recipes
        // only gets no empty tree.
        if (!tree) {
            tree = UITree::node();
            list->addChild(tree);
            m_trees.push_back(tree);
        }
        UITreeItem* row = tree->addItemByUiFile("CompoundList.ui", 197, 68);
        row->setText(detailName, 24, 17);
        UI* closed = row->findUI("Compound_CloseList1");
        UI* open = row->findUI("Compound_OpenList1");
        // The two arrows are used as a pair; a row lacking either is left out of both icon
        // vectors, which keeps those the same length.
        if (closed && open) {
            open->setVisible(row->getIsSpread());
            closed->setVisible(!row->getIsSpread());
            m_closeIcons.push_back(closed);
            m_openIcons.push_back(open);
        }
        row->setEvent(TEventType(1), onBtnTypeBtnUp, nullptr);
        if (const CompoundCfg::RecipeMap* recipes = book->getDetailItemMap(categoryID, detail)) {
            for (const auto& [product, recipe] : *recipes) {
                // A recipe whose product is not in the item table gets no row, since it would have
                // no name to show.
                if (!productData(product))
                    continue;
                UITreeItem* child = row->addItemByString(recipeCaption(recipe), 24, 17, 197, 68);
                // A child row stores its product id in the same kind of record that a category
                // button uses for its category id; the handler on the element decides how the
                // number is read.
                m_data.push_back(std::make_unique<CompoundData>(CompoundData{product}));
                child->setUserData(m_data.back().get());
                child->setEvent(TEventType(1), onBtnClientTypeBtnUp, m_data.back().get());
            }
        }
        tree->setSelectUI(kSelectImage, 197, 68);
        tree->updateChild();
        // The position is set again after each heading, one row height of 68 lower each time: y =
        // 309 with one heading, 173 with three.
        tree->setPosition(5, float(377 - 68 * k));
    }
}

// Adds a button and a hidden highlight for each recipe listed directly under the category. The
// record tying the two together is owned by m_commonPoints and reached through the button's user
// data.
void CompoundUI::createCommonButton(int categoryID, UI* list)
{
    const CompoundCfg::RecipeMap* recipes = CompoundCfg::Instance()->getCommonMap(categoryID);
    if (!recipes || !list)
        return;
    int n = 0;
    for (const auto& [product, recipe] : *recipes) {
        if (!productData(product))
            continue;
        // Counted after the product check, so skipped recipes leave no gap. The first button is at
        // y = 313, the second at 259.
        ++n;
        const float y = float(367 - 54 * n);
        UI* button = makeElement(named("CompoundCommonButton%d", product), UI_TYPE_BUTTON, 197, 68, "", 5, y);
        UI* highlight =
            makeElement(named("CompoundCommonButton%dImage", product), UI_TYPE_NORMAL, 197, 68, kSelectImage, 3, y);
        highlight->setVisible(false);
        // The highlight covers the button and is added after it; ignoring touch lets taps reach
        // the button below.
        highlight->setIgnoreTouch(true);
        list->addChild(button);
        list->addChild(highlight);
        button->setText(recipeCaption(recipe));
        m_commonButtons.push_back(button);
        m_commonPoints.push_back(std::make_unique<CompoundPointAndID>(CompoundPointAndID{product, highlight}));
        button->setUserData(m_commonPoints.back().get());
        button->setEvent(TEventType(1), onBtnCommonTypeBtnUp, m_commonPoints.back().get());
    }
}

// Sets the flat buttons' captions again so that their colours follow the present condition of each
// recipe. It covers the buttons of all categories, not just the open one.
void CompoundUI::refreshCommonTextColor()
{
    CompoundCfg* book = CompoundCfg::Instance();
    for (UI* button : m_commonButtons) {
        const auto* point = static_cast<const CompoundPointAndID*>(button->getUserData());
        const ST_COMPOUND_BASE_INFO* recipe = point ? book->getBaseCompoundMap(point->productID) : nullptr;
        if (recipe && productData(recipe->id))
            button->setText(recipeCaption(*recipe), 24, 17);
    }
}

// Does for one heading's recipes what refreshCommonTextColor does for the flat buttons. Children
// without user data or without a known recipe keep their text.
void CompoundUI::refreshTreeTextColor(UITreeItem* row)
{
    if (!row)
        return;
    CompoundCfg* book = CompoundCfg::Instance();
    const std::vector<UITreeItem*>& children = row->getChildItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto* data = *it ? static_cast<const CompoundData*>((*it)->getUserData()) : nullptr;
        const ST_COMPOUND_BASE_INFO* recipe = data ? book->getBaseCompoundMap(data->id) : nullptr;
        if (recipe && productData(recipe->id))
            (*it)->setText(recipeCaption(*recipe), 24, 17);
    }
}

// Shows one category's list and hides the others together with the search list, as they share one
// place. An id that has no list leaves them all hidden.
void CompoundUI::openBackGroundByID(int categoryID)
{
    if (m_root && m_commonImage)
        m_commonImage->setVisible(false);
    // With the pointer dropped, the next choice has no earlier highlight to hide.
    m_commonImage = nullptr;
    for (const auto& [category, list] : m_lists)
        if (list)
            list->setVisible(category == categoryID);
    hideCompoundSearchUI();
}

void CompoundUI::hideAllBackGround()
{
    for (const auto& [category, list] : m_lists)
        if (list)
            list->setVisible(false);
}

// Showing the search list hides the category lists. Hiding it also clears the search highlight but
// does not bring a category list back; openBackGroundByID does that.
void CompoundUI::openCompoundSearchUI(bool show)
{
    if (!m_root || !m_searchList)
        return;
    if (show) {
        hideAllBackGround();
    } else {
        if (m_root && m_searchImage)
            m_searchImage->setVisible(false);
        m_searchImage = nullptr;
    }
    m_searchList->setVisible(show);
}

void CompoundUI::hideCompoundSearchUI()
{
    if (m_root && m_searchList)
        m_searchList->setVisible(false);
}

void CompoundUI::pushSearchRecord(ST_COMPOUND_BASE_INFO& recipe) { m_searchRecords.push_back(recipe); }

// Compares the typed text with each product name, keeps the matching recipes and builds their
// buttons. Empty text returns before the old results are cleared, so they stay.
void CompoundUI::searchCompound()
{
    if (!m_root || !m_input)
        return;
    // The old highlight is destroyed with the result list below; a pointer kept past that would
    // make chooseFromButton touch a dead element on the next tap.
    m_searchImage = nullptr;  // forgotten, not hidden
    auto* edit = dynamic_cast<UIEditNew*>(m_input);
    const std::string text = edit ? edit->getText() : m_input->getText();
    if (text.empty())
        return;
    clearCompoundSearchAllItem();
    const CompoundCfg::RecipeMap& all = CompoundCfg::Instance()->getAllBaseInfoMap();
    for (const auto& [product, recipe] : all) {
        const ItemData* data = productData(product);
        if (data && compoundNameMatches(data->name, text)) {
            // pushSearchRecord takes a non-const reference, which the book's const recipe cannot
            // bind to.
            ST_COMPOUND_BASE_INFO copy = recipe;
            pushSearchRecord(copy);
        }
    }
    if (!all.empty())
        createCompoundSearchItem();
}

void CompoundUI::createCompoundSearchItem()
{
    if (!m_root || !m_searchList)
        return;
    // Without a match the search list is not brought forward, so an open category list stays in
    // view.
    if (!m_searchRecords.empty())
        openCompoundSearchUI(true);
    int n = 0;
    for (const ST_COMPOUND_BASE_INFO& recipe : m_searchRecords) {
        if (!productData(recipe.id))
            continue;
        ++n;
        // Results are spaced 54 apart from the top: y = 329 for the first, 275 for the second.
        const float y = float(383 - 54 * n);
        UI* button = makeElement(named("CompoundSearchButton%d", recipe.id), UI_TYPE_BUTTON, 182, 52, "", 5, y);
        UI* highlight =
            makeElement(named("CompoundSearchButton%dImage", recipe.id), UI_TYPE_NORMAL, 188, 52, kSelectImage, 3, y);
        highlight->setVisible(false);
        highlight->setIgnoreTouch(true);
        m_searchList->addChild(button);
        m_searchList->addChild(highlight);
        button->setText(recipeCaption(recipe));
        m_searchPoints.push_back(std::make_unique<CompoundPointAndID>(CompoundPointAndID{recipe.id, highlight}));
        button->setUserData(m_searchPoints.back().get());
        button->setEvent(TEventType(1), onBtnCompoundSearch, m_searchPoints.back().get());
    }
}

void CompoundUI::clearCompoundSearchAllItem()
{
    // The buttons go before clearSearchVec frees the records that their user data points to.
    if (m_root && m_searchList)
        m_searchList->removeAllChildrenWithCleanup(true);
    clearSearchVec();
}

void CompoundUI::clearSearchVec()
{
    m_searchRecords.clear();
    m_searchPoints.clear();
}

// Collapses the trees but leaves the arrows alone; resetTreeStatus puts those right.
void CompoundUI::closeAllTree()
{
    for (UITree* tree : m_trees)
        if (tree)
            tree->setAllSpread(false);
    m_commonImage = nullptr;  // forgotten, not hidden
}

// Sets the arrows to the closed state without asking the rows, so it matches the screen only when
// the trees are collapsed.
void CompoundUI::resetTreeStatus()
{
    for (UI* icon : m_closeIcons)
        icon->setVisible(true);
    for (UI* icon : m_openIcons)
        icon->setVisible(false);
}

// Forgets the elements without removing them from the window, and frees the records behind their
// user data. Buttons and rows still on screen would then hold dangling pointers, so they must be
// gone, or out of reach of taps, by then.
void CompoundUI::clearVec()
{
    m_trees.clear();
    m_lists.clear();
    m_closeIcons.clear();
    m_openIcons.clear();
    m_commonButtons.clear();
    m_data.clear();
    m_commonPoints.clear();
    clearSearchVec();
}

// The common end of a choice from a flat button, a search result or a tree row. The rule id
// becomes 0 when the recipe has none.
void CompoundUI::chooseRecipe(int productID)
{
    m_makeItemID = productID;
    m_ruleID = CompoundCfg::Instance()->getRuleIDByMakeItemID(productID);
    updateItemByLockStatus(productID);
}

// Chooses the button's recipe and moves the highlight to it. The highlight comes in by reference,
// so the new image is remembered for the next tap. The window's texts are cleared even if the
// button carries no record.
void CompoundUI::chooseFromButton(UI* button, UI*& highlight)
{
    clearAllNeedWindowText();
    const auto* point = static_cast<const CompoundPointAndID*>(button->getUserData());
    if (!point)
        return;
    chooseRecipe(point->productID);
    // Hiding the old image before showing the new one keeps the highlight on when the same button
    // is tapped twice.
    if (highlight)
        highlight->setVisible(false);
    if (point->image) {
        point->image->setVisible(true);
        highlight = point->image;
    }
}

// Switches category: drops the search results, opens the category's list, clears what the last
// choice put in the window and brings the flat buttons' colours up to date. Tree rows are not
// recoloured here but when their heading is tapped.
void onBtnClickButton(UI* button, void*)
{
    CompoundUI* screen = CompoundUI::instance();
    const auto* data = button ? static_cast<const CompoundData*>(button->getUserData()) : nullptr;
    if (!data || !screen->getWindow())
        return;
    screen->clearCompoundSearchAllItem();
    screen->openBackGroundByID(data->id);
    screen->clearAllNeedWindowText();
    screen->clearAllLockStatus();
    screen->hideAllQualityImage();
    screen->refreshCommonTextColor();
    screen->setEndSelectButtonWindow(button);
}

// Matches the heading's arrows to its spread state and recolours its recipes, so their captions
// are current when the row is opened.
void onBtnTypeBtnUp(UI* ui, void*)
{
    auto* row = dynamic_cast<UITreeItem*>(ui);
    if (!row)
        return;
    UI* closed = row->findUI("Compound_CloseList1");
    UI* open = row->findUI("Compound_OpenList1");
    if (closed && open) {
        open->setVisible(row->getIsSpread());
        closed->setVisible(!row->getIsSpread());
    }
    CompoundUI::instance()->refreshTreeTextColor(row);
}

void onBtnCommonTypeBtnUp(UI* button, void*)
{
    CompoundUI* screen = CompoundUI::instance();
    // Flat buttons and search results share chooseFromButton but each pass their own highlight, so
    // a choice in one list does not disturb the mark in the other.
    if (button && screen->getWindow())
        screen->chooseFromButton(button, screen->commonHighlight());
}

void onBtnCompoundSearch(UI* button, void*)
{
    CompoundUI* screen = CompoundUI::instance();
    if (button && screen->getWindow())
        screen->chooseFromButton(button, screen->searchHighlight());
}

// Tree rows carry a CompoundData, not a CompoundPointAndID, and so cannot go through
// chooseFromButton. They need no highlight of their own because the tree was given a selection
// image by setSelectUI.
void onBtnClientTypeBtnUp(UI* row, void*)
{
    CompoundUI* screen = CompoundUI::instance();
    if (!row || !screen->getWindow())
        return;
    screen->clearAllNeedWindowText();
    if (const auto* data = static_cast<const CompoundData*>(row->getUserData()))
        screen->chooseRecipe(data->id);
}

void OnBtnSearchCompound(UI* ui, void*)
{
    if (ui)
        CompoundUI::instance()->searchCompound();
}
