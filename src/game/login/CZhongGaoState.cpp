/*
 * Settles the language once and then hands the scene to the intro. EnterState tries the
 * single-language editions first and reads the stored setting only when none applies. While the
 * chooser window exists, OnUpdate holds the scene here; its buttons apply and save the choice and
 * move on themselves. If no window is open, OnUpdate moves on, which also covers the paths that
 * leave EnterState early.
 */
#include "game/login/CZhongGaoState.h"

#include <cstdint>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/tables/base.h"
#include "gameui/login/LoginBack.h"

namespace {

void toIntro()
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_CUTSCENE);
}

void breakAtSpaces()
{
    UIText::m_isUseSpaceNewLine = true;
    UITextEx::m_isUseSpaceNewLine = true;
}

}  // namespace

CZhongGaoState::CZhongGaoState() = default;

CZhongGaoState::~CZhongGaoState() { OnDestroy(); }

void CZhongGaoState::EnterState()
{
    int language = -1;
    if (IsCHTOnly()) {
        language = LT_CHT;
    } else if (IsCHSOnly()) {
        language = LT_CHS;
    } else if (IsKOROnly()) {
        language = LT_KOR;
    } else if (IsWQNOnly()) {
        language = LT_WQN;
    } else if (IsVNOnly()) {
        language = LT_VN;
        breakAtSpaces();
    } else if (IsPexaOnly()) {
        // An edition with both English and Chinese starts in English and never reaches the stored
        // setting.
        language = LT_PEXA;
    } else if (IsENOnly() || IsENAndCHS()) {
        language = LT_EN;
    } else {
        const int stored = g_ClientSetup.getDefaultLanguage();
        if (stored == 0) {
            OpenSelectLanguageTypeUI();
            return;
        }
        // The setting holds the language value plus 1, as 0 means not chosen yet: 1 gives language
        // 0 and 7 gives 6. A value such as 9 keeps the current language.
        if (stored < 1 || stored > 7)
            return;  // no language change; the next update moves on
        language = stored - 1;
        if (language == LT_VN)
            breakAtSpaces();
    }
    ChangeLanguage(static_cast<Language>(language), true);
    toIntro();
}

void CZhongGaoState::OnUpdate(float)
{
    // As long as the layout can be found the player is still choosing.
    if (UIManager::Instance()->findUI(kLayout))
        return;
    toIntro();
}

void CZhongGaoState::OnDraw() {}

void CZhongGaoState::OnDestroy()
{
    if (GameScene::GetScene() && UIManager::Instance())
        LoginBack::instance();
}

void CZhongGaoState::OpenSelectLanguageTypeUI()
{
    ImageCenter::instance().LoadLocalResource("ImageCenter/RGBA8888.bui");
    UI* window = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!window) {
        toIntro();
        return;
    }
    // The user pointer carries the number itself, and the click handler casts it back through
    // intptr_t.
    if (UI* button = window->findUI("Simplified1"))
        button->setEvent(TE_CLICK, OnSelectLanguageBtnUP, reinterpret_cast<void*>(static_cast<intptr_t>(1)));
    if (UI* button = window->findUI("Traditional1"))
        button->setEvent(TE_CLICK, OnSelectLanguageBtnUP, reinterpret_cast<void*>(static_cast<intptr_t>(2)));
}

void OnSelectLanguageBtnUP(UI*, void* choice)
{
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(choice));
    // Any value other than 2 counts as simplified. The raw value is saved, so the next start finds
    // 1 or 2 and skips the chooser.
    ChangeLanguage(value == 2 ? LT_CHT : LT_CHS, true);
    g_ClientSetup.setDefaultLanguage(value);
    g_ClientSetup.saveToFile("ClientSetup.xml");
    toIntro();
    UIManager::Instance()->removeUI(CZhongGaoState::kLayout);
}
