#pragma once
// Receiver of touches. A targeted delegate gets single touches: ccTouchBegan
// claims the touch by returning true, and only a claimer gets that touch's
// moved/ended/cancelled. A standard delegate gets the sets of touches that no
// swallowing targeted delegate took. A delegate removes itself from the
// dispatcher when destroyed.

#include "engine/Touch.h"

namespace eng {

class TouchDelegate {
public:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = delete;
    TouchDelegate& operator=(const TouchDelegate&) = delete;
    virtual ~TouchDelegate();

    virtual bool ccTouchBegan(Touch* touch, Event* event);
    virtual void ccTouchMoved(Touch* touch, Event* event);
    virtual void ccTouchEnded(Touch* touch, Event* event);
    virtual void ccTouchCancelled(Touch* touch, Event* event);

    virtual void ccTouchesBegan(TouchSet* touches, Event* event);
    virtual void ccTouchesMoved(TouchSet* touches, Event* event);
    virtual void ccTouchesEnded(TouchSet* touches, Event* event);
    virtual void ccTouchesCancelled(TouchSet* touches, Event* event);
};

}  // namespace eng
