/*
 * Fills one shared tooltip window for an item and places it beside a bag cell or a rectangle. Each
 * entry point finds the item's row, places the window and states its differences in a Fill, which
 * fill() turns into icon, labels and preview. The description block is built by free functions
 * from table texts and colour markup. Only the cell form records a nonzero selected identifier,
 * from which the bag cell can be found again later. The window must be loaded by init() before an
 * entry point has anything to show, and a step in the Leaving phase clears the loaded state.
 */
#include "gameui/bag/ItemTipsUI.h"

#include <cstdio>

#include "BaseModule/Guide/GuideModule.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/sprite/ASprite.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/WingCfg.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "game/item/ItemResolveCfg.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemResolve.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/mount/MountCfg.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "protocol/pk_player_cultivation.h"

namespace {
// Marks the preview container in the window, so setupPreview() and show(false) can remove it by
// tag without keeping a pointer to it.
constexpr int kPreviewTag = 1234567;
const char* const kLockImage = "UI/Res/PlayerTrade_Lock.png";
// printf into a string; the texts are table data, passed as %s arguments only.
template <class... Args>
std::string format(const char* fmt, Args... args)
{
    // The first pass only measures. The buffer then gets one byte more for the terminator that
    // snprintf writes, and the resize drops it again. An empty result and a formatting error both
    // end as an empty string.
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0)
        return std::string();
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string white(const std::string& body) { return "<C=255,255,255>" + body + "</C>"; }

// The attribute line of a rune item (ids 12203 to 12214).
std::string attributeLine(int kind, int value, bool runeForm, int range, int minimum)
{
    // A zero value shows a fixed text instead of a number, whatever the kind is, and is not
    // graded.
    if (value == 0)
        return format("<C=200,20,200>%s</C>", text(1864).c_str());
    std::string body;
    switch (kind) {
    case 0:
    case 1:
    case 49:
        body = format("%s:                                     %d",
                      text(kind == 0   ? 447
                           : kind == 1 ? 448
                                       : 496)
                          .c_str(),
                      value);
        break;
    case 46: {
        // The value counts ten-thousandths, so 250 becomes 0.025 and is shown as 2.50%.
        const float percent = float(value) / 10000.f * 100.f;
        body = format(runeForm ? "%s:                                   %.2f%%"
                               : "%s:                                     %.2f%%",
                      text(493).c_str(), double(percent));
        break;
    }
    default:
        // An attribute kind without a text: the bare value.
        body = format("%d", value);
        break;
    }
    // The chosen string is itself a format with a single %s. The body goes in as its argument, so
    // a percent sign already in it is not read as a conversion. Note the order: this function
    // takes range before minimum, while itemTipsGrade() takes minimum first.
    return format(runeForm ? itemTipsGrade(value, minimum, range) : "<C=235,20,200>%s</C>", body.c_str());
}

eng::Size screenSize() { return eng::Director::getInstance()->getWinSize(); }
}  // namespace

int itemTipsTypeTextId(int itemType)
{
    // Indexed directly by item type, so entries must stay in type order: type 8 gives text 26 and
    // type 13 gives 821. The range check below must grow together with the table; outside it the
    // result is 0, which leaves the type line without text.
    static const int kTexts[19] = {27, 15, 16, 17,  18,   19,   20,   21,   26,  23,
                                   22, 25, 24, 821, 1087, 1914, 1915, 1916, 1917};
    return itemType >= 0 && itemType <= 18 ? kTexts[itemType] : 0;
}

const char* itemTipsGrade(int value, int minimum, int range)
{
    // The ratio is the value's position within the span above the minimum. With minimum 100 and
    // range 50, a value of 135 gives 35 / 50 = 0.7, which misses the first step and takes the 0.6
    // one. The tests run from high to low, so the first match is the highest step reached. A value
    // below the minimum falls through to the last colour.
    const float ratio = float(value - minimum) / float(range);
    if (ratio >= 0.8f)
        return "<C=230,10,10>%s</C>";
    if (double(ratio) >= 0.6)
        return "<C=255,140,20>%s</C>";
    if (double(ratio) >= 0.4)
        return "<C=200,20,200>%s</C>";
    if (double(ratio) >= 0.2)
        return "<C=20,60,240>%s</C>";
    return "<C=100,240,20>%s</C>";
}

