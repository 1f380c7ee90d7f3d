// The cross-server arena's statue champions.
#pragma once

#include <map>
#include <string>

#include "protocol/pk_player.h"

class ServiceFightInfo {
public:
    // The one ServiceFightInfo, created on first use and initialised then.
    static ServiceFightInfo* instance();

    // The statue NPCs: 178 the champion of the whole arena, 174 to 177 those of the jobs.
    static constexpr int kFirstStatueNpc = 174;
    static constexpr int kLastStatueNpc = 178;
    // The statue NPC of a champion record, 0 for a job without a statue.
    static int statueNpcOf(const pk::sculptureTopFive& record);

    bool isInit() const { return m_bInit; }
    void init();
    // Replaces every statue's champion with the entries of the message.
    void OnGS2U_sculptureTopFive(pk::GS2U_sculptureTopFive*);
    // A copy of the champion of a statue NPC; an empty record for other NPCs
    // and for statues without one. Its head bytes stay valid until the next
    // message replaces the champions.
    pk::sculptureTopFive getServiceFightKingsName(int npcId) const;

private:
    struct Champion {
        pk::sculptureTopFive record;
        std::string headBytes;  // own copy: the received bytes live in the receive buffer
    };

    bool m_bInit = false;
    std::map<int, Champion> m_kings;
};
