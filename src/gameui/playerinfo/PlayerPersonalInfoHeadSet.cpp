/*
 * Gathers the hero's choice of head in m_choice and uploads it on save. A click on a stock head
 * sets a path in the stock folder, a clipped picture sets the path of its file, and opening the
 * window starts from the picture the profile editor shows. Saving derives the upload name from the
 * form of that string, then sends either the name alone or the name with the file's bytes. The
 * profile editor is used throughout: it saves its own fields first and supplies the custom folder.
 */
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"

#include <cstdio>
#include <vector>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "common/util/Singleton.h"
#include "engine/Texture2D.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

constexpr const char* kLayout = "PlayerInfo_Person_Head.ui";
constexpr const char* kClipClass = "com/velqomart/quorvel/clipimg/ClipImg";

long long heroId()
{
    CPlayer* h = game::heroPlayer();
    return h ? h->getActorID() : 0;
}

int ownStockNumber()
{
    CPlayer* h = game::heroPlayer();
    // The same numbering as in the profile editor: camp 1 with sex 1 gives 1 * 2 + 1 + 1 = 4, the
    // head "p4.png".
    return h ? h->getCamp() * 2 + h->getSex() + 1 : 0;
}

void onPPIHSCloseBtnUp(UI*, void*) { PlayerPersonalInfoHeadSet::getInstance()->show(false); }

void onIconSelect(UI* ui, void*)
{
    if (!ui)
        return;
    const int n = ui->getTag();
    PlayerPersonalInfoHeadSet* chooser = PlayerPersonalInfoHeadSet::getInstance();
    // All frames go off before one goes on, so that a single head looks selected.
    chooser->hideAllSelectFrame();
    chooser->showSelectFrame(n);
    chooser->showOrHideUnSaveTip(true);
    char path[64];
    // The stock folder has to be part of the path: save looks for it to tell a stock head from a
    // custom picture.
    std::snprintf(path, sizeof path, "%sp%d.png", headpic::kStockFolder, n);
    chooser->setImage(path, false);
}

void onCustomBtnUp(UI*, void*)
{
    // Java gets the full path of the clip file as its one argument, in a folder that initPicDir(1)
    // has just created if needed. If the call fails, it is logged and the current choice stays.
    const std::string target = PlayerPersonalInfoBase::getInstance()->initPicDir(1) + headpic::kClipFile;
    if (!bridge::callStaticVoid(kClipClass, "showChoiceDialog", "(Ljava/lang/String;)V", {bridge::Arg(target)}))
        Log::GetInstance()->error_out("%s %d: error to get methodInfo", "gameui/PlayerPersonalInfoHeadSet", __LINE__);
}

void onHeadSetUISaveBtnUp(UI*, void*) { PlayerPersonalInfoHeadSet::getInstance()->save(); }

// Every "\" made "/"; the scan goes on two characters after each replacement.
std::string forwardSlashes(std::string path)
{
    // Of two backslashes side by side, only the first becomes a slash.
    for (size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2)) {
        path[at] = '/';
        // Ends the scan when the replaced character was the last one: in a path of 2 characters
        // with the backslash at 1, 3 > 2.
        if (at + 2 > path.size())
            break;
    }
    return path;
}

}  // namespace

PlayerPersonalInfoHeadSet* PlayerPersonalInfoHeadSet::getInstance()
{
    return initOnce(Singleton<PlayerPersonalInfoHeadSet>::instance());
}

void PlayerPersonalInfoHeadSet::init()
{
    m_choice.clear();
    m_waiting = false;
    // The object counts as built also without its window: it keeps what it was told.
    m_bInit = true;
    m_root = playerinfo::loadProfileWindow(kLayout, true);
    if (!m_root)
        return;
    using playerinfo::onClick;
    using playerinfo::part;
    onClick(part(m_root, "CloseButton1"), onPPIHSCloseBtnUp);
    m_head = part(m_root, "HeadIcon");
    for (int n = 1; n <= 8; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Head%d", n);
        if (UI* head = part(m_root, name)) {
            onClick(head, onIconSelect);
            // Tags start at 1 here, because the same number names the element, its selection frame
            // and its picture: "Head3", "ItemSelect3" and "p3.png".
            head->setTag(n);
            headpic::showStock(head, n, false);
        }
    }
    hideAllSelectFrame();
    showOrHideUnSaveTip(false);
    onClick(part(m_root, "Custom"), onCustomBtnUp);
    onClick(part(m_root, "Save"), onHeadSetUISaveBtnUp);
}

void PlayerPersonalInfoHeadSet::destory()
{
    m_bInit = false;
    m_root = nullptr;
    m_head = nullptr;
}

void PlayerPersonalInfoHeadSet::show(bool open)
{
    if (!m_root)
        return;
    if (!open) {
        CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
        return;
    }
    CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    hideAllSelectFrame();
    showOrHideUnSaveTip(false);
    if (!m_head)
        return;
    // This is a bare file name, or empty when the profile editor shows the default head.
    m_choice = PlayerPersonalInfoBase::getInstance()->getShowingPicPath();
    // The outcome decides what save will find. A custom picture needs its full path so that the
    // file can be read, a stock head keeps its bare name, and the default head clears the choice,
    // so saving without a click uploads nothing.
    switch (headpic::showByName(m_head, m_choice, ownStockNumber(), heroId())) {
    case headpic::Shown::Asked: m_waiting = true; break;
    case headpic::Shown::Custom: m_choice = headpic::customFolder() + m_choice; break;
    case headpic::Shown::Default: m_choice.clear(); break;
    case headpic::Shown::Stock: break;
    }
}

