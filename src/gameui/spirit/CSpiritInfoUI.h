// The two instruction windows of the spirit window: "GodSecretInstr.ui" for
// the spirit page and "GodTrainingInfo.ui" for the training page.
#pragma once

#include "UI/UIHandle.h"

class UI;

// What both instruction windows share: a managed window with "btnQuit" and
// "FrameType21", its "Dis1" to "Dis8" texts laid out at size 20.
class SpiritInstrWindow {
public:
    void init();
    // Forgets the window; the next open builds it again.
    void uninit();
    void open();
    void close();
    static void s_onBtn_btnQuit_Click(UI* ui, void* self);
    void onBtn_btnQuit_Click() { close(); }

    UI* getRoot() const { return m_pRoot; }
    UI* getQuit() const { return m_pBtnQuit; }
    UI* getFrame() const { return m_pFrameType21; }

protected:
    SpiritInstrWindow(const char* layout, const char* source) : m_layout(layout), m_source(source) {}

private:
    const char* m_layout;
    const char* m_source;
    UIHandle m_pRoot = nullptr;
    UI* m_pBtnQuit = nullptr;
    UI* m_pFrameType21 = nullptr;
};

class CSpiritInfoUI : public SpiritInstrWindow {
public:
    static CSpiritInfoUI* instance();
    CSpiritInfoUI() : SpiritInstrWindow("GodSecretInstr.ui", "gameui/SpiritInfoUI") {}
};

class CSpiritUpdateInfoUI : public SpiritInstrWindow {
public:
    static CSpiritUpdateInfoUI* instance();
    CSpiritUpdateInfoUI() : SpiritInstrWindow("GodTrainingInfo.ui", "gameui/SpiritUpdateInfoUI") {}
};
