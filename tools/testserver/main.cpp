// quorvel-testserver: a scripted game server, or a login and game server, on 127.0.0.1
// (see README.md).
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "PlayServer.h"
#include "Script.h"
#include "engine/RegularFile.h"
#include "tools/wire/Wire.h"

namespace {

// A script file at most.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Flushes each line, because stdout to a pipe is otherwise buffered in blocks and a program
// waiting for "accepted" or "listening" would not see it in time.
void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Ends with status 2, apart from the 64 of a usage error. std::exit does not unwind the stack, so
// destructors of local objects do not run.
[[noreturn]] void die(const std::string& why)
{
    say("error " + why);
    std::exit(2);
}

// Plays a parsed script against one client at a time. Frame and Raw only append to a buffer; bytes
// leave on Flush, on Close or at the end of the script. Expect and Wait take client frames through
// readFrame, which blocks until a whole frame is there. A script step that cannot be met ends the
// process through fail.
class Server {
public:
    explicit Server(int listenFd) : m_listen(listenFd) {}

    void run(const std::vector<Command>& script)
    {
        for (const Command& c : script)
            step(c);
        // With a client still connected, the unsent rest of the queue goes out before the script
        // is reported done.
        if (m_client >= 0) {
            writeQueued(m_queue.size());
            say("script done");
            // Report whatever the client still sends until it closes.
            while (readFrame(nullptr)) {
            }
        } else {
            say("script done");
        }
    }

private:
    void step(const Command& c)
    {
        // Remembered so that fail can name the script line, however deep the call that failed.
        m_line = c.line;
        switch (c.kind) {
        case Command::Accept: accept(); break;
        case Command::Frame: {
            // A sequence number given in the script also resets the counter: after an explicit 31
            // the next automatic one is (31 + 1) % 32 = 0.
            int seq = c.seq >= 0 ? c.seq : m_sendSeq;
            m_sendSeq = (seq + 1) % 32;
            target() += wire::frame(c.id, seq, c.bytes);
            break;
        }
        case Command::Raw: target() += c.bytes; break;
        case Command::ZipBegin:
            // From here until ZipEnd, target sends Frame and Raw bytes to m_zip. The inner frames
            // still draw their numbers from m_sendSeq.
            m_inZip = true;
            m_zip.clear();
            break;
        case Command::ZipEnd:
            // The collected content joins the queue as one compressed frame, behind whatever was
            // queued before.
            m_inZip = false;
            m_queue += wire::compressedFrame(m_zip, static_cast<uint32_t>(c.declaredLength), c.level, c.corrupt);
            break;
        case Command::Flush:
            // A negative count means the whole queue, and a larger one is cut to its size. A small
            // count can split a frame: with 10 bytes queued and a count of 4, 6 wait for a later
            // flush.
            writeQueued(c.count < 0 ? m_queue.size() : std::min<size_t>(static_cast<size_t>(c.count), m_queue.size()));
            break;
        case Command::Expect: {
            int id = 0, seq = 0;
            if (!readFrame(&id, &seq))
                fail("client closed while a frame was expected");
            // The id must match, but the sequence number is compared only when the script gives
            // one.
            if (id != c.id || (c.seq >= 0 && seq != c.seq))
                fail("expected id " + std::to_string(c.id) + (c.seq >= 0 ? " seq " + std::to_string(c.seq) : "") +
                     ", got id " + std::to_string(id) + " seq " + std::to_string(seq));
            break;
        }
        case Command::Wait: {
            // Frame ids run from 0 to 2047, so -1 makes the loop read at least one frame for such
            // an id. Frames passed over are still reported and are gone for later steps.
            int id = -1;
            while (id != c.id) {
                if (!readFrame(&id))
                    fail("client closed while waiting for id " + std::to_string(c.id));
            }
            break;
        }
        case Command::Close:
            // Needed here because writeQueued returns early on an empty queue, before its own
            // check for a client.
            needClient();
            writeQueued(m_queue.size());
            ::close(m_client);
            m_client = -1;
            say("closed");
            break;
        case Command::Reset: {
            needClient();
            linger hard{1, 0};  // close with RST instead of FIN
            setsockopt(m_client, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
            ::close(m_client);
            m_client = -1;
            // Unlike Close, a reset drops the unsent bytes, which would otherwise go to the next
            // client.
            m_queue.clear();
            say("reset");
            break;
        }
        case Command::Sleep: std::this_thread::sleep_for(std::chrono::milliseconds(c.count)); break;
        case Command::Print: say(c.bytes); break;
        }
    }

    [[noreturn]] void fail(const std::string& why) { die("line " + std::to_string(m_line) + ": " + why); }

    std::string& target() { return m_inZip ? m_zip : m_queue; }

    void needClient()
    {
        if (m_client < 0)
            fail("no client connected");
    }

    void accept()
    {
        // A new accept replaces a client that is still connected.
        if (m_client >= 0)
            ::close(m_client);
        do {
            m_client = ::accept(m_listen, nullptr, nullptr);
        } while (m_client < 0 && errno == EINTR);
        if (m_client < 0)
            fail(std::string("accept: ") + std::strerror(errno));
        // Numbering restarts and a half-received frame of the former client is dropped. The queue
        // stays, so bytes a script queued before the accept go to this client.
        m_sendSeq = 0;
        m_inbox.clear();
        say("accepted");
    }

    void writeQueued(size_t n)
    {
        // Comes before the client check, so flushing nothing is allowed with nobody connected.
        if (n == 0)
            return;
        needClient();
        size_t sent = 0;
        while (sent < n) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error that fail can report, instead of a SIGPIPE.
            ssize_t r = ::send(m_client, m_queue.data() + sent, n - sent, MSG_NOSIGNAL);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                fail(std::string("send: ") + std::strerror(errno));
            sent += static_cast<size_t>(r);
        }
        m_queue.erase(0, n);
    }