std::string itemTipsDescription(const ItemData& data, int kind, int param1, int param2, int range, int minimum)
{
    const int typeText = itemTipsTypeTextId(data.itemType);
    const std::string typeLine = white(typeText ? text(typeText) : std::string());
    // Id 10000 shows its two parameters as a pair, so 3 and 10 read "3/10". Kind 0 skips this case
    // and the rune case below, since the forms using it pass no item parameters.
    if (kind != 0 && data.id == 10000)
        return white(typeLine + "\n" + white(format("%d/%d", param1, param2)) + "\n" + data.unility + "\n" +
                     data.product);
    if (kind != 0 && data.id >= 12203 && data.id <= 12214)
        return typeLine + "\n" + attributeLine(param1, param2, kind == 2, range, minimum) + "\n" + data.unility + "\n" +
               data.product;
    // The blank line stands where the special cases put their value line.
    return white(typeLine + "\n\n" + data.unility + "\n" + data.product);
}

ItemTipsUI* ItemTipsUI::instance() { return initOnce(Singleton<ItemTipsUI>::instance(), &ItemTipsUI::isLoaded); }

void ItemTipsUI::init()
{
    UIManager* manager = UIManager::Instance();
    if (!manager)
        return;
    // Both early returns leave the loaded flag false, so isLoaded() goes on reporting that the
    // window is still to be loaded.
    UI* window = manager->loadUI("Tips1.ui", true, 0);
    if (!window)
        return;
    // Kept alive by the tooltip too, so a reset of the UI manager leaves no dangling window.
    if (window != m_window) {
        // The new window is retained before the old one is released. The inequality test keeps a
        // repeated init() with the same window from adding a second reference; it works because
        // unInit() leaves m_window and its reference in place.
        window->retain();
        if (m_window)
            m_window->release();
        m_window = window;
    }
    window->setVisible(false);  // until the first fill
    if (UI* use = window->findUI("UseItem"))
        use->setVisible(false);
    if (UI* holder = window->findUI("HeadUI11")) {
        // A window loaded before keeps the parts built then.
        if (UI* built = holder->findUI("tips_icon")) {
            // Only the icon pointer has to be found again here: unInit() clears it but leaves
            // m_quality and m_bindMark as they were.
            m_icon = built;
        } else {
            m_icon = createCellPart("tips_icon", 65, 65, "Item.png");
            // Centres the 65 by 65 icon in its holder: a holder 85 wide gives (85 - 65) / 2 = 10.
            m_icon->setPosition((float(holder->getWidth()) - 65.f) / 2.f, (float(holder->getHeight()) - 65.f) / 2.f);
            holder->addChild(m_icon);
            m_quality = createCellPart("", 64, 64, "");
            m_quality->setPosition(0, 0);
            m_icon->addChild(m_quality);
            m_bindMark = createCellPart("", 24, 24, "");
            m_bindMark->setIgnoreTouch(true);
            m_bindMark->setPosition(5, 5);
            m_icon->addChild(m_bindMark);
        }
    }
    m_name = window->findUI("ItemName");
    m_lock = window->findUI("ItemLock");
    m_level = window->findUI("UseLevel");
    m_desc = window->findUI("ItemDesc");
    m_sellMoney = window->findUI("SellMoney");
    m_resolve = window->findUI("resolve");
    // Both controls share one callback, so pressing either hides the tooltip.
    for (const char* name : {"TipsClose1", "Frame"})
        if (UI* close = window->findUI(name))
            close->setEvent(TEventType(0), onTipsColse, nullptr);
    if (UI* sure = window->findUI("Sure")) {
        sure->setEvent(TEventType(0), onTipsSure, nullptr);
        sure->setVisible(false);  // the rune form's only
    }
    m_loaded = true;
}

void ItemTipsUI::unInit()
{
    m_loaded = false;
    m_selectedIdentifier = 0;
    m_icon = nullptr;
    m_name = nullptr;
    m_lock = nullptr;
    m_level = nullptr;
    m_desc = nullptr;
}

void ItemTipsUI::setLabel(UI* label, const std::string& body)
{
    if (label)
        label->setText(body, 0, 18);
}

void ItemTipsUI::show(bool visible)
{
    // The record is cleared before the window check, so hiding forgets the item even when no
    // window was loaded.
    if (!visible)
        m_selectedIdentifier = 0;
    if (!m_window)
        return;
    m_window->setVisible(visible);
    if (!visible) {
        m_window->removeChildByTag(kPreviewTag);
        if (UI* sure = m_window->findUI("Sure"))
            sure->setVisible(false);
    }
}

