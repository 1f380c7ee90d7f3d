#include "UI/UIData.h"

#include <climits>
#include <cstring>

#include "UI/QVUIAnimation.h"
#include "UI/UI.h"
#include "UI/UIDrawable.h"
#include "UI/UIEditNew.h"
#include "UI/UIScroll.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/app/GameScene.h"
#include "common/tables/DataFile.h"
#include "common/util/ByteReader.h"
#include "common/util/Log.h"

namespace {

std::vector<std::string> s_uiStrings;
bool s_uiStringsLoaded = false;

// A string field: an int32 length (0 to 1023) and the bytes.
bool readString(ByteReader& r, std::string& out, std::string& error, const std::string& what)
{
    const size_t at = r.offset();
    int32_t n = 0;
    if (!r.i32(n)) {
        error = what + " length past the end at offset " + std::to_string(at);
        return false;
    }
    if (n < 0 || n > UIDataGroup::kMaxString) {
        error = what + " of " + std::to_string(n) + " bytes at offset " + std::to_string(at) + " (0 to " +
                std::to_string(UIDataGroup::kMaxString) + " allowed)";
        return false;
    }
    const uint8_t* bytes = r.take(size_t(n));
    if (!bytes) {
        error = what + " of " + std::to_string(n) + " bytes runs past the end at offset " + std::to_string(at);
        return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes), size_t(n));
    return true;
}

std::string pastEnd(const char* what, size_t record, size_t at)
{
    return std::string(what) + " of record " + std::to_string(record) + " past the end at offset " + std::to_string(at);
}

}  // namespace

bool ParseUILayout(const uint8_t* data, size_t size, int32_t& rootFlags, std::vector<UIData>& records,
                   std::string& error)
{
    records.clear();
    rootFlags = 0;
    if (!data || size == 0) {
        error = "empty file";
        return false;
    }
    ByteReader r(data, size);
    int32_t count = 0;
    if (!r.i32(count) || !r.i32(rootFlags)) {
        error = "header past the end (the file has " + std::to_string(size) + " bytes)";
        return false;
    }
    if (count < 0 || count > UIDataGroup::kMaxRecords) {
        error = "record count " + std::to_string(count) + " outside 0 to " + std::to_string(UIDataGroup::kMaxRecords);
        return false;
    }
    if (size_t(count) > r.left() / UIDataGroup::kRecordFixedBytes) {
        error = "record count " + std::to_string(count) + " needs more than the " + std::to_string(r.left()) +
                " bytes left after the header";
        return false;
    }
    records.resize(size_t(count));
    for (size_t i = 0; i < records.size(); ++i) {
        UIData& d = records[i];
        const std::string where = "record " + std::to_string(i);
        if (!readString(r, d.m_strName, error, where + " name"))
            return false;
        int32_t type = 0, textType = 0;
        int16_t align = 0;
        const size_t at = r.offset();
        if (!r.i32(d.m_x) || !r.i32(d.m_y) || !r.i32(d.m_width) || !r.i32(d.m_height) || !r.i32(type) ||
            !r.i32(textType) || !r.i16(align) || !r.i16(d.m_radioGroup)) {
            error = pastEnd("geometry", i, at);
            return false;
        }
        d.m_type = int16_t(uint16_t(uint32_t(type) & 0xFFFF));
        d.m_textType = int16_t(uint16_t(uint32_t(textType) & 0xFFFF));
        d.m_align = align;
        if (!readString(r, d.m_strImage, error, where + " image") ||
            !readString(r, d.m_strText, error, where + " text"))
            return false;
        int16_t enlarge = 0, keep = 0;
        const size_t flagsAt = r.offset();
        if (!r.i16(enlarge) || !r.i16(keep)) {
            error = pastEnd("flags", i, flagsAt);
            return false;
        }
        d.m_enlarge = int16_t(enlarge & 1);
        d.m_keepSize = int16_t(keep & 1);
    }
    return true;
}

