// The start notice of a reminded activity, "Daily_notify.ui": its name and
// description, with buttons to walk or fly there.
#pragma once

#include "UI/UIHandle.h"

class UI;
struct DailyData;

class CDailyNotify {
public:
    // The one notice; the first call builds the window.
    static CDailyNotify* instance();

    void load_ui();
    void show(bool visible, const DailyData* activity);
    void setData(const DailyData* activity);
    void goto_jion();
    void flyTo();
    void uninit();
    const DailyData* getShown() const { return m_activity; }
    UI* getWindow() const { return m_window; }

    static void onBtnClick_Goto(UI*, void*);
    static void onBtnClick_FlyTo(UI*, void*);
    static void onBtnClick_Close(UI*, void*);

private:
    UIHandle m_window = nullptr;
    UI* m_title = nullptr;
    UI* m_textBox = nullptr;
    const DailyData* m_activity = nullptr;
};
