/*
 * Turns a text of player steps into InputStep records and plays them against the running game,
 * with one look after each frame. Parsing checks the words of a line and stops at the first bad
 * one. Playing keeps a position in the step list: a step whose wait is over moves it on, several
 * in one frame if they can, while one still waiting is looked at again after the next frame.
 * Touches span frames, so one that is down is moved or let go before the list goes on. Actors
 * found and file positions outlive their step, and later waits build on them.
 */
#include "host/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/InputMethod.h"
#include "engine/KeypadDispatcher.h"
#include "engine/RegularFile.h"
#include "engine/ResourceLoader.h"
#include "engine/TouchDispatcher.h"
#include "platform/services/HostDriver.h"

namespace host {

namespace {

// The script plays with one finger: the down, the moves and the up must carry the same id to count
// as one touch.
constexpr int kTouchId = 0;

// A whole number that an int holds.
bool number(const std::string& word, long& out)
{
    // strtol would stop at once on an empty word, at its terminating zero, and the check below
    // would take it for a 0.
    if (word.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would fail
    // a good number.
    errno = 0;
    out = std::strtol(word.c_str(), &end, 10);
    // The whole word must be used up: "12px" stops at the p and is refused. The int bounds matter
    // where long is wider, as callers cast the result to int.
    return *end == '\0' && errno != ERANGE && out >= INT_MIN && out <= INT_MAX;
}

// The line's words; a text in double quotes ("Go on") is one word, quotes kept.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    for (size_t at = line.find_first_not_of(" \t\r"); at != std::string::npos;
         at = line.find_first_not_of(" \t\r", at)) {
        size_t end = line.find_first_of(" \t\r", at);
        // A quoted word ends right after its closing quote, blank or not: "Go on"x gives "Go on"
        // and x. A quote that is never closed counts as a plain character, and the word ends at
        // the next blank.
        if (const size_t close = line[at] == '"' ? line.find('"', at + 1) : std::string::npos;
            close != std::string::npos) {
            end = close + 1;
        }
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return words;
}

// A word without the double quotes around it.
std::string unquoted(const std::string& word)
{
    // The size check keeps a lone quote, which is both front and back, from being cut twice.
    return word.size() >= 2 && word.front() == '"' && word.back() == '"' ? word.substr(1, word.size() - 2) : word;
}

// The actors a wait for or tap on an actor by name passes over: those found before, for a new one.
const std::set<std::string>& passedOver(const InputStep& step, const std::set<std::string>& found)
{
    // Static, because the function returns a reference that must stay valid after it ends.
    static const std::set<std::string> none;
    return step.newActor ? found : none;
}

// Screen pixels from the top left to the view's frame; phase 0 down, 1 up, 2 moved.
void touch(int phase, float x, float y)
{
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    const int ids[1] = {kTouchId};
    const float xs[1] = {x}, ys[1] = {y};
    if (phase == 0)
        touches->touchesBegan(1, ids, xs, ys);
    else if (phase == 2)
        touches->touchesMoved(1, ids, xs, ys);
    else
        touches->touchesEnded(1, ids, xs, ys);
}

// Appends the step's text and a line break to its file without waiting: a
// pipe nobody reads, or one that is full, is reported and the script goes on.
void writeLine(const InputStep& step)
{
    // Text and line break go out in a single write, so success can be judged by one byte count.
    const std::string line = step.text + "\n";
    // O_NONBLOCK makes the open of a pipe without a reader fail, and a write to a full one return,
    // where both would otherwise hold up the frame.
    const int fd = ::open(step.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    const ssize_t n = fd >= 0 ? ::write(fd, line.data(), line.size()) : -1;
    // Kept before close, which may change errno; it holds the failure of the open if there was no
    // write.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (n == static_cast<ssize_t>(line.size())) {
        std::fprintf(stderr, "host: script line %d wrote '%s' to %s\n", step.line, step.text.c_str(),
                     step.file.c_str());
    } else {
        std::fprintf(stderr, "quorvel: script line %d cannot write to %s: %s\n", step.line, step.file.c_str(),
                     n < 0 ? std::strerror(error) : "a short write");
    }
}

// Says why the step at `line` waits, once while the reason stays the same (`told`: the last said).
void tellWait(std::string& told, int line, const std::string& why)
{
    // The caller's string is the memory here: a wait looked at in each frame prints a line only
    // when its reason changes. Callers clear it once the wait is over, so a later step with the
    // same reason is reported again.
    if (why != told)
        std::fprintf(stderr, "host: script line %d waits: %s\n", line, why.c_str());
    told = why;
}

}  // namespace

// Reads line by line, takes the first word as the verb and lets each verb check its own arguments.
// On a failure `steps` still holds the steps read before the bad line, so it is of use only when
// the result is true. A text without steps parses to an empty list.
bool parseInputScript(const std::string& text, std::vector<InputStep>& steps, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    steps.clear();
    while (std::getline(in, line)) {
        ++lineNo;
        // A '#' starts a comment anywhere in a line, except that a line with type in its very
        // first column keeps it as text to be typed. An indented type line is cut like the others.
        if (const size_t hash = line.find('#'); hash != std::string::npos && line.compare(0, 4, "type") != 0)
            line.resize(hash);
        std::vector<std::string> args = splitWords(line);
        if (args.empty())
            continue;
        const std::string verb = args.front();
        args.erase(args.begin());
        InputStep step;
        step.line = lineNo;
        long n = 0, m = 0;
        // Returns false itself, so a branch can report and leave the parser in one statement.
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (verb == "wait") {
            if (args.size() == 2 && args[0] == "state" && number(args[1], n) && n >= 1 && n <= 10) {
                step.kind = InputStep::WaitState;
                step.number = static_cast<int>(n);
            } else if (args.size() == 2 && args[0] == "frames" && number(args[1], n) && n >= 0) {
                step.kind = InputStep::WaitFrames;
                step.number = static_cast<int>(n);
            } else if (args.size() == 3 && (args[0] == "shown" || args[0] == "hidden" || args[0] == "settled")) {
                step.kind = args[0] == "shown"    ? InputStep::WaitShown
                            : args[0] == "hidden" ? InputStep::WaitHidden
                                                  : InputStep::WaitSettled;
                step.window = args[1];
                step.element = args[2];
            } else if (args.size() >= 4 && args[0] == "text") {
                step.kind = InputStep::WaitText;
                step.window = args[1];
                step.element = args[2];
                // The words of the text, one space between them.
                for (size_t i = 3; i < args.size(); ++i)
                    step.text += (i > 3 ? " " : "") + args[i];
            } else if (args.size() == 2 && args[0] == "tips" && args[1] == "gone") {
                step.kind = InputStep::WaitTipsGone;
            } else if ((args.size() == 3 || (args.size() == 4 && args[3] == "new")) && args[0] == "actor" &&
                       number(args[1], n) && number(args[2], m)) {
                // Here `text` stays empty, and that is how afterFrame tells a wait at a point from
                // a wait for a name.
                step.kind = InputStep::WaitActor;
                step.x = static_cast<float>(n);
                step.y = static_cast<float>(m);
                step.newActor = args.size() == 4;
            } else if ((args.size() == 2 || (args.size() == 3 && args[2] == "new")) && args[0] == "actor" &&
                       !number(args[1], n)) {
                // A bare number is not taken as a name, so `wait actor 12 new` is refused. In
                // quotes it works: number() stops at the quote mark of "12", and unquoted() then
                // takes the marks off.
                step.kind = InputStep::WaitActor;
                step.text = unquoted(args[1]);
                step.newActor = args.size() == 3;
            } else if (args.size() == 2 && args[0] == "hero" &&
                       (args[1] == "riding" || args[1] == "afoot" || args[1] == "walking" || args[1] == "standing")) {
                step.kind = InputStep::WaitHero;
                step.text = args[1];
            } else if (args.size() == 3 && args[0] == "cool-down" && number(args[1], n) && number(args[2], m)) {
                step.kind = InputStep::WaitCoolDown;
                step.x = static_cast<float>(n);
                step.y = static_cast<float>(m);
            } else if (args.size() == 2 && args[0] == "net" && args[1] == "idle") {
                step.kind = InputStep::WaitNetIdle;
            } else if (args.size() == 2 && args[0] == "followers" && args[1] == "resting") {
                step.kind = InputStep::WaitFollowersResting;
            } else if (args.size() == 2 && args[0] == "file") {
                step.kind = InputStep::WaitFile;
                step.file = args[1];
            } else if (args.size() >= 3 && args[0] == "line") {
                step.kind = InputStep::WaitLine;
                step.file = args[1];
                for (size_t i = 2; i < args.size(); ++i)
                    step.text += (i > 2 ? " " : "") + args[i];
            } else {
                return fail("wait needs 'state N' (1-10), 'frames N', 'shown WINDOW ELEMENT', 'hidden WINDOW ELEMENT', "
                            "'settled WINDOW ELEMENT', 'text WINDOW ELEMENT TEXT', 'tips gone', 'actor X Y [new]', "
                            "'actor NAME [new]', "
                            "'hero riding|afoot|walking|standing', 'cool-down X Y', 'net idle', 'followers resting', "
                            "'file FILE' or 'line FILE TEXT' (numbers from 0 to 2147483647)");
            }
        } else if (verb == "tap") {
            // Tested before the WINDOW ELEMENT form, so `tap actor Trader` is always about an
            // actor and never an element Trader of a window named actor.
            if ((args.size() == 2 || (args.size() == 3 && args[2] == "new")) && args[0] == "actor") {
                step.kind = InputStep::TapActor;
                step.text = unquoted(args[1]);
                step.newActor = args.size() == 3;
            } else if (args.size() == 3 && args[0] == "place" && number(args[1], n) && number(args[2], m)) {
                step.kind = InputStep::TapPlace;
                step.x = static_cast<float>(n);
                step.y = static_cast<float>(m);
            } else if (args.size() == 2 && number(args[0], n) && number(args[1], m)) {
                step.kind = InputStep::TapPoint;
                step.x = static_cast<float>(n);
                step.y = static_cast<float>(m);
            } else if (args.size() == 2 && args[0] != "place") {
                // Two words that are not both numbers. place is kept out so that `tap place 900`,
                // with its second number forgotten, is reported instead of waiting for a window of
                // that name.
                step.kind = InputStep::TapElement;
                step.window = args[0];
                step.element = args[1];
            } else {
                return fail("tap needs X Y, WINDOW ELEMENT, actor NAME [new] or place X Y");
            }
        } else if (verb == "hold") {
            if (args.size() != 3 || !number(args[2], n) || n < 1)
                return fail("hold needs WINDOW ELEMENT FRAMES (at least 1)");
            step.kind = InputStep::Hold;
            step.window = args[0];
            step.element = args[1];
            step.number = static_cast<int>(n);
        } else if (verb == "drag") {
            // The distances may be negative (left, up); only the frame count has a lower bound,
            // since the touch moves once per counted frame.
            long dx = 0, dy = 0, frames = 0;
            if (args.size() != 5 || !number(args[2], dx) || !number(args[3], dy) || !number(args[4], frames) ||
                frames < 1)
                return fail("drag needs WINDOW ELEMENT DX DY FRAMES (whole pixels, at least 1 frame)");
            step.kind = InputStep::Drag;
            step.window = args[0];
            step.element = args[1];
            step.x = static_cast<float>(dx);
            step.y = static_cast<float>(dy);
            step.number = static_cast<int>(frames);
        } else if (verb == "type") {
            // The text is cut from the raw line, not joined from the words, so blanks inside and
            // after it are typed as written: `type  a  b` starts looking at index 4, finds the a
            // at 6 and types "a  b". The first "type" in the line is the verb, as only blanks can
            // stand before it.
            const size_t at = line.find("type") + 4;
            step.kind = InputStep::Type;
            step.text = at < line.size() ? line.substr(line.find_first_not_of(' ', at) == std::string::npos
                                                           ? line.size()
                                                           : line.find_first_not_of(' ', at))
                                         : std::string();
            if (step.text.empty())
                return fail("type needs a text");
        } else if (verb == "key") {
            if (args.size() != 1 || (args[0] != "back" && args[0] != "menu"))
                return fail("key needs back or menu");
            step.kind = InputStep::Key;
            step.number = args[0] == "back" ? 0 : 1;
        } else if (verb == "shot") {
            if (args.size() != 1)
                return fail("shot needs a file");
            step.kind = InputStep::Shot;
            step.text = args[0];
        } else if (verb == "write") {
            if (args.size() < 2)
                return fail("write needs a file and a text");
            step.kind = InputStep::Write;
            step.file = args[0];
            // The search for the file name starts behind the verb, or a name such as "w" would be
            // found inside "write". The text is then taken raw, with its inner blanks: `write ctl
            // say  hi` appends "say  hi".
            const size_t at = line.find(args[0], line.find("write") + 5) + args[0].size();
            // There is a character to find, because the check above made sure of a second word.
            step.text = line.substr(line.find_first_not_of(" \t", at));
            // Trailing blanks and the carriage return of a CRLF script would otherwise end up in
            // the line written.
            while (!step.text.empty() &&
                   (step.text.back() == ' ' || step.text.back() == '\t' || step.text.back() == '\r'))
                step.text.pop_back();
        } else if (verb == "stop") {
            if (!args.empty())
                return fail("stop takes nothing");
            step.kind = InputStep::Stop;
        } else {
            return fail("unknown step '" + verb + "'");
        }
        steps.push_back(step);
    }
    return true;
}

// One look of a wait at its file, called once a frame until it returns a line. readTo_ and
// readTail_ carry the wait from look to look; linesRead_ carries the position from one wait on a
// file to the next. An empty result means not yet, which is unambiguous because the text looked
// for is never empty, and so neither is a line holding it.
std::string InputScript::lineHolding(const InputStep& step, std::string& error)
{
    std::string why;
    const int fd = eng::openRegularFile(step.file, why);
    if (fd < 0) {
        if (why == eng::kNotRegularFile)  // a file not there yet is waited for; a pipe or a device is not
            error = step.file + ": " + why;
        return "";
    }
    if (readTo_ < 0) {  // a new wait: on from the line the last wait on this file found
        // The map gives 0 for a file no wait has found a line in, so the first wait reads from the
        // beginning.
        readTo_ = linesRead_[step.file];
        readTail_.clear();
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size < readTo_) {  // written anew: read it from the start
        readTo_ = 0;
        readTail_.clear();
    }
    // Only what came since the last look is searched, after the line it left unfinished,
    // a bounded part of it a frame.
    std::string text = std::move(readTail_);
    // The file is opened anew for each look, so pread is given the offset instead of relying on a
    // file position. End of file and a read error both end the loop and leave the rest to the next
    // frame.
    char chunk[16384];
    const long long until = readTo_ + static_cast<long long>(kLineReadPerFrame);
    for (ssize_t n;
         readTo_ < until && (n = ::pread(fd, chunk, std::min<size_t>(sizeof chunk, until - readTo_), readTo_)) > 0;
         readTo_ += n)
        text.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    // The kept tail was read earlier but stands in front of the new bytes. With readTo_ at 100, a
    // tail of 5 and 20 new bytes, readTo_ becomes 120, the text has 25 bytes and begins at 95.
    const long long textAt = readTo_ - static_cast<long long>(text.size());  // where the text is in the file
    // The tail is searched again along with the new bytes, since the text may have been only half
    // written at the last look.
    const size_t at = text.find(step.text);
    if (at == std::string::npos) {
        // Complete lines without the text are dropped for good; only what follows the last break
        // can still grow into a match.
        const size_t lastBreak = text.rfind('\n');
        readTail_ = lastBreak == std::string::npos ? std::move(text) : text.substr(lastBreak + 1);
        // Without this bound, a file that never breaks its lines would make the tail grow, and be
        // searched again, frame after frame.
        if (readTail_.size() > kMaxLineBytes)
            error = step.file + ": a line longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return "";
    }
    // Widens the match to its line. In "a\nquest ok\nb" a match at 2 finds breaks at 1 and 10, so
    // the line runs from 2 for 8 characters. Without a break before it, the line starts with the
    // text.
    const size_t begin = text.rfind('\n', at);
    const size_t begins = begin == std::string::npos ? 0 : begin + 1;
    const size_t end = text.find('\n', at);
    // The next wait starts right behind this line, not at readTo_: lines already read after it may
    // be the ones that wait is for. If the line has no break yet, it is taken as it stands and the
    // next wait starts behind the bytes read so far.
    linesRead_[step.file] = textAt + static_cast<long long>(end == std::string::npos ? text.size() : end + 1);
    // Marks this wait as over, so the next one takes its start from linesRead_, even on another
    // file.
    readTo_ = -1;
    return text.substr(begins, end == std::string::npos ? std::string::npos : end - begins);
}

// Finishes a touch that is down first, then runs through the steps. Inside the switch, `break`
// means the step is done and the next may run in the same frame; a plain return means it waits and
// is looked at again. A step that is done but must end the frame moves next_ on itself before
// returning.
InputRequest InputScript::afterFrame()
{
    InputRequest request;
    if (!released_) {
        // The touch went down last frame: it is let go in the next one, as a finger would
        // (a hold keeps it down its frames first).
        if (holdFrames_ > 0) {
            --holdFrames_;
            return request;
        }
        if (dragMoved_ < dragFrames_) {  // a drag moves one even step a frame
            ++dragMoved_;
            // Each position is worked out from the start of the drag, so rounding does not add up
            // and the last step lands on the full distance: 160 pixels over 10 frames stand at 48
            // after the third. The touch is let go one frame after the last move.
            const float part = static_cast<float>(dragMoved_) / static_cast<float>(dragFrames_);
            lastX_ = dragX_ + dragDX_ * part;
            lastY_ = dragY_ + dragDY_ * part;
            touch(2, lastX_, lastY_);
            return request;
        }
        // Without the reset, the next plain tap would be taken for a drag.
        dragFrames_ = dragMoved_ = 0;
        touch(1, lastX_, lastY_);
        released_ = true;
        return request;
    }
    while (!finished()) {
        const InputStep& step = steps_[next_];
        switch (step.kind) {
        case InputStep::WaitState:
            if (hostdriver::currentRunState() != step.number)
                return request;
            break;
        case InputStep::WaitFrames:
            // Counts the looks that had to wait: for 30, the looks at 0 to 29 return and the 31st
            // goes on, 30 frames after the first. With 0 the step passes at once.
            if (framesWaited_++ < step.number)
                return request;
            framesWaited_ = 0;
            break;
        case InputStep::WaitShown:
        case InputStep::WaitHidden: {
            float x = 0, y = 0;
            // One comparison serves both waits: the answer must be true for shown and false for
            // hidden.
            if (hostdriver::elementCentre(step.window, step.element, x, y) != (step.kind == InputStep::WaitShown))
                return request;
            break;
        }
        case InputStep::WaitSettled: {
            float x = 0, y = 0;
            const bool shown = hostdriver::elementCentre(step.window, step.element, x, y);
            // Still, grown in whole, and the pictures and data it waits for have landed.
            const eng::ResourceLoader* loader = eng::ResourceLoader::getInstanceIfCreated();
            // The first look can only note the centre, so this wait takes at least two frames. The
            // exact comparison of floats is meant: any movement at all starts the comparison over
            // from the new centre.
            const bool still = shown && seen_ && x == seenX_ && y == seenY_ &&
                               !hostdriver::elementOpening(step.window, step.element) &&
                               (!loader || loader->pendingCount() == 0);
            // Cleared on success too, or the next settling wait would compare its element with the
            // centre of this one.
            seen_ = shown && !still;
            seenX_ = x;
            seenY_ = y;
            if (!still)
                return request;
            break;
        }
        case InputStep::WaitText: {
            const std::string shown = hostdriver::shownTextHolding(step.window, step.element, step.text);
            if (shown.empty())
                return request;
            std::fprintf(stderr, "host: script line %d sees \"%s\"\n", step.line, shown.c_str());
            break;
        }
        case InputStep::WaitTipsGone:
            if (hostdriver::floatingTips() != 0)
                return request;
            break;
        case InputStep::WaitActor: {
            std::string why;
            float x = step.x, y = step.y;
            // A lookup at a point gives no reason for failing, so only the wait by name has
            // something to tell.
            const std::string actor =
                step.text.empty() ? hostdriver::actorAt(x, y)
                                  : hostdriver::actorNamed(step.text, passedOver(step, actorsFound_), x, y, why);
            if (actor.empty()) {
                if (!why.empty())
                    tellWait(waitTold_, step.line, why);
                return request;
            }
            // One an earlier wait found would take the tap: the one just fought, still living
            // in the client until its death comes.
            if (step.newActor && actorsFound_.count(actor) != 0) {
                // This check is for the wait at a point; the search by name was already given the
                // actors to pass over.
                tellWait(waitTold_, step.line, "actor " + actor + " was found before");
                return request;
            }
            waitTold_.clear();
            // Remembered without `new` as well, so a later step with `new` passes over whatever
            // any earlier one found.
            actorsFound_.insert(actor);
            std::fprintf(stderr, "host: script line %d finds actor %s at %.0f,%.0f\n", step.line, actor.c_str(), x, y);
            break;
        }
        case InputStep::WaitHero:
            // Compared with exactly 1 or 0, so any other answer satisfies neither word of a pair
            // and the step goes on waiting.
            if (step.text == "riding" || step.text == "afoot"
                    ? hostdriver::heroRiding() != (step.text == "riding" ? 1 : 0)
                    : hostdriver::heroWalking() != (step.text == "walking" ? 1 : 0))
                return request;
            break;
        case InputStep::WaitCoolDown:
            if (hostdriver::coolDownAt(step.x, step.y) <= 0.f)
                return request;
            break;
        case InputStep::WaitNetIdle: {
            const eng::ResourceLoader* loader = eng::ResourceLoader::getInstanceIfCreated();
            const bool idle = hostdriver::gameBytesWaiting() == 0 && (!loader || loader->pendingCount() == 0);
            // Two idle looks in a row are needed; a busy one between them clears idleSeen_. It is
            // cleared on success as well, so that the next wait of this kind needs two looks of
            // its own.
            const bool twice = idle && idleSeen_;
            idleSeen_ = idle && !twice;
            if (!twice)
                return request;
            break;
        }
        case InputStep::WaitFollowersResting:
            if (hostdriver::followersGliding() != 0)
                return request;
            break;
        case InputStep::WaitFile:
            // Asks only whether the path exists, not whether it can be read; a directory or a pipe
            // will do.
            if (::access(step.file.c_str(), F_OK) != 0)
                return request;
            break;
        case InputStep::WaitLine: {
            std::string error;
            const std::string line = lineHolding(step, error);
            if (!error.empty()) {
                // next_ stays where it is, so waiting() still names the step that failed.
                request.error = "script line " + std::to_string(step.line) + ": " + error;
                return request;
            }
            if (line.empty())
                return request;
            std::fprintf(stderr, "host: script line %d sees in %s: %s\n", step.line, step.file.c_str(), line.c_str());
            break;
        }
        case InputStep::TapElement:
        case InputStep::TapPoint:
        case InputStep::TapActor:
        case InputStep::TapPlace:
        case InputStep::Hold:
        case InputStep::Drag: {
            // This is the final point for a tap on a point only. The other kinds overwrite it with
            // a place on the screen, which matters for a drag, whose step.x and step.y are a
            // distance.
            float x = step.x, y = step.y;
            std::string actor;
            if (step.kind == InputStep::TapActor) {
                std::string why;
                actor = hostdriver::actorNamed(step.text, passedOver(step, actorsFound_), x, y, why);
                if (actor.empty()) {
                    tellWait(waitTold_, step.line, why);
                    return request;
                }
                waitTold_.clear();
            } else if (step.kind == InputStep::TapPlace) {
                std::string why;
                if (!hostdriver::groundAt(step.x, step.y, x, y, why)) {
                    tellWait(waitTold_, step.line, why);
                    return request;
                }
                waitTold_.clear();
            } else if (step.kind != InputStep::TapPoint) {
                // Looked up again in each frame the step waits, so the touch goes to where the
                // element is now and not where it was first seen.
                if (!hostdriver::elementCentre(step.window, step.element, x, y))
                    return request;  // not shown yet: the tap waits for it
                const std::string covering = hostdriver::coveringElement(step.window, step.element);
                if (!covering.empty()) {
                    tellWait(waitTold_, step.line, covering + " would take the touch");
                    return request;
                }
                waitTold_.clear();
            }
            // A player's touch that close after the last would be ignored: it waits.
            if (hostdriver::touchStartGuarded())
                return request;
            // Asked before the touch goes down, as the touch may itself close the input.
            const bool closesInput = hostdriver::textInputOpen();
            if (!actor.empty()) {
                // Noted only once nothing can hold the touch back any more. Noted before the guard
                // above, the actor of a `new` tap would be passed over by its own step in the next
                // frame.
                actorsFound_.insert(actor);
                std::fprintf(stderr, "host: script line %d finds actor %s named %s at %.0f,%.0f\n", step.line,
                             actor.c_str(), step.text.c_str(), x, y);
            }
            touch(0, x, y);
            std::fprintf(stderr, "host: script line %d %s at %.0f,%.0f (%s)\n", step.line,
                         step.kind == InputStep::Drag ? "drags" : "taps", x, y,
                         closesInput ? "closes the text input" : hostdriver::pressedElements().c_str());
            lastX_ = x;
            lastY_ = y;
            released_ = false;
            // One less than asked for, because the letting go takes a frame of its own: for 180,
            // the next 179 frames count down and the 180th lifts the finger.
            holdFrames_ = step.kind == InputStep::Hold ? step.number - 1 : 0;
            if (step.kind == InputStep::Drag) {
                dragX_ = x;
                dragY_ = y;
                dragDX_ = step.x;
                dragDY_ = step.y;
                dragFrames_ = step.number;
                dragMoved_ = 0;
            }
            // The step counts as done with the touch down; released_ keeps the following step from
            // starting until the finger is up.
            ++next_;
            return request;  // one tap per frame pair
        }
        case InputStep::Type:
            // Typed once a text field has the input (its keyboard up), as a player waits for it.
            if (!eng::InputMethod::instance().getAttached())
                return request;
            eng::InputMethod::instance().insertText(step.text);
            // The field shows the text in the next frame drawn: a shot after it waits for that.
            ++next_;
            return request;
        case InputStep::Key:
            // Does not end the frame: the step after a key is looked at straight away.
            eng::Director::getInstance()->getKeypadDispatcher()->dispatchKey(
                step.number == 0 ? eng::KeypadDispatcher::Key::Back : eng::KeypadDispatcher::Key::Menu);
            break;
        case InputStep::Shot:
            // A request has room for one file, so the frame ends here and two shots in a row show
            // two frames.
            request.shot = step.text;
            ++next_;
            return request;
        // A failed write is only reported; the script goes on either way.
        case InputStep::Write: writeLine(step); break;
        case InputStep::Stop:
            request.stop = true;
            // Makes finished() true and waiting() null, so a script that was stopped does not look
            // unfinished.
            next_ = steps_.size();  // the steps after it are not played
            return request;
        }
        ++next_;
    }
    return request;
}

}  // namespace host
