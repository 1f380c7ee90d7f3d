#include "UI/UI.h"

#include "UI/UIManager.h"

UI::UI() = default;

UI::~UI() { UIManager::Instance()->RemoveEvent(this); }

UI* UI::node()
{
    UI* ui = new UI();
    ui->init();
    ui->autorelease();
    return ui;
}

bool UI::init() { return true; }

UI* UI::findUI(const std::string& name) const
{
    for (eng::Node* child : getChildren()) {
        UI* ui = dynamic_cast<UI*>(child);
        if (ui && ui->m_name == name)
            return ui;
    }
    return nullptr;
}

void UI::setText(const std::string& text)
{
    // TODO: filled in with the UI toolkit: make or update the element's text label.
    m_text = text;
}

void UI::setText(const std::string& text, int)
{
    // TODO: filled in with the UI toolkit: the text at that font size.
    setText(text);
}

void UI::setImageByFullPath(const std::string& path, bool)
{
    // TODO: filled in with the UI toolkit: the picture of the file, sized to it on request.
    m_image = path;
}

void UI::setImage(const std::string& image, bool)
{
    // TODO: filled in with the UI toolkit: look the picture up in the image atlases and draw it.
    m_image = image;
}

void UI::setEvent(TEventType kind, UIEventFun fun, void* data)
{
    if (kind < 0 || kind >= TE_EVENT_COUNT)
        return;
    m_events[kind].fun = fun;
    m_events[kind].data = fun ? data : nullptr;
}

const EventFunData& UI::getEvent(TEventType kind) const
{
    static const EventFunData none;
    return kind >= 0 && kind < TE_EVENT_COUNT ? m_events[kind] : none;
}

void UI::OnEvent(TEventType kind, eng::Touch*)
{
    // TODO: filled in with the UI toolkit: play the element's button sound.
    const EventFunData& event = getEvent(kind);
    if (event.fun && m_enabled)
        UIManager::Instance()->PushEvent(this, event);
}

UI* UI::setUpdateFunc(UIUpdateFun fun)
{
    m_updateFun = fun;
    return this;
}

void UI::update(float dt)
{
    if (m_updateFun && m_updateFun(this, dt))
        return;
    std::vector<eng::Node*> children = getChildren();
    for (eng::Node* child : children) {
        if (UI* ui = dynamic_cast<UI*>(child); ui && ui->isVisible())
            ui->update(dt);
    }
}