void PlayerPersonalInfoHeadSet::save()
{
    // The profile fields are sent even when no head was chosen.
    PlayerPersonalInfoBase::getInstance()->save();
    if (m_choice.empty())
        return;
    CWaitingUI::instance()->Open();
    // Has to come before the tests below, which look for "/" and for the stock folder.
    const std::string full = forwardSlashes(m_choice);
    std::string name;
    const bool hasSlash = full.find('/') != std::string::npos;
    const bool stock = full.find(headpic::kStockFolder) != std::string::npos;
    // Three forms of choice: a path outside the stock folder is named by the MD5 of the file's
    // content, a stock path is cut to what follows the last slash, such as "p3.png", and a bare
    // name is used as it stands.
    if (hasSlash && !stock)
        name = FileToMD5(full);
    else if (hasSlash)
        name = full.substr(full.rfind('/') + 1);
    else
        name = full;
    pk::U2GS_setSpecialDataPic upload{};
    upload.playerId = heroId();
    upload.picture = name;
    m_choice = full;
    // The dot tells the two kinds apart: stock names end in ".png", while an MD5 digest has none.
    if (name.find('.') == std::string::npos) {
        // A custom picture: only a clipped or digest-named file of the custom folder goes
        // up, and only within what one message may carry.
        const std::string folder = PlayerPersonalInfoBase::getInstance()->initPicDir(1);
        std::vector<char> bytes;
        // The tests run left to right, so a file is read only after its path was accepted. An
        // empty name is refused here too.
        if (name.empty() || !headpic::uploadable(folder, full) || !Misc::readFileAll(full.c_str(), bytes)) {
            Log::GetInstance()->error_out("head picture: %s is not a picture to upload", full.c_str());
            return;
        }
        // Checked before the size is cast to the message's 32-bit field.
        if (bytes.size() > headpic::kMaxUploadBytes) {
            Log::GetInstance()->error_out("head picture: %zu bytes are more than one upload carries", bytes.size());
            return;
        }
        upload.pictureData.size = static_cast<int32_t>(bytes.size());
        // The message only points into bytes, so it must be sent before this block ends and the
        // vector is freed.
        upload.pictureData.data = bytes.data();
        upload.Send();
        return;
    }
    // A stock head goes up as a name without picture data. The profile is then asked for again,
    // which refreshes the editor.
    upload.Send();
    PlayerPersonalInfoBase::getInstance()->show(true);
}

void PlayerPersonalInfoHeadSet::setImage(const std::string& path, bool)
{
    if (m_root)
        headpic::showPath(m_head, path, false);
    // The choice is kept even without a window, so save can still use it.
    m_choice = path;
}

void PlayerPersonalInfoHeadSet::setCustomPic(const std::string& path)
{
    m_choice = path.empty() ? std::string("D:/test") : path;
    if (m_root)
        headpic::showFile(m_head, m_choice, true);
    // A custom picture has no frame of its own, so none may stay lit from an earlier stock choice.
    hideAllSelectFrame();
    showOrHideUnSaveTip(true);
    Log::GetInstance()->debug_out("Pic path %s", m_choice.c_str());
}

void PlayerPersonalInfoHeadSet::hideAllSelectFrame()
{
    for (int n = 1; n <= 8; ++n) {
        char name[32];
        // The numbers 1 to 8 match the tags that init gives the heads.
        std::snprintf(name, sizeof name, "ItemSelect%d", n);
        playerinfo::shown(playerinfo::part(m_root, name), false);
    }
}

void PlayerPersonalInfoHeadSet::showSelectFrame(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "ItemSelect%d", n);
    playerinfo::shown(playerinfo::part(m_root, name), true);
}

void PlayerPersonalInfoHeadSet::showOrHideUnSaveTip(bool show)
{
    playerinfo::shown(playerinfo::part(m_root, "Tips1"), show);
}

void PlayerPersonalInfoHeadSet::onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic* msg)
{
    // Only a picture of the hero is taken, and only while the window is visible.
    if (!msg || !m_root || !m_root->isVisible() || msg->playerId != heroId())
        return;
    m_waiting = false;
    const std::string folder = PlayerPersonalInfoBase::getInstance()->initPicDir(1);
    // The file is stored first because the head is then shown from its path. The choice isn't
    // changed.
    if (headpic::storePicture(folder, msg->picture, msg->pictureData.data,
                              msg->pictureData.size > 0 ? static_cast<size_t>(msg->pictureData.size) : 0))
        headpic::showPath(m_head, folder + msg->picture, false);
}

namespace {

// Runs destory in the Leaving phase, when the element pointers must be dropped.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "PlayerPersonalInfoHeadSet::destory",
               [] { PlayerPersonalInfoHeadSet::getInstance()->destory(); }),
};

}  // namespace
