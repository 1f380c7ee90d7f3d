/*
 * Builds outline rows and stacks them from the top down in a space whose y axis points up. Adding
 * or removing rows places nothing: the caller then runs the tree's updateChild, which measures the
 * rows, places them and hands the root tree down to the open ones. A click selects a row, toggles
 * it when it has children and runs that layout again. Places are kept twice, relative to the
 * parent for drawing and in the tree's space for the selection marker, which is a child of the
 * tree.
 */
#include "UI/UITree.h"

#include <algorithm>

#include "UI/UIData.h"
#include "engine/Touch.h"

int UITreeItem::m_iCounter = 0;

namespace {

constexpr int kTreeElementType = 9;

// The item comes back autoreleased: adding it to a parent is what keeps it alive once the pool
// drains.
UITreeItem* newItem(int type)
{
    auto* item = new UITreeItem();
    item->init();
    item->autorelease();
    item->setType(type);
    return item;
}

// Clears an item's descendants and detaches it from its parent.
void removeItem(UITreeItem* item)
{
    // Descendants go first, because detaching may drop the last reference and free the item.
    item->clearChildItem();
    item->removeFromParentAndCleanup(true);
}

}  // namespace

// ---- items -------------------------------------------------------------------------------

UITreeItem::UITreeItem()
{
    m_soundKind = UI_EFFECT_SELECT;
    m_bPlaySound = true;
}

UITreeItem::~UITreeItem() = default;

UITreeItem* UITreeItem::createItemByImageFullPath(const std::string& path, int w, int h)
{
    UITreeItem* item = newItem(UI_TYPE_NORMAL);
    // One non-zero side is enough to give up the picture's size: 120 x 0 is passed on as it
    // stands.
    if (w != 0 || h != 0) {
        item->setImageByFullPath(path, false);
        item->setSize(w, h);
    } else {
        item->setImageByFullPath(path, true);
    }
    return item;
}

UITreeItem* UITreeItem::createBtnItemByImageFile(const std::string& image, const std::string& caption)
{
    UITreeItem* item = newItem(UI_TYPE_BUTTON);
    item->setImage(image, true);
    item->setText(caption);
    return item;
}

UITreeItem* UITreeItem::createItemByUiFile(const std::string& file, int w, int h)
{
    UIDataGroup group;
    const bool loaded = group.Load(file);
    UITreeItem* item = newItem(UI_TYPE_NORMAL);
    item->setName(file);
    item->setSize(w, h);
    // A layout that fails to load still yields the named, sized row, just without elements;
    // records that create no element are skipped.
    if (loaded) {
        for (const UIData& record : group.getRecords())
            if (UI* element = record.createUI())
                item->addChild(element);
    }
    return item;
}

UITreeItem* UITreeItem::createItemByString(const std::string& text, int fontSize, int align, int w, int h)
{
    UITreeItem* item = newItem(UI_TYPE_NORMAL);
    item->setSize(w, h);
    item->setAlign(4);
    item->setText(text, fontSize, align);
    return item;
}

UITreeItem* UITreeItem::addItemByImageFullPath(const std::string& path, int w, int h)
{
    UITreeItem* item = createItemByImageFullPath(path, w, h);
    addChildItem(item);
    return item;
}

UITreeItem* UITreeItem::addBtnItemByImageFile(const std::string& image, const std::string& caption)
{
    UITreeItem* item = createBtnItemByImageFile(image, caption);
    addChildItem(item);
    return item;
}

UITreeItem* UITreeItem::addItemByUiFile(const std::string& file, int w, int h)
{
    UITreeItem* item = createItemByUiFile(file, w, h);
    addChildItem(item);
    return item;
}

UITreeItem* UITreeItem::addItemByString(const std::string& text, int fontSize, int align, int w, int h)
{
    UITreeItem* item = createItemByString(text, fontSize, align, w, h);
    addChildItem(item);
    return item;
}

// The child gets its place, root tree and father at the next layout that finds this item open.
int UITreeItem::addChildItem(UITreeItem* child)
{
    if (!child)
        return -1;
    child->m_itemID = m_iCounter++;
    addChild(child);
    m_children.push_back(child);
    return child->m_itemID;
}

