#pragma once
// A small script of what a player does, run by the host one step after the
// other, each step once its wait is over:
//
//   # comment
//   wait state 4                       until the run state is 4
//   wait frames 30                     30 frames from here
//   wait shown LoginInSTART.ui ToStart1  until the window's element is shown
//   wait hidden TradeMainBag.ui_1 Back   until it is not (hidden, or gone)
//   wait settled MessageBoxUI.ui_1 YES  until it is shown and stands still (its centre
//                                      where it was the frame before: a window slid in;
//                                      its window grown and faded in whole) with no
//                                      load under way (its pictures are there)
//   wait text MessageBoxUI.ui_1 textBox in 5 s
//                                      until the element is shown and it, or a label
//                                      inside it, shows a text holding "in 5 s" (the
//                                      words, one space between them)
//   wait tips gone                     until no floating tip is on screen or waiting its
//                                      turn (each has risen and faded out)
//   wait file /run/bob-done            until the file is there (a test's word that the
//                                      other player has done what this one waits for)
//   wait line /run/server.log questId=2 aims=[{count=1}]
//                                      until the file (there or not yet) holds a line
//                                      with that text (the words, one space between
//                                      them) after the line the last wait on that
//                                      file found: a server's events, in their order (a
//                                      regular file: a pipe or a device stops the script)
//   wait actor 337 566                 until a tap at that point of the screen (pixels, from
//                                      the top left) would find a living actor of the world
//                                      other than the hero (shown, taking taps: a monster the
//                                      server put there, once the client has it)
//   wait actor 337 566 new             ... an actor that no earlier wait for an actor found (the
//                                      next monster, not the one just felled while the client
//                                      has not had its death yet)
//   wait actor Slime new               ... a living actor of that name, on screen where a tap would
//                                      find it (as a tap on an actor by name, below, looks for it)
//   wait hero riding                   until the hero rides a mount (the server's word that it
//                                      mounted has come); also: afoot (it does not, or no longer),
//                                      walking (on its way somewhere), standing (not walking)
//   wait cool-down 892 645             until a cool-down runs at that point of the screen (pixels,
//                                      from the top left): a shown progress fill there (a skill
//                                      slot's ring) is filled in part or whole
//   wait net idle                      until the client has handled all the game server sent
//                                      it (nothing unread or undispatched at the connection)
//                                      and no load is under way, two frames in a row: after a
//                                      server's line of what it sent, that sent message shows
//   wait followers resting             until every player's artifact follower rests beside its
//                                      owner (none glides after it)
//   tap LoginInSTART.ui ToStart1       a touch down and up on the element's centre, once
//                                      nothing else there would take it (as a player
//                                      waits for what covers a button to go) and the
//                                      touch guard after the last touch is over
//   tap 640 360                        ... at a point of the screen (pixels, from the top left)
//   tap actor Trader                   ... on the living actor of that name nearest the hero (the
//                                      centre of what takes its taps), once one is on screen where
//                                      a tap finds it and nothing of the UI there takes the touch:
//                                      wherever the hero stopped and the camera with it
//                                      ("Field slime" in quotes for a name of more words)
//   tap actor Slime new                ... on one that no earlier wait or tap for an actor found
//   tap place 900 560                  ... on the ground at that place of the map (its units from
//                                      its bottom left, as actors stand), once it is on screen
//                                      with no actor over it and nothing of the UI there to take
//                                      the touch: the hero walks there wherever the camera is
//   tap Npc_Dialog.ui "Tower keeper"   ... on the first element below the window whose text
//                                      is that (rows made at run time have no names); a
//                                      wait or a hold takes such a text in quotes as well
//   hold FriendTalk.ui Button22 180    a touch down on the element's centre, let go 180 frames later
//   drag Jigsaw.ui Piece7 160 0 10     a touch down on the element's centre (once nothing else
//                                      there would take it), moved by 160, 0 pixels (right, down)
//                                      in even steps over 10 frames, let go the frame after
//   type some text                     text for the text field that has the input, once
//                                      one has it (a tap on a field gives it the input); the
//                                      next step comes after a frame that shows it
//   key back                           the back key (also: menu)
//   shot FILE                          a PNG of this frame
//   write FILE some text               the text and a line break appended to FILE
//                                      (a server's control pipe: what it does on its own)
//   stop                               the host stops here
//
// A step that waits longer than the host runs leaves the script unfinished;
// the host says at which line.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace host {

