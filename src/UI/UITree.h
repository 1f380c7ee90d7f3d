// The tree widget: a vertical list of items, each of which can hold child
// items that open and close under it (an outline). The tree keeps one
// selected item and moves its selection marker onto it.
//
// Children hang below their item's bottom edge, one under the other, each
// followed by its own open descendants; there is no indentation. A click on
// an item selects it and opens or closes it when it has children; the tree
// is laid out again at once and keeps its top edge where it was.
//
// Items and markers are scene-graph children (the engine's reference
// counting owns them); the lists only point at them.
#pragma once

#include <string>
#include <vector>

#include "UI/UI.h"

class UITree;

class UITreeItem : public UI {
public:
    UITreeItem();
    ~UITreeItem() override;

    // A plain item showing the picture of a full path: of size w x h when
    // either is non-zero, else of the picture's size.
    static UITreeItem* createItemByImageFullPath(const std::string& path, int w, int h);
    // A button item with the picture by name (its size) and the caption.
    static UITreeItem* createBtnItemByImageFile(const std::string& image, const std::string& caption);
    // An item named `file` of size w x h holding every element of the layout.
    static UITreeItem* createItemByUiFile(const std::string& file, int w, int h);
    // An item of size w x h showing a text.
    static UITreeItem* createItemByString(const std::string& text, int fontSize, int align, int w, int h);

    UITreeItem* addItemByImageFullPath(const std::string& path, int w, int h);
    UITreeItem* addBtnItemByImageFile(const std::string& image, const std::string& caption);
    UITreeItem* addItemByUiFile(const std::string& file, int w, int h);
    UITreeItem* addItemByString(const std::string& text, int fontSize, int align, int w, int h);

    // The child's id, or -1 for null.
    int addChildItem(UITreeItem* child);
    // Removes every descendant and clears the tree's selection.
    void clearChildItem();
    // Lays out the open descendants below the item.
    void updateChild();

    // With a root tree: a new value is stored and the tree laid out again.
    void setIsSpread(bool spread);
    bool getIsSpread() const { return m_isSpread; }
    // The flag of the item and every descendant; no layout.
    void setAllSpread(bool spread);

    void setRootTree(UITree* tree) { m_rootTree = tree; }
    UITree* getRootTree() const { return m_rootTree; }
    void setFatherItem(UITreeItem* item) { m_fatherItem = item; }
    UITreeItem* getFatherItem() const { return m_fatherItem; }
    void steItemID(int id) { m_itemID = id; }
    int getItemID() const { return m_itemID; }
    const std::vector<UITreeItem*>& getChildItems() const { return m_children; }
    float getTotalWidth() const { return m_totalWidth; }
    float getTotalHeight() const { return m_totalHeight; }
    float getTreeX() const { return m_treeX; }
    float getTreeY() const { return m_treeY; }

    // A click selects the item and opens or closes it; then the usual handling.
    void OnEvent(TEventType kind, eng::Touch* touch) override;
    // A touch in the item's own row is the item's, whatever lies under it.
    UI* getTouchUI(int x, int y, eng::Touch* touch) override;

    // The one id counter of all trees and items.
    static int m_iCounter;

private:
    friend class UITree;

    float m_totalWidth = 0.f;
    float m_totalHeight = 0.f;
    float m_treeX = 0.f;
    float m_treeY = 0.f;
    int m_itemID = 0;
    std::vector<UITreeItem*> m_children;
    bool m_isSpread = false;
    UITree* m_rootTree = nullptr;
    UITreeItem* m_fatherItem = nullptr;
};

class UITree : public UI {
public:
    UITree();
    ~UITree() override;
    // An empty tree, autoreleased.
    static UITree* node();

    void update(float dt) override;

    // A plain item with the picture by name: w x h when either is non-zero,
    // else the picture's size.
    UITreeItem* addItemByImageFullPath(const std::string& name, int w, int h);
    // A button item with the picture by name; w and h above 0 replace its size.
    UITreeItem* addBtnItemByImageFile(const std::string& image, const std::string& caption, int w, int h);
    UITreeItem* addItemByUiFile(const std::string& file, int w, int h);
    UITreeItem* addItemByString(const std::string& text, int fontSize, int align, int w, int h);
    // The item's id, or -1 for null; the tree grows by the item's height.
    int addChildItem(UITreeItem* item);
    // Removes every item and clears the selection; the height stays.
    void clearChildItem();
    void updateChild();

    // Shows the marker on the item (hides it for null).
    void setSelect(UITreeItem* item);
    UITreeItem* getSelect() const { return m_select; }
    const std::vector<UITreeItem*>& getAllItemList() const { return m_items; }
    // A marker showing the picture of a full path, of its size.
    void setSelectUI(const std::string& path);
    // A marker named "select" of w x h showing the picture by name.
    void setSelectUI(const std::string& image, int w, int h);
    UI* getSelectUI() const { return m_selectUI; }
    void setAllSpread(bool spread);

private:
    void replaceMarker(UI* marker);

    UITreeItem* m_select = nullptr;
    std::vector<UITreeItem*> m_items;
    UI* m_selectUI = nullptr;
};
