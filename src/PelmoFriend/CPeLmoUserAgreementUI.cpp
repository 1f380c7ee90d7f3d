#include "PelmoFriend/CPeLmoUserAgreementUI.h"

#include "common/util/Singleton.h"
#include "engine/SettingsStore.h"

CPeLmoUserAgreementUI* CPeLmoUserAgreementUI::instance() { return &Singleton<CPeLmoUserAgreementUI>::instance(); }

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
