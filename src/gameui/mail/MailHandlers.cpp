// The mail answers and notices: the send result as a box, the unread count
// and new-mail notice on the HUD's mail button, the list into the mailbox,
// a mail's items into the reading pane, the accept result applied to the
// mail that asked. An item answer for a mail the mailbox lacks is dropped
// with a log line.
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemMgr.h"
#include "gameui/mail/CMAILMgr.h"
#include "gameui/mail/CMailReceiveUI.h"
#include "gameui/mail/CMailUI.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/mail/MailTexts.h"
#include "gameui/main/CGameMainUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_social.h"

namespace mailtexts {

int sendResultText(int code)
{
    // Another code: text 214 - code (214 to 220 for 0 to -6).
    return textOfCode({{-7, 510}, {-8, 1522}, {-9, 1523}, {-10, 1648}, {-11, 1706}}, code, 214 - code);
}

int acceptResultText(int code) { return textOfCode({{1, 222}, {2, 143}, {3, 223}, {4, 224}}, code); }

}  // namespace mailtexts

namespace {
void askForList(CHero* h)
{
    pk::RequestMailList request{};
    request.heroId = h->getActorID();
    request.Send();
    CWaitingUI::instance()->Open();
}

}  // namespace

namespace pk {

void OnRequestSendMailAck(RequestSendMailAck* msg)
{
    handlers::closeWaiting();
    const int code = msg->result;
    MessageBoxUI::UIMessageBox(text(36), text(mailtexts::sendResultText(code)), 1);
    // A refused mail keeps its form, so the player can mend and send it again.
    if (code == 0)
        CMailWriteUI::Instance()->Show(false);
}

void OnRequestUnReadMailAck(RequestUnReadMailAck* msg)
{
    if (CHero* h = game::hero())
        h->setUnReadCount(msg->count);
    CGameMainUI::instance()->showMainShortBtn(eMainShortBtn_Mail, msg->count > 0);
}

void OnInformNewMail(InformNewMail*)
{
    GameScene* scene = GameScene::GetScene();
    if (!scene || scene->getGameState() != GAME_STATE_GAME)
        return;
    if (CHero* h = game::hero()) {
        h->setMailListFlag(false);
        h->setUnReadCount(h->getUnReadCount() + 1);
    }
    CGameMainUI::instance()->showMainShortBtn(eMainShortBtn_Mail, true);
}

void OnRequestMailListAck(RequestMailListAck* msg)
{
    handlers::closeWaiting();
    CMAILMgr::Instance()->setMailList(*msg);
    CMailUI::Instance()->Load();
    if (CHero* h = game::hero())
        h->setMailListFlag(true);
}

void OnRequestMailItemInfoAck(RequestMailItemInfoAck* msg)
{
    handlers::closeWaiting();
    if (!CMAILMgr::Instance()->getMailByID(msg->mailId)) {
        handlers::dropped("OnRequestMailItemInfoAck", "mail id", msg->mailId);
        return;
    }
    if (msg->items.empty())
        return;
    CMailReceiveUI* pane = CMailReceiveUI::Instance();
    pane->dropAttachments();
    for (size_t i = 0; i < msg->items.size() && i < 2; ++i)
        pane->setAttachItem(int(i) + 1, ItemMgr::instance()->createClientItem(msg->items[i]));
    pane->Load(msg->mailId);
}

void OnRequestAcceptMailItemAck(RequestAcceptMailItemAck* msg)
{
    handlers::closeWaiting();
    CMAILMgr* box = CMAILMgr::Instance();
    // The answer belongs to the mail whose accept button asked, whichever is open now.
    const int64_t asked = box->getAcceptingMailID();
    box->setAcceptingMailID(0);
    MailMsg* mail = asked ? box->getMailByID(asked) : nullptr;
    if (msg->result == 0 && mail) {
        mail->itemID1 = mail->itemID2 = 0;
        mail->money = mail->attachValue = mail->money2 = 0;
        CMailReceiveUI* pane = CMailReceiveUI::Instance();
        if (pane->isShow()) {
            if (pane->getThisMailID() == asked) {
                pane->dropAttachments();
                pane->Load(asked);
            }
            CMailUI::Instance()->UpdateMailList();
        } else if (CHero* h = game::hero()) {
            askForList(h);
        }
        return;
    }
    if (msg->result == 0 && !asked)
        handlers::dropped("OnRequestAcceptMailItemAck", "no mail asked, result", msg->result);
    if (const int tip = mailtexts::acceptResultText(msg->result))
        game::showTextTip(tip);
}

}  // namespace pk
