/*
 * Runs one cut scene at a time, with m_current telling whether one is playing. A request goes
 * through start(), which hides the visible windows, loads the play book and prepares it; Update
 * then advances it frame by frame. Playing out, skipping and a failed load all end in
 * ExitScenario, which cleans up before it tells the caller and then takes the next request from
 * the queue. The core steps build the window on entering and drop everything on leaving.
 */
#include "BaseModule/Scenario/ScenarioModule.h"

#include "BaseModule/Scenario/PlayBook.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/Log.h"
#include "engine/Director.h"

ScenarioModule::~ScenarioModule()
{
    // The map owns its play books, and m_current only points at one of them.
    for (auto& [id, book] : m_playBooks)
        delete book;
}

int ScenarioModule::Initialize() { return LoadUITemplate(); }

int ScenarioModule::LoadUITemplate()
{
    // The result is 1 whether or not the layout loads, so later code tests the element pointers
    // instead.
    m_root = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!m_root) {
        Log::GetInstance()->error_out("ScenarioModule: %s cannot be loaded", kLayout);
        m_skipButton = m_bigButton = m_npcText = m_npcName = m_npc1Image = m_npc2Image = m_cover11 = m_cover12 =
            nullptr;
        return 1;
    }
    m_skipButton = m_root->findUI("SkipButton");
    m_bigButton = m_root->findUI("BigButton");
    m_npcText = m_root->findUI("NpcText");
    m_npcName = m_root->findUI("NpcName");
    m_npc1Image = m_root->findUI("Npc1Image");
    m_npc2Image = m_root->findUI("Npc2Image");
    m_cover11 = m_root->findUI("NPCCover11");
    m_cover12 = m_root->findUI("NPCCover12");

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const int w = static_cast<int>(win.width);
    // Positions count from the centre of the view, where the root is placed below: a view of 960
    // by 640 gives -480 and 480 for the sides and -320 for the bottom.
    m_originNpc1ImageX = -w / 2;
    m_originNpc2ImageX = w / 2;
    m_originNpc1CoverY = static_cast<int>(-win.height / 2);
    m_originNpc2CoverY = m_cover12 ? static_cast<int>(win.height / 2 - m_cover12->getHeight()) : 0;
    m_trimmingTopY = m_cover12 ? static_cast<int>(m_originNpc2CoverY - m_cover12->getPositionY()) : 0;
    // How far the bottom cover's layout position is from the real bottom edge. With the edge at
    // -320 and the cover laid out at -300 this is -20, and the loop below moves the buttons, texts
    // and portraits down by 20.
    m_trimmingButtomY = m_cover11 ? static_cast<int>(m_originNpc1CoverY - m_cover11->getPositionY()) : 0;
    for (UI* ui : {m_skipButton, m_npcText, m_npcName, m_npc1Image, m_npc2Image})
        if (ui)
            ui->setPositionY(ui->getPositionY() + m_trimmingButtomY);
    for (UI* ui : {m_cover11, m_cover12, m_bigButton}) {
        if (ui) {
            ui->setWidth(w);
            ui->setPositionX(-win.width / 2);
        }
    }
    m_root->setPosition(win.width / 2, win.height / 2);
    m_root->setVisible(false);
    if (m_bigButton)
        m_bigButton->setEvent(TEventType(0), onClickButton, this);
    if (m_skipButton)
        m_skipButton->setEvent(TEventType(1), onSkipButton, this);
    if (m_npcName)
        m_npcName->setText(m_npcName->getText(), 24, 18);
    return 1;
}

void ScenarioModule::UnInitialize()
{
    // Leaving mid-scene ends nothing: the windows it hid and its caller go with the
    // world, and scenes asked for after it are dropped.
    m_queue.clear();
    for (auto& [id, book] : m_playBooks)
        delete book;
    m_playBooks.clear();
    m_current = nullptr;
    m_root = m_bigButton = m_skipButton = m_npcText = m_npcName = m_npc1Image = m_npc2Image = m_cover11 = m_cover12 =
        nullptr;
}

void ScenarioModule::EnterScenario(int id, IScenarioEventHandler* handler)
{
    // The handler waits in the queue with its scene, since m_handler belongs to the one playing.
    if (m_current) {
        m_queue.emplace_back(id, handler);
        return;
    }
    start(id, handler);
}

