/*
 * Links handlers and sources by id in both directions: a source lists the handler ids of each
 * type, and a handler lists the source ids it is attached to. Registering writes both lists, and
 * stopping or destroying one side removes it from the other. Pointers are looked up through the
 * manager when they are needed, so an id whose object is gone simply finds nothing. Firing relies
 * on this to notice that a handler or the source itself was destroyed during a call, and it also
 * deletes handlers that stopped themselves while running.
 */
#include "common/util/EventManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/util/Singleton.h"

EventManager* EventManager::instance() { return &Singleton<EventManager>::instance(); }

EventManager::~EventManager() = default;

// Null tells the caller that the object with this id is gone.
EventBase* EventManager::findEvent(int id) const
{
    auto it = m_events.find(id);
    return it == m_events.end() ? nullptr : it->second;
}

ObjectEvent* EventManager::findObjectEvent(int id) const
{
    auto it = m_objectEvents.find(id);
    return it == m_objectEvents.end() ? nullptr : it->second;
}

// Ids count up from 1 and are not handed out again after a destruction, so an old id left in a
// list cannot reach a newer object.
int EventManager::onEventCreate(EventBase* e)
{
    int id = ++m_lastEventId;
    m_events[id] = e;
    return id;
}

void EventManager::onEventDestroy(EventBase* e)
{
    auto it = m_events.find(e->getEventBaseID());
    // The entry is erased only while it still points to this object.
    if (it != m_events.end() && it->second == e)
        m_events.erase(it);
}

int EventManager::onObjectEventCreate(ObjectEvent* o)
{
    int id = ++m_lastObjectEventId;
    m_objectEvents[id] = o;
    return id;
}

void EventManager::onObjectEventDestroy(ObjectEvent* o)
{
    auto it = m_objectEvents.find(o->getObjectEventID());
    if (it != m_objectEvents.end() && it->second == o)
        m_objectEvents.erase(it);
}

// ---- EventBase -------------------------------------------------------------

EventBase::EventBase() : m_id(0), m_flags(EVENT_STOP_TO_AUTO_DELETE)
{
    // A new handler is not enabled yet; its first registration with a source enables it.
    m_id = EventManager::instance()->onEventCreate(this);
}

EventBase::~EventBase()
{
    // The links go first, then the manager's entry. Once that entry is gone, a source that is
    // firing this handler sees that it was deleted and leaves it alone.
    detachFromSources();
    m_flags &= ~EVENT_ENABLE;
    EventManager::instance()->onEventDestroy(this);
}

void EventBase::detachFromSources()
{
    if (m_attachments.empty())
        return;
    // The links are moved out before any source is told, so the handler already counts as detached
    // and a nested call returns at once.
    std::map<int, std::list<int>> attachments = std::move(m_attachments);
    m_attachments.clear();
    EventManager* manager = EventManager::instance();
    for (const auto& [type, sources] : attachments) {
        for (int sourceId : sources)
            if (ObjectEvent* source = manager->findObjectEvent(sourceId))
                source->onEventStop(type, this);
    }
}

// May delete the handler, so a caller must not touch it afterwards unless automatic deletion was
// disabled.
void EventBase::stopEvent()
{
    detachFromSources();
    m_flags &= ~EVENT_ENABLE;
    // While inside onEvent the firing source deletes it after the call.
    if (isEventStopToAutoDelete() && !isOnEventing())
        delete this;
}

void EventBase::onEvent(int, OnEventParam*) {}

// ---- ObjectEvent -----------------------------------------------------------

ObjectEvent::ObjectEvent() : m_id(0) { m_id = EventManager::instance()->onObjectEventCreate(this); }

ObjectEvent::~ObjectEvent()
{
    // Handlers are stopped while this source can still be found by its id.
    stopAllEvent();
    EventManager::instance()->onObjectEventDestroy(this);
}

