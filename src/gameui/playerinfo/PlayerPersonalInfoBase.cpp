/*
 * Keeps the hero's profile in one record, m_record, and moves it between the server and the edit
 * boxes. Opening only raises m_waiting and sends a request; the answer is decoded into the record,
 * opens the window and fills the boxes while that flag is up. Sex and blood clicks go into the
 * record at once, whereas the text boxes are read back only when saving, just before the record is
 * encoded and sent. The head picture comes in a message of its own, is stored in the custom folder
 * and is set on the head element once decoded.
 */
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"

#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "engine/Texture2D.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "gameui/playerinfo/PlayerPersonalInfoHeadSet.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

constexpr const char* kLayout = "PlayerInfo_Person.ui";

long long heroId()
{
    // Gives 0 while there is no hero, so callers need no null check of their own.
    CPlayer* h = game::heroPlayer();
    return h ? h->getActorID() : 0;
}

UIEditNew* edit(UI* root, const char* name) { return uiparts::find<UIEditNew>(root, name); }

void onPPIBCloseBtnUp(UI*, void*) { PlayerPersonalInfoBase::getInstance()->show(false); }
void onSexTypeClickUp(UI* ui, void*)
{
    // The tag is the zero-based choice that init put on the element, not the number in its name.
    if (ui)
        PlayerPersonalInfoBase::getInstance()->setSexType(ui->getTag());
}
void onBloodTypeClickUp(UI* ui, void*)
{
    if (ui)
        PlayerPersonalInfoBase::getInstance()->setBloodType(ui->getTag());
}
void onHeadIconClickUp(UI*, void*) { PlayerPersonalInfoHeadSet::getInstance()->show(true); }
void onSaveBtnUp(UI*, void*) { PlayerPersonalInfoBase::getInstance()->save(); }

// Marks "<prefix>1" to "<prefix>count"; the n-th (from 0) shown when in range.
void markChoice(UI* root, const char* prefix, int count, int n)
{
    // Element names count from 1 and n from 0, so n = 1 shows "<prefix>2" and hides the others. An
    // n outside 0 to count - 1 matches no element and hides every mark.
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", prefix, i);
        playerinfo::shown(playerinfo::part(root, name), i == n + 1);
    }
}

}  // namespace

PlayerPersonalInfoBase* PlayerPersonalInfoBase::getInstance()
{
    return initOnce(Singleton<PlayerPersonalInfoBase>::instance());
}

void PlayerPersonalInfoBase::init()
{
    m_showingPic.clear();
    m_waiting = false;
    // The object counts as built also without its window: it keeps what it was told.
    m_bInit = true;
    m_root = playerinfo::loadProfileWindow(kLayout, false);
    if (!m_root)
        return;
    using playerinfo::onClick;
    using playerinfo::part;
    onClick(part(m_root, "CloseButton1"), onPPIBCloseBtnUp);
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "xing_quan%d", i + 1);
        if (UI* choice = part(m_root, name)) {
            // "xing_quan1" gets tag 0, "xing_quan3" gets tag 2: the same values that setSexType
            // accepts and the record stores.
            choice->setTag(i);
            onClick(choice, onSexTypeClickUp);
        }
    }
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "xue_quan%d", i + 1);
        if (UI* choice = part(m_root, name)) {
            choice->setTag(i);
            onClick(choice, onBloodTypeClickUp);
        }
    }
    m_head = part(m_root, "HeadIcon");
    onClick(m_head, onHeadIconClickUp);
    onClick(part(m_root, "Save"), onSaveBtnUp);
    if (UIEditNew* box = edit(m_root, "Qian_write")) {
        box->setAlign(1);
        box->setMaxCharCount(45);
    }
    if (UIEditNew* box = edit(m_root, "Name_write"))
        box->setMaxCharCount(8);
    if (UIEditNew* box = edit(m_root, "Ju_write"))
        box->setMaxCharCount(10);
    // Starting values for a window that has had no answer yet; showGS2UData writes the profile's
    // birthday over them.
    const struct {
        const char* name;
        const char* text;
    } birth[] = {{"sheng_nian1", "1900"}, {"sheng_yue1", "1"}, {"sheng_ri1", "1"}};
    for (const auto& b : birth) {
        if (UIEditNew* box = edit(m_root, b.name)) {
            box->setText(b.text);
            box->setOnlyNumber(true);
        }
    }
}

void PlayerPersonalInfoBase::destory()
{
    // The windows go with the world: the pictures they wait for with them.
    headpic::dropWaitingPictures();
    // The pointers lead into windows that are going away, so they are dropped together with the
    // built flag. The record is not cleared here.
    m_bInit = false;
    m_root = nullptr;
    m_head = nullptr;
}

void PlayerPersonalInfoBase::show(bool open)
{
    if (!open) {
        if (m_root)
            CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
        return;
    }
    // Without this flag the answer would neither open the window nor reach the boxes. The window
    // itself is not opened here.
    m_waiting = true;
    playerinfo::askProfile(heroId());
}

void PlayerPersonalInfoBase::setSexType(int sex)
{
    // The marks follow the given value, the record only a valid one: with sex = 3 all three marks
    // go out and m_record keeps the last valid sex, which a save then sends.
    markChoice(m_root, "xing_dian", 3, sex);
    if (sex >= 0 && sex <= 2)
        m_record.sexType = sex;
}

