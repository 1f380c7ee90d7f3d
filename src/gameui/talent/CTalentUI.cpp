/*
 * Shows the two talent branches of the hero's camp as cards and sends the one the player confirms
 * to the server. open() loads the window and setupUI() fills it; a first tap marks a card, a
 * second tap on the same card asks for confirmation, and yes sends the request. The answer and the
 * talent record can arrive in either order, so m_recordCame and m_waitingRecord remember which
 * came first, and the tree window opens with the later one. The tree window's messages and
 * clean-up and the level change are passed on from here too.
 */
#include "gameui/talent/CTalentUI.h"

#include <cstdio>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/ladder/CLadderUI.h"
#include "gameui/talent/CTalentCfg.h"
#include "gameui/talent/CTalentSkillUI.h"
#include "protocol/pk_player_cultivation.h"

namespace {
std::string numbered(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void loadStored(const std::string& name)
{
    // The name stays empty until setupUI() has chosen a picture, so the first open() loads nothing
    // here.
    if (!name.empty())
        ImageCenter::instance().LoadResource(name.c_str());
}

void unloadStored(const std::string& name)
{
    if (!name.empty())
        ImageCenter::instance().UnLoadResource(name.c_str());
}

}  // namespace

CTalentUI* CTalentUI::instance() { return &Singleton<CTalentUI>::instance(); }

void CTalentUI::init()
{
    // A loaded window is kept, which lets open() and close() call this each time.
    if (m_pRoot)
        return;
    m_pRoot = loadPanelWindow("Talent.ui", {.monopolize = false});
    if (!m_pRoot)
        return;
    m_pChoose = m_pRoot->loadChild("TalentChoose.ui");
    m_pClose = m_pRoot->findUI("CloseButton1");
    if (!m_pClose) {
        char message[256];
        std::snprintf(message, sizeof message, "%s function:%s line:%d", "gameui/TalentUI", "init", 73);
        eng::MessageBox::show(message, "Assert error");
    } else {
        m_pClose->setEvent(TE_CLICK, s_onBtn_CloseButton1_Click, this);
    }
}

void CTalentUI::uninit()
{
    CTalentSkillUI::instance()->uninit();
    // The other three point into the root's tree and must be dropped with it; a null m_pFrame also
    // makes onSelectBranch() build a new frame.
    m_pRoot = m_pClose = m_pChoose = m_pFrame = nullptr;
    m_markedBranch = 0;
    m_waitingRecord = m_recordCame = false;
}

void CTalentUI::open()
{
    init();
    if (!m_pRoot || m_pRoot->isVisible())
        return;
    loadStored(m_leftPicture);
    loadStored(m_rightPicture);
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
    // This comes after OpenUI because setupUI() backs out through close(), which acts on a visible
    // window only.
    setupUI();
}

void CTalentUI::close()
{
    init();
    if (!m_pRoot || !m_pRoot->isVisible())
        return;
    CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
    unloadStored(m_leftPicture);
    unloadStored(m_rightPicture);
}

void CTalentUI::setupUI()
{
    CPlayer* h = game::heroPlayer();
    if (!h || !m_pChoose) {
        close();
        return;
    }
    const int camp = h->getCamp();
    std::vector<STalenceBase*> bases;
    CTalentCfg::instance()->getTalenceBase(camp, bases);
    std::string left, right;
    // Branch 1 goes left and any other number right. A closing marker is added below, so a branch
    // without rows still gets a label.
    for (const STalenceBase* b : bases)
        (b->branchID == 1 ? left : right) += "<L>" + b->describle;
    left += "<L>";
    right += "<L>";
    struct Side {
        const char* element;
        const char* picture;
        std::string* stored;
        const std::string* text;
        int branch;
    };
    const Side sides[2] = {{"Talent1", "Origin/jobL%d.png", &m_leftPicture, &left, 1},
                           {"Talent2", "Origin/jobR%d.png", &m_rightPicture, &right, 2}};
    for (const Side& s : sides) {
        UI* element = m_pChoose->findUI(s.element);
        if (!element)
            continue;
        const std::string picture = numbered(s.picture, camp + 1);
        // The names differ on the first opening or after a change of camp. Otherwise open() has
        // already loaded the picture, and a second load here would stand against a single unload
        // in close().
        if (picture != *s.stored) {
            unloadStored(*s.stored);
            ImageCenter::instance().LoadResource(picture.c_str());
            *s.stored = picture;
        }
        element->setSubImage(1, picture);
        // The branch number itself travels as the pointer value; nothing is dereferenced, and
        // onSelectBranch() turns it back into 1 or 2.
        element->setEvent(TE_CLICK, onSelectTalentBranch, reinterpret_cast<void*>(intptr_t(s.branch)));
        // Without this each opening would stack another label on the last one.
        element->removeChildByTag(kTextTag);
        UIText* label =
            UIText::initUITextWithString(*s.text, 20.f, eng::Size(float(element->getWidth() - 20), 0.f), 66, true);
        label->setPosition(10.f, 0.f);
        label->setIgnoreTouch(true);
        element->addChild(label, 0, kTextTag);
    }
    if (UI* head = m_pChoose->findUI("PlayerHead"))
        head->setSubImage(1, numbered("Head/PlayerHead/p%d.png", camp * 2 + h->getSex() + 1));
    if (UI* dis = m_pChoose->findUI("Dis")) {
        const STalenceDescribe* d = CTalentCfg::instance()->getTalenceDesc(camp);
        dis->setText(d ? d->describe : std::string(), 20, 34);
    }
}

void CTalentUI::onSelectBranch(UI* element, void* branch)
{
    if (!element)
        return;
    if (m_pRoot && m_pChoose && !m_pFrame) {
        m_pFrame = UI::node();
        m_pFrame->setWidth(element->getWidth());
        m_pFrame->setHeight(element->getHeight());
        m_pFrame->setImage("TargetLock.png", false);
        m_pFrame->setIgnoreTouch(true);
        m_pChoose->addChild(m_pFrame);
    }
    if (m_pRoot && m_pFrame)
        m_pFrame->setPosition(element->getPosition());
    const int tapped = int(reinterpret_cast<intptr_t>(branch));
    // Compared before the mark moves: from 0, a tap on branch 1 only marks it, and the next tap on
    // it asks. The mark outlives close(), so after reopening one tap on the marked card is enough.
    if (m_markedBranch == tapped)
        MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(1559).c_str(), "", ""), 3, confirmActiveBranch, nullptr,
                                   this);
    m_markedBranch = tapped;
}

