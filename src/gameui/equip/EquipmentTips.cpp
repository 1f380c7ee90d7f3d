/*
 * Fills and places the equipment tip window, for records the player owns and for configuration
 * records that can still be activated. init caches the widgets that the show functions share until
 * unInit drops them; without a loaded window the show functions display nothing. Each display
 * builds two parallel strings, labels and values, whose line breaks must stay in step because
 * layoutInfo turns them into two text columns side by side. The arithmetic behind the values sits
 * in the equiptips functions, which do not touch the window. The window's buttons carry their
 * record as event data or as a tag, and the click handlers turn that into a server request or open
 * the fast quality-up dialog.
 */
#include "gameui/equip/EquipmentTips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipForgeKit.h"
#include "gameui/equip/EquipUpQualityUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "protocol/pk_player_equip.h"

namespace {

// init both searches for the icon and creates it under this name, which is how a second run finds
// the first one's icon.
constexpr const char* kIconName = "tips_icon";
const eng::Color3B kWhite{255, 255, 255};

using Kit = EquipForgeKit;
template <class... Args>
std::string format(const char* fmt, Args... args)
{
    return Kit::format(fmt, args...);
}

void add(std::string& column, const std::string& entry, const eng::Color3B& color = kWhite, bool newLine = false)
{
    UIText::addStrItemToString(column, entry, color, newLine);
}

// A colour missing from the configuration falls back to white, so callers can pass a lookup result
// unchecked.
eng::Color3B colorOf(const ColorData* c) { return c ? eng::Color3B{c->red, c->green, c->blue} : kWhite; }

int bagCount(int itemId) { return Kit::bagCount(itemId); }

// The 21 base-property labels, in table order.
constexpr int kBaseLabelText = 376;

// Enhance level, attack delay, base properties (with the bonuses of the rows
// given), in both columns.
void baseLines(const SEquipmentItem& record, int level, int quality, const SEquipmentquality* qualityRow,
               const SEquipmentEnhance* enhanceRow, bool bonuses, std::string& labels, std::string& values)
{
    add(labels, format("%s:\n", text(509).c_str()));
    add(values, format("%d\n", level));
    // The delay is stored in thousandths, so 1500 is shown as 1.50; a zero delay gets no line.
    if (record.Atk_Delay != 0) {
        add(labels, format("%s:\n", text(375).c_str()));
        add(values, format("%0.2f\n", double(record.Atk_Delay) / 1000.0));
    }
    for (int k = 0; k < kEquipBasePropertyCount; ++k) {
        // One index k selects the property, its label text and its factor in both bonus rows, so
        // all four orders must agree. For k = 4 the label is text 380 and the bonuses come from
        // factors[4].
        const int base = record.*SEquipmentItem::kBaseProperties[k];
        if (base == 0)
            continue;
        add(labels, format("%s:\n", text(kBaseLabelText + k).c_str()));
        if (!bonuses) {
            add(values, format("%d\n", base));
            continue;
        }
        // A missing row counts as factor 0, which baseValueText treats as no bonus at all, not
        // even the minimum one.
        const int qf = qualityRow ? qualityRow->factors[k] : 0;
        const int ef = enhanceRow ? enhanceRow->factors[k] : 0;
        add(values, equiptips::baseValueText(base, qf, quality, ef, level));
    }
}

// The special description: the text in the label column and one blank value
// line per 20 units of its measured height.
void specialLines(int equipmentId, std::string& labels, std::string& values)
{
    const int id = equiptips::specialDescription(equipmentId);
    if (id == 0)
        return;
    const std::string body = text(id);
    labels += body;
    labels += "\n";
    UIText* measure = UIText::initUITextWithString(body, 20.f, eng::Size(300, 0), 2, true);
    const int lines = measure ? measure->getHeight() / 20 : 0;
    for (int n = 0; n < lines; ++n)
        values += "\n";
}

void levelLine(int activeLevel, std::string& labels, std::string& values)
{
    if (activeLevel == 0)
        return;
    add(labels, format("%s%s:\n", text(47).c_str(), text(14).c_str()));
    // The requirement turns red only when a hero exists and is below the level; without a hero it
    // is shown plainly.
    const CHero* h = game::hero();
    if (h && h->getLevel() < activeLevel)
        add(values, format("<C=255,54,54>%d\n</C>", activeLevel));
    else
        add(values, format("%d\n", activeLevel));
}

// One property line of an owned record, or (next) its value rescaled to the
// grade above.
void propertyLine(const SEquipmentItem& record, const SEquipPropertyLine& line, int quality, bool next,
                  std::string& labels, std::string& values)
{
    add(labels, format("%s:", text(447 + line.propertyType).c_str()));
    // The same property type has separate cells for its fixed and its percent variant, and the
    // cell indexes both the size table and the grade factors.
    const int cell = equipPropertyCell(line.propertyType, line.fixOrPercent != 0 ? 1 : 0);
    const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
    // The size row is chosen by tens of the activation level, so an equipment of level 45 uses row
    // 4.
    const SEquipmentPropertyValueSize* sizes = cfg->getPropertyValueSizeByActiveLevel(record.activeLevel / 10);
    int minimum = 0, maximum = 0;
    // In the next form the quality passed in is already the raised grade, so the stored value
    // belongs to the grade below it. With quality 3, the value is measured against row 2 and
    // rescaled with row 3.
    const int present = next ? quality - 1 : quality;
    if (!equiptips::propertyRange(sizes, cfg->getPropertyUPByQualityLevel(present), cell, minimum, maximum)) {
        // Without its range the line shows its value alone, ungraded.
        add(values, line.fixOrPercent != 0 || equiptips::showsAsRate(line.propertyType)
                        ? format("%0.2f%%", double(float(line.value) / 100.f))
                        : format("%d", line.value));
        return;
    }
    // The colour comes from where the value lies in its present range and is kept for the rescaled
    // value too.
    const eng::Color3B color = colorOf(
        ColorCfg::instance()->getEqyipPropertyColorCfgData(equiptips::propertyGrade(line.value, minimum, maximum)));
    if (!next) {
        add(values, equiptips::propertyValueText(line.propertyType, line.fixOrPercent, line.value, line.value, maximum),
            color);
        return;
    }
    const SEquipmentQualityUPPropertyUP* presentRow = cfg->getPropertyUPByQualityLevel(present);
    const SEquipmentQualityUPPropertyUP* nextRow = cfg->getPropertyUPByQualityLevel(quality);
    int nextMin = 0, nextMax = 0;
    // Without a usable row for the raised grade, the present value and maximum are shown instead.
    // The present row needs no new null check, since propertyRange already succeeded with it.
    if (!nextRow || !equiptips::propertyRange(sizes, nextRow, cell, nextMin, nextMax)) {
        add(values, equiptips::propertyValueText(line.propertyType, line.fixOrPercent, line.value, line.value, maximum),
            color);
        return;
    }
    const int shown = equiptips::nextQualityValue(line.value, presentRow->AbsoluteValue[cell],
                                                  nextRow->AbsoluteValue[cell], maximum, nextMax);
    add(values, equiptips::propertyValueText(line.propertyType, line.fixOrPercent, line.value, shown, nextMax), color);
}

}  // namespace