void PlayerPersonalInfoBase::setBloodType(int blood)
{
    // Works as setSexType does, with five choices: blood = 4 shows "xue_dian5", and anything
    // outside 0 to 4 clears the marks but leaves the record alone.
    markChoice(m_root, "xue_dian", 5, blood);
    if (blood >= 0 && blood <= 4)
        m_record.bloodType = blood;
}

void PlayerPersonalInfoBase::save()
{
    // Pairs each box with the record field it fills. Sex, blood type and picture name are missing
    // here because the record already holds them. A box that isn't found leaves its field as it
    // was.
    const struct {
        const char* name;
        std::string playerinfo::PPIBStruct::*field;
    } boxes[] = {
        {"Name_write", &playerinfo::PPIBStruct::name},       {"sheng_nian1", &playerinfo::PPIBStruct::birthYear},
        {"sheng_yue1", &playerinfo::PPIBStruct::birthMonth}, {"sheng_ri1", &playerinfo::PPIBStruct::birthDay},
        {"Ju_write", &playerinfo::PPIBStruct::location},     {"Qian_write", &playerinfo::PPIBStruct::signature},
    };
    for (const auto& b : boxes)
        if (UIEditNew* box = edit(m_root, b.name))
            m_record.*b.field = box->getText();
    sendBaseInfo(m_record);
}

void PlayerPersonalInfoBase::sendBaseInfo(playerinfo::PPIBStruct record)
{
    pk::U2GS_setSpecialData msg{};
    playerinfo::encodeProfile(record, heroId(), msg);
    msg.Send();
}

void PlayerPersonalInfoBase::showGS2UData(playerinfo::PPIBStruct record)
{
    // An answer that show did not ask for stops here, so it can't overwrite what the player is
    // typing.
    if (!m_waiting)
        return;
    const struct {
        const char* name;
        const std::string* text;
    } boxes[] = {{"Name_write", &record.name},       {"sheng_nian1", &record.birthYear},
                 {"sheng_yue1", &record.birthMonth}, {"sheng_ri1", &record.birthDay},
                 {"Ju_write", &record.location},     {"Qian_write", &record.signature}};
    for (const auto& b : boxes)
        if (UIEditNew* box = edit(m_root, b.name))
            box->setText(*b.text);
    setSexType(record.sexType);
    setBloodType(record.bloodType);
    // The head chooser reads this name through getShowingPicPath when it opens and starts from it.
    m_showingPic = record.picName;
    CPlayer* h = game::heroPlayer();
    // Number of the stock head for the hero's camp and sex: camp 1 with sex 0 gives 1 * 2 + 0 + 1
    // = 3, so "p3.png".
    const int own = h ? h->getCamp() * 2 + h->getSex() + 1 : 0;
    // When the default head is shown, its file name goes into m_record so that the next save sends
    // it. The parameter is a copy, so writing to that would be lost. The emptied m_showingPic
    // tells the chooser that no picture was picked.
    if (headpic::showByName(m_head, record.picName, own, heroId()) == headpic::Shown::Default) {
        char stock[32];
        std::snprintf(stock, sizeof stock, "p%d.png", own);
        m_record.picName = stock;
        m_showingPic.clear();
    }
}

void PlayerPersonalInfoBase::onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData* msg)
{
    // Only the hero's own profile reaches the editor: its record is what a save sends.
    if (!msg || msg->playerId != heroId())
        return;
    CWaitingUI::instance()->Close();
    if (m_waiting && m_root)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    // The record must be replaced before showGS2UData runs, since that call writes the sex, blood
    // type and possibly a stock picture name into m_record.
    m_record = playerinfo::decodeProfile(*msg);
    showGS2UData(m_record);
    // Lowered last: showGS2UData returns at once when the flag is down.
    m_waiting = false;
}

void PlayerPersonalInfoBase::onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic* msg)
{
    if (!msg || msg->playerId != heroId())
        return;
    // The name enters the record before the file is stored, so it stays there even if storing
    // fails.
    m_record.picName = msg->picture;
    const std::string folder = initPicDir(1);
    // A negative size is turned into 0 before the cast, which would otherwise make it a huge
    // unsigned number.
    if (!headpic::storePicture(folder, msg->picture, msg->pictureData.data,
                               msg->pictureData.size > 0 ? static_cast<size_t>(msg->pictureData.size) : 0))
        return;
    // The texture is set from a callback, which tests both the element and the texture. Without a
    // window no element is handed over.
    headpic::whenDecoded(m_root ? m_head : nullptr, folder + msg->picture, true, [](UI* head, eng::Texture2D* texture) {
        if (head && texture)
            head->setIconTex(texture, false);
    });
}

std::string PlayerPersonalInfoBase::initPicDir(int mode)
{
    // The folder is remembered in m_picDir, and the other profile windows call this with mode 1
    // before they store or upload a picture.
    if (mode == 1) {
        m_picDir = headpic::customFolder();
        genPath(m_picDir);
    } else if (mode == 0) {
        m_picDir = headpic::kStockFolder;
    }
    return m_picDir;
}

namespace {

// Ties destory to the Leaving phase, so no other code here has to call it.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "PlayerPersonalInfoBase::destory",
               [] { PlayerPersonalInfoBase::getInstance()->destory(); }),
};

}  // namespace
