// The attribute-transfer panel of the hero equipment window: the source of
// the shown equipment's extra lines, the values the server offers for them
// and the confirmed transfer.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"

class UI;
struct SEquipmentPropertyValueSize;
struct SEquipmentQualityUPPropertyUP;
struct SPlayerEquipmentItem;

namespace pk {
struct GS2U_TransferEquipmentProperty;
struct GetTransferNewPropertyByType;
}  // namespace pk

namespace transfer {

// The grade (0 up) of a value within its line's range, or 0 without range rows.
int grade(int type, int percent, int value, const SEquipmentPropertyValueSize* size,
          const SEquipmentQualityUPPropertyUP* up);
// The number of a line: "+12.34%", "-0.50%", "+37", "-3".
std::string number(int type, int percent, int value);
// The line's number in its grade's colour.
std::string coloured(int type, int percent, int value, const SEquipmentPropertyValueSize* size,
                     const SEquipmentQualityUPPropertyUP* up);

}  // namespace transfer

class CEquipTransferAttrUI {
public:
    void init();
    void uninit();
    void show(bool shown);
    void updateUI();
    void clear_attr(int what);
    void OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty* msg);
    void OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType* msg);

    UI* getNotice() const { return m_notice; }
    UI* getTransfer() const { return m_transfer; }
    UI* getList() const { return m_list; }
    bool isShown() const { return m_shown; }
    bool isValuesReady() const { return m_valuesReady; }

    // The worn record of the slot the equipment window shows, and the record
    // whose lines can be carried over to it.
    static const SPlayerEquipmentItem* target();
    static const SPlayerEquipmentItem* source(const SPlayerEquipmentItem* target);

private:
    bool partsMissing() const { return !m_notice || !m_transfer || !m_list; }
    void applyVisibility();

    UI* m_notice = nullptr;
    UI* m_transfer = nullptr;
    UI* m_list = nullptr;
    int m_rememberedId = 0;
    bool m_shown = false;
    bool m_valuesReady = false;
};

void onClick_PreEquip(UI* ui, void* data);
void onClick_GetNewAttr(UI* ui, void* data);
void onClick_TransferAttr(UI* ui, void* data);
void confirm_transfer(enMSG result, void* data, void* ready);
