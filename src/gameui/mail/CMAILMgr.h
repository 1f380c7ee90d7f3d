// The mailbox as the game server last sent it, the outgoing mail and the
// answers to every mail request (the handlers in MailHandlers.cpp beside
// it call in here). The unread count and the mail-list flag
// live on the hero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pk {
struct MailInfo;
struct RequestMailListAck;
struct RequestMailItemInfoAck;
}  // namespace pk

// One mail: of the mailbox (from the list answer) or outgoing (from the
// writing screen).
struct MailMsg {
    int64_t mailID = 0;    // the mail's id; the recipient's player id of an outgoing mail
    int32_t mailType = 0;  // 1 system mail
    int64_t extraID = 0;
    std::string receiverName;
    int32_t isRead = 0;
    int32_t expireTime = 0;  // seconds since 1970-01-01 UTC
    int32_t receiveTime = 0;
    std::string senderName;
    std::string title;
    std::string content;
    int64_t itemID1 = 0;  // the list's item mark, or the first attached item's database id
    int64_t itemID2 = 0;
    int32_t itemCount1 = 0;
    int32_t itemCount2 = 0;
    int32_t money = 0;
    int32_t attachValue = 0;
    int32_t extraValue1 = 0;
    int32_t extraValue2 = 0;
    int32_t money2 = 0;

    // Items or either money: what the accept button takes.
    bool carriesAttachment() const { return itemID1 != 0 || itemID2 != 0 || money != 0 || money2 != 0; }
};

// One outgoing mail.
class CMail {
public:
    explicit CMail(const MailMsg& msg) { initMail(msg); }
    virtual ~CMail() = default;

    // Every field but receiveTime, extraValue1 and money2, which stay 0.
    void initMail(const MailMsg& msg);
    // Sends the mail and opens the waiting indicator.
    void SendMail();

    MailMsg mail;
};

class CMAILMgr {
public:
    static CMAILMgr* Instance();
    virtual ~CMAILMgr() = default;

    // The mailbox record of one mail of the list answer.
    static MailMsg fromInfo(const pk::MailInfo& info);

    // The first mail of that id, or null; valid until the mailbox changes.
    MailMsg* getMailByID(int64_t id);
    // Removes the first mail of that id.
    void deleteMailByID(int64_t id);
    // The ids of every mail without items and money, in mailbox order.
    const std::vector<int64_t>& getReadMailID();
    std::vector<MailMsg>& getMails() { return mails; }

    // The list answer: the mailbox becomes the list, in order.
    void setMailList(const pk::RequestMailListAck& list);

    // The mail whose attachments were asked for by the accept button (0 none):
    // its answer applies to it, whichever mail is open then.
    int64_t getAcceptingMailID() const { return acceptingMailID; }
    void setAcceptingMailID(int64_t id) { acceptingMailID = id; }

    // Empties the mailbox and resets the mail screens.
    void Uninitialize();

private:
    std::vector<MailMsg> mails;
    std::vector<int64_t> readMailIDs;
    int64_t acceptingMailID = 0;
};
