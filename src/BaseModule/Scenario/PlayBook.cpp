/*
 * Plays a scripted dialogue as a state machine over the elements of a window owned by
 * ScenarioModule. Load turns table rows into Dialogue objects, PrepareToPlay enters the first
 * state, and Play, called with the elapsed time, moves bars, portrait and text and requests the
 * next state when a step is done. The state callbacks do the one-off work of each step, such as
 * placing elements or starting a sound. Both sides share m_index, the current line: State_NextLine
 * advances it, and once it passes the last line, playing is over and the callbacks do nothing.
 */
#include "BaseModule/Scenario/PlayBook.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/Scenario/PlayBookCfg.h"
#include "BaseModule/Scenario/ScenarioModule.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "common/tables/base.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "platform/bridge/JavaBridge.h"
#include "update/updateGlobal.h"

namespace {

constexpr int kTextSize = 24;
constexpr int kTextAlign = 34;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Window elements may be null; this helper and setText skip them, so the scene still runs without
// them.
void show(UI* ui, bool visible)
{
    if (ui)
        ui->setVisible(visible);
}

void setText(UI* ui, const std::string& text)
{
    if (ui)
        ui->setText(text, kTextSize, kTextAlign);
}

}  // namespace

// The machine receives this object and reports state changes through onStateEnter and onStateExit.
PlayBook::PlayBook(ScenarioModule* module) : m_module(module), m_machine(new StateMachine(this)) {}

PlayBook::~PlayBook()
{
    Release();
    delete m_machine;
}

// The answer is the same for each pair of states; the order of the scene comes from the setState
// calls in this class.
int PlayBook::getStateTransitionInfo(int, int) { return 1; }

bool PlayBook::Load(int id)
{
    // The id is stored before the checks, so getPlayBookIdx returns it even after a failed Load.
    m_id = id;
    CPlayer* hero = game::heroPlayer();
    if (!hero)
        return false;
    const PlayBookData* book = PlayBookCfg::instance()->getPlayBookCfgData(id);
    if (!book)
        return false;
    char path[64];
    // Lines are appended to m_dialogues, so a list left from an earlier Load has to be released
    // first.
    for (const PlayBookOnceData& line : book->lines) {
        auto* d = new Dialogue();
        d->sound = line.sound;
        if (line.sound != 0) {
            std::snprintf(path, sizeof path, "Music/cut%d.spd", line.sound);
            d->musicPath = path;
        }
        // A line without a head id shows the hero's own portrait, numbered by camp and sex: camp 1
        // and sex 0 give 1 * 2 + 0 + 1 = 3, hence Head/NpcHead/3.png.
        const int portrait = line.headId != 0 ? line.headId : hero->getCamp() * 2 + hero->getSex() + 1;
        std::snprintf(path, sizeof path, "Head/NpcHead/%d.png", portrait);
        d->portraitPath = path;
        // An empty name stands for the hero, whose name goes through MarkupEscape; a name from the
        // table is used as written.
        d->name = line.name.empty() ? MarkupEscape(hero->GetName()) : line.name;
        d->side = line.side;
        d->message = line.message;
        m_dialogues.push_back(d);
    }
    return true;
}

void PlayBook::PrepareToPlay() { m_machine->setState(State_BarsIn, 0); }

// An empty list counts as finished at once, since 0 >= 0.
bool PlayBook::IsPlayFinished() const { return m_index >= static_cast<int>(m_dialogues.size()); }

const Dialogue* PlayBook::current() const
{
    return IsPlayFinished() ? nullptr : m_dialogues[static_cast<size_t>(m_index)];
}

void PlayBook::Release()
{
    // Each LoadResource made for a portrait is matched by one unload, even if the same path was
    // recorded twice. Both lists end up empty, so the destructor can call this again after an
    // explicit Release, and current() then yields null.
    for (const std::string& image : m_loadedImages)
        Singleton<ImageCenter, Tag_Singleton_Auto>::instance().UnLoadResource(image.c_str());
    m_loadedImages.clear();
    for (Dialogue* d : m_dialogues)
        delete d;
    m_dialogues.clear();
}