ItemCell* ItemTipsUI::getSelectedCell() const
{
    // The cell is looked up by identifier at each call instead of being stored, so no cell pointer
    // is kept that could outlive its cell.
    return m_selectedIdentifier ? ItemMgr::instance()->findItemCell(m_selectedIdentifier) : nullptr;
}

void ItemTipsUI::placeBesideCell(ItemCell* cell)
{
    // Half the width of "Tips11", or 0 without it. The arithmetic below treats x as the middle of
    // the tooltip, so its edges lie at x - w and x + w.
    const int w = (m_window->findUI("Tips11") ? m_window->findUI("Tips11")->getWidth() : 0) / 2;
    const eng::Point p = cell->getCellPos();
    const float back = cell->getUIBack() ? float(cell->getUIBack()->getWidth()) : 0.f;
    float x = p.x + float(w) + back;
    // Moves to the left of the cell when the right edge would leave the screen. With w 150, a cell
    // at 900, a back 70 wide and a screen of 1136, x starts as 1120; 1120 + 150 is too far, so it
    // becomes 750.
    if (x + float(w) > screenSize().width)
        x = p.x - float(w);
    m_window->setPosition(x, 330.f);
}

void ItemTipsUI::placeBesideRect(const eng::Rect& rect)
{
    const int w = (m_window->findUI("Tips11") ? m_window->findUI("Tips11")->getWidth() : 0) / 2;
    // Tries the left side first, the reverse of placeBesideCell(). With w 150 and a rectangle at
    // 100 that is 60 wide, x is -50 and the left edge would be -200, so the tooltip goes right:
    // 100 + 60 + 150 = 310.
    float x = rect.origin.x - float(w);
    if (x - float(w) < 0.f)
        x = rect.origin.x + rect.size.width + float(w);
    m_window->setPosition(x, screenSize().height / 2.f);
}

// The common end of the tooltip forms. Callers must have checked both data and m_window, as
// neither is tested here; the icon, quality frame, bind mark and labels may each be absent.
void ItemTipsUI::fill(const ItemData* data, const Fill& how)
{
    if (m_icon)
        m_icon->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
    if (m_quality) {
        if (data->quality != 0) {
            m_quality->setImageByFullPath(format("UI/Res/ItemLevel%d.png", data->quality), false);
            m_quality->setVisible(true);
        } else {
            // The frame is hidden rather than left alone, because the window is reused and would
            // still show the previous item's quality.
            m_quality->setVisible(false);
        }
    }
    if (m_bindMark)
        m_bindMark->setImageByFullPath(how.bindMark ? kLockImage : "", false);
    // A quality without a colour row falls back to white. The name is escaped so that its
    // characters are not taken for markup.
    const ColorData* colour = ColorCfg::instance()->getQualityColorCfgData(data->quality);
    setLabel(m_name, format("<C=%d,%d,%d>%s</C>", colour ? colour->red : 255, colour ? colour->green : 255,
                            colour ? colour->blue : 255, MarkupEscape(data->name).c_str()));
    // emptyLock has to be tested first, since setLock is true by default and would otherwise write
    // the bind state.
    if (how.emptyLock && m_lock)
        m_lock->setText("");
    else if (how.setLock)
        setLabel(m_lock, format("<C=255,255,255>[%s]</C>", text(how.bindMark ? 574 : 575).c_str()));
    if (how.setLevel)
        setLabel(m_level, format("<C=255,255,255>%s%d</C>", text(13).c_str(), data->level));
    setLabel(m_desc, itemTipsDescription(*data, how.descKind, how.param1, how.param2, how.range, how.minimum));
    setLabel(m_sellMoney, format("%d", data->price));
    m_window->Top();
    if (how.preview)
        setupPreview(data);
}

