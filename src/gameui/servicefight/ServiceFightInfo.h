// The cross-server arena's statue champions: the whole arena's champion on
// statue NPC 178 and one per job on 174 to 177, with their custom head
// pictures kept in the custom-head folder. The statue window's screen is
// not part of this client; the names and head pictures it keeps are what
// that screen and the statues show.
#pragma once

#include <map>
#include <string>

#include "protocol/pk_player_rankings.h"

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
    // Forgets the champions (leaving the world).
    void uninit();
    // Asks for the champions (the main screen's set-up): no waiting indicator, so the
    // HUD takes touches while the answer is on its way.
    void requestTopFiveData();
    // For a statue NPC whose champion has a name: opens the window with that
    // champion and answers true; false for every other NPC.
    bool isServiceFightInfoNPC(int npc);
    int getShownNpc() const { return m_shownNpc; }
    // Replaces every statue's champion with the entries of the message, keeps
    // their head pictures and redraws.
    void OnGS2U_sculptureTopFive(pk::GS2U_sculptureTopFive*);
    // Writes each champion's custom head picture where it is missing or stale
    // and picks the picture each champion shows.
    void updateUI();
    // A copy of the champion of a statue NPC; an empty record for other NPCs
    // and for statues without one. Its head bytes stay valid until the next
    // message replaces the champions.
    pk::sculptureTopFive getServiceFightKingsName(int npcId) const;
    // The picture the champion of a statue shows: its custom head file, or the
    // built-in head of its job and sex; empty without a champion.
    std::string getHeadPicture(int npcId) const;

    // A custom head picture name: exactly 32 lower-case hexadecimal digits.
    static bool isHeadPictureName(const std::string& name);
    // "Head/PlayerHead/p%d.png" with job x 2 + 1 for sex 0, job x 2 + 2 otherwise.
    static std::string builtInHead(int job, int sex);
    // Writes the bytes to the file of that name in the folder when the folder,
    // the name (a head picture name) and the bytes are given and the file is
    // missing or its digest differs from the name; true when it was written.
    static bool storeHeadPicture(const std::string& folder, const std::string& name, const std::string& bytes);

private:
    struct Champion {
        pk::sculptureTopFive record;
        std::string headBytes;  // own copy: the received bytes live in the receive buffer
        std::string headPicture;
    };

    bool m_bInit = false;
    int m_shownNpc = 0;
    std::map<int, Champion> m_kings;
};