void PlayBook::playMusic(const Dialogue& line)
{
    if (line.musicPath.empty())
        return;
    const updateGlobal* globals = updateGlobal::getInstance();
    const std::string full = globals->get_sdCardPath_android() + "/quorvel" + globals->m_channelSuffix +
                             "/Release_Res/" + getFixedMusicPath(line.musicPath.c_str());
    // The signature names a static Java method that takes a String and returns nothing. A failed
    // call is only logged, and the scene goes on without the sound.
    if (!bridge::callStaticVoid("com/velqomart/quorvel/C2Java2", "playMusic", "(Ljava/lang/String;)V", {full}))
        Log::GetInstance()->error_out("%s %d: error to get methodInfo", __FILE__, __LINE__);
}

void PlayBook::onStateEnter(int state, int)
{
    // After the last line there is nothing to show, so entering a state then has no effect.
    const Dialogue* line = current();
    if (!line)
        return;
    const eng::Size win = winSize();
    UI* npc1 = m_module->getNpc1Image();
    UI* npc2 = m_module->getNpc2Image();
    switch (state) {
    case State_BarsIn: {
        show(m_module->getRoot(), true);
        for (UI* ui : {m_module->getNpcName(), m_module->getSkipButton(), m_module->getNpcText(), npc1, npc2})
            show(ui, false);
        // Both bars start outside the window, whose centre is at 0. With a window height of 640
        // and a bar height of 100, the bottom bar starts at -320 - 100 = -420 and the top bar at
        // 320.
        if (UI* bottom = m_module->getBottomCover())
            bottom->setPositionY(-win.height / 2 - bottom->getHeight());
        if (UI* top = m_module->getTopCover())
            top->setPositionY(win.height / 2);
        // The first line's sound starts with the bars; later lines get theirs in State_NextLine,
        // so State_Typing starts none.
        playMusic(*line);
        break;
    }
    case State_Typing: {
        m_typingTime = 0.f;
        m_shownChars = 0;
        if (UI* name = m_module->getNpcName())
            name->setText(line->name, kTextSize, 18);
        setText(m_module->getNpcText(), "");
        for (UI* ui : {m_module->getNpcName(), m_module->getNpcText(), m_module->getSkipButton()})
            show(ui, true);
        // A portrait slides in for the first line and whenever the side changes. The test for
        // index 0 comes first and keeps m_index - 1 from going below zero. A further line on the
        // same side keeps the portrait already there.
        const bool comesIn = m_index == 0 || m_dialogues[static_cast<size_t>(m_index - 1)]->side != line->side;
        if (!comesIn)
            break;
        Singleton<ImageCenter, Tag_Singleton_Auto>::instance().LoadResource(line->portraitPath.c_str());
        m_loadedImages.push_back(line->portraitPath);
        if (line->side == 0) {
            if (npc1) {
                npc1->setImageByFullPath(line->portraitPath, true);
                npc1->setVisible(true);
                npc1->setPositionX(-npc1->getWidth() - win.width / 2);
            }
            show(npc2, false);
            // Speed and acceleration have opposite signs, so the portrait slows down, stops after
            // 2100 / 4000 = 0.525 seconds and turns back. movePortrait catches it on the way back;
            // the other side mirrors this.
            m_speed = 2100.f;
            m_acceleration = -4000.f;
        } else {
            if (npc2) {
                npc2->setImageByFullPath(line->portraitPath, true);
                npc2->setVisible(true);
                npc2->setScaleX(-1.f);
                npc2->setPositionX(npc2->getWidth() + win.width / 2);
            }
            show(npc1, false);
            m_speed = -2100.f;
            m_acceleration = 4000.f;
        }
        break;
    }
    case State_Shown: break;
    case State_LineEnd:
        // The last line stays in this state while Play moves everything out of the window. Earlier
        // lines go straight on to the next one.
        if (m_index == static_cast<int>(m_dialogues.size()) - 1) {
            show(m_module->getNpcText(), false);
            show(m_module->getNpcName(), false);
        } else {
            m_machine->setState(State_NextLine, 0);
        }
        break;
    case State_NextLine:
        // The index moves before current() is asked again. Past the last line it returns null, no
        // further state is requested, and IsPlayFinished becomes true.
        ++m_index;
        if (const Dialogue* next = current()) {
            playMusic(*next);
            m_machine->setState(State_Typing, 0);
        }
        break;
    default: break;
    }
}