bool ParseUIStringPool(const uint8_t* data, size_t size, std::vector<std::string>& pool)
{
    pool.clear();
    ByteReader r(data, size);
    while (r.left() > 0) {
        int32_t n = 0;
        if (!r.i32(n))
            return false;
        if (n <= 0) {
            pool.emplace_back();
            continue;
        }
        const uint8_t* bytes = r.take(size_t(n));
        if (!bytes)
            return false;
        pool.emplace_back(reinterpret_cast<const char*>(bytes), size_t(n));
    }
    return true;
}

std::string UILocaledText(const std::string& text, const std::vector<std::string>& pool)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        if (n > INT_MAX)
            return text;  // past any pool
    }
    if (negative)
        n = -n;
    if (n >= 0 && size_t(n) < pool.size())
        return pool[size_t(n)];
    return text;
}

// ---- the UI string pool ---------------------------------------------------------------------

std::string _GetLocaledUIPath(Language type)
{
    const char* tag = type >= 0 && type < LT_MAX ? GetLanguageTypeString(type) : "";
    return datafile::FullPath(MakeLocaledName("UI/UI_utf8str", ".bin", tag));
}

bool _IsLanguageEnable_LocaledUI(Language type)
{
    const char* tag = type >= 0 && type < LT_MAX ? GetLanguageTypeString(type) : "";
    return datafile::Exists(MakeLocaledName("UI/UI_utf8str", ".bin", tag));
}

bool _ReloadLocaledUI()
{
    s_uiStrings.clear();
    const std::string path = _GetLocaledUIPath(GetCurrentLanguage());
    std::vector<char> bytes;
    if (datafile::ReadAll(path, bytes) && !bytes.empty()) {
        if (!ParseUIStringPool(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s_uiStrings))
            Log::GetInstance()->error_out("UI string pool %s: record %zu runs past the end; %zu strings kept",
                                          path.c_str(), s_uiStrings.size(), s_uiStrings.size());
    }
    s_uiStringsLoaded = true;
    return true;
}

const std::vector<std::string>& _GetLocaledUIStrings()
{
    if (!s_uiStringsLoaded)
        _ReloadLocaledUI();
    return s_uiStrings;
}

// ---- layouts ----------------------------------------------------------------------------------

void UIDataGroup::free()
{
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
    if (!ParseUILayout(data, size, m_rootFlags, m_records, m_error)) {
        m_records.clear();
        m_rootFlags = 0;
        Log::GetInstance()->error_out("UIDataGroup::Load UI/%s: %s", name.c_str(), m_error.c_str());
        return false;
    }
    m_count = int32_t(m_records.size());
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
    root->init();
    return root;
}

UI* UIDataGroup::createUI(int zOrder) const
{
    eng::Node* parent = GameScene::GetUI();
    if (!parent) {
        Log::GetInstance()->error_out("UIDataGroup::createUI %s: no scene to add the window to", m_strName.c_str());
        return nullptr;
    }
    UI* root = createUIBase();
    parent->addChild(root, zOrder);
    return root;
}

// ---- elements -----------------------------------------------------------------------------------

UI* UIData::createUI() const
{
    UI* ui = nullptr;
    switch (m_type) {
    case UI_TYPE_TEXT: ui = new UIText(); break;
    case UI_TYPE_SCROLLVIEW: ui = new UIScrollView(); break;
    case UI_TYPE_DRAWABLE: ui = new UIDrawable(); break;
    case UI_TYPE_EDIT: ui = new UIEditNew(); break;
    case UI_TYPE_SCROLL: ui = new UIScroll(); break;
    case UI_TYPE_ANIMATION: ui = new QVUIAnimation(); break;
    case UI_TYPE_NORMAL:
    case UI_TYPE_BUTTON:
    case UI_TYPE_BUTTON_CODE: ui = new UI(); break;
    default:
        Log::GetInstance()->error_out("UIData::createUI %s: unknown element type %d, made a plain element",
                                      m_strName.c_str(), m_type);
        ui = new UI();
        break;
    }
    ui->autorelease();
    ui->setName(m_strName);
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
    ui->init();
    return ui;
}