void UITreeItem::clearChildItem()
{
    // The list is emptied before the removals, so m_children never points at a freed child. The
    // rows that remain keep their places until the next layout.
    const std::vector<UITreeItem*> children = std::move(m_children);
    m_children.clear();
    for (UITreeItem* child : children)
        removeItem(child);
    if (m_rootTree)
        m_rootTree->setSelect(nullptr);
}

// setPosition is relative to this item, whose bottom edge is 0; m_treeX and m_treeY are in the
// tree's space and build on this item's own, which must be set beforehand. With m_treeY 50 and
// closed children 20 and 10 high, these sit at -20 and -30, with m_treeY 30 and 20. If the first
// is open on a child 15 high, the second moves to -45.
void UITreeItem::updateChild()
{
    m_totalWidth = float(m_width);
    m_totalHeight = float(m_height);
    if (m_children.empty())
        return;
    // The children's own spread flags stay as they are, so reopening shows the same rows open as
    // before.
    if (!m_isSpread) {
        for (UITreeItem* child : m_children)
            child->setVisible(false);
        return;
    }
    int y = 0;
    for (UITreeItem* child : m_children) {
        child->setVisible(true);
        child->m_rootTree = m_rootTree;
        child->m_fatherItem = this;
        child->m_treeX = m_treeX;
        child->m_treeY = m_treeY + float(y) - float(child->m_height);
        child->updateChild();
        m_totalWidth = std::max(m_totalWidth, child->m_totalWidth);
        m_totalHeight += child->m_totalHeight;
        child->setPosition(0.f, float(y - child->m_height));
        y -= int(child->m_totalHeight);
    }
}

// Without a root tree the flag is not even stored, and layout is what hands out the root;
// setAllSpread works before that.
void UITreeItem::setIsSpread(bool spread)
{
    if (spread == m_isSpread || !m_rootTree)
        return;
    m_isSpread = spread;
    m_rootTree->updateChild();
}

// Items without children take the flag too, so a child added later to an open one shows at the
// next layout.
void UITreeItem::setAllSpread(bool spread)
{
    m_isSpread = spread;
    for (UITreeItem* child : m_children)
        child->setAllSpread(spread);
}

void UITreeItem::OnEvent(TEventType kind, eng::Touch* touch)
{
    if (kind == TE_CLICK) {
        // This places the marker by the old layout; the layout below ends by placing it again, so
        // it follows the row.
        if (m_rootTree)
            m_rootTree->setSelect(this);
        if (!m_children.empty()) {
            m_isSpread = !m_isSpread;
            if (m_rootTree)
                m_rootTree->updateChild();
        }
    }
    UI::OnEvent(kind, touch);
}

UI* UITreeItem::getTouchUI(int x, int y, eng::Touch* touch)
{
    if (touch) {
        const eng::Rect row{float(x), float(y), float(m_width), float(m_height)};
        if (row.containsPoint(convertTouchToNodeSpace(touch)))
            return nullptr;
    }
    return UI::getTouchUI(x, y, touch);
}

// ---- the tree ------------------------------------------------------------------------------

UITree::UITree()
{
    m_type = kTreeElementType;
    m_height = 0;
}

UITree::~UITree() = default;

UITree* UITree::node()
{
    auto* tree = new UITree();
    tree->init();
    tree->autorelease();
    return tree;
}

void UITree::update(float dt) { UI::update(dt); }

UITreeItem* UITree::addItemByImageFullPath(const std::string& name, int w, int h)
{
    UITreeItem* item = newItem(UI_TYPE_NORMAL);
    if (w != 0 || h != 0) {
        item->setImage(name, false);
        item->setSize(w, h);
    } else {
        item->setImage(name, true);
    }
    addChildItem(item);
    return item;
}

