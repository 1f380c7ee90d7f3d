/*
 * Runs the guard window and the tips panel for two kinds of guard dungeon. Opening takes two
 * steps: showGuardWindow(true) sends a query and sets m_requested, and showGuardWindowInfo later
 * fills in the entries and rewards and shows the window. The reward pictures carry their item id
 * as user data, which the click handler reads to open or close a tooltip. m_shouHuType picks the
 * map, the texts and the rewards, so it must be set before the window is asked for.
 */
#include "gameui/copymap/shouHuUI.h"

#include <cstdint>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/item/ItemCfg.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "protocol/pk_player_dungeons.h"

namespace {

constexpr const char* kGuardWindow = "GuardMain.ui";
constexpr const char* kTipsWindow = "Guard_Tips.ui";
int g_shownRewardItem = 0;  // the item whose tooltip a reward picture opened

UI* picture(UI* window, int n) { return uiparts::part(window, checkedFormat("Image%d", n)); }

int currentMapDataId()
{
    // Gives 0 when there is no scene, map or setting. No guard map has that id, so the tips panel
    // then hides.
    Map* map = GameScene::GetScene() ? GameScene::GetScene()->GetCurMap() : nullptr;
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    return setting ? setting->id : 0;
}

}  // namespace

shouHuUI* shouHuUI::Instance() { return &Singleton<shouHuUI>::instance(); }

void shouHuUI::loadCfg()
{
    // The values read here are item ids: setMapItem later looks them up in the item table.
    withPrivateTable("shouhuaward", "shouhuaward", [&](const TTable& t) {
        m_exp = t.GetField(1, "exp");
        m_rongyu = t.GetField(1, "rongyu");
    });
    withPrivateTable("teamshouhuaward", "shouhuaward", [&](const TTable& t) {
        m_teamExp = t.GetField(1, "exp");
        for (int i = 0; i < 4; ++i)
            m_teamItem[i] = t.GetField(1, checkedFormat("item%d", i + 1));
    });
}

void shouHuUI::init()
{
    loadCfg();
    if (UI* window = UIManager::Instance()->loadUI(kGuardWindow, true, 0)) {
        m_guardWindow = window;
        // Needs m_guardWindow, through which it finds the description. The text follows the kind
        // held now, so a later change of kind needs another call.
        setDisplayText();
        window->setVisible(false);
        if (UI* cancel = window->findUI("Button1"))
            cancel->setEvent(TEventType(1), onCanelWindow, nullptr);
        if (UI* enter = window->findUI("Button2"))
            enter->setEvent(TEventType(1), onEnterWindow, nullptr);
        if (UI* close = window->findUI("CloseButton1")) {
            close->setEvent(TEventType(1), onCloseWindow, nullptr);
            close->setUIEffectType(UI_EFFECT_CLOSE);
        }
        for (int n = 1; n <= 5; ++n)
            if (UI* image = picture(window, n))
                image->setEvent(TEventType(1), onClickItemWindow, nullptr);
    }
    if (UI* tips = UIManager::Instance()->loadUI(kTipsWindow, true, 0)) {
        m_tipsWindow = tips;
        tips->setVisible(false);
        tips->setIgnoreTouch(true);
    }
}

void shouHuUI::unInit()
{
    // The assignment below would set the kind back to 0, so it is carried over.
    const int kind = m_shouHuType;
    *this = shouHuUI();
    m_shouHuType = kind;
}

void shouHuUI::setDisplayText()
{
    UI* desc = uiparts::part(m_guardWindow, "Desc");
    if (!desc)
        return;
    desc->setText(CText::Instance()->GetText(m_shouHuType == 1 ? 1370 : 1190), 20,
                  eng::Size(float(desc->getWidth()), float(desc->getHeight())), 18, true);
}

void shouHuUI::showGuardWindow(bool shown)
{
    if (!m_guardWindow)
        return;
    if (!shown) {
        m_guardWindow->setVisible(false);
        return;
    }
    // CopyMapUI takes over records while a dungeon is chosen, so the guard map is set before the
    // query goes out.
    CopyMapUI::instance()->setMapDataID(guardMap(m_shouHuType));
    pk::U2GS_QueryMyCopyMapCD query{};
    query.Send();
    m_requested = true;
}