void PlayBook::onStateExit(int state, int)
{
    const Dialogue* line = current();
    if (!line)
        return;
    // A touch can end the slide early, so the bars are put at their resting places on leaving the
    // state.
    if (state == State_BarsIn) {
        if (UI* bottom = m_module->getBottomCover())
            bottom->setPositionY(static_cast<float>(m_module->getOriginNpc1CoverY()));
        if (UI* top = m_module->getTopCover())
            top->setPositionY(static_cast<float>(m_module->getOriginNpc2CoverY()));
    } else if (state == State_Typing) {
        // Typing sets only incomplete prefixes, so the full message is put in place here, whether
        // the text ran to its end or was cut short by a touch.
        setText(m_module->getNpcText(), line->message);
    }
}

size_t PlayBook::utf8Prefix(const std::string& text, int chars)
{
    size_t at = 0;
    // Counts whole characters so that the caller's substr never splits a valid one. For a one-byte
    // letter followed by a three-byte character, chars = 2 gives 1 + 3 = 4 bytes. Zero characters
    // give 0, and a count beyond the text gives its full size.
    for (int n = 0; n < chars && at < text.size(); ++n) {
        const auto lead = static_cast<unsigned char>(text[at]);
        size_t step = 1;
        if ((lead & 0xE0) == 0xC0)
            step = 2;
        else if ((lead & 0xF0) == 0xE0)
            step = 3;
        else if ((lead & 0xF8) == 0xF0)
            step = 4;
        // A stray continuation byte or a cut sequence moves one byte at a time.
        at = std::min(text.size(), at + step);
    }
    return at;
}

void PlayBook::moveBarsIn(float dt)
{
    if (UI* bottom = m_module->getBottomCover()) {
        const float rest = static_cast<float>(m_module->getOriginNpc1CoverY());
        // Clamping makes the bar land exactly on its resting value, which the equality test in
        // Play relies on. At 300 units per second, a step of 0.1 seconds moves it by 30.
        bottom->setPositionY(std::min(rest, bottom->getPositionY() + kBarSpeed * dt));
    }
    if (UI* top = m_module->getTopCover()) {
        const float rest = static_cast<float>(m_module->getOriginNpc2CoverY());
        top->setPositionY(std::max(rest, top->getPositionY() - kBarSpeed * dt));
    }
}

void PlayBook::movePortrait(float dt)
{
    const Dialogue* line = current();
    if (!line)
        return;
    UI* portrait = line->side == 0 ? m_module->getNpc1Image() : m_module->getNpc2Image();
    if (!portrait)
        return;
    const int target = line->side == 0 ? m_module->getOriginNpc1ImageX() : m_module->getOriginNpc2ImageX();
    const int x0 = static_cast<int>(portrait->getPositionX());
    // Moves by speed and half the acceleration times the time squared: at 2100 and -4000, a step
    // of 0.1 seconds covers 210 - 20 = 190 units and leaves a speed of 1700.
    const int x = static_cast<int>(x0 + m_speed * dt + m_acceleration * dt * dt / 2);
    m_speed += m_acceleration * dt;
    // For side 0 this matches only when the portrait comes back from the right of its target, so
    // it first overshoots and then settles. Once there, the continuing pull keeps meeting the test
    // and holds it in place.
    const bool crossed = line->side == 0 ? (x0 >= target && x <= target) : (x0 <= target && x >= target);
    portrait->setPositionX(static_cast<float>(crossed ? target : x));
}