namespace equiptips {

// Factors are in ten-thousandths, and each bonus is at least the grade or the level, so small
// bases still gain something. The enhance bonus is taken from the value after the quality bonus.
// Base 200 with quality factor 1000 at grade 3 gives 200 + max(20, 3) = 220; enhance factor 500 at
// level 15 then gives max(11, 15) = 15, shown as 220+15. The products are 64-bit so that large
// values don't overflow.
std::string baseValueText(int base, int qualityFactor, int quality, int enhanceFactor, int level)
{
    std::int64_t v = base;
    if (qualityFactor != 0)
        v += std::max<std::int64_t>(std::int64_t(qualityFactor) * v / 10000, quality);
    if (enhanceFactor != 0) {
        const std::int64_t extra = std::max<std::int64_t>(std::int64_t(enhanceFactor) * v / 10000, level);
        return format("%lld+%lld\n", static_cast<long long>(v), static_cast<long long>(extra));
    }
    return format("%lld\n", static_cast<long long>(v));
}

// Scales the size table's limits by the grade's factor in ten-thousandths: a maximum of 800 with
// factor 5000 becomes 400. On false, for a missing row or a cell out of range, the outputs are
// left untouched.
bool propertyRange(const SEquipmentPropertyValueSize* sizes, const SEquipmentQualityUPPropertyUP* factors, int cell,
                   int& minimum, int& maximum)
{
    if (!sizes || !factors || cell < 0 || cell >= kEquipPropertyCells)
        return false;
    const std::int64_t top = std::int64_t(sizes->maxVale[cell]) * factors->AbsoluteValue[cell];
    const std::int64_t bottom = std::int64_t(sizes->minValue[cell]) * factors->AbsoluteValue[cell];
    maximum = static_cast<int>(std::trunc(float(top) / 10000.f));
    minimum = static_cast<int>(std::trunc(float(bottom) / 10000.f));
    return true;
}

// Splits the range into five equal steps and returns 0 to 5, where 5 is reached at the maximum
// itself. For a range of 100 to 600 the step is 100, so 250 gives 1.5, cut to 1. An empty range
// returns 0 before it can cause a division by zero.
int propertyGrade(int value, int minimum, int maximum)
{
    if (maximum == minimum)
        return 0;
    const float step = float(maximum - minimum) / 5.f;
    const int grade = static_cast<int>(std::fabs(float(value - minimum) / step));
    return std::min(grade, 5);
}

// These kinds hold hundredths of a percent even when the line is marked as fixed, so they are
// printed as percentages.
bool showsAsRate(int kind) { return kind == 10 || (kind >= 22 && kind <= 48) || (kind >= 51 && kind <= 53); }

// Writes the value followed by its maximum in brackets, so a percent value of 1250 out of 2000
// reads +12.50% (20.00%). Negative values get the maximum negated as well: -250 out of 500 reads
// -250 (-500). The sign argument decides this only for percent lines; the others go by the value
// itself.
std::string propertyValueText(int kind, int fixOrPercent, int sign, int value, int maximum)
{
    const double v = double(float(value) / 100.f);
    const double m = double(float(maximum) / 100.f);
    if (fixOrPercent != 0)
        return sign >= 0 ? format("+%0.2f%% (%0.2f%%)", v, m) : format("%0.2f%% (%0.2f%%)", v, -m);
    if (showsAsRate(kind))
        return value >= 0 ? format("+%0.2f%% (%0.2f%%)", v, m) : format("%0.2f%% (%0.2f%%)", v, -m);
    return value >= 0 ? format("+%d (%d)", value, maximum) : format("%d (%d)", value, -maximum);
}

int nextQualityValue(int value, int presentFactor, int nextFactor, int presentMaximum, int nextMaximum)
{
    // A value at its maximum moves straight to the next maximum, so rounding in the rescaling
    // cannot leave it slightly short.
    if (value == presentMaximum)
        return nextMaximum;
    if (presentFactor == 0)
        return 0;
    // Divides out the present factor to get the unscaled value, then applies the next one. A value
    // of 300 with factors 5000 and 6000 has base 600 and becomes 360.
    const float base = float(value) * 10000.f / float(presentFactor);
    return static_cast<int>(std::trunc(float(nextFactor) * base / 10000.f));
}

// Puts the window to the right of the anchor if 495 units fit there, otherwise to its left;
// without an anchor it goes to the middle of the screen. On a screen 1280 wide, a 64-wide anchor
// at 700 needs 1259 and gives x = 929, while one at 800 would need 1359 and gives x = 635.
void placement(bool anchored, float anchorX, float anchorWidth, float screenWidth, float screenHeight, float& x,
               float& y)
{
    y = screenHeight / 2.f;
    if (!anchored)
        x = screenWidth / 2.f;
    else if (anchorX + anchorWidth + 495.f > screenWidth)
        x = anchorX - 165.f;
    else
        x = anchorX + anchorWidth + 165.f;
}

int specialDescription(int equipmentId)
{
    struct Entry {
        int ids[4];
        int text;
    };
    static const Entry kEntries[] = {
        {{32}, 1974},
        {{54}, 1975},
        {{76}, 1976},
        {{10}, 1977},
        {{207, 228, 249, 270}, 1978},
        {{406, 426, 446, 466}, 1979},
        {{607, 628, 649, 670}, 1980},
        {{1407, 1428, 1449, 1470}, 1981},
        {{1206, 1226, 1246, 1266}, 1982},
        {{806, 826, 846, 866}, 1983},
        {{1805, 1824, 1843, 1862}, 1984},
        {{1605, 1624, 1643, 1662}, 1985},
    };
    // Entries with a single id are padded with zeros, so without this check id 0 would match the
    // first entry and get its text.
    if (equipmentId <= 0)
        return 0;
    for (const Entry& e : kEntries) {
        for (int id : e.ids)
            if (id == equipmentId)
                return e.text;
    }
    return 0;
}

}  // namespace equiptips

