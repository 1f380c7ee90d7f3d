/*
 * Gives the key callbacks empty defaults and takes a dying delegate off the dispatcher, without
 * creating a Director just for that.
 */
#include "engine/KeypadDelegate.h"

#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"

namespace eng {

KeypadDelegate::~KeypadDelegate()
{
    if (Director* d = Director::getInstanceIfCreated())
        d->getKeypadDispatcher()->removeDelegate(this);
}

void KeypadDelegate::keyBackClicked() {}
void KeypadDelegate::keyMenuClicked() {}
void KeypadDelegate::keyDirectionClicked(eDirection) {}
void KeypadDelegate::keyDirectionReleased(eDirection) {}

}  // namespace eng
