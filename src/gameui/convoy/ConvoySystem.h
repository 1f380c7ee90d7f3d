// The hero's escort state: the day's free refreshes and escorts left, the
// carriage in hand or under way, the checks before a refresh or a start and
// the three requests, and the names and colours of carriage qualities.
#pragma once

#include <string>

class ConvoySystem {
public:
    static ConvoySystem* Instance();

    int getFreeCnt() const { return m_freeCnt; }
    void setFreeCnt(int n) { m_freeCnt = n; }
    int getCurTaskID() const { return m_taskId; }
    void setCurTaskID(int id) { m_taskId = id; }
    int getCurConvoyType() const { return m_convoyType; }
    void setCurConvoyType(int type) { m_convoyType = type; }
    int getCurCarriageQuality() const { return m_quality; }
    void setCurCarriageQuality(int q) { m_quality = q; }
    int getLowConvoyCnt() const { return m_lowCnt; }
    void setLowConvoyCnt(int n) { m_lowCnt = n; }
    int getHighConvoyCnt() const { return m_highCnt; }
    void setHighConvoyCnt(int n) { m_highCnt = n; }
    int getRemainTime() const { return m_remainTime; }
    void setRemainTime(int ms) { m_remainTime = ms; }
    bool getConvoyFlag() const { return m_convoyFlag; }
    void setConvoyFlag(bool on) { m_convoyFlag = on; }
    bool getRefreshFlag() const { return m_refreshFlag; }
    void setRefreshFlag(bool on) { m_refreshFlag = on; }
    bool getOpenFlags() const { return m_openPending; }
    void setOpenFlags(bool on) { m_openPending = on; }
    bool getBuyState() const { return m_buy; }
    void setBuyState(bool on) { m_buy = on; }
    bool getRefreshLegendState() const { return m_topQuality; }
    void setRefreshLegendState(bool on) { m_topQuality = on; }

    // Whether a quality refresh may be asked now; shows the reason when not.
    bool canRefreshConvoy(int kind, bool buyOption);
    void refreshConvoy(int kind, bool topQualityOption, bool buyOption);
    void startConvoy(int kind);
    // Asks for the escort state, whose answer opens the window; once until answered.
    void sendOpenConvoyUIMsg();
    // The escort is over: no carriage under way.
    void clearEscort();

    std::string getConvoyName(int quality) const;
    // "r,g,b" of a carriage quality's colour; white for others.
    const char* getColorByQuality(int quality);

private:
    // A quality of 1 or less counts (and stays) as 2.
    int raisedQuality();

    int m_freeCnt = 3;
    int m_taskId = 0;
    int m_convoyType = 0;
    int m_quality = 2;
    int m_lowCnt = 2;
    int m_highCnt = 1;
    int m_remainTime = 0;
    bool m_convoyFlag = false;
    bool m_buy = false;
    bool m_topQuality = false;
    char m_color[125] = {};
    bool m_refreshFlag = false;
    bool m_openPending = false;
    long long m_openSentAt = 0;  // ms of the pending request
};
