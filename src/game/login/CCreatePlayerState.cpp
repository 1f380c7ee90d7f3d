/*
 * Runs the character creation screen: a camp chooser laid over a creation window where class, sex
 * and name are picked. Button callbacks are free functions that look up the running state through
 * the scene and hand the choice to it; camp, class and sex stay in the state until the create
 * button packs them with the name box's text into one request. The name is also kept in a global
 * from the request until the reply, because a refusal has to undo what sending recorded. Going
 * back feeds the stored character list to the same handler that takes the server's list.
 */
#include "game/login/CCreatePlayerState.h"

#include <cstdlib>

#include "Statistics/CStatistics.h"
#include "Statistics/OnRoleSelected.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CGameState.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/PlayerClassCfg.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/login/CCharLobbyState.h"
#include "game/login/LobbyScreens.h"
#include "game/login/RndnameCfg.h"
#include "gameui/login/LoginBack.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_login.h"
#include "update/CUpdateState.h"
#include "update/updateGlobal.h"

std::string CCreatePlayerState::m_createRoleName;
// Set when a request is sent and cleared on a refusal; after a success it keeps its value.
std::string g_strLastCreatePlayerName;

namespace {

constexpr int kClasses = 4;
constexpr const char* kCampMarks[] = {"Camp11", "CampT11", "Camp21", "CampT21"};
UI* creationWindow() { return UIManager::Instance()->findUI(CCreatePlayerState::kLayout); }

UIEditNew* nameBox()
{
    UI* window = creationWindow();
    return window ? window->find<UIEditNew>("InputName") : nullptr;
}

// Languages without generated names.
bool noGeneratedNames()
{
    const Language language = GetCurrentLanguage();
    return language == LT_KOR || language == LT_PEXA || language == LT_EN;
}

CStatistics* statistics() { return CStatistics::instance(); }

}  // namespace

// Null without a scene or while another state runs, so a callback that arrives after the state has
// changed does nothing.
CCreatePlayerState* currentCreation()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? dynamic_cast<CCreatePlayerState*>(scene->GetState()) : nullptr;
}

CCreatePlayerState::CCreatePlayerState() = default;

// Cleanup may run twice, once as OnDestroy and once from here; OnDestroy looks the window up
// before removing it, so the second run finds nothing to do.
CCreatePlayerState::~CCreatePlayerState() { OnDestroy(); }

