#include "game/actor/CChangePlayerModel.h"

CChangePlayerModel* CChangePlayerModel::instance()
{
    static CChangePlayerModel object;
    return &object;
}

void CChangePlayerModel::update(float)
{
    // TODO: filled in with the actors.
}
