// The escort carriage: an actor of kind 17 that walks after its player and
// carries a name line with the player's name and its quality's name.
#pragma once

#include <string>

#include "game/actor/Charactor.h"

class CPlayer;

class ConvoyActor : public Charactor {
public:
    static constexpr int kDataId = 290;  // the monster record of the carriage's sprite
    static constexpr float kFollowDistanceSquared = 10000.f;

    // A new autoreleased carriage of kind 17 with speed 200.
    static ConvoyActor* node();
    ~ConvoyActor() override = default;

    // Sets the carriage up for the player and registers it at that place;
    // without the player or record 290 nothing is set up.
    void CreateConvoy(int quality, CPlayer* master, long long carriageId, const eng::Point& position);
    void setQuality(int quality) { m_quality = quality; }
    int getQuality() const { return m_quality; }
    void setMasterID(long long id) { m_masterID = id; }
    long long getMasterID() const { return m_masterID; }
    // Rebuilds the name line from the master and the carriage's quality.
    void setConvoyName();
    // Empties and hides the convoy window's prompt.
    static void hidePrompt();
    // "name(<C=r,g,b>quality</C>) text 989"; the player's name escaped.
    static std::string nameLine(const std::string& playerName, int quality);

    void update(float dt) override;
    void draw() override { Charactor::draw(); }
    void SetShowName(const std::string& text) override;
    void setperlife(float) override {}
    void onDead() override {}
    void onStateEnter(int state, int param) override;
    float getStateAnimTime(CharactorState state) override;

private:
    int m_quality = 0;
    long long m_masterID = 0;
};
