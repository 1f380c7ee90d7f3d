// Control commands of the play mode, one a line on standard input or in a --commands
// file; each answers one line, "ok ..." or "error ...". README.md lists them.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "GameFeature.h"
#include "PlayServer.h"
#include "engine/RegularFile.h"
#include "tools/wire/Wire.h"

namespace {

// The words of a command; words of the form key=value after the first are options.
struct Words {
    std::vector<std::string> plain;
    std::map<std::string, std::string> options;
};

Words split(const std::string& line)
{
    Words w;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        const std::size_t eq = word.find('=');
        // The first word is the verb even if it holds an equals sign, and a word that starts with
        // one stays plain. The split is at the first equals sign, so a value may hold more of
        // them; a repeated key keeps its last value.
        if (!w.plain.empty() && eq != std::string::npos && eq > 0)
            w.options[word.substr(0, eq)] = word.substr(eq + 1);
        else
            w.plain.push_back(word);
    }
    return w;
}

bool number(const std::string& text, long long min, long long max, long long& out)
{
    char* end = nullptr;
    errno = 0;
    // Base 0 takes the prefixes of C: 0x10 reads as 16 and 010 as 8. out is written even when the
    // result is false, so callers must look at the result first.
    out = std::strtoll(text.c_str(), &end, 0);
    // The empty text needs its own test, because strtoll stops at its terminator as it does after
    // a good number. The test of end refuses trailing characters such as in 12x, and errno catches
    // overflow.
    return !text.empty() && errno == 0 && end && *end == '\0' && out >= min && out <= max;
}

// Reads the option key into out when it is present; false when it is there but is no
// number in [min, max].
template <class Int>
bool option(const Words& w, const char* key, Int& out, long long min, long long max)
{
    auto it = w.options.find(key);
    if (it == w.options.end())
        return true;
    long long n = 0;
    if (!number(it->second, min, max, n))
        return false;
    // An absent key leaves out as it was, so the caller's default stands. The caller's min and max
    // must fit Int, or this cast would change the value.
    out = static_cast<Int>(n);
    return true;
}

// Everything after the first n words of a line.
std::string restAfter(const std::string& line, int n)
{
    // Works on the raw line, so spacing and equals signs in the rest survive. With n = 2, "account
    // bob my  pass" gives "my  pass", both inner spaces kept. Fewer than n words, or nothing after
    // them, gives an empty string.
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = pos == std::string::npos ? pos : line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

}  // namespace

bool PlayServer::runCommandFile(const std::string& path)
{
    std::string text;
    if (const std::string why = eng::readRegularFile(path, kMaxCommandFile, text); !why.empty()) {
        say("error cannot read " + path + ": " + why);
        return false;
    }
    std::istringstream in(text);
    // Stops at the first command that fails; those before it stay in effect. Blank lines and
    // comments count as success.
    for (std::string line; std::getline(in, line);)
        if (!command(line))
            return false;
    return true;
}

// The bytes may come in pieces cut anywhere: stdinBuffer_ keeps the start of an unfinished line
// between calls, and one call may run several commands.
void PlayServer::takeControlBytes(const char* bytes, std::size_t count)
{
    // Only the new bytes are searched for the line's end; a line past the bound is
    // answered with an error and dropped up to its end.
    for (std::size_t at = 0; at < count;) {
        const char* nl = static_cast<const char*>(std::memchr(bytes + at, '\n', count - at));
        const std::size_t end = nl ? static_cast<std::size_t>(nl - bytes) : count;
        // The min keeps the unsigned subtraction from wrapping should the buffer ever be at or
        // past the bound.
        const std::size_t room = kMaxControlLine - std::min(kMaxControlLine, stdinBuffer_.size());
        if (!stdinDropping_ && end - at > room) {
            say("error a control line longer than " + std::to_string(kMaxControlLine) + " bytes, dropped");
            // The flag outlives this call, so the rest of the long line is skipped in later pieces
            // too, and the error is said once for the line.
            stdinDropping_ = true;
            stdinBuffer_.clear();
        }
        if (!stdinDropping_)
            stdinBuffer_.append(bytes + at, end - at);
        at = end;
        if (!nl)
            break;
        // Steps over the newline, which is not part of the command.
        ++at;
        std::string line = std::move(stdinBuffer_);
        // A moved-from string has no promised content, so it is cleared before the next line
        // collects in it.
        stdinBuffer_.clear();
        if (!stdinDropping_)
            command(line);
        // The newline ends the dropped line; the next one is taken normally.
        stdinDropping_ = false;
    }
}