void shouHuUI::showGuardWindowInfo(int remainEnter)
{
    // Records that come without a request of this window leave it alone.
    if (!m_requested || !m_guardWindow || !MapSettingCfg::instance()->getMapSettingCfgData(guardMap(m_shouHuType)))
        return;
    // One request opens the window once; records that arrive later do not open it again.
    m_requested = false;
    if (UI* left = m_guardWindow->findUI("NumGridBase1"))
        left->setText(checkedFormat("%d", remainEnter));
    if (UI* leave = m_guardWindow->findUI("LeaveText"))
        leave->setText(checkedFormat("%d", m_shouHuType == 1 ? 40 : 38));
    // The single guard fills just two of the five pictures, so without this the other three could
    // keep team rewards.
    clearImage();
    if (m_shouHuType == 1) {
        setMapItem(1, m_teamExp);
        // Picture 1 holds the experience, so team items 0 to 3 go to pictures 2 to 5.
        for (int i = 0; i < 4; ++i)
            setMapItem(i + 2, m_teamItem[i]);
    } else {
        setMapItem(1, m_exp);
        setMapItem(2, m_rongyu);
    }
    m_guardWindow->setVisible(true);
}

void shouHuUI::clearImage()
{
    for (int n = 1; n <= 5; ++n) {
        if (UI* image = picture(m_guardWindow, n)) {
            image->setImageByFullPath("", false);
            // Null reads back as item 0, which makes a click on an empty picture do nothing.
            image->setUserData(nullptr);
        }
    }
}

void shouHuUI::setMapItem(int n, int itemId)
{
    UI* image = picture(m_guardWindow, n);
    if (!image)
        return;
    // The pointer value is the item id itself, not an address, and must not be dereferenced;
    // onClickItemWindow casts it back.
    image->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(itemId)));
    const ItemData* item = itemId ? ItemCfg::instance()->findItemDataByID(itemId, "") : nullptr;
    if (!item) {
        image->setImageByFullPath(checkedFormat("Icon/ItemIcon/%s", "Null.png"), false);
        image->setSubImage(1, "");
        return;
    }
    image->setImageByFullPath(checkedFormat("Icon/ItemIcon/%s", item->iconPath.c_str()), false);
    image->setSubImage(1, item->quality != 0 ? checkedFormat("UI/Res/ItemLevel%d.png", item->quality) : "");
}

void shouHuUI::updateGuardTipText(int wave, int nextWave, int count, int seconds)
{
    if (!m_tipsWindow)
        return;
    const int map = currentMapDataId();
    // These are the two ids guardMap returns, so a new guard map has to be added in both places.
    if (map != 109 && map != 121) {
        m_tipsWindow->setVisible(false);
        return;
    }
    if (UI* e = m_tipsWindow->findUI("Wave"))
        e->setText(checkedFormat(CText::Instance()->GetText(1133).c_str(), wave));
    if (UI* e = m_tipsWindow->findUI("NextTime"))
        e->setText(checkedFormat("%d:%d", nextWave / 60, nextWave % 60));
    if (UI* e = m_tipsWindow->findUI("Num"))
        e->setText(checkedFormat("%d", count));
    // 3725 seconds give 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, shown as 1:2:5.
    if (UI* e = m_tipsWindow->findUI("CostTime"))
        e->setText(checkedFormat("%d:%d:%d", seconds / 3600, seconds % 3600 / 60, seconds % 60));
    m_tipsWindow->setVisible(true);
}

void shouHuUI::hideGuardTipUI()
{
    if (m_tipsWindow)
        m_tipsWindow->setVisible(false);
}

void onCanelWindow(UI*, void*) { shouHuUI::Instance()->showGuardWindow(false); }
void onCloseWindow(UI*, void*) { shouHuUI::Instance()->showGuardWindow(false); }

void onEnterWindow(UI*, void*)
{
    pk::U2GS_RealEnterShouHu request{};
    request.Send();
    shouHuUI::Instance()->showGuardWindow(false);
}

void onClickItemWindow(UI* image, void*)
{
    if (!image)
        return;
    const int itemId = static_cast<int>(reinterpret_cast<intptr_t>(image->getUserData()));
    if (itemId == 0)
        return;
    // A second click on the same item closes its tooltip, because the first one stored the id. The
    // id is compared and not the picture, so two pictures with one item act as the same one.
    if (itemId == g_shownRewardItem) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        g_shownRewardItem = 0;
        return;
    }
    const eng::Point at = image->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(
        itemId, eng::Rect(at.x, at.y, static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())));
    g_shownRewardItem = itemId;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "shouHuUI::unInit", [] { shouHuUI::Instance()->unInit(); }),
};

}  // namespace
