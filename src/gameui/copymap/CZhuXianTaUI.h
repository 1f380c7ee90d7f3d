// The tower window.
#pragma once

namespace pk {
struct GS2U_EnterZXTResult;
struct GS2U_RequestResetZXTResult;
struct GS2U_RequestZXTDataResult;
}  // namespace pk

class CZhuXianTaUI {
public:
    // The one CZhuXianTaUI, created on first use.
    static CZhuXianTaUI* instance();

    // Drops the window.
    void unInit();
    // The answer to entering the tower.
    void OnGS2U_EnterZXTResult(pk::GS2U_EnterZXTResult*);
    // The tower data.
    void OnGS2U_RequestZXTDataResult(pk::GS2U_RequestZXTDataResult*);
    // The answer to a tower reset.
    void OnGS2U_RequestResetZXTResult(pk::GS2U_RequestResetZXTResult*);

    // Whether the tower goes on to the next floor by itself.
    bool IsAutoToNext() const { return m_autoToNext; }
    void setAutoToNext(bool on) { m_autoToNext = on; }

    // Asks the server for the tower challenge.
    void sendRequestMessage();

private:
    bool m_autoToNext = false;
};