void ScenarioModule::start(int id, IScenarioEventHandler* handler)
{
    m_handler = handler;
    m_exitOpenUI.clear();
    for (auto& [name, window] : UIManager::Instance()->GetUIMap()) {
        // Windows that were already hidden are not noted, so the end of the scene does not bring
        // them up.
        if (window && window->isVisible()) {
            m_exitOpenUI.push_back(name);
            window->setVisible(false);
        }
    }
    auto it = m_playBooks.find(id);
    if (it != m_playBooks.end()) {
        m_current = it->second;
    } else {
        auto* book = new PlayBook(this);
        if (!book->Load(id)) {
            Log::GetInstance()->error_out("ScenarioModule: cut scene %d cannot be played", id);
            delete book;
            // m_current is still null here, so this shows the windows again, reports the end and
            // may already start a queued scene. The return keeps that scene from being prepared a
            // second time.
            ExitScenario();
            return;
        }
        m_playBooks[id] = book;
        m_current = book;
    }
    m_current->PrepareToPlay();
}

void ScenarioModule::showHiddenWindows()
{
    UIManager* manager = UIManager::Instance();
    // Looked up again by name, because a window may have been destroyed during the scene.
    for (const std::string& name : m_exitOpenUI)
        if (UI* window = manager->findUI(name))
            window->setVisible(true);
    m_exitOpenUI.clear();
}

void ScenarioModule::ExitScenario()
{
    showHiddenWindows();
    if (m_root)
        m_root->setVisible(false);
    // The book is gone and m_current is null before the handler hears of the end, so a handler
    // that calls EnterScenario starts its scene at once instead of queueing it.
    if (m_current) {
        ReleasePlayBook(m_current);
        m_current = nullptr;
    }
    if (m_handler)
        m_handler->HandleScenarioEvent(ScenarioEvent_End);
    // The next queued scene starts unless the handler started one itself.
    if (!m_current && !m_queue.empty()) {
        // Copied out, as pop_front destroys the entry.
        const auto [id, handler] = m_queue.front();
        m_queue.pop_front();
        start(id, handler);
    }
}

void ScenarioModule::Update(float dt)
{
    // Ending comes before playing: a queued scene started by ExitScenario gets its first Play in
    // this same frame.
    if (m_current && m_current->IsPlayFinished())
        ExitScenario();
    if (m_current)
        m_current->Play(dt);
}

void ScenarioModule::PushExitOpenUI(std::string name) { m_exitOpenUI.push_back(std::move(name)); }

void ScenarioModule::ReleasePlayBook(PlayBook* book)
{
    if (!book)
        return;
    // The entry is erased only if it holds this very book; another book under the same number
    // stays.
    auto it = m_playBooks.find(book->getPlayBookIdx());
    if (it != m_playBooks.end() && it->second == book)
        m_playBooks.erase(it);
    if (m_current == book)
        m_current = nullptr;
    delete book;
}

// Neither overload shows windows or tells the handler; that is left to ExitScenario.
void ScenarioModule::ReleasePlayBook(int id)
{
    auto it = m_playBooks.find(id);
    if (it == m_playBooks.end())
        return;
    PlayBook* book = it->second;
    m_playBooks.erase(it);
    if (m_current == book)
        m_current = nullptr;
    delete book;
}

void ScenarioModule::onClickButton(UI*, void* user)
{
    auto* module = static_cast<ScenarioModule*>(user);
    if (module && module->m_current)
        module->m_current->EnterNextDialogue();
}

void ScenarioModule::onSkipButton(UI*, void* user)
{
    auto* module = static_cast<ScenarioModule*>(user);
    if (!module)
        return;
    // The music a line started keeps playing.
    module->ExitScenario();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Entering, "ScenarioModule::Initialize", [] { ScenarioModule::instance().Initialize(); }),
    core::step(core::Phase::Frame, "ScenarioModule::Update", [](float dt) { ScenarioModule::instance().Update(dt); }),
    core::step(core::Phase::Leaving, "ScenarioModule::UnInitialize", [] { ScenarioModule::instance().UnInitialize(); }),
};

}  // namespace
