#include "PelmoFriend/CPeLmoUserAgreementUI.h"

#include "engine/SettingsStore.h"

CPeLmoUserAgreementUI* CPeLmoUserAgreementUI::instance()
{
    static CPeLmoUserAgreementUI object;
    return &object;
}

bool CPeLmoUserAgreementUI::isUserAgreedAgreement() const
{
    return eng::SettingsStore::getInstance()->getBoolForKey(kAgreedKey, false);
}

void CPeLmoUserAgreementUI::open(void (*callback)(int))
{
    m_callback = callback;
    // TODO: filled in with the Pelmo screens: the agreement window and its answer.
    m_bOpen = true;
}

void CPeLmoUserAgreementUI::close() { m_bOpen = false; }

void CPeLmoUserAgreementUI::uninit()
{
    m_bOpen = false;
    m_callback = nullptr;
}
