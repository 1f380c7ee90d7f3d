// The play mode's sockets, frames and poll loop.
#include "PlayServer.h"

#include "GameFeature.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tools/protodump/DumpPrinter.h"
#include "tools/protodump/StreamDump.h"
#include "tools/wire/Wire.h"

namespace {

// The handler does no more than set this flag, as little else is allowed inside a signal handler.
// A signal during poll makes it return with EINTR, and the loop then sees the flag at its next
// test.
volatile std::sig_atomic_t g_stop = 0;

void onStopSignal(int) { g_stop = 1; }

// The definition of a received id, when the schema has a message of that id.
const protodump::MessageKind* messageKind(int id)
{
    // Built once, at the first call. The 2048 slots cover every id that fits the 11 bits onFrame
    // takes from a frame; kinds without a decoder stay null and are refused as unknown.
    static const std::vector<const protodump::MessageKind*> byId = [] {
        std::vector<const protodump::MessageKind*> table(2048, nullptr);
        for (const protodump::MessageKind& k : protodump::MessageKinds())
            if (k.id >= 0 && k.id < 2048 && k.decode)
                table[static_cast<std::size_t>(k.id)] = &k;
        return table;
    }();
    return id >= 0 && id < 2048 ? byId[static_cast<std::size_t>(id)] : nullptr;
}

bool setNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

namespace {

// Made at first use, so a feature that registers while other static objects are still being set up
// finds the map ready.
std::map<std::string, GameFeatureMaker>& featureMakers()
{
    static std::map<std::string, GameFeatureMaker> makers;
    return makers;
}

}  // namespace

// A name already registered keeps its first maker, and the call returns false.
bool registerGameFeature(const char* name, GameFeatureMaker make) { return featureMakers().emplace(name, make).second; }

// Makes the features in the order of their names, as the map is sorted. The store is opened only
// later, in run(), so a feature's work on its tables belongs in openStore.
PlayServer::PlayServer()
{
    for (const auto& [name, make] : featureMakers())
        features_.push_back(make(*this));
}

PlayServer::~PlayServer()
{
    if (log_)
        std::fclose(log_);
}

// The pointer leads into conns_ and holds until reap() erases the entry, so it should not be kept
// beyond the current turn of the loop.
PlayServer::Conn* PlayServer::worldConn(std::int64_t characterId)
{
    for (auto& [id, c] : conns_)
        if (!c.closed && c.side == Side::Game && c.stage == Stage::World && c.characterId == characterId)
            return &c;
    return nullptr;
}

std::optional<Store::Character> PlayServer::worldCharacter(const Conn& c)
{
    if (c.side != Side::Game || c.stage != Stage::World)
        return std::nullopt;
    return store_.character(c.characterId);
}

// Returns 2 when the setup or poll fails and 0 after an ordered stop. The log is opened first so
// that later errors reach it, and the store before the features, which create their tables in it.
int PlayServer::run(const Options& options)
{
    // Without this, writing to a standard output whose reader has gone would end the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    if (!options.log.empty() && !(log_ = std::fopen(options.log.c_str(), "ae"))) {
        say("error cannot open " + options.log + ": " + std::strerror(errno));
        return 2;
    }
    std::string error;
    if (!store_.open(options.db, error)) {
        say("error " + error);
        return 2;
    }
    for (const auto& f : features_) {
        if (!f->openStore(store_, error)) {
            say("error " + error);
            return 2;
        }
    }
    int loginPort = 0;
    if (!listenOn(options.loginPort, loginListen_, loginPort) || !listenOn(options.gamePort, gameListen_, gamePort_))
        return 2;
    // Runs once both ports are bound but before "ready", so whoever waits for that line finds the
    // commands already carried out.
    if (!options.commands.empty() && !runCommandFile(options.commands))
        return 2;
    say("login 127.0.0.1:" + std::to_string(loginPort));
    say("game 127.0.0.1:" + std::to_string(gamePort_));
    say("ready");