void CCreatePlayerState::EnterState()
{
    for (int sub = 91; sub <= 95; ++sub)
        statistics()->begin(kStatistics, sub);
    lobbyscreens::loadPictures();
    LoginBack::instance()->Show(true);
    CWaitingUI::instance()->Close();

    UIManager* manager = UIManager::Instance();
    UI* chooser = manager->findUI(kCampLayout);
    // The chooser is wired only when it is loaded. OnDestroy leaves it with the manager, so a
    // later entry can find it with its events and tags in place.
    if (!chooser) {
        chooser = manager->loadUI(kCampLayout, false, 0);
        if (chooser) {
            if (UI* frame = chooser->findUI("FrameType12"))
                frame->setVisible(true);
            if (UI* frame = chooser->findUI("FrameType11"))
                frame->setVisible(true);
            if (UI* tian = chooser->findUI("tianji")) {
                tian->setImageByFullPath("Origin/CampTian.png", false);
                tian->setEvent(TE_CLICK, onBtnCamp, nullptr);
                // The tag is the camp value that onBtnCamp reads back: 0 here, 1 for the other
                // picture.
                tian->setTag(0);
            }
            if (UI* xuan = chooser->findUI("xuanzhong")) {
                xuan->setImageByFullPath("Origin/CampXuan.png", false);
                xuan->setEvent(TE_CLICK, onBtnCamp, nullptr);
                xuan->setTag(1);
            }
        }
    }

    // A window that is still loaded keeps its events, so only the choices are reset. The sex is
    // not reset: onSelectClass applies the stored one again.
    if (UI* window = creationWindow()) {
        if (UIEditNew* box = nameBox())
            box->setText("");
        onSelectCamp(0);
        onSelectClass(0);
        lobbyscreens::centre(window);
        window->setVisible(true);
        RadomName();
    } else if ((window = manager->loadUI(kLayout, false, 0)) && chooser) {
        lobbyscreens::centre(window);
        // Each return leaves only this lambda. A missing widget ends the wiring at that point, but
        // the class is still chosen and the window still shown.
        auto wire = [&]() {
            UIEditNew* box = nameBox();
            if (!box)
                return;
            box->userDefinedInit(400, 50, 36.f, "<chick here for input>", 1, false);
            box->setText("");
            RadomName();
            UI* random = window->findUI("Random1");
            if (!random)
                return;
            random->setEvent(TE_CLICK, onBtnRandom1, nullptr);
            if (noGeneratedNames())
                random->setVisible(false);
            UI* ok = window->findUI("CreatePlayerOK");
            if (!ok)
                return;
            ok->setEvent(TE_CLICK, onBtnCreatePlayer, nullptr);
            UI* back = window->findUI("LoginButtonRSelectrole1");
            if (!back)
                return;
            back->setEvent(TE_CLICK, onBtnGoBackToLobbyState, nullptr);
            // No camp is selected on a fresh load, so these marks stay hidden until a tap in the
            // chooser reaches onSelectCamp.
            for (const char* name : kCampMarks) {
                UI* mark = window->findUI(name);
                if (!mark)
                    return;
                mark->setVisible(false);
            }
            for (int n = 1; n <= kClasses; ++n) {
                UI* mark = window->findUI(checkedFormat("Job%dSelect1", n));
                if (!mark)
                    return;
                // Widget names count from 1 and class ids from 0: Job3Button1 carries tag 2, which
                // onBtnClass passes on as the class.
                mark->setTag(n - 1);
                mark->setIgnoreTouch(true);
                mark->setVisible(false);
                UI* button = window->findUI(checkedFormat("Job%dButton1", n));
                if (!button)
                    return;
                button->setEvent(TE_CLICK, onBtnClass, nullptr);
                button->setTag(n - 1);
            }
            UI* picture = window->findUI("PlayerImage1");
            if (!picture)
                return;
            picture->setEvent(TE_CLICK, onBtnSex, nullptr);
        };
        wire();
        // Gives a class from 0 to 3, as lrand48 is never negative. It must follow the wiring,
        // which hides every class mark and would hide the chosen one too.
        onSelectClass(int(lrand48() % kClasses));
        window->setVisible(true);
    }

    if (chooser) {
        // Raised last so that it lies above the creation window and takes the touches until a camp
        // is tapped.
        chooser->Top();
        chooser->setMonopolizeTouch(true);
        chooser->setVisible(true);
    }
}

void CCreatePlayerState::OnUpdate(float) { ClientToGSOnHeart(); }

void CCreatePlayerState::OnDraw() {}

void CCreatePlayerState::OnDestroy()
{
    UIManager* manager = UIManager::Instance();
    if (manager->findUI(kLayout))
        manager->removeUI(kLayout);
}

void CCreatePlayerState::onSelectCamp(int value)
{
    UI* window = creationWindow();
    if (!window)
        return;
    // Stored before the marks are looked up, so a missing mark does not lose the choice.
    camp = value;
    UI* marks[4] = {};
    // All four marks are collected before one is changed, so the display never ends up half
    // switched.
    for (int i = 0; i < 4; ++i)
        if (!(marks[i] = window->findUI(kCampMarks[i])))
            return;
    // Camp 1 shows Camp11 and CampT11, camp 0 shows Camp21 and CampT21. Another value leaves the
    // marks as they were.
    if (value == 0 || value == 1) {
        const bool first = value == 1;
        marks[0]->setVisible(first);
        marks[1]->setVisible(first);
        marks[2]->setVisible(!first);
        marks[3]->setVisible(!first);
    }
}

