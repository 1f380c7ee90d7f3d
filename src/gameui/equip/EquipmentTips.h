// The equipment tooltip "EquipTips.ui": one floating window that describes a
// piece of equipment beside the touched element, in five forms (owned, table
// record, next quality, upgrade tree, fast quality-up).
#pragma once

#include <string>

class UI;
class UIText;
class UIScrollView;
struct SEquipmentItem;
struct SPlayerEquipmentItem;
struct SEquipmentPropertyValueSize;
struct SEquipmentQualityUPPropertyUP;

namespace equiptips {

// The value column's text of a base property: the quality bonus (never
// below the quality when its factor is set) added to the base, then the
// enhance bonus (never below the level when its factor is set) after a "+".
std::string baseValueText(int base, int qualityFactor, int quality, int enhanceFactor, int level);

// The range of a line at a quality: value range times the quality's
// AbsoluteValue / 10000 (products in 64 bits). False for a cell outside
// 0 to 107 or a missing entry.
bool propertyRange(const SEquipmentPropertyValueSize* sizes, const SEquipmentQualityUPPropertyUP* factors, int cell,
                   int& minimum, int& maximum);
// The grade 0 to 5 of a value in its range; 0 for an empty range.
int propertyGrade(int value, int minimum, int maximum);
// Kinds the equipment screens show as hundredths of a percent whatever the flag.
bool showsAsRate(int kind);
// The value text of a line: `sign` decides the percent forms' sign (the
// present value), `value` and `maximum` are what is shown.
std::string propertyValueText(int kind, int fixOrPercent, int sign, int value, int maximum);
// A line's value at the next quality: value / AP * AN in single precision,
// the next maximum when the value is the present maximum; 0 when AP is 0.
int nextQualityValue(int value, int presentFactor, int nextFactor, int presentMaximum, int nextMaximum);
// The window's position beside an anchor of screen x and width (or the
// screen's centre without one).
void placement(bool anchored, float anchorX, float anchorWidth, float screenWidth, float screenHeight, float& x,
               float& y);
// The special description text of an equipment id, or 0.
int specialDescription(int equipmentId);

}  // namespace equiptips

class EquipmentTips {
public:
    static constexpr const char* kLayout = "EquipTips.ui";

    // The one EquipmentTips, created on first use.
    static EquipmentTips* instance();

    // Loads and wires the window (again after a HUD reload: one icon, one wiring).
    void init();
    // Forgets the window's elements; the window stays with the UI manager.
    void unInit();
    // The owned form of an activated record; null (or no table record) hides the window.
    void showEquipmentTips(const SPlayerEquipmentItem* item, UI* anchor);
    // The record form of an equipment not yet activated, with the activate button.
    void showEquipmentTips(const SEquipmentItem* record, UI* anchor);
    // The record one grade higher (the caller raised its Quality for the call).
    void showEquipmentNextQualityTips(const SPlayerEquipmentItem* item, UI* anchor);
    // An activated record picked in the upgrade tree: put on and fast quality-up buttons.
    void showEquipmentTipsFromTree(const SPlayerEquipmentItem* item, UI* anchor);
    // The fast quality-up dialog's record, without description or level requirement.
    void showEquipmentTipsFromFastUPQuality(const SPlayerEquipmentItem* item, UI* anchor);

    UI* getTipsUI() const { return tipsUI; }
    UI* getActionBtn() const { return actionBtn; }
    UI* getFastUpQualityBtn() const { return fastUpQualityBtn; }

private:
    enum class Form { Owned, NextQuality, Tree, FastUp };
    void showOwned(const SPlayerEquipmentItem* item, UI* anchor, Form form);
    bool showWindow(UI* anchor);
    void layoutInfo(const std::string& labels, const std::string& values, int height, int y, float x, bool integerY,
                    int overflow);

    UI* tipsUI = nullptr;
    UI* iconUI = nullptr;
    UI* fastUpQualityBtn = nullptr;
    UI* actionBtn = nullptr;
    UIText* nameText = nullptr;
    UIText* scoreText = nullptr;
    UIScrollView* infoView = nullptr;
};

// Hides the equipment tooltip (both arguments ignored).
void OnEquipTipsCloseUp(UI* ui, void* data);
// Leaves the tooltip for the fast quality-up dialog of the button's tag.
void OnEquipTipsfastUpQuality(UI* button, void* data);
// Activates the table record of the user pointer after its checks.
void OnActiveBtnUp(UI* button, void* record);
// Puts on the activated record of the user pointer.
void OnEquipBtnUp(UI* button, void* item);
