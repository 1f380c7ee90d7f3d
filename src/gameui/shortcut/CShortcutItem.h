// One round shortcut slot: the picture of what a shortcut setting points at
// (skill, item with its count, menu entry, special skill, common attack)
// under a radial ring that shrinks as the cool-down runs out.
#pragma once

#include <string>

#include "UI/UI.h"

class CProgressBar;
struct ShortData;

class CShortcutItem : public UI {
public:
    CShortcutItem();
    ~CShortcutItem() override;

    // A new slot, built with init(); the parent that adds it owns it.
    static CShortcutItem* create();

    bool init() override;
    void update(float dt) override;
    // The circular hit test.
    virtual bool isPointInContentArea(const eng::Point& point);
    // Takes the rectangle's size and place and builds the slot again.
    virtual void setup(const eng::Rect& rect);

    void setSetting(ShortData* data, bool force);
    ShortData* getSetting() const { return m_setting; }
    void updateNumber();
    void setIcon(const char* path, bool force);
    const std::string& getShownIconPath() const { return m_shownIconPath; }
    int getIconLoads() const { return m_iconLoads; }
    void setMask(bool shown);
    // The ring's fill, 0 to 100; 100 when the slot has no ring.
    float getCoolDownPercent() const;
    void setOpacity(int opacity) { m_opacity = opacity; }
    int getOpacity() const { return m_opacity; }
    void setValue(int, int, std::string) {}

    UI* getNumberLabel() const { return m_numberLabel; }
    UI* getIcon() const { return m_icon; }

private:
    void resetBackground();
    void setRing(float percent);

    ShortData* m_setting = nullptr;
    CProgressBar* m_coolDownRing = nullptr;
    UI* m_numberLabel = nullptr;
    UI* m_icon = nullptr;
    std::string m_shownIconPath;
    int m_opacity = 255;
    int m_iconLoads = 0;
};
