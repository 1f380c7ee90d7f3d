/*
 * Turns a layout file into a list of records, and that list into a tree of elements. Loading runs
 * from Load through LoadFromMemory to the parser and then swaps in the pool texts; making a window
 * runs from createUI through createUIBase to UIData::createUI for each record. The two halves
 * share only the group's name, root flags and records, so one loaded group can make several
 * windows.
 */
#include "UI/UIData.h"

#include "UI/UI.h"
#include "UI/UIDrawable.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIScroll.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/DataFile.h"
#include "common/util/Log.h"

// ---- layouts ----------------------------------------------------------------------------------

void UIDataGroup::free()
{
    // The name, root flags and error text stay; the loaders overwrite them.
    m_records.clear();
    m_count = 0;
}

bool UIDataGroup::Load(const std::string& name)
{
    free();
    m_strName = name;
    m_rootFlags = 0;
    if (name.size() > kMaxNameLength) {
        m_error = "the name is longer than " + std::to_string(kMaxNameLength) + " characters";
        Log::GetInstance()->error_out("UIDataGroup::Load %.64s...: %s", name.c_str(), m_error.c_str());
        return false;
    }
    std::vector<char> bytes;
    // An empty file fails here like a missing one, so LoadFromMemory gets at least one byte from
    // this path.
    if (!datafile::ReadAll("UI/" + name, bytes) || bytes.empty()) {
        m_error = "missing or empty file";
        Log::GetInstance()->error_out("UIDataGroup::Load UI/%s: %s", name.c_str(), m_error.c_str());
        return false;
    }
    return LoadFromMemory(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool UIDataGroup::LoadFromMemory(const std::string& name, const uint8_t* data, size_t size)
{
    free();
    m_strName = name;
    m_error.clear();
    // Whatever the parser had filled in before it failed is dropped, so a failed group has no
    // records and root flags 0.
    if (!ParseUILayout(data, size, m_rootFlags, m_records, m_error)) {
        m_records.clear();
        m_rootFlags = 0;
        Log::GetInstance()->error_out("UIDataGroup::Load UI/%s: %s", name.c_str(), m_error.c_str());
        return false;
    }
    m_count = int32_t(m_records.size());
    // Texts are replaced once, at load: a group loaded before a pool change keeps the old texts.
    const std::vector<std::string>& pool = _GetLocaledUIStrings();
    if (!pool.empty())
        for (UIData& d : m_records)
            d.m_strText = UILocaledText(d.m_strText, pool);
    return true;
}

UI* UIDataGroup::createUIBase() const
{
    UI* root = UI::node();
    root->setName(m_strName);
    root->setAlign(short(m_rootFlags));
    for (const UIData& d : m_records)
        if (UI* element = d.createUI())
            root->addChild(element);
    // Runs last so that it finds the children in place. Each child's own init has already run,
    // before it had a parent.
    root->init();
    return root;
}

UI* UIDataGroup::createUI(int zOrder) const
{
    eng::Node* parent = UIManager::uiRoot();
    if (!parent) {
        Log::GetInstance()->error_out("UIDataGroup::createUI %s: no scene to add the window to", m_strName.c_str());
        return nullptr;
    }
    UI* root = createUIBase();
    parent->addChild(root, zOrder);
    return root;
}

// ---- elements -----------------------------------------------------------------------------------

namespace {

// A null entry sends its type to newElement.
UIData::ElementMaker s_makers[UIData::kMakerTypes] = {};

// The element of a type the toolkit knows; a plain one (with a log line) for any other.
UI* newElement(int16_t type, const std::string& name)
{
    switch (type) {
    case UI_TYPE_TEXT: return new UIText();
    case UI_TYPE_SCROLLVIEW: return new UIScrollView();
    case UI_TYPE_DRAWABLE: return new UIDrawable();
    case UI_TYPE_EDIT: return new UIEditNew();
    case UI_TYPE_SCROLL: return new UIScroll();
    case UI_TYPE_NORMAL:
    case UI_TYPE_BUTTON:
    case UI_TYPE_BUTTON_CODE: return new UI();
    default:
        Log::GetInstance()->error_out("UIData::createUI %s: unknown element type %d, made a plain element",
                                      name.c_str(), type);
        return new UI();
    }
}

}  // namespace

void UIData::setElementMaker(int16_t type, ElementMaker maker)
{
    // A type outside 0 to 15 is ignored; a null maker brings back the default element.
    if (type >= 0 && type < kMakerTypes)
        s_makers[type] = maker;
}

UI* UIData::createUI() const
{
    // The type comes from the file, so its range is tested before it is used as an index. A
    // registered maker wins over the toolkit's own class.
    const ElementMaker maker = m_type >= 0 && m_type < kMakerTypes ? s_makers[m_type] : nullptr;
    UI* ui = maker ? maker() : newElement(m_type, m_strName);
    ui->autorelease();
    ui->setName(m_strName);
    // The record measures down to the top edge, the engine up to the bottom edge: y 10 with height
    // 30 gives -40. The sum is made in 64 bits so that large values cannot overflow.
    ui->setPosition(float(m_x), float(-(int64_t(m_y) + m_height)));
    ui->setType(m_type);
    ui->setSize(m_width, m_height);
    ui->setContentSize(eng::Size(float(m_width), float(m_height)));
    ui->setAnchorPoint(eng::Point(0.f, 0.f));
    ui->setAlign(UIAlignFlagsFromCode(m_align));
    ui->setRadioGroup(m_radioGroup);
    ui->setImage(m_strImage, m_keepSize == 0);
    ui->setTextType(eTextType(m_textType));
    if (_isTextUTF8(m_strText.data(), unsigned(m_strText.size())))
        ui->setText(m_strText);
    else
        ui->setText(ANSI2UTF8(m_strText));
    ui->setIsEnlarge(m_enlarge != 0);
    if (m_type == UI_TYPE_BUTTON) {
        ui->setUIEffectType(UI_EFFECT_BUTTON);
        ui->setPlayEffect(true);
    } else {
        ui->setUIEffectType(UI_EFFECT_SELECT);
        ui->setPlayEffect(false);
    }
    // Comes after all the setters because an init may read them: the edit box builds its field
    // from size, alignment and text.
    ui->init();
    return ui;
}