struct InputStep {
    enum Kind {
        WaitState,
        WaitFrames,
        WaitShown,
        WaitHidden,
        WaitSettled,
        WaitText,
        WaitFile,
        WaitLine,
        WaitTipsGone,
        WaitActor,
        WaitHero,
        WaitCoolDown,
        WaitNetIdle,
        WaitFollowersResting,
        TapElement,
        TapPoint,
        TapActor,
        TapPlace,
        Hold,
        Drag,
        Type,
        Key,
        Shot,
        Write,
        Stop
    };
    Kind kind = Stop;
    int line = 0;
    int number = 0;          // the state, the frame count (also of a hold or a drag), the key (0 back, 1 menu)
    float x = 0.f, y = 0.f;  // the point of a tap (the map's place of one on the ground), a wait for an
                             // actor or a cool-down; how far a drag goes
    std::string window, element, text;  // text: typed, waited for, the shot's file, the written line,
                                        // what the hero does, the actor's name
    std::string file;                   // where a write goes, what a wait for a file or a line reads
    bool newActor = false;              // a wait for (a tap on) an actor that no earlier one found
};

// Parses the script; false with `error` ("line N: ...") on a line it cannot read.
bool parseInputScript(const std::string& text, std::vector<InputStep>& steps, std::string& error);

// What a step asks of the host beyond input.
struct InputRequest {
    std::string shot;  // a PNG of this frame to write here
    bool stop = false;
    std::string error;  // the script cannot go on: why ("script line N: ..."); the host stops
};

class InputScript {
public:
    // A wait for a line reads at most this much of its file a frame, and a line of it
    // longer than the bound stops the script.
    static constexpr size_t kLineReadPerFrame = size_t(1) << 20;
    static constexpr size_t kMaxLineBytes = size_t(1) << 20;

    explicit InputScript(std::vector<InputStep> steps) : steps_(std::move(steps)) {}

    // Runs after each frame: waits, or does the next steps whose waits are over.
    InputRequest afterFrame();
    bool finished() const { return next_ >= steps_.size(); }
    // The step waiting now (null when finished).
    const InputStep* waiting() const { return finished() ? nullptr : &steps_[next_]; }

private:
    // The next line of the step's file holding its text (after the line the last wait on
    // the file found), read on from where this wait's last look ended; empty while none.
    // `error` says why the file cannot be waited on: there, but not a regular file, or
    // a line past the bound.
    std::string lineHolding(const InputStep& step, std::string& error);

    std::vector<InputStep> steps_;
    size_t next_ = 0;
    long framesWaited_ = 0;
    bool released_ = true;  // the touch of the last tap is let go
    long holdFrames_ = 0;   // frames the touch stays down before it is let go
    float lastX_ = 0.f, lastY_ = 0.f;
    // A drag under way: where it went down, how far it goes, its frames and those moved.
    float dragX_ = 0.f, dragY_ = 0.f, dragDX_ = 0.f, dragDY_ = 0.f;
    long dragFrames_ = 0, dragMoved_ = 0;
    std::string waitTold_;   // why the waiting step waits (what covers a tap's element), told once
    bool seen_ = false;      // a settling element was shown the frame before, its centre here
    bool idleSeen_ = false;  // the frame before had nothing of the game connection's left to handle
    float seenX_ = 0.f, seenY_ = 0.f;
    long long readTo_ = -1;                       // how far the wait for a line has read its file (-1: not begun)
    std::string readTail_;                        // the unfinished last line read
    std::map<std::string, long long> linesRead_;  // each file's end of the line its last wait found
    std::set<std::string> actorsFound_;           // what the waits for and taps on an actor found ("KIND ID")
};

}  // namespace host
