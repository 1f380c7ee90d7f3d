/*
 * Drives a window of three exclusive choices and reports the picked one to the auto-play settings.
 * The window is built on the first open and kept hidden between uses. A click selects by the
 * button's tag and then closes; closing is the point where CHangUpUI and the observer are told, so
 * the type has to be set before close() runs.
 */
#include "gameui/hangup/CAttackTargetSelect.h"

#include <string>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/util/Singleton.h"
#include "gameui/hangup/CHangUpUI.h"

CAttackTargetSelect* CAttackTargetSelect::instance() { return &Singleton<CAttackTargetSelect>::instance(); }

UI* CAttackTargetSelect::getWindow() const
{
    // A window the UI manager no longer holds is gone with its elements.
    return m_window;
}

void CAttackTargetSelect::init()
{
    UIManager* manager = UIManager::Instance();
    if (manager->findUI(kLayout))
        return;
    m_window = manager->loadUI(kLayout, true, 0);
    if (!m_window)
        return;
    m_window->setVisible(false);
    // The direct UI children stop taking touches first; the three buttons and Close are switched
    // back on below, so this loop has to run before them.
    for (eng::Node* child : m_window->getChildren())
        if (UI* element = dynamic_cast<UI*>(child))
            element->setIgnoreTouch(true);
    for (int k = 1; k <= kTypes; ++k) {
        const std::string digit = std::to_string(k);
        if (UI* button = m_window->findUI("btn" + digit)) {
            button->setIgnoreTouch(false);
            button->setEvent(TE_CLICK, onSelect, this);
            button->setTag(k - 1);
        }
        m_marks[k - 1] = m_window->findUI("ChooseUI1" + digit);
        if (m_marks[k - 1])
            m_marks[k - 1]->setVisible(false);
        m_texts[k - 1] = m_window->findUI("Text" + digit);
    }
    if (UI* close = m_window->findUI("Close")) {
        close->setIgnoreTouch(false);
        close->setEvent(TE_CLICK, onBtn_CloseClick, this);
    }
    // Starts from the type the settings hold; 1, for example, shows ChooseUI12 and takes its text
    // from Text2.
    select(CHangUpUI::instance()->getAttackSetting());
}

void CAttackTargetSelect::open()
{
    if (!getWindow())
        init();
    UI* window = getWindow();
    if (m_isOpen || !window)
        return;
    m_isOpen = true;
    window->setVisible(true);
    window->Top();
}

void CAttackTargetSelect::close()
{
    if (!m_isOpen)
        return;
    // Cleared before the callbacks, so a close() called from one of them returns at once.
    m_isOpen = false;
    if (UI* window = getWindow())
        window->setVisible(false);
    CHangUpUI::instance()->onSelectTargetCallback();
    if (m_observer && m_observerCallback)
        (m_observer->*m_observerCallback)();
}

void CAttackTargetSelect::select(int type)
{
    if (type < 0 || type >= kTypes)
        return;
    // The type is kept even without a window, but the marks and the text are refreshed only with
    // one.
    m_selectType = type;
    if (!getWindow())
        return;
    for (int k = 0; k < kTypes; ++k)
        if (m_marks[k])
            m_marks[k]->setVisible(k == type);
    if (m_texts[type])
        m_selectTypeStr = m_texts[type]->getText();
}

void CAttackTargetSelect::setObserver(Observer* observer, ObserverCallback callback)
{
    m_observer = observer;
    m_observerCallback = callback;
}

void CAttackTargetSelect::uninit()
{
    m_window = nullptr;
    for (int k = 0; k < kTypes; ++k)
        m_marks[k] = m_texts[k] = nullptr;
    m_observer = nullptr;
    m_observerCallback = nullptr;
    m_selectTypeStr.clear();
    m_selectType = 0;
    m_isOpen = false;
}

void CAttackTargetSelect::onSelect(UI* ui, void*)
{
    if (!ui)
        return;
    CAttackTargetSelect* chooser = instance();
    chooser->select(ui->getTag());
    chooser->close();
}

void CAttackTargetSelect::onBtn_CloseClick(UI*, void*) { instance()->close(); }
