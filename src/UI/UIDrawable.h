// The drawable element, type 4 of the layout files: an element that draws
// like any other and then calls the drawing callback of its screen.
#pragma once

#include "UI/UI.h"

class UIDrawable : public UI {
public:
    using DrawCallBack = void (*)(UI*);

    UIDrawable();
    void SetDrawCallBack(DrawCallBack callback) { m_drawCallBack = callback; }
    DrawCallBack GetDrawCallBack() const { return m_drawCallBack; }
    void draw() override;

private:
    DrawCallBack m_drawCallBack = nullptr;
};