    // A read must not block, or it would hold up every connection.
    setNonBlocking(STDIN_FILENO);
    bool stdinOpen = true;
    while (!quit_ && !g_stop) {
        std::vector<pollfd> fds;
        // poll skips a negative descriptor, so the slot stays in place after stdin ends and the
        // listening sockets keep indices 1 and 2.
        fds.push_back({stdinOpen ? STDIN_FILENO : -1, POLLIN, 0});
        fds.push_back({loginListen_, POLLIN, 0});
        fds.push_back({gameListen_, POLLIN, 0});
        std::vector<int> ids;
        for (auto& [id, c] : conns_) {
            // Writability is asked for only while bytes wait; an idle socket is nearly always
            // writable and would make poll return at once each time.
            fds.push_back({c.fd, static_cast<short>(POLLIN | (c.outbox.empty() ? 0 : POLLOUT)), 0});
            ids.push_back(id);
        }
        int timeout = -1;
        if (queueStepMs_ > 0 && phantoms() > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextStep_ - std::chrono::steady_clock::now());
            // An overdue step gives 0 rather than a negative number, which poll would take as
            // waiting without limit.
            timeout = static_cast<int>(std::max<long long>(0, left.count()));
        }
        // The timeout is handed along a chain: the world and then each feature get the value so
        // far and return the one to use.
        timeout = worldTimeout(timeout);
        for (const auto& f : features_)
            timeout = f->timeout(timeout);
        // An interrupted poll is no error: the revents were set to 0 above, so the turn goes on
        // without socket work but still runs the ticks.
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
            say(std::string("error poll: ") + std::strerror(errno));
            return 2;
        }
        if (fds[0].revents) {
            char buf[4096];
            ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0) {
                takeControlBytes(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                stdinOpen = false;  // no more commands; go on serving
            }
        }
        if (fds[1].revents & POLLIN)
            acceptOn(loginListen_, Side::Login);
        if (fds[2].revents & POLLIN)
            acceptOn(gameListen_, Side::Game);
        // ids[i] belongs to fds[i + 3], after the three fixed slots. Connections accepted just
        // above are in neither list and wait for the next turn; one closed by an earlier handler
        // in this turn is skipped.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto it = conns_.find(ids[i]);
            const short events = fds[i + 3].revents;
            if (it == conns_.end() || it->second.closed || !events)
                continue;
            // Hang-ups and errors go to receive as well, where recv reports them and the
            // connection is closed.
            if (events & (POLLIN | POLLHUP | POLLERR))
                receive(it->second);
            if (!it->second.closed && (events & POLLOUT))
                flush(it->second);
        }
        if (queueStepMs_ > 0 && phantoms() > 0 && std::chrono::steady_clock::now() >= nextStep_) {
            // Counted from now and not from the missed time, so a late turn lets one phantom leave
            // instead of several in a row.
            nextStep_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(queueStepMs_);
            phantomsLeave(1);
        }
        worldTick();
        for (const auto& f : features_)
            f->tick();
        // Comes last, when no handler or feature is still walking over the connections.
        reap();
    }
    for (auto& [id, c] : conns_)
        ::close(c.fd);
    conns_.clear();
    say("stopped");
    return 0;
}

bool PlayServer::listenOn(int port, int& fd, int& boundPort)
{
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    // Lets a restarted server bind its port again while connections of the previous run linger in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t len = sizeof addr;
    // Port 0 lets the system choose a free port; getsockname then puts the real one into addr,
    // from which boundPort is read.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || !setNonBlocking(fd)) {
        say("error listen on port " + std::to_string(port) + ": " + std::strerror(errno));
        return false;
    }
    boundPort = ntohs(addr.sin_port);
    return true;
}

void PlayServer::acceptOn(int listenFd, Side side)
{
    for (;;) {
        const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;  // EAGAIN: no more waiting
        std::size_t open = 0;
        for (const auto& [id, c] : conns_)
            open += c.side == side && !c.closed;
        // A connection over the limit is accepted and closed at once. Left waiting, it would keep
        // the listening socket readable and poll would return without pause.
        if (open >= kMaxConnections) {
            say(std::string("refused ") + sideName(side) + " connection: " + std::to_string(open) + " open");
            ::close(fd);
            continue;
        }
        int on = 1;
        // Sends small frames right away instead of letting TCP hold them back to join them with
        // later ones.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Conn& c = conns_[nextConnId_];
        // Ids only rise, so the last entry of the map is the newest connection, which find()
        // relies on.
        c.id = nextConnId_++;
        c.fd = fd;
        c.side = side;
        say("connected " + who(c));
        if (side == Side::Login)
            onLoginConnected(c);
    }
}

void PlayServer::receive(Conn& c)
{
    char buf[65536];
    // A few reads a round, so that a client that never stops sending cannot keep the loop.
    for (int round = 0; round < 16 && !c.closed; ++round) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n == 0) {
            close(c, "by the client");
            return;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                close(c, std::string("after a receive error: ") + std::strerror(errno));
            return;
        }
        c.inbox.append(buf, static_cast<std::size_t>(n));
        // Cut whole frames; the length is checked before anything waits for the rest, so
        // the inbox never holds more than one frame's limit and one read.
        std::size_t pos = 0;
        // The length counts its own four bytes. With 10 bytes in the inbox and a length of 8, one
        // frame is handled, pos becomes 8 and the last 2 bytes wait for the next read.
        while (!c.closed && c.inbox.size() - pos >= 4) {
            const std::uint32_t length = wire::getU32(c.inbox.data() + pos);
            if (length < pk::kFrameHead || length > kMaxFrame) {
                refuse(c, "frame length " + std::to_string(length) + " outside 6 to " + std::to_string(kMaxFrame));
                return;
            }
            if (c.inbox.size() - pos < length)
                break;
            onFrame(c, c.inbox.data() + pos + 4, length - 4);
            pos += length;
        }
        if (c.closed)
            return;
        // The used bytes are removed only after the loop, because onFrame and the readers point
        // straight into the inbox.
        c.inbox.erase(0, pos);
    }
}