bool PlayServer::command(const std::string& raw)
{
    std::string line = raw;
    // Takes off the carriage return of files with CRLF line ends. Without this it would become
    // part of a password, which is cut from the line and not from the split words. Trailing blanks
    // of a password go as well.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    const Words w = split(line);
    if (w.plain.empty() || w.plain[0][0] == '#')
        return true;
    const std::string& verb = w.plain[0];
    // A missing word reads as an empty string, so the handlers test for empty instead of counting
    // words.
    const auto arg = [&](std::size_t i) { return i < w.plain.size() ? w.plain[i] : std::string(); };
    const auto ok = [&](const std::string& text = "") {
        say("ok " + verb + (text.empty() ? "" : " " + text));
        return true;
    };
    const auto fail = [&](const std::string& why) {
        say("error " + verb + ": " + why);
        return false;
    };
    long long n = 0;

    if (verb == "account") {
        // The password is the rest of the line, so it may hold spaces; it is never echoed.
        const std::string password = restAfter(line, 2);
        if (arg(1).empty())
            return fail("usage: account NAME PASSWORD");
        std::int64_t id = 0;
        switch (store_.addAccount(arg(1), password, id)) {
        case Store::Added::Ok: return ok(arg(1) + " id=" + std::to_string(id));
        case Store::Added::Exists: return fail(arg(1) + " exists");
        case Store::Added::Failed: return fail(store_.lastError());
        }
    }
    if (verb == "character") {
        const std::optional<std::int64_t> account = store_.accountId(arg(1));
        // An unknown account and a missing name share one answer.
        if (!account || arg(2).empty())
            return fail("usage: character ACCOUNT NAME [level= class= sex= camp= rename=] (a known account)");
        Store::Character c;
        c.accountId = *account;
        c.name = arg(2);
        if (!option(w, "level", c.level, 1, 32767) || !option(w, "class", c.classId, 0, 3) ||
            !option(w, "sex", c.sex, 0, 1) || !option(w, "camp", c.camp, 0, 1) ||
            !option(w, "rename", c.renameFlag, 0, 1))
            return fail("level 1-32767, class 0-3, sex 0-1, camp 0-1, rename 0-1");
        switch (store_.addCharacter(c)) {
        case Store::Added::Ok: return ok(c.name + " id=" + std::to_string(c.id));
        case Store::Added::Exists: return fail("the name " + c.name + " is taken");
        case Store::Added::Failed: return fail(store_.lastError());
        }
    }
    if (verb == "server") {
        ServerEntry s;
        s.id = arg(1);
        s.name = arg(2);
        // All options are read into the local entry first, so a refused command leaves the server
        // list untouched.
        if (s.id.empty() || s.name.empty() || !option(w, "status", s.status, -128, 127) ||
            !option(w, "new", s.isNew, 0, 1) || !option(w, "recommended", s.recommended, -128, 127) ||
            !option(w, "ranking", s.ranking, -32768, 32767) || !option(w, "result", s.result, INT32_MIN, INT32_MAX))
            return fail("usage: server ID NAME [status= new= recommended= ranking= result=]");
        // The first accepted server command replaces the default list; later ones add to it.
        if (defaultServers_)
            servers_.clear();
        defaultServers_ = false;
        // A known id is overwritten in its place, keeping the list's order. The whole entry is
        // replaced: options not given go back to their defaults, not to the values set before.
        auto same = std::find_if(servers_.begin(), servers_.end(), [&](const ServerEntry& e) { return e.id == s.id; });
        if (same != servers_.end())
            *same = s;
        else
            servers_.push_back(s);
        return ok(s.id);
    }
    if (verb == "phone-code") {
        // The code is not echoed: it stands for a secret the player receives.
        if (arg(1).size() != 8 || !arg(2).empty())
            return fail("needs a code of 8 characters");
        phoneCode_ = arg(1);
        return ok("");
    }
    if (verb == "login-capacity" || verb == "game-capacity" || verb == "max-characters" || verb == "queue-step" ||
        verb == "faction-cooldown" || verb == "crowd" || verb == "leave") {
        // Only leave has a default count. For the other verbs a missing number stays empty and
        // fails the check below.
        const std::string count = verb == "leave" && arg(1).empty() ? "1" : arg(1);
        if (!number(count, 0, INT32_MAX, n))
            return fail("needs a whole number from 0");
        const int value = static_cast<int>(n);
        const auto now = std::chrono::steady_clock::now();
        if (verb == "login-capacity") {
            loginCapacity_ = value;
        } else if (verb == "game-capacity") {
            gameCapacity_ = value;
            // A changed capacity is applied to the queue at once instead of at its next step.
            admitWaiting();
        } else if (verb == "max-characters") {
            maxCharacters_ = value;
        } else if (verb == "faction-cooldown") {
            factionCooldown_ = value;
        } else if (verb == "queue-step") {
            queueStepMs_ = value;
            // The next step is counted from now, so a wait begun with the old interval does not
            // run on.
            nextStep_ = now + std::chrono::milliseconds(value);
        } else if (verb == "crowd") {
            // Written as a subtraction because value may be as large as INT32_MAX, where adding it
            // to the phantoms already there could overflow.
            if (value > kMaxPhantoms - phantoms())
                return fail("at most " + std::to_string(kMaxPhantoms) + " phantom players in all");
            for (int i = 0; i < value; ++i) {
                // A phantom goes online only when nobody waits and there is room; otherwise it
                // joins the end of the queue, so it does not pass those already waiting. The 0
                // pushed stands for a phantom in waiting_.
                if (waiting_.empty() && online() < gameCapacity_)
                    ++phantomsOnline_;
                else
                    waiting_.push_back(0);
            }
            nextStep_ = now + std::chrono::milliseconds(queueStepMs_);
            announcePlaces();
        } else {
            phantomsLeave(value);
        }
        return ok(count);
    }
    if (verb == "forbid") {
        if (arg(1).empty())
            return fail("usage: forbid WORD");
        forbiddenWords_.push_back(arg(1));
        return ok(arg(1));
    }
    if (verb == "answer") {
        if (!number(arg(2), INT32_MIN, INT32_MAX, n))
            return fail("usage: answer login|game-login|enter CODE");
        // A login code must fit the signed byte it is stored in. Other values, such as 200, fall
        // through the branches to the last answer, which names that limit.
        if (arg(1) == "login" && n >= -128 && n <= 127)
            nextLogin_ = static_cast<std::int8_t>(n);
        else if (arg(1) == "game-login")
            nextGameLogin_ = static_cast<std::int32_t>(n);
        else if (arg(1) == "enter")
            nextEnter_ = static_cast<std::int32_t>(n);
        else
            return fail("usage: answer login|game-login|enter CODE (login codes fit a byte)");
        return ok(arg(1) + " " + arg(2));
    }
    if (verb == "world") {
        // Options that are not given leave their field alone, so a bare world command answers ok
        // and changes nothing.
        if (!option(w, "map", world_.mapDataId, INT32_MIN, INT32_MAX) ||
            !option(w, "mapid", world_.mapId, INT64_MIN, INT64_MAX) || !option(w, "x", world_.x, 0, 32767) ||
            !option(w, "y", world_.y, 0, 32767) || !option(w, "monster", world_.monsterDataId, 0, 32767) ||
            !option(w, "npc", world_.npcDataId, 0, 32767))
            return fail("usage: world [map=] [mapid=] [x=] [y=] [monster=] [npc=] [player=NAME]");
        if (auto it = w.options.find("player"); it != w.options.end())
            world_.playerName = it->second;
        return ok();
    }
    if (verb == "scene") {
        // The range here is the widest one shared by the keys; sceneCommand can still refuse the
        // key or the value, and that gives the same usage line.
        for (const auto& [key, value] : w.options)
            if (!number(value, 1, 600000, n) || !sceneCommand(key, n))
                return fail("usage: scene [walk=MS] [leave=MS] [respawn=MS] [hits=1-100] [done=QUEST]");
        return ok();
    }
    if (verb == "send") {
        Conn* c = find(arg(1));
        std::string body;
        // The hex may be written with spaces between groups: the words from the fourth on are
        // joined before decoding. None at all gives an empty body.
        std::string hex;
        for (std::size_t i = 3; i < w.plain.size(); ++i)
            hex += w.plain[i];
        // An id up to 2047 fits the 11 id bits and leaves the sequence bits above them zero. The
        // size test leaves room for the frame head within kMaxFrame.
        if (!c || !number(arg(2), 0, 2047, n) || !wire::fromHex(hex, body) || body.size() > kMaxFrame - pk::kFrameHead)
            return fail("usage: send login|game|CONN ID [HEX] (an open connection, an id below 2048)");
        std::string frame(pk::kFrameHead, '\0');
        const auto word = static_cast<std::uint16_t>(n);
        // The id word goes behind the four length bytes, which are still zero when the frame is
        // handed to queueFrame.
        std::memcpy(frame.data() + 4, &word, 2);
        queueFrame(*c, frame + body);
        return ok(std::to_string(c->id));
    }
    if (verb == "close") {
        Conn* c = find(arg(1));
        if (!c)
            return fail("no open connection " + arg(1));
        // Copied first, so that the answer does not read c after the connection was closed.
        const int id = c->id;
        close(*c, "by a command");
        return ok(std::to_string(id));
    }
    if (verb == "quit") {
        quit_ = true;
        return ok();
    }
    // Features are asked only after the verbs above, so they cannot replace one of those. An empty
    // optional means the verb is not theirs; the first answer ends the search. They get the text
    // after the verb unsplit and parse it themselves.
    for (const auto& f : features_)
        if (const std::optional<GameFeature::Answer> answer = f->command(verb, restAfter(line, 1)))
            return answer->ok ? ok(answer->text) : fail(answer->text);
    return fail("unknown command");
}
