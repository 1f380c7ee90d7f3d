// The cross-server arena's registration window.
#pragma once

namespace pk {
struct GS2U_applyAcrossChallengeResult;
struct GS2U_applyEnterAcrossMapResult;
struct GS2U_canEnterAcrossChallenge;
struct GS2U_playerAcrossChallengeData;
struct GS2U_remainTime;
}  // namespace pk
class UI;

class ServiceFightRegisterUI {
public:
    // The one ServiceFightRegisterUI, created on first use and initialised then.
    static ServiceFightRegisterUI* instance();

    bool isInit() const { return m_bInit; }
    void init();
    void OnGS2U_playerAcrossChallengeData(pk::GS2U_playerAcrossChallengeData*);
    void OnGS2U_applyAcrossChallengeResult(pk::GS2U_applyAcrossChallengeResult*);
    void OnGS2U_canEnterAcrossChallenge(pk::GS2U_canEnterAcrossChallenge*);
    void OnGS2U_applyEnterAcrossMapResult(pk::GS2U_applyEnterAcrossMapResult*);
    void OnGS2U_remainTime(pk::GS2U_remainTime*);
    // Writes the hero's arena score into the element.
    void updatePlayerInfoSFScore(UI* label);

private:
    bool m_bInit = false;
};
