// The pet head beside the player head, and the focus frames of the daily
// and attendance buttons.
#include "gameui/main/CGameMainUI.h"

#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPet.h"
#include "gameui/main/BuffListUI.h"
#include "gameui/main/BuffStrip.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/HudElements.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/team/CteamUI_MainPage.h"
#include "protocol/pk_player_pets.h"

namespace {

// The pet head window; UpdatePetHeadUI fills it from the hero's pet data, while the buff strip
// follows the pet's actor in the world.
constexpr const char* kPetHead = "Pet_Head.ui";
constexpr const char* kMapPanel = "Main_Map.ui";

// Pet data and pet actor are separate lookups: the id can be set while no actor carries it. Null
// covers an id of 0, no scene, no such actor, and an actor that is not a CPet, so callers have to
// test the result.
CPet* fightingPetActor()
{
    const long long id = CHeroPet::instance()->getOutFightPetId();
    ActorManager* actors = RootScene::GetScene() ? RootScene::GetActorManager() : nullptr;
    return id != 0 && actors ? dynamic_cast<CPet*>(actors->FindActor(id)) : nullptr;
}

// Cuts the bar instead of resizing it, so its own width stays the full measure: a bar 120 wide at
// 0.25 shows its left 30. The fraction is used as given, without clamping.
void clipBar(UI* bar, float fraction)
{
    if (bar)
        bar->SetClip(eng::Rect(0.f, 0.f, float(bar->getWidth()) * fraction, float(bar->getHeight())));
}

// Shows the button's focus frame, making it on first use.
void showFocusFrame(const char* button)
{
    UI* host = hud::part(hud::window(kMapPanel), button);
    if (!host)
        return;
    // The frame is looked up by name under the button, so a repeated notice shows the existing one
    // again and never stacks a second.
    if (UI* frame = host->findUI("FocusRectAnimation")) {
        frame->setVisible(true);
        return;
    }
    QVUIAnimation* frame = hud::animation("FocusRectAnimation", 0, 0);
    frame->setAnimationInfo(0, 6, 8, 1.f, -1, 0, 1);
    // A frame to look at: touches stay the button's.
    frame->setIgnoreTouch(true);
    frame->fitToHost(host, 8);
    host->addChild(frame);
}

}  // namespace

// Starts hidden, since whether a pet exists is settled only in UpdatePetHeadUI. Every element
// pointer taken here belongs to this window and has to be dropped along with it, which
// forgetPanelWindows does.
void CGameMainUI::LoadPetHeadUI()
{
    m_petHead = UIManager::Instance()->loadUI(kPetHead, false, 0);
    if (!m_petHead)
        return;
    m_petHead->setVisible(false);
    m_petHead->setUpdateFunc(onPetBuffUIUpdate);
    CMainUIMove::instance()->setUI(eMoveUI_PetHead, m_petHead,
                                   eng::Point(m_petHead->getPositionX(), m_petHead->getPositionY() + 210.f));
    if (UI* frame = m_petHead->findUI("TeamHead1")) {
        m_petPortrait = hud::element(56, 67, "headicon");
        // The new portrait has no image yet. Emptying the remembered icon makes the next
        // UpdatePetHeadUI load one, even for the same pet as before.
        m_petPortraitIcon.reset();
        m_petPortrait->setPosition(5.f, 6.f);
        m_petPortrait->setVisible(false);
        m_petPortrait->setIgnoreTouch(true);
        frame->addChild(m_petPortrait);
    }
    m_petLevel = m_petHead->findUI("TeamLevelMate1");
    m_petHpBar = m_petHead->findUI("TeamHp21");
    m_petStateButton = m_petHead->findUI("Pet_StateButton1");
    hud::onClick(m_petStateButton, OnMainUIPetHeadStateBtnUP);
    for (int i = 0; i < 4; ++i) {
        // The names run from "BuffGrid11" (i = 0) to "BuffGrid14" (i = 3).
        m_petBuffGrids[i] = m_petHead->findUI(checkedFormat("BuffGrid1%d", i + 1));
        // Cleared before the grid is tested, so a grid missing from the layout leaves no icon
        // pointer from an earlier load.
        m_petBuffIcons[i] = nullptr;
        UI* grid = m_petBuffGrids[i];
        if (!grid)
            continue;
        grid->setEvent(TE_CLICK, onPetHeadBuffListUP, nullptr);
        UI* icon = hud::element(24, 24, "headicon");
        icon->setIgnoreTouch(true);
        grid->addChild(icon);
        m_petBuffIcons[i] = icon;
        grid->setPlayEffect(true);
        grid->setUIEffectType(UI_EFFECT_SELECT);
    }
}

// Only forgets pointers and removes no window. Besides the pet head it drops the shortcut
// chooser's scroll view and cells, which would otherwise point into windows that are gone.
void CGameMainUI::forgetPanelWindows()
{
    m_petHead = m_petPortrait = m_petLevel = m_petHpBar = m_petStateButton = nullptr;
    m_petPortraitIcon.reset();
    for (int i = 0; i < 4; ++i)
        m_petBuffGrids[i] = m_petBuffIcons[i] = nullptr;
    m_shortBack = nullptr;
    for (UI*& cell : m_shortCells)
        cell = nullptr;
    CteamUI_MainPage::Instance()->unInit();
}

