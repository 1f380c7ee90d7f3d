/*
 * Keeps the client's copy of the mailbox and converts mails to and from the server's messages.
 * setMailList replaces the records with those fromInfo builds from the list answer, and the mail
 * screens then find, mark or delete them by id in this one vector. Outgoing mail goes the other
 * way: a CMail copies a MailMsg and SendMail turns it into a request. Uninitialize clears the data
 * and then resets the mail screens.
 */
#include "gameui/mail/CMAILMgr.h"

#include <algorithm>

#include "UI/CWaitingUI.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "gameui/mail/CFriendListUI.h"
#include "gameui/mail/CMailItemUI.h"
#include "gameui/mail/CMailReceiveUI.h"
#include "gameui/mail/CMailUI.h"
#include "gameui/mail/CMailWriteUI.h"
#include "protocol/pk_player_social.h"

void CMail::initMail(const MailMsg& msg)
{
    mail = msg;
    mail.receiveTime = 0;
    mail.extraValue1 = 0;
    mail.money2 = 0;
}

void CMail::SendMail()
{
    pk::RequestSendMail request{};
    request.unused1 = mail.extraID;
    // The receiver goes out by name; mailID is not part of the request.
    request.receiver = mail.receiverName;
    request.title = mail.title;
    request.content = mail.content;
    request.itemId1 = mail.itemID1;
    request.count1 = mail.itemCount1;
    request.itemId2 = mail.itemID2;
    request.count2 = mail.itemCount2;
    request.gold = mail.money;
    request.unused10 = mail.attachValue;
    request.Send();
    CWaitingUI::instance()->Open();
}

CMAILMgr* CMAILMgr::Instance() { return &Singleton<CMAILMgr>::instance(); }

MailMsg CMAILMgr::fromInfo(const pk::MailInfo& info)
{
    MailMsg m;
    m.mailID = info.mailId;
    m.mailType = info.kind;
    m.extraID = info.unused3;
    m.isRead = info.read;
    m.expireTime = info.expiry;
    m.receiveTime = info.unused6;
    m.senderName = info.sender;
    m.title = info.title;
    m.content = info.content;
    // The signed mark goes into both item ids, so -1 reads as carrying items.
    m.itemID1 = static_cast<int64_t>(static_cast<int8_t>(info.hasItems));
    m.itemID2 = m.itemID1;
    m.money = info.gold;
    m.attachValue = info.unused12;
    m.money2 = info.money;
    m.extraValue1 = info.unused14;
    m.extraValue2 = info.unused15;
    return m;
}

MailMsg* CMAILMgr::getMailByID(int64_t id)
{
    auto it = std::find_if(mails.begin(), mails.end(), [id](const MailMsg& m) { return m.mailID == id; });
    return it == mails.end() ? nullptr : &*it;
}

void CMAILMgr::deleteMailByID(int64_t id)
{
    auto it = std::find_if(mails.begin(), mails.end(), [id](const MailMsg& m) { return m.mailID == id; });
    if (it != mails.end())
        mails.erase(it);
}

// Selects by attachments alone: isRead is not looked at, so an unread mail without any is listed
// too. The result refers to a member that the next call refills.
const std::vector<int64_t>& CMAILMgr::getReadMailID()
{
    readMailIDs.clear();
    for (const MailMsg& m : mails)
        if (m.itemID1 == 0 && m.itemID2 == 0 && m.money == 0 && m.money2 == 0)
            readMailIDs.push_back(m.mailID);
    return readMailIDs;
}

void CMAILMgr::setMailList(const pk::RequestMailListAck& list)
{
    // Replacing the records invalidates pointers from getMailByID, so whatever must last beyond a
    // list answer is kept as an id.
    mails.clear();
    mails.reserve(list.mails.size());
    for (const pk::MailInfo& info : list.mails)
        mails.push_back(fromInfo(info));
}

void CMAILMgr::Uninitialize()
{
    mails.clear();
    readMailIDs.clear();
    acceptingMailID = 0;
    CMailUI::Instance()->Uninitialize();
    CMailWriteUI::Instance()->Uninitialeze();
    CMailReceiveUI::Instance()->Uninitialize();
    CMailItemUI::Instance()->Uninitialize();
    CFriendListUI::Instance()->uninit();
}

namespace {

// The manager is fetched inside the step, when it runs, and not while this constant is being
// initialised.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CMAILMgr::Uninitialize", [] { CMAILMgr::Instance()->Uninitialize(); }),
};

}  // namespace
