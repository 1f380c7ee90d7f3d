// The attachment picker "Mail_Item.ui": the bag's items that may go into a
// mail, with the count still free; a cell picks one, confirming asks for a
// count and writes item and count into the writing screen's slot.
#pragma once

#include <cstdint>

class ClientItem;
class UI;

class CMailItemUI {
public:
    static constexpr const char* kLayout = "Mail_Item.ui";

    static CMailItemUI* Instance();
    virtual int getGridFlag() const { return gridFlag; }
    virtual void setGridFlag(int flag) { gridFlag = flag; }
    virtual ~CMailItemUI() = default;

    void Load(int gridFlag);
    void Show(bool open);
    bool isShow() const;
    void updateMailItem();
    void onSelect(UI* cell, const ClientItem* item);
    void Uninitialize();

    // How many of the item are still free for a slot (its count less what
    // the writing screen has attached of it).
    static int freeCount(const ClientItem& item);
    // Whether the item is offered: known, not bound, in the bag, some free.
    static bool offered(const ClientItem& item);

    int64_t pickedShowID = 0;
    int64_t pickedItemID = 0;

private:
    int gridFlag = 0;
    UI* selectFrame = nullptr;
};

void OnBtnMailItemClose(UI* ui, void* data);
void OnBtnSelectConfirm(UI* ui, void* data);
void _selectItem(UI* cell, void* data);
void onInputItemNumber(UI* ui, int count);
