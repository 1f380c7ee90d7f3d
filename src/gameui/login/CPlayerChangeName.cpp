/*
 * Runs one rename dialog that is loaded once and then reused. Open stores the character's id, old
 * name and sex; confirm checks the typed name and sends it with the stored id, and the result
 * handler turns the answer into a tip. The window is looked up by its layout name at each use
 * instead of being held in a pointer, and Close merely hides it. The waiting panel spans the time
 * from the request to its answer.
 */
#include "gameui/login/CPlayerChangeName.h"

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "common/tables/base.h"
#include "common/util/Singleton.h"
#include "engine/LabelBMFont.h"
#include "game/HeroAndTips.h"
#include "game/login/RndnameCfg.h"
#include "protocol/pk_player_login.h"

namespace {

UIEditNew* inputBox()
{
    UI* window = UIManager::Instance()->findUI(CPlayerChangeName::kLayout);
    return window ? window->find<UIEditNew>("LoginInputBox1") : nullptr;
}

}  // namespace

CPlayerChangeName* CPlayerChangeName::instance() { return &Singleton<CPlayerChangeName>::instance(); }

std::string CPlayerChangeName::nameFont()
{
    const std::string path = "Font/ms_font.fnt";
    const std::string tag = GetCurrentLanguageTag();
    const size_t slash = path.rfind('/');
    if (tag.empty())
        return path;
    // The tag goes in as a folder before the file name: the slash is at index 4, so a tag "xx"
    // gives "Font/xx/ms_font.fnt". The second substr begins with the slash itself.
    return path.substr(0, slash) + "/" + tag + path.substr(slash);
}

void CPlayerChangeName::Open(long long id, const std::string& name, int characterSex)
{
    if (id == 0 || name.empty())
        return;
    playerID = id;
    oldName = name;
    sex = characterSex;
    UIManager* manager = UIManager::Instance();
    // A window found here already has its handlers, so it is only shown. In the else branch the
    // same variable is null and takes the newly loaded window.
    if (UI* window = manager->findUI(kLayout)) {
        window->setVisible(true);
    } else if ((window = manager->loadUI(kLayout, false, 0))) {
        window->setMonopolizeTouch(true);
        window->setVisible(true);
        if (UI* yes = window->findUI("YES"))
            yes->setEvent(TE_CLICK, onPlayerChangeNameBtnUP, nullptr);
        if (UI* cancel = window->findUI("Cancel"))
            cancel->setEvent(TE_CLICK, onPlayerChangeNameCloseBtnUP, nullptr);
        if (UI* random = window->findUI("Random1")) {
            if (GetCurrentLanguage() == LT_KOR)
                random->setVisible(false);
            else
                random->setEvent(TE_CLICK, onPlayerChangeRandBtnUP, nullptr);
        }
    }
    // Runs for a new and a reused window alike, so a name typed for an earlier character does not
    // remain.
    if (UIEditNew* box = inputBox())
        box->setText("");
}

void CPlayerChangeName::Close()
{
    if (UI* window = UIManager::Instance()->findUI(kLayout))
        window->setVisible(false);
}

void CPlayerChangeName::ChangeRandName()
{
    UIEditNew* box = inputBox();
    if (!box)
        return;
    const Language language = GetCurrentLanguage();
    // For these two languages the button only clears the field; for the others the name is drawn
    // for the sex given to Open.
    if (language == LT_KOR || language == LT_PEXA)
        box->setText("");
    else
        box->setText(RndnameCfg::instance()->getRandName(sex));
}

void CPlayerChangeName::confirm()
{
    UIEditNew* box = inputBox();
    if (!box)
        return;
    const std::string name = box->getText();
    // The typed name must be drawable in the localised name font, so characters the font lacks are
    // refused with the same tip as isNeedChangeName.
    if (eng::BMFontCache::hasUnknownChars(name, nameFont()) || isNeedChangeName(name)) {
        game::showTextTip(126);
        return;
    }
    // A refusal of 0 means that the name passes.
    if (const int refusal = nameRefusalText(CheckName(name.c_str()))) {
        game::showTextTip(refusal);
        return;
    }
    // Opened before the request goes out and closed by OnGS2U_ChangePlayerNameResult.
    CWaitingUI::instance()->Open();
    pk::U2GS_ChangePlayerName request;
    request.playerId = playerID;
    request.name = name;
    request.Send();
    // The dialog goes away without waiting for the answer, so after a refusal by the server it has
    // to be opened again.
    Close();
}

void onPlayerChangeNameBtnUP(UI*, void*) { CPlayerChangeName::instance()->confirm(); }

void onPlayerChangeNameCloseBtnUP(UI*, void*) { CPlayerChangeName::instance()->Close(); }

void onPlayerChangeRandBtnUP(UI*, void*) { CPlayerChangeName::instance()->ChangeRandName(); }

void pk::OnGS2U_ChangePlayerNameResult(pk::GS2U_ChangePlayerNameResult* msg)
{
    if (!msg)
        return;
    int id = 0;
    switch (msg->result) {
    case 0: id = 686; break;
    case -1: id = 687; break;
    case -2: id = 126; break;
    case -3: id = 127; break;
    case -4: id = 510; break;
    case -5: id = 1256; break;
    case -6: id = 1257; break;
    default: break;
    }
    // An unlisted result shows no tip but still closes the waiting panel.
    if (id)
        game::showTextTip(id);
    CWaitingUI::instance()->Close();
}

void pk::OnGS2U_SetProtectPwdResult(pk::GS2U_SetProtectPwdResult*) {}