EquipmentTips* EquipmentTips::instance() { return &Singleton<EquipmentTips>::instance(); }

// Loads the window hidden and looks up its widgets once. A widget absent from the layout leaves a
// null pointer, which is why the uses below test each one.
void EquipmentTips::init()
{
    // The forge's pictures (panels, tree), once for the whole session.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_forge.bui", "forge_slot");
    UIManager* manager = UIManager::Instance();
    UI* root = manager ? manager->loadUI(kLayout, true, 0) : nullptr;
    tipsUI = root;
    if (!root)
        return;
    root->setVisible(false);
    if (UI* close = root->findUI("CloseButton1"))
        close->setEvent(TE_CLICK, OnEquipTipsCloseUp, nullptr);
    fastUpQualityBtn = root->findUI("Button12");
    if (fastUpQualityBtn) {
        // The tag holds the database id that the click handler passes on; 0 stands until the tree
        // form sets a real one.
        fastUpQualityBtn->setTag(0);
        fastUpQualityBtn->setEvent(TE_CLICK, OnEquipTipsfastUpQuality, nullptr);
    }
    // No click event is bound here, because the button equips in one form and activates in the
    // other; each form binds its own handler and record.
    actionBtn = root->findUI("Button11");
    // A reloaded HUD finds the window with its icon already in place.
    iconUI = root->findUI(kIconName);
    if (!iconUI) {
        UIData data;
        data.m_strName = kIconName;
        data.m_width = 64;
        data.m_height = 64;
        data.m_align = 4;
        data.m_strImage = "Item.png";
        iconUI = data.createUI();
        if (iconUI) {
            // Centres the 64-unit icon in the frame: a frame 80 wide at x = 100 puts it at 108.
            if (const UI* frame = root->findUI("FrameBase1"))
                iconUI->setPosition(frame->getPosition().x + float(frame->getWidth() - 64) / 2.f,
                                    frame->getPosition().y + float(frame->getHeight() - 64) / 2.f);
            root->addChild(iconUI);
        }
    }
    nameText = root->find<UIText>("EquipName");
    scoreText = root->find<UIText>("EquipScore");
    for (UIText* t : {nameText, scoreText}) {
        if (t) {
            t->setTextAlignType(18);
            t->setTextSize(20.f);
        }
    }
    infoView = root->find<UIScrollView>("EquipInfo");
    if (infoView)
        infoView->SetScrollType(4);
}

