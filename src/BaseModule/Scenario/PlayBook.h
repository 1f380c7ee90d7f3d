// One cut scene played on the elements of the cut-scene window: bars slide
// in, each line's portrait slides in and its text types out, and after the
// last line the bars and the portrait slide away.
#pragma once

#include <string>
#include <vector>

#include "game/actor/StateMachine.h"

class ScenarioModule;

// One line prepared for playing.
struct Dialogue {
    int side = -1;
    std::string portraitPath;  // "Head/NpcHead/%d.png"
    std::string name;
    std::string message;
    std::string musicPath;  // "Music/cut%d.spd", empty for none
    int sound = 0;
};

class PlayBook : public ITransationInfo {
public:
    enum State {
        State_BarsIn = 0,
        State_Typing = 1,
        State_Shown = 2,
        State_LineEnd = 3,
        State_NextLine = 4,
    };
    static constexpr float kShownSeconds = 3.f;
    static constexpr float kSecondsPerChar = 0.1f;
    static constexpr float kBarSpeed = 300.f;
    static constexpr float kPortraitLeaveSpeed = 600.f;

    explicit PlayBook(ScenarioModule* module);
    PlayBook(const PlayBook&) = delete;
    PlayBook& operator=(const PlayBook&) = delete;

    int getStateTransitionInfo(int from, int to) override;
    void onStateExit(int state, int param) override;
    void onStateEnter(int state, int param) override;
    ~PlayBook() override;
    virtual int getPlayBookIdx() const { return m_id; }
    virtual void setPlayBookIdx(int id) { m_id = id; }

    // Prepares the lines of the cut scene; false without a hero or for an
    // id that is not in the table.
    bool Load(int id);
    void PrepareToPlay();
    void Play(float dt);
    // Hurries the current step (a touch).
    void EnterNextDialogue();
    bool IsPlayFinished() const;
    void Release();

    int getCurrentState() const { return m_machine->getCurrentState(); }
    int getCurrentIndex() const { return m_index; }
    const std::vector<Dialogue*>& getDialogues() const { return m_dialogues; }

    // Bytes of the first `chars` characters of a UTF-8 text (by lead bytes).
    static size_t utf8Prefix(const std::string& text, int chars);

private:
    const Dialogue* current() const;
    void playMusic(const Dialogue& line);
    void moveBarsIn(float dt);
    void movePortrait(float dt);
    // True when the bars and the portrait are out of sight.
    bool moveAway(float dt);

    int m_id = -1;
    std::vector<Dialogue*> m_dialogues;
    ScenarioModule* m_module;
    int m_index = 0;
    StateMachine* m_machine;
    float m_typingTime = 0.f;
    int m_shownChars = 0;
    float m_speed = 0.f;
    float m_acceleration = 0.f;
    std::vector<std::string> m_loadedImages;
};
