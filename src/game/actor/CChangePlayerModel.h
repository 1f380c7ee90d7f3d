// The model change: an item fashion replaces a player's own layers with a
// monster-style look, and a timed transformation shows a model for a time,
// after which the own look (or the item fashion) comes back.
#pragma once

#include <vector>

class Actor;

class CChangePlayerModel {
public:
    // One pending restoration.
    struct SRestoreInfo {
        long long actorId = 0;
        Actor* actor = nullptr;  // remembered only; the actor is found again by id
        float remaining = 0.f;
    };

    // The one CChangePlayerModel, created on first use.
    static CChangePlayerModel* instance();

    // Shows a monster-style look (item fashions).
    void Change(Actor* actor, int monsterId);
    // A timed transformation; model 0 ends the actor's transformations.
    void ChangeByModel(Actor* actor, int modelId, float seconds);
    // A one-shot effect on the actor.
    void ShowEffect(Actor* actor, int type, int anim);
    // At most one restoration a frame.
    void update(float dt);
    const std::vector<SRestoreInfo>& getRestoreList() const { return m_restoreList; }

private:
    std::vector<SRestoreInfo> m_restoreList;
};
