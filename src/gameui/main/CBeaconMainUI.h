// The guidance screens: a topic window with four topics, the list of the
// chosen topic's suggestions and a suggestion's detail with the buttons that
// take the player to the feature.
#pragma once

#include <string>
#include <vector>

#include "UI/UIHandle.h"

class UI;

// One suggestion of the "Beacon_immortal" table.
struct SBeaconItem {
    int ID = 0;
    int label = 0;  // topic 1 to 4
    int tesk = 0;
    int go = 0;
    int star_level = 0;  // stars shown, 0 to 5
    int carry = 0;       // non-zero: the detail shows the fly button
    std::string name;
};

// The suggestions in table order, loaded on first use.
class CBeaconConfig {
public:
    static CBeaconConfig* instance();
    std::vector<SBeaconItem>& items() { return m_items; }
    // Replaces the suggestions by those of the table group (empty without it).
    void load(const char* group);

private:
    std::vector<SBeaconItem> m_items;
};

// The topic window.
class CBeaconMainUI {
public:
    static CBeaconMainUI* instance();

    void open();
    void close();
    // Forgets the three windows.
    void uninit();

    bool isOpen() const { return m_open; }
    UI* getWindow() const { return m_window; }

private:
    void init();

    UIHandle m_window = nullptr;
    bool m_open = false;
};

// The texts of a suggestion's detail: description and go-button caption ids.
int beaconDescTextId(int id);
int beaconGoTextId(int id);

void on_open_sub_page(UI* ui, void* data);
void on_close_ui(UI* ui, void* data);
