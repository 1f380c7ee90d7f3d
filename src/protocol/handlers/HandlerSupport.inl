#pragma once

#include "common/util/Log.h"
#include "game/actor/Actor.h"

namespace handlers {

template <class T>
T* actorAs(const char* handler, long long id)
{
    Actor* actor = findActor(id);
    if (!actor) {
        Log::GetInstance()->info_out("%s actor[%lld] not in view", handler, id);
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(actor);
    if (!typed)
        Log::GetInstance()->info_out("%s actor[%lld] kind[%d] not expected", handler, id, actor->getActorType());
    return typed;
}

}  // namespace handlers