void CTalentUI::s_onBtn_CloseButton1_Click(UI*, void* chooser)
{
    if (chooser)
        static_cast<CTalentUI*>(chooser)->onBtn_CloseButton1_Click();
}

void CTalentUI::onTalanceRecord(bool treeActive)
{
    m_recordCame = treeActive;
    if (treeActive && m_waitingRecord) {
        m_waitingRecord = false;
        CTalentSkillUI::instance()->open();
    }
}

void CTalentUI::onActiveBranchAnswer(int result)
{
    CWaitingUI::instance()->Close();
    switch (result) {
    case 0:
        close();
        // The record naming the new tree may come after this answer: the tree opens then.
        if (m_recordCame && CTalentSkillUI::instance()->isTreeActive())
            CTalentSkillUI::instance()->open();
        else
            m_waitingRecord = true;
        game::showTextTip(1571);
        break;
    default:
        if (const int textId = textOfCode({{-1, 1569}, {-2, 1570}, {-3, 1572}}, result))
            game::showTextTip(textId);
    }
}

void onSelectTalentBranch(UI* element, void* branch) { CTalentUI::instance()->onSelectBranch(element, branch); }

void confirmActiveBranch(enMSG answer, void*, void* chooser)
{
    if (answer != MSG_YES || !chooser)
        return;
    auto* ui = static_cast<CTalentUI*>(chooser);
    // Cleared before sending, so a record from before this choice is not taken for the one that
    // names the new tree.
    ui->m_recordCame = false;
    pk::U2GS_ActiveTalanceBranch request{};
    request.branchId = int16_t(ui->m_markedBranch);
    request.Send();
    CWaitingUI::instance()->Open();
}

void onHeroLevelChanged_forTalence()
{
    CTalentSkillUI::instance()->onHeroLevelChanged();
    onHeroLevelChanged_forLadder();
}

namespace pk {

void OnGS2U_ActiveTalanceBranchAch(GS2U_ActiveTalanceBranchAch* msg)
{
    if (msg)
        CTalentUI::instance()->onActiveBranchAnswer(msg->result);
}

void OnGS2U_talance(GS2U_talance* msg) { CTalentSkillUI::instance()->onGS2U_talance(msg); }

void OnGS2U_ActiveTalancePoint(GS2U_ActiveTalancePoint* msg)
{
    CTalentSkillUI::instance()->onGS2U_ActiveTalancePoint(msg);
}

void OnGS2U_ResetTalancePointACK(GS2U_ResetTalancePointACK* msg)
{
    CTalentSkillUI::instance()->onGS2U_ResetTalancePointACK(msg);
}

}  // namespace pk

namespace {

// uninit() also clears the tree window, so this one step covers both.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CTalentUI::uninit", [] { CTalentUI::instance()->uninit(); }),
};

}  // namespace