// Only forgets the pointers and destroys nothing. Afterwards showWindow returns false until init
// has run again.
void EquipmentTips::unInit()
{
    tipsUI = nullptr;
    iconUI = nullptr;
    fastUpQualityBtn = nullptr;
    actionBtn = nullptr;
    nameText = nullptr;
    scoreText = nullptr;
    infoView = nullptr;
}

// Callers stop when this returns false, so the rest of their work can rely on a loaded window.
bool EquipmentTips::showWindow(UI* anchor)
{
    if (!tipsUI)
        return false;
    tipsUI->setVisible(true);
    tipsUI->Top();
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    float x = 0, y = 0;
    equiptips::placement(anchor != nullptr, anchor ? anchor->getRealPos().x : 0.f,
                         anchor ? float(anchor->getWidth()) : 0.f, screen.width, screen.height, x, y);
    tipsUI->setPosition(x, y);
    return true;
}

// Builds both columns and replaces the view's content with them. The overflow argument shifts the
// text only when it is taller than the view.
void EquipmentTips::layoutInfo(const std::string& labels, const std::string& values, int height, int y, float x,
                               bool integerY, int overflow)
{
    if (!infoView)
        return;
    infoView->resetStartPos();
    infoView->setHeight(height);
    infoView->setPosition(infoView->getPosition().x, float(y));
    UIText* left = UIText::initUITextWithString(labels, 16.f, eng::Size(300, 0), 34, true);
    UIText* right = UIText::initUITextWithString(values, 16.f, eng::Size(300, 0), 36, true);
    if (!left || !right)
        return;
    // The label column alone decides whether the text fits, and both columns follow that choice so
    // they use the same alignment. Text that fits is centred: 300 in a view of 315 starts at 7.5,
    // or at 7 with integerY. Text of 400 with overflow 10 starts at 315 - 400 + 10 = -75, which
    // keeps its first lines in view.
    const bool fits = height >= left->getHeight();
    auto place = [&](UIText* label, float px) {
        const int h = label->getHeight();
        float py;
        if (!fits)
            py = float(height - h + overflow);
        else if (integerY)
            py = float((height - h) / 2);
        else
            py = float(height - h) / 2.f;
        label->setPosition(px, py);
    };
    place(left, x);
    place(right, -x);
    // The old labels go only after both new ones exist, so a failed creation leaves the earlier
    // text in place. Without the removal, each display would stack on the last.
    infoView->removeAllChildrenWithCleanup(true);
    infoView->addChild(left);
    infoView->addChild(right);
}