void ItemTipsUI::setSelectedCell(ItemCell* cell, bool withResolve)
{
    // During a guide nothing changes: neither the record nor the window is touched.
    if (GuideModule::instance().IsInGuide())
        return;
    const ItemData* data = cell ? cell->getItemData() : nullptr;
    // The identifier is recorded even if no window is loaded, and an empty cell resets it to 0.
    m_selectedIdentifier = data ? cell->getIdentifier() : 0;
    if (!m_window)
        return;
    if (!data) {
        m_window->setVisible(false);
        return;
    }
    m_window->setVisible(true);
    if (m_resolve) {
        m_resolve->setVisible(withResolve);
        if (withResolve) {
            // The button stays visible only for items with a resolve row. The cell is stored as
            // its user data because onResolveBtnUP() reads the item from there and ignores the
            // event argument. The button is reused, so the cell must be set anew at each fill.
            if (ItemResolveCfg::instance()->getItemResolveData(data->id)) {
                m_resolve->setUserData(cell);
                m_resolve->setEvent(TEventType(0), onResolveBtnUP,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(data->id)));
            } else {
                m_resolve->setVisible(false);
            }
        }
    }
    placeBesideCell(cell);
    const ClientItem* item = cell->getClientItem();
    Fill how;
    // A cell can have item data without a client item; it then counts as unbound and both
    // parameters are 0.
    how.bindMark = item && item->getServerItem().binded;
    how.descKind = 1;
    how.param1 = item ? item->getServerItem().param1 : 0;
    how.param2 = item ? item->getServerItem().param2 : 0;
    fill(data, how);
}

void ItemTipsUI::setSelectedCell(int itemId, long long dbId, const eng::Rect& rect, int range, int minimum, int action)
{
    // The "Sure" button is required here, so without it this form does nothing.
    UI* sure = uiparts::part(m_window, "Sure");
    if (!sure || GuideModule::instance().IsInGuide())
        return;
    const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!data) {
        show(false);
        return;
    }
    // Sets the button's caption and keeps the action as its tag, which onTipsSure() later reads to
    // know what to do. An action without a caption, such as 4, still shows the button and keeps
    // its tag.
    auto labelSure = [sure](int act) {
        int id = 0;
        switch (act) {
        case 1: id = 1913; break;
        case 2: id = 1908; break;
        case 3: id = 1909; break;
        case 5: id = 1912; break;
        case 6: id = 1911; break;
        default: break;
        }
        sure->setText(id ? text(id) : std::string(), 0, 17);
        sure->setVisible(true);
        sure->setTag(act);
    };
    labelSure(action);
    m_window->setVisible(true);
    placeBesideRect(rect);
    m_selectedIdentifier = 0;
    const ClientItem* item = ItemMgr::instance()->findClientItemByDBID(dbId);
    Fill how;
    how.descKind = 2;
    how.range = range;
    how.minimum = minimum;
    how.bindMark = item && item->getServerItem().binded;
    // The bind state and the level are written only when the database id belongs to a client item.
    how.setLock = item != nullptr;
    how.setLevel = item != nullptr;
    if (item) {
        how.param1 = item->getServerItem().param1;
        how.param2 = item->getServerItem().param2;
    } else if (const pk::strikingruneInfo* inlaid = CBirthChartUI::shareInstance()->findStrikingInfo(dbId)) {
        how.param1 = inlaid->attrKind;
        how.param2 = inlaid->attrValue;
    }
    // A zero value replaces the caller's action with 1, both caption and tag. This must wait until
    // the parameters have been read, which is why the button is labelled a second time.
    if (how.param2 == 0)
        labelSure(1);
    fill(data, how);
}

const ItemData* ItemTipsUI::openBesideRect(int itemId, const eng::Rect& rect)
{
    // The window is used unchecked, so callers test m_window first. A null return tells them to
    // skip fill(), whether the window was hidden or the row is absent.
    if (itemId == 0) {
        m_window->setVisible(false);
        return nullptr;
    }
    const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!data)
        return nullptr;  // not arrived yet: left as it was
    OnEquipTipsCloseUp(nullptr, nullptr);
    m_window->setVisible(true);
    placeBesideRect(rect);
    return data;
}

void ItemTipsUI::setSelectedCell(int itemId, const eng::Rect& rect)
{
    m_selectedIdentifier = 0;
    if (!m_window)
        return;
    if (m_resolve) {
        // The id form has no cell to resolve, so the button is hidden and the cell left by an
        // earlier cell form is dropped.
        m_resolve->setVisible(false);
        m_resolve->setUserData(nullptr);
    }
    OnBtnClosePlayerEquipMinLevelTips(nullptr, nullptr);
    if (const ItemData* data = openBesideRect(itemId, rect)) {
        Fill how;
        how.emptyLock = true;
        fill(data, how);
    }
}

void ItemTipsUI::showIteminfoBackBuyList(int itemId, const eng::Rect& rect)
{
    m_selectedIdentifier = 0;
    if (!m_window)
        return;
    if (const ItemData* data = openBesideRect(itemId, rect)) {
        Fill how;
        // Buy-back entries are shown as bound without looking at a client item, and no preview is
        // built for them.
        how.bindMark = true;
        how.preview = false;
        fill(data, how);
    }
}