bool PlayBook::moveAway(float dt)
{
    const eng::Size win = winSize();
    bool away = true;
    if (UI* bottom = m_module->getBottomCover()) {
        // The bar is clamped to this same value, so the equality test below can succeed. A missing
        // bar or portrait counts as already away.
        const float out = static_cast<float>(static_cast<int>(-win.height / 2 - bottom->getHeight()));
        bottom->setPositionY(std::max(out, bottom->getPositionY() - kBarSpeed * dt));
        away = away && bottom->getPositionY() == out;
    }
    if (UI* top = m_module->getTopCover()) {
        const float out = static_cast<float>(static_cast<int>(win.height / 2));
        top->setPositionY(std::min(out, top->getPositionY() + kBarSpeed * dt));
        away = away && top->getPositionY() == out;
    }
    const Dialogue* line = current();
    // The line is used without a null test, so this may only be called while the scene is
    // unfinished; Play checks that beforehand.
    UI* portrait = line->side == 0 ? m_module->getNpc1Image() : m_module->getNpc2Image();
    if (portrait) {
        if (line->side == 0) {
            // The portrait is not clamped and keeps moving until the bars are out as well. With a
            // width of 200 in a window 960 wide, it counts as away below -100 - 480 = -580.
            portrait->setPositionX(portrait->getPositionX() - kPortraitLeaveSpeed * dt);
            away = away && portrait->getPositionX() < -portrait->getWidth() / 2.f - win.width / 2;
        } else {
            portrait->setPositionX(portrait->getPositionX() + kPortraitLeaveSpeed * dt);
            away = away && portrait->getPositionX() > portrait->getWidth() / 2.f + win.width / 2;
        }
    }
    return away;
}

void PlayBook::Play(float dt)
{
    if (IsPlayFinished())
        return;
    m_machine->updateMachine(dt);
    // Updating the machine can enter State_NextLine and move m_index past the last line, so the
    // check is repeated before current() is dereferenced below.
    if (IsPlayFinished())
        return;
    switch (m_machine->getCurrentState()) {
    case State_BarsIn: {
        moveBarsIn(dt);
        UI* bottom = m_module->getBottomCover();
        UI* top = m_module->getTopCover();
        const bool bottomIn = !bottom || bottom->getPositionY() == static_cast<float>(m_module->getOriginNpc1CoverY());
        const bool topIn = !top || top->getPositionY() == static_cast<float>(m_module->getOriginNpc2CoverY());
        if (bottomIn && topIn)
            m_machine->setState(State_Typing, 0);
        break;
    }
    case State_Typing: {
        movePortrait(dt);
        m_typingTime += dt;
        // The count comes from the total typing time, not from the number of frames: after 0.35
        // seconds, 3 characters are due.
        m_shownChars = static_cast<int>(m_typingTime / kSecondsPerChar);
        const std::string& message = current()->message;
        const size_t bytes = utf8Prefix(message, m_shownChars);
        // An empty message fails this test at once and goes directly to State_Shown, from where
        // State_LineEnd is set to follow after kShownSeconds.
        if (bytes < message.size())
            setText(m_module->getNpcText(), message.substr(0, bytes));
        else
            m_machine->setState(State_Shown, 0, kShownSeconds, State_LineEnd, 0, 0.f);
        break;
    }
    // A short text can be complete before the portrait has settled, so the slide continues here.
    case State_Shown: movePortrait(dt); break;
    case State_LineEnd:
        if (m_index == static_cast<int>(m_dialogues.size()) - 1 && moveAway(dt))
            m_machine->setState(State_NextLine, 0);
        break;
    default: break;
    }
}

void PlayBook::EnterNextDialogue()
{
    // A touch skips the bar slide, completes the text or ends the waiting time, depending on the
    // state. In State_LineEnd it does nothing, so the closing movement runs in full.
    switch (m_machine->getCurrentState()) {
    case State_BarsIn: m_machine->setStatePromptly(State_Typing, 0); break;
    case State_Typing: m_machine->setStatePromptly(State_Shown, 0, kShownSeconds, State_LineEnd, 0, 0.f); break;
    case State_Shown: m_machine->setStatePromptly(State_LineEnd, 0); break;
    default: break;
    }
}