void EquipmentTips::showEquipmentTips(const SPlayerEquipmentItem* item, UI* anchor)
{
    showOwned(item, anchor, Form::Owned);
}

void EquipmentTips::showEquipmentNextQualityTips(const SPlayerEquipmentItem* item, UI* anchor)
{
    showOwned(item, anchor, Form::NextQuality);
}

void EquipmentTips::showEquipmentTipsFromTree(const SPlayerEquipmentItem* item, UI* anchor)
{
    showOwned(item, anchor, Form::Tree);
}

void EquipmentTips::showEquipmentTipsFromFastUPQuality(const SPlayerEquipmentItem* item, UI* anchor)
{
    showOwned(item, anchor, Form::FastUp);
}

// Common body of the four public forms for owned records. A null item, or one without its
// configuration record, hides the window, and callers use that to close it.
void EquipmentTips::showOwned(const SPlayerEquipmentItem* item, UI* anchor, Form form)
{
    if (!item || !item->pEquip) {
        if (tipsUI)
            tipsUI->setVisible(false);
        return;
    }
    if (!showWindow(anchor))
        return;
    // The other forms offer no actions. The tree form is left out because it decides on each
    // button further down.
    if (form != Form::Tree) {
        for (UI* b : {fastUpQualityBtn, actionBtn})
            if (b)
                b->setVisible(false);
    }
    OnBtnClosePlayerEquipMinLevelTips(nullptr, nullptr);
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);

    const SEquipmentItem& record = *item->pEquip;
    const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
    const int quality = item->Quality;
    const SEquipmentEnhance* enhanceRow = cfg->getEnhanceInfobyLevel(item->Level);
    const SEquipmentquality* qualityRow = cfg->getQualityUPInfobyQualityLevel(quality);

    if (iconUI) {
        iconUI->setImageByFullPath("Icon/EquipmentIcon/" + record.icon, false);
        iconUI->setSubImage(1, quality >= 1 && quality <= 5 ? format("UI/Res/ItemLevel%d.png", quality) : "");
    }
    if (nameText) {
        const eng::Color3B c = colorOf(ColorCfg::instance()->getQualityColorCfgData(quality));
        nameText->setText(format("<C=%d,%d,%d>%s</C>", c.r, c.g, c.b, record.name.c_str()));
    }
    std::string labels, values;
    baseLines(record, item->Level, quality, qualityRow, enhanceRow, true, labels, values);
    // The special description and the level requirement belong to the two full forms; the
    // next-quality and fast-up forms leave them out.
    const bool full = form == Form::Owned || form == Form::Tree;
    if (full) {
        specialLines(record.id, labels, values);
        levelLine(record.activeLevel, labels, values);
    }
    add(labels, "\n");
    add(values, "\n");
    const bool next = form == Form::NextQuality;
    // An equipment has one property line per grade, up to five. In the next form the line that the
    // raised grade adds has no value yet, so quality 3 lists two lines and the text added after
    // the loop stands for the third.
    const int lines = std::clamp(next ? quality - 1 : quality, 0, 5);
    for (int n = 0; n < lines; ++n) {
        propertyLine(record, item->property[n], quality, next, labels, values);
        // Breaks go between lines and not after the last one, except in the next form, where one
        // more label follows.
        if (next || n + 1 < lines) {
            add(labels, "\n");
            add(values, "\n");
        }
    }
    if (next)
        add(labels, format("<O=1>%s</O>", text(774).c_str()));
    if (scoreText) {
        // The next form scores by database id instead of the passed record, whose Quality counts
        // as the raised grade here.
        const int score = next ? CPlayerEquipment::instance()->calculateEquipFight(item->dbID)
                               : CPlayerEquipment::instance()->calculateEquipFightByPoiner(item);
        scoreText->setText(format("%s %d", text(39).c_str(), score));
    }
    int height = 315, y = -205;
    if (form == Form::Tree) {
        bool shown = false;
        if (actionBtn) {
            if (item->isEquiped) {
                actionBtn->setVisible(false);
            } else {
                actionBtn->setVisible(true);
                // The button keeps the bare pointer until it is clicked, so the record must
                // outlive the time the window is shown. OnEquipBtnUp only reads it, despite the
                // cast.
                actionBtn->setEvent(TE_CLICK, OnEquipBtnUp, const_cast<SPlayerEquipmentItem*>(item));
                actionBtn->setText(text(54));
                shown = true;
            }
        }
        if (fastUpQualityBtn) {
            // Grade 5 is the top, so there is nothing left to raise.
            if (quality > 4) {
                fastUpQualityBtn->setVisible(false);
            } else {
                // The database id: the key the fast dialog and its request look the record up by.
                fastUpQualityBtn->setTag(item->dbID);
                fastUpQualityBtn->setVisible(true);
                shown = true;
            }
        }
        // With a button visible the text view gives up 60 units of height. The y offset rises by
        // the same 60, so y plus height stays 110 in both layouts.
        if (shown) {
            height = 255;
            y = -145;
        }
    }
    layoutInfo(labels, values, height, y, 10.f, form != Form::Owned, 10);
}

