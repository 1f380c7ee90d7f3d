// The Pelmo edition's user agreement window.
#pragma once

class CPeLmoUserAgreementUI {
public:
    // Settings-store key of the accepted agreement.
    static constexpr const char* kAgreedKey = "PeLmoUserAgreed";

    // The one CPeLmoUserAgreementUI, created on first use.
    static CPeLmoUserAgreementUI* instance();

    // True when the agreement was accepted (kept in the engine's settings store).
    bool isUserAgreedAgreement() const;
    // Remembers the result callback and opens the window unless it is shown.
    void open(void (*callback)(int));
    void close();
    // Clears the state and the callback.
    void uninit();

    bool isOpen() const { return m_bOpen; }

private:
    void (*m_callback)(int) = nullptr;
    bool m_bOpen = false;
};
