// A monster: built from its look record and its monster table row; the
// death fly-off, the wild state and a name label shown only on a few maps.
#pragma once

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoMonster;
}
class ASprite;

class CMonster : public Charactor {
public:
    static constexpr float sDeathFlySpeed = 1200.f;
    static constexpr float sDeathFlyAcceleration = 10000.f;
    static constexpr int kWildEffectId = 32;

    ~CMonster() override;
    // A new autoreleased monster (kind 3, speed 150).
    static CMonster* node();

    void update(float dt) override;
    void DelayASpriteLoadCallBack() override;
    void SetShowName(const std::string& text) override;
    void SetUnShowName() override;
    void onStateEnter(int state, int param) override;
    float getStateAnimTime(CharactorState state) override;

    // Applies a look record and registers the monster; nothing (with an
    // error line) for a monster id without a table row.
    void onLookInfoMonster(const pk::LookInfoMonster* info);
    void updateDeathFly(float dt);
    void ChangeWildState(int state);
    void ChangeWildAnimationState(int state);
    void AddWildEffect();
    void RemoveWildEffect();
    void setHostAtkObjID(long long id) { m_attackerID = id; }
    long long getHostAtkObjID() const { return m_attackerID; }
    int getWildFlag() const { return m_wildFlag; }
    int getWildAnimationState() const { return m_wildAnimState; }
    float getScaleFactor() const { return m_scaleFactor; }
    float getBaseScale() const { return m_baseScale; }
    float getFlySpeed() const { return m_flySpeed; }
    const eng::Point& getFlyDirection() const { return m_flyDir; }

private:
    bool modelFlag() const;
    void placeLabel();

    float m_flyTime = 0.f;
    float m_flySpeed = 0.f;
    eng::Point m_flyDir;
    long long m_attackerID = 0;
    ASprite* m_skillEffectSprite = nullptr;
    int m_wildFlag = 0;
    int m_wildAnimState = 3;
    float m_baseScale = 1.f;
    float m_scaleFactor = 1.f;
    float m_wildScale = 1.f;
};
