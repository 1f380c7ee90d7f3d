// The mail writing screen "Mail_Write.ui": recipient, title, text, two item
// attachments with a count each and money; its send button hands the form
// to the mail model.
#pragma once

#include <cstdint>
#include <string>

class UI;

class CMailWriteUI {
public:
    static constexpr const char* kLayout = "Mail_Write.ui";

    static CMailWriteUI* Instance();
    virtual int64_t getRecieveID() const { return recieveID; }
    virtual void setRecieveID(int64_t id) { recieveID = id; }
    virtual ~CMailWriteUI() = default;

    // Opens the window (built on first use), resets the form, redraws the slots.
    static void Load();
    void init() { initWithIDAndName(0, ""); }
    // Resets the form for a recipient; does not open the window.
    void initWithIDAndName(int64_t id, std::string name);
    // Sets only the recipient.
    void resetIDAndName(int64_t id, std::string name);
    void Show(bool open);
    bool isShow() const;
    void updateItemGrid();
    void Uninitialeze();

    // The slot states: 0 empty, 1 filled, 2 filled and selected.
    int slotState(int slot) const;

    int64_t showItemID1 = 0;
    int64_t showItemID2 = 0;
    int64_t itemID1 = 0;
    int64_t itemID2 = 0;
    int32_t itemCount1 = 0;
    int32_t itemCount2 = 0;
    int32_t selectedSlot = 0;
    int64_t extraID = 0;
    int32_t money = 0;

private:
    int64_t recieveID = 0;
};

void OnBtnMailWriteClose(UI* ui, void* data);
void OnBtnMailSend(UI* ui, void* data);
void onBtnSelectFriend(UI* ui, void* data);
void _addWriteMailItem(UI* slot, void* data);
void clickForInputGold(UI* ui, void* data);
void mailMoneyInput(UI* ui, int value);
