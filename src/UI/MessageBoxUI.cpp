#include "UI/MessageBoxUI.h"

#include <algorithm>

#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "common/GameScene.h"
#include "common/CText.h"

int MessageBoxUI::m_iCounter = 1;
std::vector<MessageBoxUI*> MessageBoxUI::m_Boxs;

namespace {

UI* makeElement(UI* parent, const char* name)
{
    UI* ui = UI::node();
    ui->setName(name);
    parent->addChild(ui);
    return ui;
}

UIText* makeLabel(UI* host, const std::string& text)
{
    UIText* label = new UIText();
    label->init();
    label->setText(text);
    host->addChild(label);
    label->release();
    return label;
}

} // namespace

MessageBoxUI::~MessageBoxUI() { UIManager::Instance()->setOnlyMessage(nullptr); }

UI* MessageBoxUI::UIMessageBox(std::string title, std::string text, int type)
{
    return UIMessageBox(std::move(title), std::move(text), type, nullptr, CText::Instance()->GetText(659), CText::Instance()->GetText(660),
                        nullptr, nullptr);
}

UI* MessageBoxUI::UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback,
                               void* userData, void* extra)
{
    return UIMessageBox(std::move(title), std::move(text), type, callback, CText::Instance()->GetText(659),
                        CText::Instance()->GetText(660), userData, extra);
}

UI* MessageBoxUI::UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback,
                               std::string yesCaption, std::string noCaption, void* userData, void* extra)
{
    MessageBoxUI* box = new MessageBoxUI();
    box->m_index = m_iCounter++;
    box->m_fun = callback;
    box->m_userData = userData;
    m_Boxs.push_back(box);

    // TODO: filled in with the UI toolkit: load the window from its layout
    // (loadUIWithIndex), open it through the panel registry and size the
    // labels from their hosts. Until layouts are read the box is built here.
    UIManager* manager = UIManager::Instance();
    UI* window = manager->loadUIWithIndex(kLayout, box->m_index, true, 0);
    if (!window) {
        window = UI::node();
        window->setName(kLayout);
        makeElement(window, "Title");
        makeElement(window, "textBox");
        makeElement(window, "YES");
        makeElement(window, "NO");
        if (GameScene* scene = GameScene::GetScene(); scene && scene->GetUI())
            scene->GetUI()->addChild(window, 0);
        manager->GetUIMap()[UIManager::indexedName(kLayout, box->m_index)] = window;
    }
    window->retain();
    manager->setOnlyMessage(window);
    box->m_window = window;
    window->setUserData(box);

    UI* yes = window->findUI("YES");
    UI* no = window->findUI("NO");
    if (yes)
        yes->setText(yesCaption);
    if (no)
        no->setText(noCaption);
    if (UI* host = window->findUI("Title"))
        box->m_titleLabel = makeLabel(host, title);
    if (UI* host = window->findUI("textBox"))
        box->m_textLabel = makeLabel(host, text);

    if (type == 1 && yes && no) {
        yes->setEvent(TE_CLICK, &MessageBoxUI::OnBtnYes, extra);
        yes->setUserData(box);
        yes->setVisible(true);
        no->setVisible(false);
        yes->setPositionX(-66.f);
    } else if (type == 3 && yes && no) {
        yes->setEvent(TE_CLICK, &MessageBoxUI::OnBtnYes, extra);
        no->setEvent(TE_CLICK, &MessageBoxUI::OnBtnNo, extra);
        yes->setUserData(box);
        no->setUserData(box);
        yes->setVisible(true);
        no->setVisible(true);
        yes->setPositionX(-182.f);
        no->setPositionX(52.f);
    }
    return window;
}

void MessageBoxUI::OnBtnYes(UI* button, void* extra)
{
    MessageBoxUI* box = static_cast<MessageBoxUI*>(button->getUserData());
    if (!box)
        return;
    if (box->m_fun)
        box->m_fun(MSG_YES, box->m_userData, extra);
    deleteBox(box);
}

void MessageBoxUI::OnBtnNo(UI* button, void* extra)
{
    MessageBoxUI* box = static_cast<MessageBoxUI*>(button->getUserData());
    if (!box)
        return;
    if (box->m_fun)
        box->m_fun(MSG_NO, box->m_userData, extra);
    deleteBox(box);
}

void MessageBoxUI::close()
{
    // TODO: filled in with the UI toolkit: unregister the window from the panel registry.
    UIManager::Instance()->removeUI(kLayout, m_index);
    if (m_window) {
        m_window->setUserData(nullptr);
        for (const char* name : {"YES", "NO"})
            if (UI* button = m_window->findUI(name))
                button->setUserData(nullptr);
        m_window->release();
        m_window = nullptr;
    }
}

void MessageBoxUI::deleteBox(MessageBoxUI* box)
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    auto it = std::find(m_Boxs.begin(), m_Boxs.end(), box);
    if (it == m_Boxs.end())
        return;
    m_Boxs.erase(it);
    box->close();
    delete box;
}

void MessageBoxUI::deleteAllBox()
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    std::vector<MessageBoxUI*> boxes;
    boxes.swap(m_Boxs);
    for (MessageBoxUI* box : boxes) {
        box->close();
        delete box;
    }
}