bool ObjectEvent::registerEvnet(int type, EventBase* handler)
{
    if (!handler)
        return true;
    auto attached = handler->m_attachments.find(type);
    if (attached != handler->m_attachments.end() &&
        std::find(attached->second.begin(), attached->second.end(), m_id) != attached->second.end())
        return true;
    std::list<int>& ids = m_handlers[type];
    if (std::find(ids.begin(), ids.end(), handler->m_id) != ids.end())
        return true;
    ids.push_back(handler->m_id);
    handler->m_attachments[type].push_back(m_id);
    // A kept handler that was stopped becomes active again when it is attached anew.
    handler->m_flags |= EventBase::EVENT_ENABLE;
    return true;
}

void ObjectEvent::fireEvent(int type, OnEventParam* param)
{
    auto it = m_handlers.find(type);
    // m_firingType is 0 while the source is idle, so event types are numbers other than 0.
    if (it == m_handlers.end() || m_firingType == type)
        return;
    m_firingType = type;
    const int selfId = m_id;
    // The loop runs over a copy of the ids, because a handler may attach or stop others during its
    // call. One attached now waits for the next firing; one stopped now is caught by the lookup
    // below.
    const std::vector<int> ids(it->second.begin(), it->second.end());
    EventManager* manager = EventManager::instance();
    bool prune = false;
    for (int id : ids) {
        EventBase* handler = manager->findEvent(id);
        if (!handler || !handler->isEventEnable()) {
            prune = true;
            continue;
        }
        // A handler whose onEvent is still running, for example for another source, is not entered
        // a second time.
        if (handler->isOnEventing())
            continue;
        handler->m_flags |= EventBase::EVENT_ON_EVENTING;
        handler->onEvent(type, param);
        // Uses only the saved id and compares the address, since this object may no longer exist
        // after the call.
        const bool sourceGone = manager->findObjectEvent(selfId) != this;
        // The handler may have been deleted during the call; only a live one
        // is touched. One that stopped itself is deleted now, also when the
        // source went away meanwhile.
        if (manager->findEvent(id) == handler) {
            handler->m_flags &= ~EventBase::EVENT_ON_EVENTING;
            if (!handler->isEventEnable() && handler->isEventStopToAutoDelete())
                delete handler;
        }
        if (sourceGone)
            return;  // destroyed inside the handler: touch nothing of it
    }
    if (prune) {
        // The list is looked up again because the calls above may have removed it and made the
        // earlier iterator invalid.
        auto live = m_handlers.find(type);
        if (live != m_handlers.end()) {
            live->second.remove_if([manager](int id) {
                EventBase* h = manager->findEvent(id);
                return !h || !h->isEventEnable();
            });
            if (live->second.empty())
                m_handlers.erase(live);
        }
    }
    m_firingType = 0;
}

// Gives null for no handler and for two or more, so a result is never an arbitrary pick among
// several.
EventBase* ObjectEvent::getSingleEvent(int type) const
{
    auto it = m_handlers.find(type);
    if (it == m_handlers.end() || it->second.size() != 1)
        return nullptr;
    return EventManager::instance()->findEvent(it->second.front());
}

void ObjectEvent::stopAllEvent()
{
    if (m_stopping || m_handlers.empty())
        return;
    // While this is set, onEventStop returns at once, so the handlers stopped below do not edit
    // this source's lists.
    m_stopping = 1;
    std::map<int, std::list<int>> handlers = std::move(m_handlers);
    m_handlers.clear();
    EventManager* manager = EventManager::instance();
    for (const auto& entry : handlers) {
        for (int id : entry.second) {
            // Each id is looked up anew because stopping one handler may delete it or others. A
            // handler attached for two types comes up twice, and after a deletion in the first
            // round the second lookup finds nothing.
            EventBase* handler = manager->findEvent(id);
            if (!handler)
                continue;
            if (handler->isEventEnable())
                handler->stopEvent();
            else if (handler->isEventStopToAutoDelete() && !handler->isOnEventing())
                delete handler;  // a handler its owner keeps is never deleted here
        }
    }
    m_stopping = 0;
}

void ObjectEvent::onEventStop(int type, EventBase* handler)
{
    if (m_stopping || !handler)
        return;
    auto it = m_handlers.find(type);
    if (it == m_handlers.end())
        return;
    // This may happen while the type is being fired; the firing loop has its own copy of the ids
    // and is not disturbed.
    it->second.remove(handler->getEventBaseID());
    if (it->second.empty())
        m_handlers.erase(it);
}