// Takes a frame without its length field. The lower limit checked in receive leaves at least the
// two bytes of the word read here.
void PlayServer::onFrame(Conn& c, const char* msg, std::size_t size)
{
    std::uint16_t word;
    std::memcpy(&word, msg, 2);
    // The low 11 bits are the id and the upper 5 a sequence number: 0x0805 is id 5, sequence 1.
    // The sequence of a received frame is only logged.
    const int id = word & 0x7FF;
    const std::string where =
        " id=" + std::to_string(id) + " seq=" + std::to_string(word >> 11) + " len=" + std::to_string(size + 4);
    const protodump::MessageKind* kind = messageKind(id);
    if (!kind) {
        refuse(c, "unknown message" + where);
        return;
    }
    protodump::DumpPrinter printer;
    pk::Reader check(msg + 2, msg + size);
    // A trial run over the whole body, so that a handler is reached only by messages that decode.
    // It uses up its reader, hence the second one below.
    if (!kind->decode(check, printer)) {
        refuse(c, std::string(kind->name) + where + ": the body does not decode");
        return;
    }
    say("recv " + who(c) + " " + protodump::DumpMessage(msg, size));
    pk::Reader in(msg + 2, msg + size);
    if (c.side == Side::Login)
        onLoginMessage(c, id, in);
    else
        onGameMessage(c, id, in);
}

// Ends the connection, unlike ignore(), which only reports a message that does not fit the moment
// and lets the client go on.
void PlayServer::refuse(Conn& c, const std::string& why)
{
    say("refused " + who(c) + " " + why);
    close(c, "after a refused frame");
}

void PlayServer::ignore(Conn& c, const std::string& name, const std::string& why)
{
    say("ignored " + who(c) + " " + name + ": " + why);
}

// The frame comes with its six head bytes in place and the id in the word; the length and the
// sequence are filled in here. Id 5 with sendSeq 3 gives 3 * 2048 + 5 = 6149.
void PlayServer::queueFrame(Conn& c, std::string frame)
{
    if (c.closed)
        return;
    const auto length = static_cast<std::uint32_t>(frame.size());
    std::memcpy(frame.data(), &length, 4);
    std::uint16_t word;
    std::memcpy(&word, frame.data() + 4, 2);
    word = static_cast<std::uint16_t>((word & 0x7FF) | (c.sendSeq << 11));
    std::memcpy(frame.data() + 4, &word, 2);
    // Five bits hold the sequence, so 31 is followed by 0.
    c.sendSeq = (c.sendSeq + 1) % 32;
    const std::string line = "send " + who(c) + " " + protodump::DumpMessage(frame.data() + 4, frame.size() - 4);
    c.outbox += frame;
    flush(c);
    // Told once the socket has the bytes: whoever reads the line may count on the client
    // finding the message in its next read.
    say(line);
}

// Sends until the outbox is empty or the socket takes no more; the rest waits for POLLOUT in the
// loop. This may close the connection, so callers must check closed before using it further.
void PlayServer::flush(Conn& c)
{
    while (!c.outbox.empty()) {
        const ssize_t n = ::send(c.fd, c.outbox.data(), c.outbox.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.outbox.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        close(c, std::string("after a send error: ") + std::strerror(errno));
        return;
    }
    // Measured after sending, so it counts only what the socket would not take and bounds the
    // memory a slow client can hold.
    if (c.outbox.size() > kMaxUnsent)
        close(c, "with " + std::to_string(c.outbox.size()) + " bytes the client does not read");
}

void PlayServer::close(Conn& c, const std::string& why)
{
    // Makes a second call harmless, as a failed send and a later handler may both close the same
    // connection.
    if (c.closed)
        return;
    c.closed = true;
    ::close(c.fd);
    c.fd = -1;
    say("closed " + who(c) + " " + why);
}

// A connection closes wherever a send fails, often inside a handler or a walk over the
// players that still holds what the closing would free: what it leaves is let go here,
// once the loop's turn is over.
void PlayServer::reap()
{
    for (auto it = conns_.begin(); it != conns_.end();) {
        if (!it->second.closed) {
            ++it;
            continue;
        }
        // Called before the erase, while the connection's data still exists.
        if (it->second.side == Side::Game)
            onGameClosed(it->second);
        it = conns_.erase(it);
    }
}

PlayServer::Conn* PlayServer::find(const std::string& which)
{
    // "login" or "game": the newest open connection of that side; else a connection id.
    if (which == "login" || which == "game") {
        const Side side = which == "login" ? Side::Login : Side::Game;
        for (auto it = conns_.rbegin(); it != conns_.rend(); ++it)
            if (it->second.side == side && !it->second.closed)
                return &it->second;
        return nullptr;
    }
    char* end = nullptr;
    const long id = std::strtol(which.c_str(), &end, 10);
    // The whole text must be a number: "12x" stops at the x and finds nothing.
    auto it = end && *end == '\0' ? conns_.find(static_cast<int>(id)) : conns_.end();
    return it != conns_.end() && !it->second.closed ? &it->second : nullptr;
}

void PlayServer::say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    // Flushed after each line, so that a program reading the output through a pipe sees it at
    // once.
    std::fflush(stdout);
    if (log_) {
        std::fputs((line + "\n").c_str(), log_);
        std::fflush(log_);
    }
}
