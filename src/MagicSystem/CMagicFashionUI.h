// Page 3 of the artifact window: the artifact fashions, a preview of the
// artifact in one of them, and the fashion defence with its bonus.
#pragma once

#include "common/util/Singleton.h"

class QVUIAnimation;
class UI;

class CMagicFashionUI {
public:
    static constexpr int kSlots = 6;

    static CMagicFashionUI* instance();

    UI* getUI();
    void init();
    void uninit();
    void onShow(bool shown);
    void setupFashion(bool keepFrame);
    void updateUI();
    void onSelectFashion(UI* slot, void* id);
    void setupPreview(int id);
    void onBtn_Reset_Click(UI* ui, void* data);
    void onBtn_Save_Click(UI* ui, void* data);

    UI* getRoot() const { return m_root; }
    int getPreviewedId() const { return m_previewedId; }
    QVUIAnimation* getPreview() const { return m_preview; }

    static void s_onBtn_Reset_Click(UI* ui, void* data);
    static void s_onBtn_Save_Click(UI* ui, void* data);

private:
    friend class Singleton<CMagicFashionUI>;
    CMagicFashionUI() = default;
    void previewSprite(int sprite);

    UI* m_root = nullptr;
    int m_previewedId = -1;
    UI* m_choose = nullptr;
    UI* m_reset = nullptr;
    UI* m_save = nullptr;
    QVUIAnimation* m_preview = nullptr;
};

void onFashionSlotClick(UI* ui, void* data);
