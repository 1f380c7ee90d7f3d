// An NPC: built from its look record and its NPC table row; stands, and now
// and then plays its second idle animation. It shows a name and a title
// label and its quest icon above the head.
#pragma once

#include <string>

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoNpc;
}

class CNpc : public Charactor {
public:
    CNpc();
    ~CNpc() override;
    // A new autoreleased NPC (kind 2).
    static CNpc* node();

    void update(float dt) override;
    void draw() override;
    void DelayASpriteLoadCallBack() override;
    void onStateEnter(int state, int param) override;
    virtual int getDefaultIcon() const { return m_defaultIcon; }
    virtual void setDefaultIcon(int icon) { m_defaultIcon = icon; }
    virtual int getObjIDInMap() const { return m_objIDInMap; }
    virtual void setObjIDInMap(int id) { m_objIDInMap = id; }

    // Applies a look record and registers the NPC; nothing (with an error
    // line) for an NPC id without a table row.
    void onLookInfoNpc(const pk::LookInfoNpc* info);
    using Actor::SetShowName;
    void SetShowName(const std::string& name, const std::string& title);
    void UpdateIcon();
    Animation* GetQuestIcon() const { return m_questIcon; }
    float getIdleTimer() const { return m_idleTimer; }

private:
    void placeLabels();

    int m_defaultIcon = 0;
    int m_objIDInMap = 0;
    Animation* m_questIcon = nullptr;
    float m_idleTimer = 8.f;
};
