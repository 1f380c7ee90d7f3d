/*
 * Gives the callbacks do-nothing defaults, so a delegate overrides just those it needs, and ends
 * its registration on destruction.
 */
#include "engine/TouchDelegate.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace eng {

TouchDelegate::~TouchDelegate()
{
    // Without a Director there is no dispatcher to leave.
    if (Director* d = Director::getInstanceIfCreated())
        d->getTouchDispatcher()->removeDelegate(this);
}

// Unless overridden, no touch is claimed, so no moved, ended or cancelled follows.
bool TouchDelegate::ccTouchBegan(Touch*, Event*) { return false; }
void TouchDelegate::ccTouchMoved(Touch*, Event*) {}
void TouchDelegate::ccTouchEnded(Touch*, Event*) {}
void TouchDelegate::ccTouchCancelled(Touch*, Event*) {}
void TouchDelegate::ccTouchesBegan(TouchSet*, Event*) {}
void TouchDelegate::ccTouchesMoved(TouchSet*, Event*) {}
void TouchDelegate::ccTouchesEnded(TouchSet*, Event*) {}
void TouchDelegate::ccTouchesCancelled(TouchSet*, Event*) {}

}  // namespace eng
