#include "UI/UIManager.h"

#include "common/GameScene.h"

UIManager* UIManager::Instance()
{
    // Never destroyed: elements that outlive static destruction still reach it.
    static UIManager* manager = new UIManager();
    return manager;
}

std::string UIManager::indexedName(const std::string& name, int index)
{
    return name + "_" + std::to_string(index);
}

UI* UIManager::loadUI(const std::string& name, bool, int)
{
    // TODO: filled in with the UI toolkit: read the layout file, build the
    // window under the UI root node and register it.
    return findUI(name);
}

UI* UIManager::loadUIWithIndex(const std::string& name, int index, bool top, int zOrder)
{
    // TODO: filled in with the UI toolkit: a numbered copy of the layout.
    (void)top;
    (void)zOrder;
    return findUI(indexedName(name, index));
}

UI* UIManager::findUI(const std::string& name) const
{
    auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second;
}

UI* UIManager::findUI(const std::string& name, int index) const { return findUI(indexedName(name, index)); }

void UIManager::removeUI(const std::string& name)
{
    // TODO: filled in with the UI toolkit: take the window off the top-window stack.
    if (UI* ui = findUI(name))
        ui->remove();
}

void UIManager::removeUI(const std::string& name, int index) { removeUI(indexedName(name, index)); }

void UIManager::clear()
{
    m_windows.clear();
    m_onlyMessage = nullptr;
}

void UIManager::update(float dt)
{
    if (!m_events.empty()) {
        m_dispatching.swap(m_events);
        while (!m_dispatching.empty()) {
            UIEvent event = m_dispatching.front();
            m_dispatching.pop_front();
            if (event.ui && event.fun)
                event.fun(event.ui, event.data);
        }
    }
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->second->isRemove()) {
            UI* ui = it->second;
            m_windows.erase(it);
            ui->removeFromParentAndCleanup(true);
            break;
        }
    }
    // Window callbacks may register windows (map iterators stay valid) but
    // only flag them for removal.
    for (auto& entry : m_windows)
        if (entry.second->isVisible())
            entry.second->update(dt);
}

void UIManager::PushEvent(UI* ui, const EventFunData& event)
{
    m_events.push_back(UIEvent{ui, event.fun, event.data});
}

void UIManager::RemoveEvent(UI* ui)
{
    for (UIEvent& event : m_events)
        if (event.ui == ui)
            event.ui = nullptr;
    for (UIEvent& event : m_dispatching)
        if (event.ui == ui)
            event.ui = nullptr;
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->second == ui) {
            m_windows.erase(it);
            break;
        }
    }
    if (m_onlyMessage == ui)
        m_onlyMessage = nullptr;
}

bool UIManager::ccTouchBegan(eng::Touch* touch, eng::Event* event)
{
    // TODO: filled in with the UI toolkit: offer the touch to the windows first.
    GameScene* scene = GameScene::GetScene();
    return scene && scene->ccTouchBegan(touch, event);
}

void UIManager::ccTouchMoved(eng::Touch* touch, eng::Event* event)
{
    // TODO: filled in with the UI toolkit: offer the touch to the windows first.
    if (GameScene* scene = GameScene::GetScene())
        scene->ccTouchMoved(touch, event);
}

void UIManager::ccTouchEnded(eng::Touch* touch, eng::Event* event)
{
    // TODO: filled in with the UI toolkit: offer the touch to the windows first.
    if (GameScene* scene = GameScene::GetScene())
        scene->ccTouchEnd(touch, event);
}
