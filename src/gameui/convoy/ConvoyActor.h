// The escort carriage: an actor of kind 17 that follows its master.
#pragma once

#include "game/actor/Charactor.h"

class CPlayer;

class ConvoyActor : public Charactor {
public:
    // A new autoreleased carriage of kind 17 with speed 200.
    static ConvoyActor* node();
    void CreateConvoy(int quality, CPlayer* master, long long carriageId, const eng::Point& position);
    long long getMasterID() const { return m_masterID; }
    int getQuality() const { return m_quality; }

private:
    long long m_masterID = 0;
    int m_quality = 0;
};