void CGameMainUI::OpenPetHeadUI() { hud::shown(m_petHead, true); }

void CGameMainUI::ClosePetHeadUI()
{
    if (!m_petHead)
        return;
    m_petHead->setVisible(false);
    // UpdatePetHeadUI stores a raw pointer to the pet's data here; a closed head must not keep it
    // once there is no pet to show.
    m_petHead->setUserData(nullptr);
}

// Shows the pet that is out fighting, or else the front pet, greyed and without its state button.
// With neither, the head closes. Safe to call repeatedly, as it rebuilds the state from the pet
// data each time.
void CGameMainUI::UpdatePetHeadUI()
{
    if (!m_petHead)
        return;
    CHeroPet* pets = CHeroPet::instance();
    PlayerPetData* pet = pets->FindPlayerPetData(pets->getOutFightPetId());
    // Taken before the fallback below, because afterwards a non-null pet no longer tells whether
    // it is out.
    const bool out = pet != nullptr;
    if (!pet)
        pet = pets->FindPlayerPetData(pets->getFrontFightPetId());
    if (!pet) {
        ClosePetHeadUI();
        return;
    }
    OpenPetHeadUI();
    if (m_petLevel)
        m_petLevel->setText(checkedFormat("%d", pet->level), 0, eng::Size(), 17, false);
    if (m_petStateButton) {
        const int caption = pet->aiState == 1 ? 591 : pet->aiState == 2 ? 589 : pet->aiState == 3 ? 590 : 0;
        // Another state keeps the caption it had.
        if (caption != 0)
            m_petStateButton->setText(CText::Instance()->GetText(caption), 16);
    }
    m_petHead->setUserData(pet);
    const PetData* row = PetCfg::instance()->getPetCfgData(pet->useAltModel == 1 ? pet->altPetCfgId : pet->petCfgId);
    if (!row)
        return;
    UI* frame = m_petHead->findUI("TeamHead1");
    if (m_petPortrait) {
        // An empty optional differs from every icon number, so the first pass loads the image;
        // later passes load it only when the icon changes.
        if (row->PetHeadIco != m_petPortraitIcon) {
            m_petPortrait->setImageByFullPath(checkedFormat("Icon/MonsterIcon/mh%d.png", row->PetHeadIco), false);
            m_petPortraitIcon = row->PetHeadIco;
        }
        m_petPortrait->setVisible(true);
        const uint8_t shade = out ? 255 : 128;
        m_petPortrait->setColor(eng::Color4B{shade, shade, shade, 255});
    }
    hud::shown(m_petStateButton, out);
    // The same frame has two meanings: with the pet out a click opens the pet window, otherwise it
    // asks for the front pet to be sent out. The handler is therefore bound again on each update.
    hud::onClick(frame, out ? OnMainPetHeadClick : OnMainPetBlackHeadClick);
    // Without an actor there is no life value to read, and the bar keeps its last clip.
    if (CPet* actor = fightingPetActor())
        clipBar(m_petHpBar, actor->getperlife());
}

void CGameMainUI::UpdatePetHeadHPBar(float fraction)
{
    if (CHeroPet::instance()->getOutFightPetId() != 0)
        clipBar(m_petHpBar, fraction);
}

// Reads the actor again on each call instead of keeping it, so a pet that leaves the world just
// hides the four grids.
void CGameMainUI::UpdatePetBuffList(float)
{
    CPet* pet = fightingPetActor();
    if (!pet) {
        for (UI* grid : m_petBuffGrids)
            hud::shown(grid, false);
        return;
    }
    fillBuffStrip(pet, m_petBuffGrids, m_petBuffIcons, 14);
}

void CGameMainUI::notifyDailyConvert() { showFocusFrame("BtnDaily"); }

// Hidden, not removed, so showFocusFrame can find it by name and reuse it.
void CGameMainUI::hideDailyConvertNotify()
{
    hud::shown(hud::part(hud::part(hud::window(kMapPanel), "BtnDaily"), "FocusRectAnimation"), false);
}

void CGameMainUI::updateRechargeSign() { showFocusFrame("Attendancebook1"); }

void OnMainUIPetHeadStateBtnUP(UI*, void*) { CHeroPet::instance()->onChangePetState(); }

void OnMainPetHeadClick(UI*, void*)
{
    CPetUI::instance()->Open();
    CPetUI::instance()->SetNonceSelectPet(CHeroPet::instance()->getFrontFightPetId());
}

// Sends a request only and changes nothing locally; the head stays grey until UpdatePetHeadUI runs
// with a pet out. Without a front pet nothing is sent.
void OnMainPetBlackHeadClick(UI*, void*)
{
    const long long front = CHeroPet::instance()->getFrontFightPetId();
    if (front == 0)
        return;
    pk::PetOutFight out{};
    out.petId = front;
    out.Send();
}

void onPetHeadBuffListUP(UI*, void*) { BuffListUI::Open(fightingPetActor(), 280, 350); }
