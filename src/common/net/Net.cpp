#include "common/net/Net.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <zlib.h>

#include "common/util/Log.h"
#include "engine/Inflate.h"
#include "engine/ThreadSignalStack.h"

bool g_bFirstConnectLSToSendedMachineInfo = false;

void OnFirstConnectLSToSendedMachineInfo() {}

namespace {

inline int32_t readI32(const char* p)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

inline uint16_t readU16(const char* p)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

inline void writeU16(char* p, uint16_t v)
{
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

constexpr int SEQ_SHIFT = 11;
constexpr int SEQ_COUNT = 32;  // a power of two: counters wrap with a mask
static_assert((SEQ_COUNT & (SEQ_COUNT - 1)) == 0);

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Net::Net(Receiver receiver)
    : m_socket(-1), m_bConnected(false), m_nSkipCount(0), m_nWaitCmd(-1), m_nNextRecvPackCount(0), m_nSendPackCount(0),
      m_pfnRecvError(nullptr), m_streamPos(0), m_bStreamInReceiveBuffer(false), m_receivedEnd(0),
      m_inflated(new char[BUFFER_SIZE]), m_inflatedSize(0), m_inflatedPos(0), m_sendBuffer(new char[BUFFER_SIZE]()),
      m_recvBuffer(new char[BUFFER_SIZE]()), m_GlobalMsgBuffer(m_sendBuffer.get()),
      m_GlobalRecvMsgBuffer(m_recvBuffer.get()), m_bPendingAfterSkip(false), m_bDealing(false),
      m_bDispatchChanged(false), m_connectionSerial(0), m_bUpdating(false), m_nDispatchBudget(MAX_MESSAGES_PER_UPDATE),
      m_unsentSinceMs(0), m_bSendFailed(false), m_nSendTimeoutMs(DEFAULT_SEND_TIMEOUT_MS), m_waitSinceMs(0),
      m_nWaitTimeoutMs(DEFAULT_WAIT_TIMEOUT_MS), m_receiver(receiver)
{
    m_socket.Create(AF_INET, SOCK_STREAM, IPPROTO_TCP);
}

// A connect under way: first the host's address (from a worker for a name),
// then the socket's own connect.
struct Net::PendingConnect {
    struct Lookup {
        std::atomic<bool> done{false};
        bool ok = false;
        sockaddr_in addr{};
    };
    std::shared_ptr<Lookup> lookup;  // shared with the resolving worker
    bool connecting = false;         // the socket's connect is under way
    std::string host;
    int port = 0;
    ConnectDone done = nullptr;
    void* user = nullptr;
    std::chrono::steady_clock::time_point deadline;
};

Net::~Net() = default;

void Net::update()
{
    if (m_bDealing)  // a handler must not pump the connection it is called from
        return;
    if (m_pPending)
        pollConnect();
    if (sendStalled()) {
        if (m_pfnRecvError)
            m_pfnRecvError();
        closeSocket();
        return;
    }
    if (waitTimedOut()) {
        Log::GetInstance()->error_out("waiting for message %d timed out after %d ms", m_nWaitCmd, m_nWaitTimeoutMs);
        connectionLost();
        return;
    }
    m_bUpdating = true;
    m_nDispatchBudget = MAX_MESSAGES_PER_UPDATE;
    int readBytes = 0;
    for (;;) {
        if (m_socket.IsSocketInvalid() || !m_bConnected)
            break;
        if (m_nSkipCount > 0) {
            Log::GetInstance()->info_out("net skip count:%d", m_nSkipCount);
            --m_nSkipCount;
            m_bPendingAfterSkip = true;
            break;
        }
        // Frames carried over from an earlier tick go before anything newer.
        if (m_bPendingAfterSkip) {
            m_bPendingAfterSkip = false;
            if (!dealData(m_GlobalRecvMsgBuffer, 0))
                break;
        }
        if (readBytes >= MAX_READ_PER_UPDATE)
            break;

        int n = m_socket.Recv(receiveBuffer(), BUFFER_SIZE, 0);
        if (n > 0) {
            readBytes += n;
            if (!dealData(m_GlobalRecvMsgBuffer, n, true))
                break;
            continue;  // drain what is waiting, up to the bounds
        }
        if (n == 0)
            break;  // nothing waiting
        if (n == NetSocket::RECV_PEER_CLOSED)
            Log::GetInstance()->info_out("recvData peer closed");
        else
            Log::GetInstance()->error_out("recvData len < 0");
        if (m_pfnRecvError)
            m_pfnRecvError();
        closeSocket();
        break;
    }
    m_bUpdating = false;
}

// Sends what waits; true when the connection is to be closed as stuck: bytes
// have waited since longer than the send time-out (a peer that takes a
// trickle now and then counts as stuck too).
bool Net::sendStalled()
{
    SendGuard guard(*this);
    if (!m_bConnected)
        return false;
    flushUnsent();
    if (!m_bSendFailed && !m_unsent.empty() && nowMs() - m_unsentSinceMs > m_nSendTimeoutMs) {
        Log::GetInstance()->error_out("sendData stuck for %d ms, %d bytes unsent", m_nSendTimeoutMs,
                                      static_cast<int>(m_unsent.size()));
        m_bSendFailed = true;
    }
    return m_bSendFailed;
}

void Net::flushUnsent()
{
    if (m_unsent.empty() || m_socket.IsSocketInvalid())
        return;
    int n = m_socket.SendNoWait(m_unsent.data(), static_cast<int>(m_unsent.size()));
    if (n < 0) {
        m_unsent.clear();  // the connection is broken; the receive step finds out
        return;
    }
    if (n > 0)
        m_unsent.erase(m_unsent.begin(), m_unsent.begin() + n);
}

int Net::getUnsentSize()
{
    SendGuard guard(*this);
    return static_cast<int>(m_unsent.size());
}

int Net::sendData(const char* data, int len)
{
    SendGuard guard(*this);
    if (m_socket.IsSocketInvalid() || !m_bConnected)
        return -1;
    if (data == nullptr || len < HEAD_SIZE) {
        Log::GetInstance()->error_out("sendData bad frame len:%d", len);
        return -1;
    }
    // The sequence number goes into bits 11-15 of the message word in the
    // caller's buffer, as every sender expects (a Send builds its frame in
    // m_GlobalMsgBuffer): the const of the interface does not hold here.
    char* frame = const_cast<char*>(data);
    uint16_t id = readU16(frame + 4) & ID_MASK;
    if (id == HEARTBEAT_ID) {
        writeU16(frame + 4, id);
    } else {
        writeU16(frame + 4, static_cast<uint16_t>(id | (m_nSendPackCount << SEQ_SHIFT)));
        m_nSendPackCount = (m_nSendPackCount + 1) & (SEQ_COUNT - 1);
    }
    if (m_bSendFailed)
        return -1;
    flushUnsent();
    int sent = 0;
    if (m_unsent.empty()) {
        sent = m_socket.SendNoWait(frame, len);
        if (sent < 0)
            return -1;
        if (sent == len)
            return len;
        m_unsentSinceMs = nowMs();
    }
    if (m_unsent.size() + static_cast<size_t>(len - sent) > static_cast<size_t>(MAX_UNSENT)) {
        Log::GetInstance()->error_out("sendData %d bytes unsent, the peer takes nothing",
                                      static_cast<int>(m_unsent.size()));
        m_bSendFailed = true;  // the next update closes the connection
        return -1;
    }
    m_unsent.insert(m_unsent.end(), frame + sent, frame + len);
    return len;
}

bool Net::connect(const std::string& host, int port)
{
    // The heartbeat thread waits while the descriptor changes.
    SendGuard guard(*this);
    dropPendingConnect();
    if (m_bConnected)
        closeSocket();
    ++m_connectionSerial;
    markDispatchChanged();
    m_bPendingAfterSkip = false;
    if (!m_bDealing)
        dropStream();
    if (m_receiver.connectionStarting)
        m_receiver.connectionStarting();

    if (!m_socket.Connect(host.c_str(), static_cast<unsigned short>(port))) {
        // A descriptor whose connect failed is not reused: the next connect makes a new one.
        m_socket.Close();
        m_bConnected = false;
        return false;
    }
    connectionMade();
    return true;
}

void Net::connectionMade()
{
    m_nSendPackCount = 0;
    m_nNextRecvPackCount = 0;
    m_unsent.clear();
    m_bSendFailed = false;
    m_bConnected = true;
    m_nSkipCount = 0;
    m_nWaitCmd = -1;
    markDispatchChanged();
    if (!g_bFirstConnectLSToSendedMachineInfo) {
        g_bFirstConnectLSToSendedMachineInfo = true;
        OnFirstConnectLSToSendedMachineInfo();
    }
}

void Net::dropPendingConnect()
{
    m_pPending.reset();  // a resolving worker finishes into its own share
}

void Net::connectAsync(const std::string& host, int port, ConnectDone done, void* user, int timeoutMs)
{
    {
        SendGuard guard(*this);
        dropPendingConnect();
        if (m_bConnected)
            closeSocket();
        else
            m_socket.Close();
        ++m_connectionSerial;
        markDispatchChanged();
        m_bPendingAfterSkip = false;
        if (!m_bDealing)
            dropStream();
        if (m_receiver.connectionStarting)
            m_receiver.connectionStarting();
    }
    auto pending = std::make_unique<PendingConnect>();
    pending->lookup = std::make_shared<PendingConnect::Lookup>();
    pending->host = host;
    pending->port = port;
    pending->done = done;
    pending->user = user;
    pending->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    Log::GetInstance()->info_out("connect ip:%s port:%d begin", host.c_str(), port);
    m_lastConnectAddress.clear();
    if (port <= 0 || port > 65535) {
        pending->lookup->done = true;
    } else if (numericaddr(host.c_str(), port, &pending->lookup->addr)) {
        pending->lookup->ok = true;
        pending->lookup->done = true;
    } else {
        std::thread([lookup = pending->lookup, name = host, port] {
            eng::ThreadSignalStack signalStack;  // a crash here still writes its dump
            lookup->ok = domainname2addr(name.c_str(), port, &lookup->addr) == 0;
            lookup->done.store(true);
        }).detach();
    }
    m_pPending = std::move(pending);
    pollConnect();
}

void Net::pollConnect()
{
    PendingConnect& p = *m_pPending;
    int result = 0;  // 1 connected, -1 failed
    if (!p.connecting) {
        if (p.lookup->done.load()) {
            if (!p.lookup->ok) {
                result = -1;
            } else {
                char dotted[INET_ADDRSTRLEN] = {};
                if (inet_ntop(AF_INET, &p.lookup->addr.sin_addr, dotted, sizeof(dotted)))
                    m_lastConnectAddress = dotted;
                SendGuard guard(*this);
                result = m_socket.ConnectStart(p.lookup->addr);
                p.connecting = result == 0;
            }
        }
    } else {
        result = m_socket.ConnectPoll();
    }
    if (result == 0 && std::chrono::steady_clock::now() >= p.deadline) {
        Log::GetInstance()->info_out("connect ip:%s port:%d timed out", p.host.c_str(), p.port);
        result = -1;
    }
    if (result == 0)
        return;
    const ConnectDone done = p.done;
    void* user = p.user;
    Log::GetInstance()->info_out("connect ip:%s port:%d %s", p.host.c_str(), p.port, result > 0 ? "succ" : "error");
    m_pPending.reset();
    {
        SendGuard guard(*this);
        if (result > 0)
            connectionMade();
        else
            m_socket.Close();  // a descriptor whose connect failed is not reused
    }
    if (done)
        done(result > 0, user);
}

void Net::closeSocket()
{
    Log::GetInstance()->info_out("closeSocket");
    {
        SendGuard guard(*this);
        dropPendingConnect();
        m_socket.Close();
        m_bConnected = false;
        m_unsent.clear();
        m_bSendFailed = false;
    }
    ++m_connectionSerial;
    markDispatchChanged();
    m_bPendingAfterSkip = false;
    // Bytes of a closed connection are never taken as the start of the next
    // one. During dispatch DealData drops them once the handler returns.
    if (!m_bDealing)
        dropStream();
}

bool Net::IsConnected() { return m_bConnected; }

void Net::setSocketRecvError(void (*callback)()) { m_pfnRecvError = callback; }

bool Net::DnsParse(const char* domain, char* out) { return m_socket.DnsParse(domain, out); }

void Net::skipOneFrame()
{
    ++m_nSkipCount;
    markDispatchChanged();
}

void Net::clearFrameSkipCounter()
{
    m_nSkipCount = 0;
    markDispatchChanged();
}

void Net::waitUntilReceived(int id)
{
    m_nWaitCmd = id;
    markDispatchChanged();
    if (id > 0)
        m_waitSinceMs = nowMs();
}

bool Net::waitTimedOut() const { return needWait() && m_bConnected && nowMs() - m_waitSinceMs > m_nWaitTimeoutMs; }

int Net::getBufferedSize() const
{
    return static_cast<int>(streamEnd() - m_streamPos + (m_inflatedSize - m_inflatedPos));
}

void Net::dropStream()
{
    m_stream.clear();
    m_streamPos = 0;
    m_bStreamInReceiveBuffer = false;
    m_inflatedSize = 0;
    m_inflatedPos = 0;
}

void Net::connectionLost()
{
    closeSocket();
    if (m_pfnRecvError)
        m_pfnRecvError();
}

void Net::failStream() { connectionLost(); }

bool Net::DealData(char* data, int len)
{
    // A handler's call changes nothing: dealData refuses it, and the budget is the running update's.
    if (!m_bUpdating && !m_bDealing)
        m_nDispatchBudget = MAX_MESSAGES_PER_UPDATE;
    return dealData(data, len);
}

char* Net::receiveBuffer()
{
    if (!m_bDealing)
        keepReceivedBytes();
    return m_GlobalRecvMsgBuffer;
}

bool Net::DealReceived(int len)
{
    if (!m_bUpdating && !m_bDealing)
        m_nDispatchBudget = MAX_MESSAGES_PER_UPDATE;
    return dealData(m_GlobalRecvMsgBuffer, len, true);
}

// Bytes a read left in the receive buffer move to m_stream, so the next read may overwrite it.
void Net::keepReceivedBytes()
{
    if (!m_bStreamInReceiveBuffer)
        return;
    m_stream.assign(m_GlobalRecvMsgBuffer + m_streamPos, m_GlobalRecvMsgBuffer + m_receivedEnd);
    m_streamPos = 0;
    m_bStreamInReceiveBuffer = false;
}

bool Net::dealData(char* data, int len, bool inReceiveBuffer)
{
    if (m_bDealing)
        return false;
    m_bDealing = true;
    const unsigned serial = m_connectionSerial;
    bool result = true;

    // Frames left from a compressed frame come before anything newer.
    if (m_inflatedPos < m_inflatedSize)
        result = dispatchInflated(serial);

    if (result && m_streamPos == streamEnd() && len > 0) {
        // Nothing buffered: cut the frames where they were read, keep the rest (where the
        // read lies when that is the receive buffer, which the next read empties first).
        size_t pos = 0;
        result = cutFrames(data, static_cast<size_t>(len), serial, pos);
        if (serial == m_connectionSerial) {
            if (inReceiveBuffer && pos < static_cast<size_t>(len)) {
                m_stream.clear();
                m_bStreamInReceiveBuffer = true;
                m_receivedEnd = static_cast<size_t>(len);
                m_streamPos = pos;
            } else {
                m_stream.assign(data + pos, data + len);
                m_streamPos = 0;
            }
        }
    } else {
        if (len > 0) {
            keepReceivedBytes();
            // The consumed front goes once per read, not once per update.
            m_stream.erase(m_stream.begin(), m_stream.begin() + static_cast<std::ptrdiff_t>(m_streamPos));
            m_streamPos = 0;
            m_stream.insert(m_stream.end(), data, data + len);
        }
        if (result) {
            size_t pos = m_streamPos;
            result = cutFrames(streamData(), streamEnd(), serial, pos);
            if (serial == m_connectionSerial)
                m_streamPos = pos;
        }
    }
    if (m_streamPos == streamEnd()) {
        m_stream.clear();
        m_streamPos = 0;
        m_bStreamInReceiveBuffer = false;
    }

    m_bDealing = false;
    if (serial != m_connectionSerial) {
        dropStream();
        return false;
    }
    return result;
}

// A run of dispatches reads the connection's state once, and again only after a handler
// changed it (closed or replaced the connection, asked for a skip, began or ended a wait,
// changed the receiver's routes): each of these marks the change and takes kRunChanged
// off m_runLeft, the dispatches left in this update, so that one count after each
// handler finds both the change and the update's bound.
struct Net::Run {
    // The receiver's routes while messages go straight to them (no wait holds them back),
    // else null.
    Route* routes;
    unsigned serial;
    int nextSeq;  // the sequence number the next frame must carry

    // False when the rest must wait: the connection was closed or replaced, or a skip was asked for.
    bool reread(Net& net)
    {
        if (net.m_bDispatchChanged) {
            net.m_bDispatchChanged = false;
            net.m_runLeft += kRunChanged;
        }
        if (serial != net.m_connectionSerial || net.m_nSkipCount > 0)
            return false;
        routes = net.m_nWaitCmd <= 0 && net.m_receiver.routes ? *net.m_receiver.routes : nullptr;
        nextSeq = net.m_nNextRecvPackCount;
        return true;
    }
};

void Net::markDispatchChanged()
{
    if (!m_bDispatchChanged) {
        m_bDispatchChanged = true;
        m_runLeft -= kRunChanged;
    }
}

inline bool Net::startRun(unsigned serial, Run& run)
{
    m_bDispatchChanged = false;
    m_runLeft = m_nDispatchBudget;
    run = Run{nullptr, serial, m_nNextRecvPackCount};
    return run.reread(*this);
}

inline void Net::endRun() { m_nDispatchBudget = m_bDispatchChanged ? m_runLeft + kRunChanged : m_runLeft; }

void Net::logSequenceGap(int id, int seq) const
{
    Log::GetInstance()->error_folded("nCmd:%d nRecvPackCount[%d] != m_nNextRecvPackCount[%d]", id, seq,
                                     m_nNextRecvPackCount);
}

// After a handler that changed the connection's state or took this update's last dispatch:
// whether the run goes on.
inline bool Net::runGoesOn(Run& run)
{
    if (m_bDispatchChanged && !run.reread(*this))
        return false;
    if (m_runLeft <= 0) {
        m_bPendingAfterSkip = true;  // the rest waits for the next update
        return false;
    }
    return true;
}

// One whole frame: the sequence number checked and advanced, the id written back, the
// frame handed on. False when the rest must wait: the connection was closed or replaced,
// a skip was asked for, or this update's bound is reached.
inline bool Net::dispatchFrame(char* msg, int32_t len, Run& run)
{
    const uint16_t word = readU16(msg);
    const int id = word & ID_MASK;
    if ((word >> SEQ_SHIFT) != run.nextSeq) [[unlikely]]
        logSequenceGap(id, word >> SEQ_SHIFT);
    run.nextSeq = (run.nextSeq + 1) & (SEQ_COUNT - 1);
    m_nNextRecvPackCount = run.nextSeq;  // as the handler may read it
    writeU16(msg, static_cast<uint16_t>(id));

    if (run.routes) [[likely]]
        run.routes[id](id, msg, len - 4);
    else if (m_receiver.message)
        m_receiver.message(msg, len - 4);

    if (--m_runLeft <= 0) [[unlikely]]
        return runGoesOn(run);
    return true;
}

bool Net::dispatchInflated(unsigned serial)
{
    // The frames of a compressed frame are checked as they come, as plain ones are; the
    // content is whole, so a frame it cuts short is an error and not one to wait for.
    char* buf = m_inflated.get();
    const size_t size = m_inflatedSize;
    size_t pos = m_inflatedPos;
    Run run;
    if (!startRun(serial, run))
        return false;  // closed, replaced or skipping: the rest waits
    bool result = true;
    while (pos < size) {
        const size_t remain = size - pos;
        if (remain < static_cast<size_t>(HEAD_SIZE)) {
            Log::GetInstance()->error_out("uncompress content ends inside a frame head remain:%d",
                                          static_cast<int>(remain));
            m_inflatedPos = pos;
            endRun();
            failStream();
            return false;
        }
        const int32_t len = readI32(buf + pos);
        if (len < HEAD_SIZE || static_cast<size_t>(len) > remain) {
            Log::GetInstance()->error_out("uncompress content holds a bad frame datalen:%d remain:%d", len,
                                          static_cast<int>(remain));
            m_inflatedPos = pos;
            endRun();
            failStream();
            return false;
        }
        char* msg = buf + pos + 4;
        pos += static_cast<size_t>(len);
        if (!dispatchFrame(msg, len, run)) {
            result = false;
            break;
        }
    }
    endRun();
    if (pos >= size)
        m_inflatedSize = m_inflatedPos = 0;
    else
        m_inflatedPos = pos;
    return result;
}

bool Net::cutFrames(char* buf, size_t size, unsigned serial, size_t& pos)
{
    char* at = buf + pos;
    char* const end = buf + size;
    Run run;
    if (!startRun(serial, run))
        return false;  // closed, replaced or skipping: the rest waits
    bool result = true;
    while (end - at >= HEAD_SIZE) {
        const int32_t len = readI32(at);
        // One test passes a plain frame of a sound length; a compressed one (bit 31) fails it too.
        if (static_cast<uint32_t>(len) - uint32_t{HEAD_SIZE} <= static_cast<uint32_t>(MAX_FRAME - HEAD_SIZE))
            [[likely]] {
            if (end - at < len)
                break;  // incomplete: waits for the next read
            char* msg = at + 4;
            at += len;
            if (!dispatchFrame(msg, len, run)) {
                result = false;
                break;
            }
            continue;
        }
        if (len < 0) {
            const int32_t total = len & 0x7FFFFFFF;
            if (total > MAX_COMPRESSED_FRAME) {
                Log::GetInstance()->error_out("DealData datalen:%d < 0 remainLen:%d, DealData is Compressed!", total,
                                              static_cast<int>(end - at));
                failStream();
                result = false;
                break;
            }
            if (total < HEAD_SIZE) {
                Log::GetInstance()->error_out("DealData bad compressed frame datalen:%d", total);
                failStream();
                result = false;
                break;
            }
            if (end - at < total)
                break;  // wait for the rest
            if (!inflateFrame(at, total)) {
                failStream();
                result = false;
                break;
            }
            at += total;
            endRun();
            if (!dispatchInflated(serial)) {
                pos = static_cast<size_t>(at - buf);
                return false;
            }
            if (!startRun(serial, run)) {
                result = false;  // a handler of the inflated frames closed or skipped: the rest waits
                break;
            }
            continue;
        }
        Log::GetInstance()->error_out("DealData bad frame datalen:%d", len);
        failStream();
        result = false;
        break;
    }
    endRun();
    pos = static_cast<size_t>(at - buf);
    return result;
}

bool Net::inflateFrame(const char* frame, int len)
{
    size_t size = 0;
    int rc =
        m_inflater.into(frame + HEAD_SIZE, static_cast<size_t>(len - HEAD_SIZE), m_inflated.get(), BUFFER_SIZE, size);
    if (rc != Z_OK) {
        Log::GetInstance()->error_out("uncompress error:%d tempDatalen:%d compressing data failed!", rc, len);
        return false;
    }
    m_inflatedSize = size;
    m_inflatedPos = 0;
    return true;
}