UITreeItem* UITree::addBtnItemByImageFile(const std::string& image, const std::string& caption, int w, int h)
{
    UITreeItem* item = newItem(UI_TYPE_BUTTON);
    item->setImage(image, true);
    if (w > 0)
        item->setWidth(w);
    if (h > 0)
        item->setHeight(h);
    item->setText(caption);
    addChildItem(item);
    return item;
}

UITreeItem* UITree::addItemByUiFile(const std::string& file, int w, int h)
{
    UITreeItem* item = UITreeItem::createItemByUiFile(file, w, h);
    addChildItem(item);
    return item;
}

UITreeItem* UITree::addItemByString(const std::string& text, int fontSize, int align, int w, int h)
{
    UITreeItem* item = UITreeItem::createItemByString(text, fontSize, align, w, h);
    addChildItem(item);
    return item;
}

int UITree::addChildItem(UITreeItem* item)
{
    if (!item)
        return -1;
    // Counting the row now keeps the coming layout from shifting the tree: 60 plus a closed row of
    // 30 is 90 both here and there.
    m_height += item->getHeight();
    item->m_itemID = UITreeItem::m_iCounter++;
    addChild(item);
    m_items.push_back(item);
    return item->m_itemID;
}

void UITree::clearChildItem()
{
    const std::vector<UITreeItem*> items = std::move(m_items);
    m_items.clear();
    for (UITreeItem* item : items)
        removeItem(item);
    setSelect(nullptr);
}

// Rows are placed from the top, which is known once the open heights are summed, hence two passes.
// The second repeats each item's layout because its descendants derive their tree positions from
// the m_treeY set just before. Two rows of 30, the first open on a child of 20, make 80: the first
// sits at 50, its child at 30 in the tree's space, the second at 0.
void UITree::updateChild()
{
    if (m_items.empty())
        return;
    if (m_selectUI)
        UIBringToFront(m_selectUI);
    const int oldHeight = m_height;
    m_height = 0;
    for (UITreeItem* item : m_items) {
        item->m_rootTree = this;
        item->updateChild();
        m_width = int(item->m_totalWidth);
        m_height += int(item->m_totalHeight);
    }
    int y = m_height;
    for (UITreeItem* item : m_items) {
        item->m_treeX = 0.f;
        item->m_treeY = float(y - item->getHeight());
        item->updateChild();
        item->setPosition(0.f, float(y - item->getHeight()));
        y -= int(item->m_totalHeight);
    }
    // The origin is the bottom edge, so a tree that grows by 20 must move down by 20 to hold its
    // top.
    setPosition(getPositionX(), getPositionY() - float(m_height - oldHeight));
    setSelect(m_select);
}

void UITree::setSelect(UITreeItem* item)
{
    // Stored before the marker test, so selection also works in a tree without a marker.
    m_select = item;
    if (!m_selectUI)
        return;
    if (item) {
        m_selectUI->setVisible(true);
        m_selectUI->setPosition(item->m_treeX, item->m_treeY);
    } else {
        m_selectUI->setVisible(false);
    }
}

// The marker must not be null. It ignores touches so as not to take the clicks of the row it lies
// on, and stays hidden, even with an item selected, until the next setSelect or layout.
void UITree::replaceMarker(UI* marker)
{
    if (m_selectUI)
        m_selectUI->removeFromParentAndCleanup(true);
    marker->setIgnoreTouch(true);
    marker->setVisible(false);
    addChild(marker);
    m_selectUI = marker;
}

void UITree::setSelectUI(const std::string& path)
{
    UI* marker = UI::node();
    marker->setImageByFullPath(path, true);
    replaceMarker(marker);
}

void UITree::setSelectUI(const std::string& image, int w, int h)
{
    UI* marker = UI::node();
    marker->setName("select");
    marker->setSize(w, h);
    marker->setPosition(0.f, 0.f);
    marker->setAlign(4);
    marker->setImage(image, false);
    replaceMarker(marker);
}

void UITree::setAllSpread(bool spread)
{
    // Setting the flags directly costs one layout at the end, where setIsSpread would run one per
    // changed item.
    for (UITreeItem* item : m_items)
        item->setAllSpread(spread);
    updateChild();
    setSelect(nullptr);
}
