#include "update/UpdateMessage.h"

UpdateMessage* UpdateMessage::instance()
{
    static UpdateMessage object;
    return &object;
}

void UpdateMessage::load()
{
    // TODO: filled in with the resource updater.
}

void UpdateMessage::show(int)
{
    // TODO: filled in with the resource updater.
}
