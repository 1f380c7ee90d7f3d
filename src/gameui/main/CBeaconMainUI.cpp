/*
 * Loads the suggestion table and runs the topic window that leads into it. A click on one of the
 * four buttons passes the button's tag, the topic number, to CBeaconSubUI and closes this window.
 * The window is loaded on the first open and then reused until uninit drops it, which also resets
 * the list and, through it, the detail window.
 */
#include "gameui/main/CBeaconMainUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "app/CoreSteps.h"
#include "common/tables/TTable.h"
#include "common/util/Singleton.h"
#include "engine/LazyInstance.h"
#include "gameui/main/CBeaconSubUI.h"

namespace {

constexpr const char* kLayout = "XianRenZhiLuMain.ui";
constexpr const char* kPictures[4] = {"Origin/strong.png", "Origin/money.png", "Origin/levelup.png",
                                      "Origin/bored.png"};

}  // namespace

// Ids 1 to 13 map to 1295 to 1307, and the later ones continue in a second block, so 14 gives
// 1961.
int beaconDescTextId(int id) { return id <= 13 ? id + 1294 : id + 1947; }

// The same split as the descriptions: 13 gives 1320 and 14 gives 1957.
int beaconGoTextId(int id) { return id <= 13 ? id + 1307 : id + 1943; }

CBeaconConfig* CBeaconConfig::instance()
{
    return eng::leakedInstance<CBeaconConfig>([](CBeaconConfig& config) { config.load("Beacon_immortal"); });
}

void CBeaconConfig::load(const char* group)
{
    // List entries and the detail window keep pointers into this vector, so a reload must not
    // happen while they are in use.
    m_items.clear();
    TTableGroup* tables = BinTable::GetTalbeGroup(group);
    const TTable* table = tables ? tables->GetTable("Sheet1") : nullptr;
    if (!table)
        return;
    // Rows count from 1, and the last one equals GetRowCount.
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        SBeaconItem item;
        item.ID = table->GetField(row, "ID");
        item.label = table->GetField(row, "label");
        item.tesk = table->GetField(row, "tesk");
        item.go = table->GetField(row, "go");
        item.star_level = table->GetField(row, "star_level");
        item.carry = table->GetField(row, "carry");
        item.name = table->GetFieldString(row, "name");
        m_items.push_back(item);
    }
}

CBeaconMainUI* CBeaconMainUI::instance() { return &Singleton<CBeaconMainUI>::instance(); }

void CBeaconMainUI::init()
{
    m_window = loadPanelWindow(kLayout);
    if (!m_window)
        return;
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "Button" + std::to_string(i);
        if (UI* button = m_window->findUI(name)) {
            button->setEvent(TE_CLICK, on_open_sub_page, nullptr);
            // on_open_sub_page reads the topic back from this tag.
            button->setTag(i);
        }
    }
    if (UI* close = m_window->findUI("CloseButton1"))
        close->setEvent(TE_CLICK, on_close_ui, nullptr);
}

void CBeaconMainUI::open()
{
    if (!m_window)
        init();
    for (const char* picture : kPictures)
        ImageCenter::instance().LoadResource(picture);
    if (!m_window || m_open)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    m_open = true;
}

void CBeaconMainUI::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
    // Balances the loads in open; the early return above keeps a second close from unloading
    // again.
    for (const char* picture : kPictures)
        ImageCenter::instance().UnLoadResource(picture);
}

void CBeaconMainUI::uninit()
{
    m_window = nullptr;
    m_open = false;
    // Passes the reset on, so one registered step covers all three windows.
    CBeaconSubUI::instance()->uninit();
}

void on_open_sub_page(UI* ui, void*)
{
    if (!ui)
        return;
    CBeaconSubUI::instance()->open(ui->getTag(), ui->getText().c_str());
    CBeaconMainUI::instance()->close();
}

void on_close_ui(UI*, void*)
{
    CBeaconMainUI::instance()->close();
    CBeaconSubUI::instance()->close();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CBeaconMainUI::uninit", [] { CBeaconMainUI::instance()->uninit(); }),
};

}  // namespace