void CCreatePlayerState::onSelectClass(int c)
{
    UI* window = creationWindow();
    if (!window)
        return;
    if (UI* info = window->findUI("JobInfo"))
        info->setImage(checkedFormat("Job%dInfo.png", c + 1), true);
    // An id without a table row keeps the previous marks and classID.
    if (!PlayerClassCfg::instance()->findClassDataByID(c))
        return;
    for (int n = 0; n < kClasses; ++n) {
        UI* mark = window->findUI(checkedFormat("Job%dSelect1", n + 1));
        if (!mark)
            break;
        // Runs for every class, so the old mark goes out in the same pass that lights the new one;
        // only the chosen class goes on to move the frame.
        mark->setVisible(n == c);
        if (n != c)
            continue;
        UI* frame = window->findUI("JobSelect1");
        UI* button = window->findUI(checkedFormat("Job%dButton1", n + 1));
        if (frame && button)
            frame->setPosition(button->getPositionX() - 12.f, button->getPositionY() - 14.f);
    }
    // Must be set before onSelectSex, which finds the portrait through classID.
    classID = c;
    onSelectSex(sex);
}

// Shows the portrait for the current class, selectIconW for 1 and selectIconM for 0. The sex is
// stored only once the class row and the picture widget are found; otherwise the old one stays.
void CCreatePlayerState::onSelectSex(int s)
{
    const PlayerClassData* cls = PlayerClassCfg::instance()->findClassDataByID(classID);
    if (!cls)
        return;
    UI* window = creationWindow();
    UI* picture = uiparts::part(window, "PlayerImage1");
    if (!picture)
        return;
    if (s == 1)
        picture->setImage(cls->selectIconW, true);
    else if (s == 0)
        picture->setImage(cls->selectIconM, true);
    sex = s;
}

void CCreatePlayerState::onCreatePlayer()
{
    UIEditNew* box = nameBox();
    if (!box)
        return;
    const std::string name = box->getText();
    if (box->isHaveUnKnowChar() || isNeedChangeName(name)) {
        game::showTextTip(126);
        return;
    }
    // Zero means the name is accepted; another value is the id of the text that tells the player
    // why not.
    if (const int refusal = nameRefusalText(CheckName(name.c_str()))) {
        game::showTextTip(refusal);
        return;
    }
    pk::U2GS_RequestCreatePlayer request;
    request.name = name;
    // The request carries these as single bytes; the buttons supply only 0 or 1 for the camp and 0
    // to 3 for the class.
    request.camp = int8_t(camp);
    request.job = int8_t(classID);
    request.sex = int8_t(sex);
    request.Send();
    // Recorded at sending, before the answer is known. The result handler removes it again on a
    // refusal, using the name saved below.
    g_ClientSetup.setNoticeInfo(0, name.c_str(), ClientSetup::TYPE_ADD);
    CWaitingUI::instance()->Open();
    g_strLastCreatePlayerName = name;
    // The platform test comes first, so the Java call is made only there. Its failure is just
    // logged, since the request has already gone out.
    if (updateGlobal::getInstance()->m_platformId == 12 &&
        !bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "SetGameInfo", "(Ljava/lang/String;)V", {name}))
        Log::GetInstance()->error_out("%s %d: error to get methodInfo", __FILE__, __LINE__);
}

void RadomName()
{
    UIEditNew* box = nameBox();
    if (!box)
        return;
    // Here the call only empties the box, which also removes a name the player has typed.
    if (noGeneratedNames()) {
        box->setText("");
        return;
    }
    CCreatePlayerState* creation = currentCreation();
    const int sex = creation ? creation->getSelSex() : 0;
    const RndnameCfg* table = RndnameCfg::instance();
    const long n = long(table->getRndnameCfgMap().size());
    if (n == 0) {
        // Nothing to draw from: the box stays as it is.
        return;
    }
    // Draws ids from 1 to n, which fits a table numbered from 1 without gaps: with 500 rows the
    // remainder is 0 to 499 and the id 1 to 500.
    const int a = int(lrand48() % n + 1);
    const int b = int(lrand48() % n + 1);
    const int c = int(lrand48() % n + 1);
    const RndnameData* family = table->findRndnameDataByID(a);
    // The second part has its own draw, so it can come from a different row than the first. Sex 1
    // uses c with girlname, otherwise b with boyname.
    const RndnameData* given = table->findRndnameDataByID(sex == 1 ? c : b);
    // A drawn id without a row leaves its part empty.
    const std::string first = family ? family->firstname : std::string();
    const std::string second = given ? (sex == 1 ? given->girlname : given->boyname) : std::string();
    std::string joined = first + second;
    // Caps the length in bytes: a joined name of 120 keeps its first 99.
    if (joined.size() > 99)
        joined.resize(99);
    box->setText(joined);
}

