// The cut-scene player: owns the window "Scenario.ui", hides every other
// window while a cut scene plays and shows them again at its end, and tells
// the caller when the scene has ended. A scene asked for while one plays
// waits in a queue and starts when the playing one ends.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;
class PlayBook;

enum ScenarioEventType {
    ScenarioEvent_None = 0,
    ScenarioEvent_End = 1,  // the cut scene ended: played out, skipped or failed to load
};

class IScenarioEventHandler {
public:
    virtual void HandleScenarioEvent(ScenarioEventType event) = 0;

protected:
    ~IScenarioEventHandler() = default;
};

class ScenarioModule : public Singleton<ScenarioModule, Tag_Singleton_Auto> {
public:
    static constexpr const char* kLayout = "Scenario.ui";

    virtual int getOriginNpc1ImageX() const { return m_originNpc1ImageX; }
    virtual void setOriginNpc1ImageX(int v) { m_originNpc1ImageX = v; }
    virtual int getOriginNpc2ImageX() const { return m_originNpc2ImageX; }
    virtual void setOriginNpc2ImageX(int v) { m_originNpc2ImageX = v; }
    virtual int getOriginNpc1CoverY() const { return m_originNpc1CoverY; }
    virtual void setOriginNpc1CoverY(int v) { m_originNpc1CoverY = v; }
    virtual int getOriginNpc2CoverY() const { return m_originNpc2CoverY; }
    virtual void setOriginNpc2CoverY(int v) { m_originNpc2CoverY = v; }
    virtual int getTrimmingTopY() const { return m_trimmingTopY; }
    virtual void setTrimmingTopY(int v) { m_trimmingTopY = v; }
    virtual int getTrimmingButtomY() const { return m_trimmingButtomY; }
    virtual void setTrimmingButtomY(int v) { m_trimmingButtomY = v; }

    // Builds the window; returns 1.
    int Initialize();
    // Deletes every stored play book and leaves none current, without ending a
    // playing scene (no window comes back, no handler is told), drops the queue
    // and forgets the window.
    void UnInitialize();
    // Starts the cut scene for the handler, or queues it while one plays.
    void EnterScenario(int id, IScenarioEventHandler* handler);
    // Ends the current cut scene; a queued one starts next.
    void ExitScenario();
    void Update(float dt);
    bool IsInScenario() const { return m_current != nullptr; }
    // A window to show again when the cut scene ends.
    void PushExitOpenUI(std::string name);
    // Removes the play book from the stored ones and deletes it.
    void ReleasePlayBook(PlayBook* book);
    void ReleasePlayBook(int id);

    static void onClickButton(UI* ui, void* user);
    static void onSkipButton(UI* ui, void* user);

    // The elements the play books move.
    UI* getRoot() const { return m_root; }
    UI* getBigButton() const { return m_bigButton; }
    UI* getSkipButton() const { return m_skipButton; }
    UI* getNpcText() const { return m_npcText; }
    UI* getNpcName() const { return m_npcName; }
    UI* getNpc1Image() const { return m_npc1Image; }
    UI* getNpc2Image() const { return m_npc2Image; }
    UI* getTopCover() const { return m_cover12; }
    UI* getBottomCover() const { return m_cover11; }
    PlayBook* getCurrentPlayBook() const { return m_current; }
    size_t queuedCount() const { return m_queue.size(); }
    const std::vector<std::string>& getExitOpenUI() const { return m_exitOpenUI; }

protected:
    ScenarioModule() = default;
    virtual ~ScenarioModule();
    friend class Singleton<ScenarioModule, Tag_Singleton_Auto>;

private:
    int LoadUITemplate();
    void start(int id, IScenarioEventHandler* handler);
    void showHiddenWindows();

    int m_originNpc1ImageX = 0;
    int m_originNpc2ImageX = 0;
    int m_originNpc1CoverY = 0;
    int m_originNpc2CoverY = 0;
    int m_trimmingTopY = 0;
    int m_trimmingButtomY = 0;
    UIHandle m_root = nullptr;
    std::vector<std::string> m_exitOpenUI;
    UI* m_bigButton = nullptr;
    UI* m_skipButton = nullptr;
    UI* m_npcText = nullptr;
    UI* m_npcName = nullptr;
    UI* m_npc2Image = nullptr;
    UI* m_npc1Image = nullptr;
    UI* m_cover12 = nullptr;
    UI* m_cover11 = nullptr;
    IScenarioEventHandler* m_handler = nullptr;
    std::map<int, PlayBook*> m_playBooks;
    PlayBook* m_current = nullptr;
    std::deque<std::pair<int, IScenarioEventHandler*>> m_queue;
};
