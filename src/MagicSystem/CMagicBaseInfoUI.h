// Page 0 of the artifact window: the artifact at its level, its passive
// skills and the experience limit item.
#pragma once

class UI;

class CMagicBaseInfoUI {
public:
    static CMagicBaseInfoUI* instance();

    UI* getUI();
    void init();
    void updateUI(float);
    void onClose();
    void uninit();
    int getLoadedIcon() const { return m_loadedIcon; }

    static void onPassiveSkillClick(UI* ui, void* data);

private:
    UI* m_root = nullptr;
    int m_loadedIcon = -1;
};

void onClick_AddUpLimit(UI* ui, void* data);
void onClick_item(UI* ui, void* data);
