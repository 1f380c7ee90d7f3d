// Character commands: a direction command (walk the held direction), a
// teleport command (dash to a point) and a routing command (start walking
// the routing module's points). Each character queues its commands in its
// GameCMDSystem, which runs them once per update of the character: the
// newest command that can run replaces the one running. Commands made from
// the local player's input carry the host flag and report the move. They are made with
// new and deleted by the queue; their memory comes from the movement pool.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

#include "engine/Geometry.h"

class Charactor;

enum GameCMDType {
    GameCMDType_Move = 2,  // direction and routing commands
    GameCMDType_Teleport = 3,
};

class GameCMD {
public:
    static constexpr int kStateRunning = 0;
    static constexpr int kStateFinished = 2;

    GameCMD(GameCMDType type, long long hostId) : m_hostId(hostId), m_cmdType(type) {}
    virtual ~GameCMD() = default;
    GameCMD(const GameCMD&) = delete;
    GameCMD& operator=(const GameCMD&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* command, std::size_t size);

    virtual bool CanBeExecute() = 0;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit(GameCMD* next) = 0;

    // The character of the host id in the scene's registry, or null (also
    // for an actor of that id that is not a character).
    Charactor* GetHost() const;
    long long GetHostID() const { return m_hostId; }
    GameCMDType GetCMDType() const { return m_cmdType; }
    int GetGameCMDState() const { return m_cmdState; }

protected:
    void finish() { m_cmdState = kStateFinished; }
    // A running command of a host that is the hero cancels the navigation.
    void cancelHeroNavigation() const;

private:
    long long m_hostId;
    GameCMDType m_cmdType;
    int m_cmdState = kStateRunning;
};

class DirectionCMD : public GameCMD {
public:
    explicit DirectionCMD(long long hostId) : GameCMD(GameCMDType_Move, hostId) {}
    void SetDirection(int direction) { m_direction = direction; }
    int GetDirection() const { return m_direction; }
    void SetIsHost(bool host) { m_isHost = host; }

    bool CanBeExecute() override;
    void Enter() override;
    void Execute() override;
    void Exit(GameCMD*) override {}
    // PlayerStopMove (mask 0) or PlayerDirMove with the host's position.
    void SynchrToSever(Charactor* host);

private:
    int m_direction = 0;
    bool m_isHost = false;
};

class TeleportCMD : public GameCMD {
public:
    explicit TeleportCMD(long long hostId) : GameCMD(GameCMDType_Teleport, hostId) {}
    void SetTargetPos(const eng::Point& target) { m_targetPos = target; }
    const eng::Point& GetTargetPos() const { return m_targetPos; }
    void SetIsHost(bool host) { m_isHost = host; }

    bool CanBeExecute() override;
    void Enter() override;
    void Execute() override;
    void Exit(GameCMD*) override {}
    // PlayerTeleportMove with the target truncated.
    void SynchrToSever(Charactor* host);

private:
    eng::Point m_targetPos;
    bool m_isHost = false;
};

class RoutingCMD : public GameCMD {
public:
    explicit RoutingCMD(long long hostId) : GameCMD(GameCMDType_Move, hostId) {}
    bool CanBeExecute() override { return true; }
    void Enter() override;
    void Execute() override {}
    void Exit(GameCMD*) override {}
};

class GameCMDSystem {
public:
    GameCMDSystem();
    ~GameCMDSystem() { CleanGameCMD(); }
    GameCMDSystem(const GameCMDSystem&) = delete;
    GameCMDSystem& operator=(const GameCMDSystem&) = delete;

    // The queue owns the command from then on (null is ignored).
    void PushGameCMD(GameCMD* command);
    // Inline: most actors have no command running or waiting, every frame.
    void UpdateCMDSystem()
    {
        if (m_current || !m_pending.empty())
            runCommands();
    }
    void CleanGameCMD();

    GameCMD* GetCurrent() const { return m_current; }
    size_t GetPendingCount() const { return m_pending.size(); }

private:
    void runCommands();

    std::pmr::vector<GameCMD*> m_pending;
    GameCMD* m_current = nullptr;
};
