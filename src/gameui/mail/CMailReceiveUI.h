// The reading pane "Mail_Accept.ui" inside the mail list: sender, title,
// text, both moneys and up to two attached items; it takes the attachments,
// replies and deletes. Opening an unread mail marks it read.
#pragma once

#include <cstdint>

#include "UI/MessageBoxUI.h"

class ClientItem;
class UI;
struct MailMsg;

class CMailReceiveUI {
public:
    static constexpr const char* kLayout = "Mail_Accept.ui";

    static CMailReceiveUI* Instance();
    virtual int64_t getThisMailID() const { return thisMailID; }
    virtual void setThisMailID(int64_t id) { thisMailID = id; }
    virtual ~CMailReceiveUI() = default;

    // Shows the mail (the pane is built on first use inside the list window).
    void Load(int64_t mailID);
    void updateMailReceive(const MailMsg* mail);
    // Redraws the two slots after the item table received a missing definition.
    void updateMailItemByServerReturnItemCfg();
    void comfirm_delete();
    static void comfirm_delete_callback(enMSG result, void* data, void* extra);
    void Show(bool open);
    bool isShow() const;
    void Uninitialize();

    // The attachments of the shown mail, by the item manager's identifiers
    // (slot 1 or 2); null when none or gone.
    ClientItem* getAttachItem(int slot) const;
    void setAttachItem(int slot, ClientItem* item);
    // Both attachments leave the pane and the item manager.
    void dropAttachments();
    UI* getPane() const { return acceptPane; }

private:
    void fillSlots(bool firstFill);

    int64_t thisMailID = 0;
    int attachItem1 = 0;  // identifiers of the item manager; 0 none
    int attachItem2 = 0;
    UI* acceptPane = nullptr;
};

void OnBtnAcceptAttach(UI* ui, void* data);
void OnBtnReplyMail(UI* ui, void* data);
void OnBtnDeleteMail(UI* ui, void* data);
void OnBtnMailReceiveCheckItem(UI* ui, void* data);