// Shows an equipment from its configuration record alone, with bare base values, a score of 0 and
// the list of activation requirements. The action button then starts the activation.
void EquipmentTips::showEquipmentTips(const SEquipmentItem* record, UI* anchor)
{
    if (!record) {
        if (tipsUI)
            tipsUI->setVisible(false);
        return;
    }
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    if (!showWindow(anchor))
        return;
    if (fastUpQualityBtn)
        fastUpQualityBtn->setVisible(false);
    OnBtnClosePlayerEquipMinLevelTips(nullptr, nullptr);
    if (iconUI) {
        iconUI->setImageByFullPath("Icon/EquipmentIcon/" + record->icon, false);
        iconUI->setSubImage(1, "");
    }
    // The enhance level is looked up by slot, so it can be shown before this equipment is owned.
    // The range check keeps a type that is no slot from reaching the lookup.
    const int level = record->type >= 0 && record->type < kEquipSlotCount
                          ? CPlayerEquipment::instance()->getEnhanceLevelByType(record->type)
                          : 0;
    if (nameText)
        nameText->setText(format("<C=255,255,255>%s</C>", record->name.c_str()));
    if (scoreText)
        scoreText->setText(format("%s %d", text(39).c_str(), 0));
    std::string labels, values;
    baseLines(*record, level, 0, nullptr, nullptr, false, labels, values);
    specialLines(record->id, labels, values);

    // What activation needs, each entry on a line of its own; red where the hero falls short.
    const CHero* h = game::hero();
    // Adds to both columns with a line break each, so a requirement can't move one column ahead of
    // the other.
    auto need = [&](const std::string& label, int value, bool short_) {
        add(labels, format("%s:", label.c_str()), kWhite, true);
        add(values, format(short_ ? "<C=255,54,54>%d</C>" : "%d", value), kWhite, true);
    };
    add(labels, format("%s:", text(47).c_str()), kWhite, true);
    // The heading has no value, but the value column still needs its line here to stay level with
    // the requirements below.
    add(values, "", kWhite, true);
    if (record->activeLevel != 0)
        need(text(14), record->activeLevel, h && h->getLevel() < record->activeLevel);
    if (record->activeMoney != 0)
        need(text(50), record->activeMoney, h && !h->canUseBindedMoney(record->activeMoney));
    if (record->activeCredit != 0)
        need(text(51), record->activeCredit, h && h->getcredit() < record->activeCredit);
    if (record->activeHonour != 0)
        need(text(52), record->activeHonour, h && h->gethonor() < record->activeHonour);
    for (int k = 0; k < 4; ++k) {
        // A slot counts as unused when either its id or its number is zero.
        if (record->activeItemID[k] == 0 || record->activeItemNum[k] == 0)
            continue;
        const ItemData* data = ItemCfg::instance()->findItemDataByID(record->activeItemID[k], "");
        if (!data)
            continue;
        // Item names are escaped because the columns are parsed as marked-up text, where special
        // characters in a name could be read as tags.
        need(MarkupEscape(data->name), record->activeItemNum[k],
             bagCount(record->activeItemID[k]) < record->activeItemNum[k]);
    }
    if (record->activePreEquipID > 0) {
        const SEquipmentItem* pre = CEquipmentCfg::GetInstance()->GetById(record->activePreEquipID);
        add(labels, text(232), kWhite, true);
        const bool have = CPlayerEquipment::instance()->isActivedByItemId(record->activePreEquipID);
        add(values, format(have ? "<C=255,255,255>%s</C>" : "<C=255,54,54>%s</C>", pre ? pre->name.c_str() : ""),
            kWhite, true);
    }
    // Uses the shorter view with its matching offset, since this form shows the action button.
    layoutInfo(labels, values, 255, -145, 20.f, true, 0);
    if (actionBtn) {
        actionBtn->setVisible(true);
        actionBtn->setText(text(53));
        actionBtn->setEvent(TE_CLICK, OnActiveBtnUp, const_cast<SEquipmentItem*>(record));
    }
}

