// The guidance screens' topic list, its entries and the detail window.
#pragma once

#include <string>
#include <vector>

#include "UI/UIHandle.h"
#include "gameui/main/CBeaconMainUI.h"

class UI;

// One entry of the topic list.
class CBeaconSubUIItem {
public:
    CBeaconSubUIItem();
    ~CBeaconSubUIItem();
    CBeaconSubUIItem(const CBeaconSubUIItem&) = delete;
    CBeaconSubUIItem& operator=(const CBeaconSubUIItem&) = delete;

    void setData(SBeaconItem* item);
    // Shows the selection mark exactly when the touched element is this entry's frame.
    void onSelect(UI* touched);
    void initUI();
    // A new element built from the layout, not registered with the UI manager.
    static UI* getUI(const char* layout);

    UI* getElement() const { return m_ui; }
    SBeaconItem* getItem() const { return m_item; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

private:
    SBeaconItem* m_item = nullptr;
    UI* m_ui = nullptr;
    int m_width = 0;
    int m_height = 0;
};

class CBeaconSubUI {
public:
    static CBeaconSubUI* instance();

    // Shows a topic's suggestions under a title.
    void open(int topic, const char* title);
    // Opens the window again as it was.
    void open();
    void close();
    void onSelect(UI* touched);
    const std::string& getTitle() const { return m_title; }
    void clear_list();
    void uninit();

    bool isOpen() const { return m_open; }
    int getTopic() const { return m_topic; }
    UI* getWindow() const { return m_window; }
    const std::vector<CBeaconSubUIItem*>& getItems() const { return m_items; }

private:
    void init();

    UIHandle m_window = nullptr;
    int m_topic = 0;
    bool m_open = false;
    std::vector<CBeaconSubUIItem*> m_items;
    std::string m_title;
};

class CBeaconDetailUI {
public:
    static CBeaconDetailUI* instance();

    void open(SBeaconItem* item, const char* title);
    void close();
    void uninit();

    bool isOpen() const { return m_open; }
    UI* getWindow() const { return m_window; }
    SBeaconItem* getItem() const { return m_item; }

private:
    void init();

    UIHandle m_window = nullptr;
    SBeaconItem* m_item = nullptr;
    bool m_open = false;
};

void on_back(UI* ui, void* data);
void on_close(UI* ui, void* data);
void on_choose_item(UI* ui, void* data);
void on_btn_go(UI* ui, void* data);
void on_btn_fly_to(UI* ui, void* data);
void on_btn_back(UI* ui, void* data);
void on_btn_close_detail(UI* ui, void* data);
