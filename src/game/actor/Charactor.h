// An actor that moves, fights and has life: players, monsters, NPCs, pets.
#pragma once

#include "game/actor/Actor.h"

class Charactor : public Actor {
public:
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int getLife() const { return m_life; }
    void setLife(int life) { m_life = life; }
    int getLifeMax() const { return m_lifeMax; }
    void setLifeMax(int lifeMax) { m_lifeMax = lifeMax; }
    void setSpeed(int speed) { m_speed = speed; }
    int getSpeed() const { return m_speed; }
    void setFaction(int faction) { m_faction = faction; }
    int getFaction() const { return m_faction; }
    // The sex flag, 0 male.
    void setSex(int sex) { m_sex = sex; }
    int getSex() const { return m_sex; }
    int getCamp() const { return m_camp; }
    void setCamp(int camp) { m_camp = camp; }

private:
    int m_level = 0;
    int m_life = 0;
    int m_lifeMax = 0;
    int m_speed = 0;
    int m_faction = 0;
    int m_sex = 0;
    int m_camp = 0;
};
