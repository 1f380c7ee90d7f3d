/*
 * Fills a read-only window with the profile of the player set by setPlayerId, which has to be
 * called before show(true) because the request and both answer checks use that id. One flag,
 * m_waiting, covers two waits: show raises it for the profile, and filling the window raises it
 * again if the head picture had to be asked for. The picture answer then ends the second wait,
 * stores the file in the folder shared with the profile editor and shows it.
 */
#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"

#include <ctime>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "engine/Texture2D.h"
#include "game/HeroAndTips.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

constexpr const char* kLayout = "PlayCheck_Infor.ui";

void onCloseBtnUp(UI*, void*) { PlayerPersonalInfoCheck::getInstance()->show(false); }

int currentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 stands for 2024.
    return local.tm_year + 1900;
}

// A wrapped text of the player's own writing, escaped for the markup.
void wrapped(UI* ui, const std::string& text)
{
    if (!ui)
        return;
    ui->setText("");
    ui->setText(MarkupEscape(text), 20, 2);
}

}  // namespace

PlayerPersonalInfoCheck* PlayerPersonalInfoCheck::getInstance()
{
    return initOnce(Singleton<PlayerPersonalInfoCheck>::instance());
}

void PlayerPersonalInfoCheck::init()
{
    m_waiting = false;
    // The object counts as built also without its window: it keeps what it was told.
    m_bInit = true;
    m_root = playerinfo::loadProfileWindow(kLayout, true);
    if (!m_root)
        return;
    playerinfo::onClick(playerinfo::part(m_root, "CloseButton1"), onCloseBtnUp);
    m_head = playerinfo::part(m_root, "HeadIcon");
    // One table text supplies the whole list of names, which getConstellation later picks from by
    // index.
    m_constellations = playerinfo::constellationNames(text(1797));
}

void PlayerPersonalInfoCheck::destory()
{
    // The element pointers are dropped with the window. The player id and the last record stay.
    m_bInit = false;
    m_root = nullptr;
    m_head = nullptr;
}

void PlayerPersonalInfoCheck::show(bool open)
{
    if (!open) {
        if (m_root)
            CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
        return;
    }
    m_waiting = true;
    playerinfo::askProfile(m_playerId);
}

void PlayerPersonalInfoCheck::onGS2U_PersonalBaseInfo(pk::GS2U_SendSpecialData* msg)
{
    // Only the answer this window waited for, about the player it shows.
    if (!msg || !m_waiting || msg->playerId != m_playerId)
        return;
    // Must come before showGS2UData: that call may raise the flag again for the picture, and
    // lowering it afterwards would lose that wait.
    m_waiting = false;
    CWaitingUI::instance()->Close();
    if (m_root)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    m_record = playerinfo::decodeProfile(*msg);
    // An empty signature is replaced in the record itself, so getRecord gives the substitute text
    // too.
    if (m_record.signature.empty())
        m_record.signature = text(1803);
    showGS2UData(m_record);
}

void PlayerPersonalInfoCheck::showGS2UData(playerinfo::PPIBStruct record)
{
    using playerinfo::part;
    // The name was written by a player, so it is escaped to show markup characters as plain text.
    if (UI* name = part(m_root, "Name1"))
        name->setText(MarkupEscape(record.name));
    if (UI* birthday = part(m_root, "Birthday"))
        birthday->setText(MarkupEscape(playerinfo::birthdayText(record.birthMonth, record.birthDay)));
    // The age is worked out from the two years alone; month and day play no part.
    playerinfo::setSub(m_root, "Old", playerinfo::ageText(record.birthYear, currentYear()));
    wrapped(part(m_root, "Live1"), record.location);
    wrapped(part(m_root, "Qian1"), record.signature);
    if (UI* sign = part(m_root, "Constellation"))
        sign->setText(getConstellation(record.birthMonth, record.birthDay));
    setSexType(record.sexType);
    setBloodType(record.bloodType);
    // Asked means the picture isn't at hand yet and will come through onGS2U_PersonalPicInfo.
    if (headpic::showByName(m_head, record.picName, 0, m_playerId) == headpic::Shown::Asked)
        m_waiting = true;
}

void PlayerPersonalInfoCheck::onGS2U_PersonalPicInfo(pk::GS2U_SendSpecialDataPic* msg)
{
    // A picture that arrives after the window was closed, or for a player shown earlier, is
    // ignored.
    if (!msg || !m_root || !m_root->isVisible() || msg->playerId != m_playerId)
        return;
    m_waiting = false;
    m_record.picName = msg->picture;
    // Without a name there is no file to store, so a tip is shown and the head stays as it is.
    if (msg->picture.empty()) {
        game::showTextTip(1803);
        return;
    }
    const std::string folder = PlayerPersonalInfoBase::getInstance()->initPicDir(1);
    if (!headpic::storePicture(folder, msg->picture, msg->pictureData.data,
                               msg->pictureData.size > 0 ? static_cast<size_t>(msg->pictureData.size) : 0))
        return;
    headpic::showFile(m_head, folder + msg->picture);
}

void PlayerPersonalInfoCheck::setSexType(int sex)
{
    // The three texts stand in a row from 1798, so sex = 2 reads 1800. Other values leave the
    // label unchanged.
    if (sex >= 0 && sex <= 2)
        playerinfo::setSub(m_root, "Genter", text(1798 + sex));
}

void PlayerPersonalInfoCheck::setBloodType(int blood)
{
    // Takes 0 to 4, the same range the profile editor stores; other values leave the label
    // unchanged.
    if (blood >= 0 && blood <= 4)
        playerinfo::setSub(m_root, "Bloodnull1", playerinfo::bloodTypeText(blood));
}

std::string PlayerPersonalInfoCheck::getConstellation(const std::string& month, const std::string& day) const
{
    const int index = playerinfo::constellationIndex(month, day);
    // The negative test comes first, and the size test guards against a list shorter than the
    // index needs. Either failure gives an empty string.
    return index >= 0 && static_cast<size_t>(index) < m_constellations.size() ? m_constellations[index] : std::string();
}

namespace {

// Runs destory in the Leaving phase, as the profile editor does with its own.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "PlayerPersonalInfoCheck::destory",
               [] { PlayerPersonalInfoCheck::getInstance()->destory(); }),
};

}  // namespace