// ---- callbacks -------------------------------------------------------------------------------

void onBtnCamp(UI* ui, void*)
{
    CCreatePlayerState* creation = currentCreation();
    if (!creation || !ui)
        return;
    // Hidden, not removed, so EnterState can show it again.
    if (UI* chooser = UIManager::Instance()->findUI(CCreatePlayerState::kCampLayout))
        chooser->setVisible(false);
    const int camp = ui->getTag();
    creation->onSelectCamp(camp);
    if (camp == 0 || camp == 1)
        game::showTextTip(camp == 0 ? 1384 : 1385);
}

void onBtnClass(UI* ui, void*)
{
    CCreatePlayerState* creation = currentCreation();
    if (creation && ui)
        creation->onSelectClass(ui->getTag());
}

void onBtnSex(UI*, void*)
{
    CCreatePlayerState* creation = currentCreation();
    if (!creation)
        return;
    if (creation->getSelSex() == 1) {
        creation->onSelectSex(0);
        statistics()->end(CCreatePlayerState::kStatistics, 91);
    } else {
        creation->onSelectSex(1);
        statistics()->end(CCreatePlayerState::kStatistics, 92);
    }
    // Has to follow onSelectSex, because the second part of the name depends on the new sex. It
    // replaces whatever the box held.
    RadomName();
}

void onBtnRandom1(UI*, void*)
{
    if (!currentCreation())
        return;
    statistics()->begin(CCreatePlayerState::kStatistics, 93);
    RadomName();
}

void onBtnCreatePlayer(UI*, void*)
{
    CCreatePlayerState* creation = currentCreation();
    if (!creation)
        return;
    statistics()->begin(CCreatePlayerState::kStatistics, 95);
    creation->onCreatePlayer();
    const int platform = updateGlobal::getInstance()->m_platformId;
    if (platform == 10 || platform == 3370)
        bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "CreateRole", "()V");
}

void onBtnGoBackToLobbyState(UI*, void*)
{
    if (!currentCreation())
        return;
    statistics()->begin(CCreatePlayerState::kStatistics, 94);
    CWaitingUI::instance()->Open();
    // Queued for the main loop because leaving this state removes the creation window, and this
    // code is still running inside a click on one of its buttons.
    GameScene::GetScene()->addMainCallBack(MainCallBack_GoBackToLobbyState, 0);
}

// Checks the state again, as it may have changed since the call was queued. The lobby is rebuilt
// from the list the creation state holds, without asking the server.
void MainCallBack_GoBackToLobbyState(int)
{
    CCreatePlayerState* creation = currentCreation();
    if (!creation)
        return;
    pk::GS2U_UserPlayerList list;
    list.players = creation->getPlayers();
    pk::OnGS2U_UserPlayerList(&list);
}

// ---- messages --------------------------------------------------------------------------------

void pk::OnGS2U_CreatePlayerResult(pk::GS2U_CreatePlayerResult* msg)
{
    if (!msg)
        return;
    // Closes the waiting window opened when the request was sent, whatever the result.
    CWaitingUI::instance()->Close();
    switch (msg->result) {
    case 0: {
        OnRoleSelected(msg->playerId, true);
        CUpdateState::activeOrCreateRole(CUpdateState::getZyqChannelID(), updateGlobal::getInstance()->getimei(), "6");
        // Returns before the cleanup below, so a created character keeps its notice slot.
        return;
    }
    case -4: MessageBoxUI::UIMessageBox(text(36), text(510), 1); break;
    case -3: MessageBoxUI::UIMessageBox(text(36), text(127), 1); break;
    case -2: MessageBoxUI::UIMessageBox(text(36), text(126), 1); break;
    case -1: MessageBoxUI::UIMessageBox(text(36), text(125), 1); break;
    // An unlisted code shows no message but still releases the name below.
    default: break;
    }
    // A refused name gives back the notice slot it took.
    if (!g_strLastCreatePlayerName.empty()) {
        g_ClientSetup.setNoticeInfo(0, g_strLastCreatePlayerName.c_str(), ClientSetup::TYPE_REMOVE);
        // Emptied so that a second refusal does not remove the same notice again.
        g_strLastCreatePlayerName.clear();
    }
}
