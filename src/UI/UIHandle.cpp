/*
 * Gives each handle of a window the same slot, so the manager can clear them all at once; a null
 * window gets no slot.
 */
#include "UI/UIHandle.h"

#include "UI/UIManager.h"

UIHandle::UIHandle(UI* window) : m_slot(window ? UIManager::Instance()->handleSlot(window) : nullptr) {}
