// Per-object event registry: handlers (EventBase) attach to sources
// (ObjectEvent) for numbered event types; a source fires a type to its
// attached handlers. Both sides are known to the EventManager by id, so
// either may be destroyed at any time, also from inside a handler. Main
// thread only.
#pragma once

#include <list>
#include <map>

#include "common/util/Singleton.h"

class EventBase;
class ObjectEvent;

// Base of the data an event type passes to its handlers.
struct OnEventParam {
    virtual ~OnEventParam() = default;
};

class EventManager {
public:
    static EventManager* instance();
    virtual ~EventManager();

    EventBase* findEvent(int id) const;
    ObjectEvent* findObjectEvent(int id) const;

    // Called by the constructors and destructors of the two sides.
    int onEventCreate(EventBase* e);
    void onEventDestroy(EventBase* e);
    int onObjectEventCreate(ObjectEvent* o);
    void onObjectEventDestroy(ObjectEvent* o);

private:
    EventManager() = default;
    friend class Singleton<EventManager>;

    int m_lastEventId = 0;
    int m_lastObjectEventId = 0;
    std::map<int, EventBase*> m_events;
    std::map<int, ObjectEvent*> m_objectEvents;
};

class EventBase {
public:
    enum EventFlag {
        EVENT_ENABLE = 1,
        EVENT_STOP_TO_AUTO_DELETE = 2,  // delete the handler when it is stopped
        EVENT_ON_EVENTING = 4,          // inside onEvent
    };

    EventBase();
    virtual ~EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    // Detaches from every source and disables the handler; deletes it when
    // it deletes itself on stop (at once, or after its running onEvent).
    virtual void stopEvent();
    virtual void onEvent(int type, OnEventParam* param);

    bool isEventFlag(int flag) const { return (m_flags & flag) != 0; }
    bool isEventEnable() const { return isEventFlag(EVENT_ENABLE); }
    bool isEventStopToAutoDelete() const { return isEventFlag(EVENT_STOP_TO_AUTO_DELETE); }
    bool isOnEventing() const { return isEventFlag(EVENT_ON_EVENTING); }
    void disableEventStopToAutoDelete() { m_flags &= ~EVENT_STOP_TO_AUTO_DELETE; }
    int getEventBaseID() const { return m_id; }

private:
    void detachFromSources();

    int m_id;
    int m_flags;
    std::map<int, std::list<int>> m_attachments;  // event type -> source ids

    friend class ObjectEvent;
};

class EOEvent : public EventBase {
public:
    EOEvent() = default;
    ~EOEvent() override = default;
};

class EOEvent2 : public EOEvent {
public:
    EOEvent2() = default;
    ~EOEvent2() override = default;
};

// A handler its owner keeps: stopping never deletes it.
class OneEventObject : public EOEvent2 {
public:
    OneEventObject() { disableEventStopToAutoDelete(); }
    ~OneEventObject() override = default;
};

class ObjectEvent {
public:
    ObjectEvent();
    virtual ~ObjectEvent();
    ObjectEvent(const ObjectEvent&) = delete;
    ObjectEvent& operator=(const ObjectEvent&) = delete;

    // Attaches the handler for the type (once); always true.
    bool registerEvnet(int type, EventBase* handler);
    // Calls every enabled handler of the type, in order of attachment. Firing
    // a type again while this source fires it does nothing.
    void fireEvent(int type, OnEventParam* param);
    // The handler when exactly one live handler id is attached for the type.
    EventBase* getSingleEvent(int type) const;
    void stopAllEvent();
    // A handler that stops: forget it for the type.
    void onEventStop(int type, EventBase* handler);
    int getObjectEventID() const { return m_id; }

private:
    int m_id;
    int m_firingType = 0;
    int m_stopping = 0;
    std::map<int, std::list<int>> m_handlers;  // event type -> handler ids
};