    // Reads one client frame and reports it; false when the client closed.
    bool readFrame(int* idOut, int* seqOut = nullptr)
    {
        needClient();
        // TCP keeps no frame boundaries: one recv may bring part of a frame or several. The inbox
        // is therefore searched for a complete frame before each recv, and what follows that frame
        // stays for the next call.
        for (;;) {
            if (m_inbox.size() >= 4) {
                uint32_t len = wire::getU32(m_inbox.data());
                // The length counts the header too, so less than a header is an error. The upper
                // limit, 16777216 bytes, keeps a wrong length from making the inbox grow without
                // end.
                if (len < static_cast<uint32_t>(wire::HEAD_SIZE) || len > (1u << 24))
                    fail("client sent a bad frame length " + std::to_string(len));
                if (m_inbox.size() >= len) {
                    uint16_t word = wire::getU16(m_inbox.data() + 4);
                    // The low 11 bits hold the id and the high 5 the sequence number: 0x1805 gives
                    // id 5 and sequence 3.
                    int id = word & 0x7FF, seq = word >> 11;
                    say("recv id=" + std::to_string(id) + " seq=" + std::to_string(seq) +
                        " len=" + std::to_string(len) + " body=" + wire::toHex(m_inbox.substr(6, len - 6)));
                    m_inbox.erase(0, len);
                    if (idOut)
                        *idOut = id;
                    if (seqOut)
                        *seqOut = seq;
                    return true;
                }
            }
            char buf[65536];
            ssize_t r = ::recv(m_client, buf, sizeof(buf), 0);
            if (r < 0 && errno == EINTR)
                continue;
            // An orderly close (0) and a receive error are treated alike. The socket is closed
            // here and m_client reset, so later steps see that no client is left.
            if (r <= 0) {
                say("client closed");
                ::close(m_client);
                m_client = -1;
                return false;
            }
            m_inbox.append(buf, static_cast<size_t>(r));
        }
    }

    int m_listen;
    // -1 while no client is connected.
    int m_client = -1;
    int m_line = 0;
    // Sequence number of the next frame without an explicit one, from 0 to 31.
    int m_sendSeq = 0;
    bool m_inZip = false;
    std::string m_queue;  // bytes waiting for flush
    std::string m_zip;    // content of the compressed frame being built
    std::string m_inbox;  // client bytes not yet cut into frames
};

// Asked for (--help): on standard output, status 0; after bad arguments: on standard error, 64.
int usage(bool asked = false)
{
    std::fprintf(asked ? stdout : stderr,
                 "usage: quorvel-testserver [--port N] SCRIPT|-\n"
                 "       quorvel-testserver --play [--db FILE] [--login-port N] [--game-port N] [--commands FILE]\n"
                 "              [--log FILE]\n"
                 "       quorvel-testserver --help\n");
    return asked ? 0 : 64;
}

// The whole text must be a number: for "80x" end stops at the x and the result is false. port is
// written even then, so use it only after true.
bool portNumber(const char* text, int& port)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    port = static_cast<int>(n);
    return end && *end == '\0' && n >= 0 && n <= 65535;
}

int play(int argc, char** argv)
{
    PlayServer::Options options;
    // Starts after --play and goes in pairs of option and value. Help is tested before the value
    // is fetched, so it needs none.
    for (int i = 2; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h")
            return usage(true);
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value)
            return usage();
        if (a == "--db")
            options.db = value;
        else if (a == "--commands")
            options.commands = value;
        else if (a == "--log")
            options.log = value;
        else if ((a != "--login-port" && a != "--game-port") ||
                 !portNumber(value, a == "--login-port" ? options.loginPort : options.gamePort))
            return usage();
    }
    return PlayServer().run(options);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--play")
        return play(argc, argv);
    // The client socket already sends with MSG_NOSIGNAL; this covers output to a pipe whose reader
    // has gone, where the write then fails instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    int port = 0;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h")
            return usage(true);
        if (a == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (scriptPath.empty() && (a.size() < 2 || a[0] != '-'))  // an unknown option is no script
            scriptPath = a;
        else
            return usage();
    }
    if (scriptPath.empty() || port < 0 || port > 65535)
        return usage();

    std::string text;
    if (scriptPath == "-") {
        std::stringstream in;
        in << std::cin.rdbuf();
        text = in.str();
    } else if (const std::string why = eng::readRegularFile(scriptPath, kMaxScriptBytes, text); !why.empty()) {
        die("cannot read " + scriptPath + ": " + why);
    }
    // The whole script is parsed before the socket exists, so a syntax error ends the program
    // without a client ever connecting.
    std::vector<Command> script;
    std::string error;
    if (!parseScript(text, script, error))
        die(error);

    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    // Lets a restarted server bind the same port while connections of the last run linger in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t addrLen = sizeof(addr);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &addrLen) != 0)
        die(std::string("listen: ") + std::strerror(errno));
    // With port 0, the default, the system picks a free one. getsockname has put the real number
    // into addr, and this line is how a caller learns it.
    say("listening 127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));

    Server(fd).run(script);
    return 0;
}
