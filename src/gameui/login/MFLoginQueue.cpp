/*
 * Shows the player's place in the login queue and an estimated wait. A queue message stores the
 * place, opens the window if needed and refreshes both texts; place 0 closes it. Callers go
 * through shareInstance, which sets the object up again after unInit or after the UI manager has
 * dropped the window.
 */
#include "gameui/login/MFLoginQueue.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player_login.h"

MFLoginQueue* MFLoginQueue::shareInstance()
{
    MFLoginQueue& object = Singleton<MFLoginQueue>::instance();
    // A window the UI manager dropped (UIManager::clear) is built again.
    if (object.m_bInit && object.m_pRoot && UIManager::Instance()->findUI(kLayout) != object.m_pRoot)
        object.unInit();
    if (!object.m_bInit)
        object.init();
    return &object;
}

void MFLoginQueue::init()
{
    UIManager* ui = UIManager::Instance();
    m_pRoot = ui->findUI(kLayout);
    // A window the manager still holds keeps its button handler and fixed texts; only a newly
    // loaded one needs them set.
    if (!m_pRoot) {
        m_pRoot = loadPanelWindow(kLayout, {.monopolize = false});
        if (m_pRoot) {
            CText* texts = CText::Instance();
            if (UI* cancel = m_pRoot->findUI("NO")) {
                cancel->setEvent(TE_CLICK, onBtnClick_QueueCancel, nullptr);
                cancel->setText(texts->GetText(1325));
            }
            m_pRoot->SetSubValue("null5", texts->GetText(1322));
            m_pRoot->SetSubValue("null3", texts->GetText(1324));
        }
    }
    if (m_pRoot) {
        m_pPlace = m_pRoot->findUI("null1");
        m_pWait = m_pRoot->findUI("null2");
    }
    m_bInit = true;
    m_bShown = false;
}

void MFLoginQueue::unInit()
{
    m_bShown = false;
    m_pRoot = nullptr;
    m_pPlace = nullptr;
    m_pWait = nullptr;
    m_bInit = false;
    m_nPlace = 0;
}

void MFLoginQueue::show(bool open)
{
    if (open) {
        // Queue messages call this repeatedly; m_bShown keeps the window from being opened again
        // for each of them.
        if (!m_bShown && m_pRoot) {
            CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
            m_bShown = true;
        }
        return;
    }
    if (m_pRoot)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
    m_bShown = false;
}

void MFLoginQueue::reseveQueueMessage(pk::GS2U_LoginQueueResult* message)
{
    if (!message)
        return;
    if (message->place == 0) {
        show(false);
        return;
    }
    // The place must be stored before updateUI, which reads it for both texts.
    m_nPlace = message->place;
    show(true);
    updateUI();
}

void MFLoginQueue::updateUI()
{
    CText* texts = CText::Instance();
    if (m_pRoot && m_pPlace)
        m_pPlace->setText(checkedFormat(texts->GetText(1323).c_str(), m_nPlace));
    if (!m_pRoot || !m_pWait)
        return;
    // Widened before the multiplication, so a large place cannot overflow an int.
    const long long wait = static_cast<long long>(m_nPlace) * kSecondsPerPlace;
    // Above 50 seconds the text takes whole minutes with the rest dropped, so 150 gives 2; up to
    // 50 it takes the seconds as they are.
    if (wait > 50)
        m_pWait->setText(checkedFormat(texts->GetText(1326).c_str(), static_cast<int>(wait / 60)));
    else
        m_pWait->setText(checkedFormat(texts->GetText(1327).c_str(), static_cast<int>(wait)));
}

void onBtnClick_QueueCancel(UI*, void*)
{
    MFLoginQueue::shareInstance()->show(false);
    // The waiting panel covers the change back to the login state.
    CWaitingUI::instance()->Open();
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

namespace {

// Being kicked out only closes the window and keeps it for reuse, while leaving also drops the
// pointers and the stored place.
const core::Steps coreSteps{
    core::step(core::Phase::KickedOut, "MFLoginQueue::show", [] { MFLoginQueue::shareInstance()->show(false); }),
    core::step(core::Phase::Leaving, "MFLoginQueue::unInit", [] { MFLoginQueue::shareInstance()->unInit(); }),
};

}  // namespace
