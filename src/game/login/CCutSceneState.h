// Run state 3: the intro video. It owns a video element but plays nothing:
// its entry goes on to the resource update at once.
#pragma once

#include "app/CRunState.h"

class VideoPlayer;

class CCutSceneState : public CRunState {
public:
    CCutSceneState();
    ~CCutSceneState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    VideoPlayer* getVideo() const { return m_pVideo; }

private:
    VideoPlayer* m_pVideo = nullptr;
};
