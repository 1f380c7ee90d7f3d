// The hero's automatic tasks (walk, talk, collect, fight), one at a time.
#pragma once

class NavigationModule {
public:
    NavigationModule();
    ~NavigationModule();
    NavigationModule(const NavigationModule&) = delete;
    NavigationModule& operator=(const NavigationModule&) = delete;

    // Advances the running task by the frame time.
    void Update(float dt);
    // Ends the running task and deletes every queued task.
    void CancelNavigation();
    // Drops the tasks of this stay in the world.
    void UnInitialize();
};
