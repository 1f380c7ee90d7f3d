// The ladder arena: its ranking, the rivals the hero may challenge, the
// battle log and the hero's own place. Its screen is not part of this
// client; the data it keeps are what that screen shows.
#pragma once

#include <string>
#include <vector>

#include "protocol/pk_player_rankings.h"

class CLadderUI {
public:
    static constexpr int kShortButton = 11;  // the HUD's short button
    static constexpr int kButtonLevel = 44;  // the button shows above this level
    static constexpr float kFightCountdown = 10.f;

    // The one CLadderUI, created on first use.
    static CLadderUI* instance();

    // Asks for the ladder's data. No window is drawn, so none is ever open
    // and every call asks again.
    void open();
    // Forgets everything (leaving the world).
    void uninit();
    // Challenges a rival of the list; another player id is refused with a log line.
    bool requestFight(long long playerId);

    void OnGS2U_LadderTopInfo(pk::GS2U_LadderTopInfo*);
    void OnGS2U_LadderRivalInfo(pk::GS2U_LadderRivalInfo*);
    void OnGS2U_LadderLogResult(pk::GS2U_LadderLogResult*);
    void OnGS2U_LadderSinalLog(pk::GS2U_LadderSinalLog*);
    void OnGS2U_LadderMyTopInfo(pk::GS2U_LadderMyTopInfo*);
    // 1: the fight's countdown starts; refusals show their texts.
    void OnGS2U_LadderFightResult(pk::GS2U_LadderFightResult*);

    // In ascending order of rank.
    const std::vector<pk::stLadderTopInfo>& getTop() const { return m_top; }
    const std::vector<pk::stLadderRivalInfo>& getRivals() const { return m_rivals; }
    // In the order received, the single entries after the list.
    const std::vector<pk::stLadderLog>& getLogs() const { return m_logs; }
    int getMyRank() const { return m_myRank; }
    int getChallengesLeft() const { return m_challengesLeft; }

    // The wording of a log entry: text 1532, plus 1 for kind 1, plus 2 for an
    // outcome other than 0, filled with the local month, day, hour, minute and
    // second of its time, the rival's name and the rank.
    static std::string logText(const pk::stLadderLog& entry);

private:
    std::vector<pk::stLadderTopInfo> m_top;
    std::vector<pk::stLadderRivalInfo> m_rivals;
    std::vector<pk::stLadderLog> m_logs;
    int m_myRank = 0;
    int m_challengesLeft = 0;
};

// Shows the ladder's short button and its animation while the hero is above
// level 44; hides both otherwise and without a hero.
void onHeroLevelChanged_forLadder();
