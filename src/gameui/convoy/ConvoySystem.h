// The hero's escort state.
#pragma once

class ConvoySystem {
public:
    // The escort state (may be null).
    static ConvoySystem* Instance();

    bool getConvoyFlag() const { return m_convoyFlag; }
    void setConvoyFlag(bool on) { m_convoyFlag = on; }
    bool getRefreshFlag() const { return m_refreshFlag; }
    int getCurConvoyType() const { return m_convoyType; }
    void setCurConvoyType(int type) { m_convoyType = type; }
    void setCurTaskID(int id) { m_taskId = id; }
    int getCurTaskID() const { return m_taskId; }
    // Asks the server to open the escort window.
    void sendOpenConvoyUIMsg();

private:
    bool m_convoyFlag = false;
    bool m_refreshFlag = false;
    int m_convoyType = 0;
    int m_taskId = 0;
};
