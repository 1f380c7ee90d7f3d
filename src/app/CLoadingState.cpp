/*
 * Shows a loading window with a random picture and tip, and sends the heartbeat on each update.
 * Opening and closing the window are static, so the world state uses them too: opening writes the
 * picture's name into the caller's string, and closing needs that same string and handle to
 * release it. EnterState opens the window before it sets the tip, since the tip's label is part of
 * the window.
 */
#include "app/CLoadingState.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UIManager.h"
#include "app/CGameState.h"
#include "common/tables/DataFile.h"
#include "common/tables/TTable.h"
#include "common/util/Log.h"
#include "engine/Time.h"
#include "update/updateGlobal.h"

int CLoadingState::mType = -1;

namespace {

constexpr const char* kTipGroup = "Loading";
constexpr const char* kTipTable = "Loading";

}  // namespace

CLoadingState::CLoadingState() = default;

CLoadingState::~CLoadingState()
{
    OnDestroy();
    // Releasing here covers every way of leaving the state, because OnDestroy is empty.
    closeLoadingWindow(m_pLoadingUI, m_strLoadingImage);
}

const char* CLoadingState::gameNamePicture()
{
    return updateGlobal::getInstance()->m_platformId == 1651 ? "Origin/GameNamePelmo.png" : "Origin/GameName.png";
}

UI* CLoadingState::openLoadingWindow(std::string& image)
{
    ImageCenter& images = ImageCenter::instance();
    char picture[64];
    // The remainder is 0 to 3, so the pictures are numbered 1 to 4. If the drawn one does not
    // load, number 1 takes its place.
    std::snprintf(picture, sizeof picture, "Origin/LoadImage%d.wen", static_cast<int>(lrand48() % 4) + 1);
    if (!images.LoadResource(picture)) {
        std::snprintf(picture, sizeof picture, "Origin/LoadImage%d.wen", 1);
        images.LoadResource(picture);
    }
    // Keeps the name after the fallback, so closing unloads the picture that was requested last.
    image = picture;
    const char* gameName = gameNamePicture();
    images.LoadResource(gameName);

    UI* window = UIManager::Instance()->loadUI(kLoadingUI, true, 0);
    if (window) {
        if (UI* name = window->findUI("GameName1"))
            name->setImage(gameName, false);
        window->setVisible(true);
    }
    return window;
}

void CLoadingState::closeLoadingWindow(UIHandle& window, std::string& image)
{
    // A window that went with the scene's UI root is no longer held.
    if (window) {
        window->setVisible(false);
        UIManager::Instance()->removeUI(kLoadingUI);
    }
    window = nullptr;
    ImageCenter& images = ImageCenter::instance();
    images.UnLoadResource(image.c_str());
    images.UnLoadResource(gameNamePicture());
    image.clear();
}

void CLoadingState::EnterState()
{
    m_pLoadingUI = openLoadingWindow(m_strLoadingImage);
    setLoadingText();
    ImageCenter::instance().UnLocalLoadResource("ImageCenter/Loading.bui");
}

std::string CLoadingState::tipForDraw(const TTable& table, long draw)
{
    // Keyed by ID, so of two rows with the same ID the later one wins and they count once.
    std::map<int, std::string> tips;
    for (int row = 1; row <= table.GetRowCount(); ++row)
        tips[table.GetField(row, "ID")] = table.GetFieldString(row, "Description");
    if (tips.empty())
        return std::string();
    const long count = static_cast<long>(tips.size());
    // With 5 tips, draw 7 gives 2 + 1 = 3. Adding count keeps a negative draw in range: -1 gives 4
    // + 1 = 5.
    const int k = static_cast<int>(((draw % count) + count) % count) + 1;
    auto it = tips.find(k);
    return it == tips.end() ? std::string() : it->second;
}

void CLoadingState::setLoadingText()
{
    TTableGroup* group = BinTable::GetTalbeGroup(kTipGroup);
    TTable* table = group ? group->GetTable(kTipTable) : nullptr;
    if (!table) {
        Log::GetInstance()->error_out("CLoadingState::setLoadingText no table %s in group %s", kTipTable, kTipGroup);
        return;
    }
    srand48(static_cast<long>(eng::Time::currentSeconds()));
    const std::string tip = tipForDraw(*table, lrand48());
    if (!m_pLoadingUI)
        return;
    if (UI* label = m_pLoadingUI->findUI("Loading"))
        label->setText(tip);
}

void CLoadingState::OnUpdate(float) { ClientToGSOnHeart(); }

void CLoadingState::OnDraw() {}

void CLoadingState::OnDestroy() {}

bool CheckNeedUpdate() { return !datafile::Exists("Map/Map21/0_0.wen"); }

bool CheckPeLmoNeedUpdate() { return !datafile::Exists("Map/Map2/0_0.wen"); }