void ItemTipsUI::setupPreview(const ItemData* data)
{
    if (!m_window)
        return;
    // The old preview goes first, so at most one exists and an item without a model does not keep
    // the previous item's.
    m_window->removeChildByTag(kPreviewTag);
    if (!data)
        return;
    // The model is made before the container, so an item without one returns here and no empty
    // frame is added.
    UI* model = previewModel(*data);
    if (!model)
        return;
    UI* container = UI::node();
    UIDataGroup layout;
    if (layout.Load("Tips_preview.ui")) {
        for (const UIData& record : layout.getRecords())
            if (UI* element = record.createUI())
                container->addChild(element);
    }
    container->init();
    model->setPosition(0, -60);
    container->addChild(model);
    container->setPosition(275, 66);
    m_window->addChild(container, 0, kPreviewTag);
    // Tested once the container is attached to the window, so the real position is available. If
    // it would pass the right screen edge, the preview is mirrored to the other side of the
    // tooltip.
    if (container->getRealPos().x + 105 > screenSize().width)
        container->setPosition(-275, 66);
}

UI* ItemTipsUI::previewModel(const ItemData& data)
{
    // A model-view element of the layouts' animation kind.
    auto makeView = [](const char* name) {
        UIData record;
        record.m_strName = name;
        record.m_type = UI_TYPE_ANIMATION;
        return static_cast<QVUIAnimation*>(record.createUI());
    };
    // useType selects the table and useParam1 is the row id in it. The returned view has no parent
    // yet; setupPreview() puts it into its container.
    const int id = data.useParam1;
    switch (data.useType) {
    case 7: {
        const MountData* mount = MountCfg::instance()->getMountCfgData(id);
        if (!mount)
            return nullptr;
        QVUIAnimation* view = makeView("FocusRnition");
        SpriteInfo info;
        info.type = 13;
        info.id = mount->MountModelID;
        // If the sprite does not load, the view is still returned, only without a model.
        if (ASprite* sprite = AspriteManager::instance().LoadSprite(info, true, false))
            view->getAnimation()->AddASprite(sprite, 1);
        return view;
    }
    case 29: {
        const CPlayer* hero = game::heroPlayer();
        if (!hero)
            return nullptr;
        const FashionData* fashion = FashionCfg::instance()->getFashionData(id);
        // A fashion id without a row still gives a preview, using body 1.
        const int body = fashion ? fashion->mo_id : 1;
        int wing = 0;
        // The wing model stays 0 below level 40, or when the hero's wing level has no row.
        if (hero->getLevel() >= 40)
            if (const WingData* row = WingCfg::instance()->getWingCfgData(hero->getWingLevel()))
                wing = row->model_id;
        QVUIAnimation* view = makeView("FocusRnition");
        Animation* animation = view->getAnimation();
        animation->LoadASprite(0, 1, hero->getSex(), body, true, false);
        animation->LoadASprite(0, 12, -1, -1, false, true);
        animation->LoadASprite(0, 7, -1, -1, true, false);
        animation->LoadASprite(wing, 14, hero->getSex(), 0, true, false);
        animation->setAnim(9, 0, -1, 0);
        animation->setScale(1.5f);
        return view;
    }
    case 5: {
        const PetData* pet = PetCfg::instance()->getPetCfgData(id);
        if (!pet)
            return nullptr;
        QVUIAnimation* view = makeView("FocusRnimation");
        view->setAnimationInfo(pet->PetModelID, 11, 0, 1.0f, -1, 0, 1);
        return view;
    }
    default: return nullptr;
    }
}

void onTipsColse(UI*, void*) { ItemTipsUI::instance()->show(false); }

void onTipsSure(UI* ui, void*)
{
    // The tag holds the action set by the rune form. It is passed on before the tooltip is hidden;
    // a null button only hides it.
    if (ui)
        CBirthChartUI::shareInstance()->birthChartAction(ui->getTag(), 0);
    ItemTipsUI::instance()->show(false);
}

namespace {

// Registers unInit() for the Leaving phase. It clears the loaded flag, so a later instance() call
// runs init() again and fetches the part pointers anew.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "ItemTipsUI::unInit", [] { ItemTipsUI::instance()->unInit(); }),
};

}  // namespace