// Finds the window by its layout name and not by the cached pointer, so it does not depend on init
// or unInit.
void OnEquipTipsCloseUp(UI*, void*)
{
    if (UI* window = UIManager::Instance()->findUI(EquipmentTips::kLayout))
        window->setVisible(false);
}

void OnEquipTipsfastUpQuality(UI* button, void*)
{
    const int equipId = button ? button->getTag() : 0;
    // The null record hides the tip window before the dialog opens. The cast is needed to choose
    // between the two overloads, which a plain nullptr would leave ambiguous.
    EquipmentTips::instance()->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
    EquipUpQualityUI::instance()->showFastUPQualityUI(equipId);
}

// Checks level, money, credit, honour, the required equipment and the items in that order. The
// first failure ends the attempt with its tip, so a request goes out only when everything is met.
void OnActiveBtnUp(UI* button, void* data)
{
    const auto* record = static_cast<const SEquipmentItem*>(data);
    CHero* h = game::hero();
    if (!button || !record || !h)
        return;
    MessageTips* tips = MessageTips::instance();
    if (h->getLevel() < record->activeLevel)
        return tips->showMessageTips(text(761));
    if (!h->canUseBindedMoney(record->activeMoney))
        return tips->showMessageTips(text(762));
    if (h->getcredit() < record->activeCredit)
        return tips->showMessageTips(text(764));
    if (h->gethonor() < record->activeHonour)
        return tips->showMessageTips(text(765));
    if (record->activePreEquipID > 0 && !CPlayerEquipment::instance()->isActivedByItemId(record->activePreEquipID)) {
        const SEquipmentItem* pre = CEquipmentCfg::GetInstance()->GetById(record->activePreEquipID);
        return tips->showMessageTips(
            format("%s<C=255,255,255>%s</C>%s", text(232).c_str(), pre ? pre->name.c_str() : "", text(233).c_str()));
    }
    for (int k = 0; k < 4; ++k) {
        const int id = record->activeItemID[k], count = record->activeItemNum[k];
        if (id == 0 || count == 0 || bagCount(id) >= count)
            continue;
        if (const ItemData* item = ItemCfg::instance()->findItemDataByID(id, ""))
            tips->showMessageTips(format("%s%s", MarkupEscape(item->name).c_str(), text(58).c_str()));
        // A shortage stops the activation even if the item has no configuration entry; in that
        // case no tip appears.
        return;
    }
    pk::RequestPlayerEquipActive request;
    // Activation is keyed by the configuration id, because the equipment has no owned record yet,
    // whereas putting on sends the database id.
    request.equipDataId = record->id;
    request.Send();
    CWaitingUI::instance()->Open();
}

void OnEquipBtnUp(UI* button, void* data)
{
    const auto* item = static_cast<const SPlayerEquipmentItem*>(data);
    if (!button || !item)
        return;
    pk::RequestPlayerEquipPutOn request;
    request.equipId = item->dbID;
    request.Send();
    CWaitingUI::instance()->Open();
}

namespace {

// Ties unInit to the Leaving phase, so the cached widget pointers are dropped there without a
// direct call from other code.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "EquipmentTips::unInit", [] { EquipmentTips::instance()->unInit(); }),
};

}  // namespace
