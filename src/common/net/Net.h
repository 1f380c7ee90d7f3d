#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/net/NetSocket.h"
#include "engine/Inflate.h"

// The client's one connection to the login or game server.
//
// Frames, both directions, little-endian: u32 total length (counting itself),
// u16 message word (bits 0-10 id, bits 11-15 sequence number), body. A length
// with bit 31 set marks a zlib-compressed frame (server to client only) whose
// inflated content is a run of ordinary frames.
//
// Everything runs on the main thread, except that a background thread may send
// the heartbeat: every request is built in m_GlobalMsgBuffer under a SendGuard.
class Net {
public:
    static constexpr int BUFFER_SIZE = 1048576;
    static constexpr int HEAD_SIZE = 6;                           // length + message word
    static constexpr int MAX_COMPRESSED_FRAME = BUFFER_SIZE - 4;  // declared length limit
    static constexpr int MAX_FRAME = 16 * BUFFER_SIZE;            // plain frame limit
    static constexpr int HEARTBEAT_ID = 1013;
    static constexpr int ID_MASK = 0x7FF;
    // One update dispatches at most this many messages and reads at most this
    // many bytes; the rest waits for the next update, in order.
    static constexpr int MAX_MESSAGES_PER_UPDATE = 1000;
    static constexpr int MAX_READ_PER_UPDATE = BUFFER_SIZE;
    // Bytes the socket did not take at once wait here; more than this, or
    // bytes waiting for longer than the send time-out, close the connection.
    static constexpr int MAX_UNSENT = 4 * BUFFER_SIZE;
    static constexpr int DEFAULT_SEND_TIMEOUT_MS = 10000;

    // Held from the first byte written into m_GlobalMsgBuffer until sendData
    // returns, so that the main loop and the heartbeat thread never interleave:
    //     Net::SendGuard guard(g_Net);
    class SendGuard {
    public:
        explicit SendGuard(Net& net) : m_lock(net.m_sendLock) {}

    private:
        std::lock_guard<std::recursive_mutex> m_lock;
    };

    // Where received messages go: each whole message as it is cut from the
    // stream (the u16 id word, then the body; len counts both; the bytes stay
    // valid during the call only), and the drop of whatever the receiver
    // holds back, at each new connection. The game's connection g_Net hands
    // them to the root dispatcher.
    //
    // routes, when set, points to the receiver's table of kRouteIds entries, or to null
    // while the receiver wants every message through message(). While no wait holds
    // messages back, a message goes straight to routes[id](id, msg, len). A receiver that
    // points it elsewhere says so with routesChanged(), also from a handler.
    static constexpr int kRouteIds = ID_MASK + 1;
    using Route = void (*)(int id, char* msg, int len);
    struct Receiver {
        void (*message)(char* msg, int len);
        void (*connectionStarting)();
        Route* const* routes;
    };

    explicit Net(Receiver receiver = {nullptr, nullptr, nullptr});
    ~Net();

    // Once per tick: sends what the socket did not take before, then reads and
    // dispatches what is waiting, within the per-update bounds. A send stuck
    // past the send time-out closes the connection with the error callback.
    void update();
    // Stamps the send sequence into bits 11-15 of the message word (not for
    // the heartbeat) and writes the frame without waiting: what the socket does
    // not take at once is sent by the next updates, in order. The frame's
    // length, or -1 when the socket write failed or the connection is stuck
    // (past MAX_UNSENT; the next update closes it).
    int sendData(const char* data, int len);
    void setSendTimeout(int ms) { m_nSendTimeoutMs = ms; }
    // Bytes of sent frames that the socket has not taken yet.
    int getUnsentSize();
    // Blocking connect; a new connection starts both sequences at 0.
    bool connect(const std::string& host, int port);

    // A connect the frame finishes, so the main thread never waits on it:
    // update() polls it and calls done(connected, user) once, on the main
    // thread (a dotted address that connects at once calls it from here).
    // A host name is resolved on a worker thread. Past timeoutMs the attempt
    // fails. A later connect, connectAsync or closeSocket drops a pending
    // attempt without calling done.
    using ConnectDone = void (*)(bool connected, void* user);
    static constexpr int DEFAULT_CONNECT_TIMEOUT_MS = 10000;
    void connectAsync(const std::string& host, int port, ConnectDone done, void* user,
                      int timeoutMs = DEFAULT_CONNECT_TIMEOUT_MS);
    bool isConnecting() const { return m_pPending != nullptr; }
    // The dotted address the last asynchronous connect resolved its host to
    // ("" when the host did not resolve): what a failure box shows.
    const std::string& lastConnectAddress() const { return m_lastConnectAddress; }
    void closeSocket();
    bool IsConnected();
    // Called on fatal receive errors (socket error, peer closed, bad frame).
    void setSocketRecvError(void (*callback)());
    bool DnsParse(const char* domain, char* out);

    // Closes the connection as a fatal receive error does: closeSocket, then
    // the receive-error callback.
    void connectionLost();

    void skipOneFrame();
    void clearFrameSkipCounter();
    // The receiver's routes pointer changed: the next message takes the new table.
    void routesChanged() { markDispatchChanged(); }
    // A positive id holds every message back until it arrives; -1 ends waiting.
    // A wait that lasts longer than the wait time-out closes the connection
    // as lost (connectionLost), from the update that finds it.
    void waitUntilReceived(int id);
    int getWaitCmd() const { return m_nWaitCmd; }
    bool needWait() const { return m_nWaitCmd > 0; }
    static constexpr int DEFAULT_WAIT_TIMEOUT_MS = 30000;
    void setWaitTimeout(int ms) { m_nWaitTimeoutMs = ms; }

    // Processes received bytes: dispatches every whole frame (the bytes may be
    // dispatched in place, their id words masked) and keeps the rest buffered.
    // False when a skip was requested or the connection was closed meanwhile.
    bool DealData(char* data, int len);
    // A read goes to receiveBuffer() (BUFFER_SIZE bytes, m_GlobalRecvMsgBuffer), and
    // DealReceived(n) then processes its n bytes as DealData does, except that what they
    // leave undispatched stays in the buffer instead of being copied out. The next
    // receiveBuffer() moves those bytes out before handing the buffer over again.
    char* receiveBuffer();
    bool DealReceived(int len);

    // Bytes received but not yet dispatched.
    int getBufferedSize() const;
    // Those and the bytes that have come to the socket and wait to be read: 0 once
    // every message that has come is handled.
    int getWaitingSize() const { return getBufferedSize() + m_socket.Waiting(); }
    // Changes whenever a connection is made or closed.
    unsigned getConnectionSerial() const { return m_connectionSerial; }

private:
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    struct PendingConnect;
    // Moves a pending connect on; its done callback runs when it ends.
    void pollConnect();
    // Marks the new connection made: sequences, waits and skips start over.
    void connectionMade();
    void dropPendingConnect();

    struct Run;
    // A run of dispatches from the connection's state; false when nothing may be
    // dispatched now (the connection was closed or replaced, or a skip was asked for).
    bool startRun(unsigned serial, Run& run);
    // Keeps the dispatches the run left for the rest of the update.
    void endRun();
    bool runGoesOn(Run& run);
    // The serial, a skip, a wait or the routes changed: a dispatch run reads them again.
    void markDispatchChanged();
    static constexpr int kRunChanged = 1 << 30;
    void logSequenceGap(int id, int seq) const;
    bool dealData(char* data, int len, bool inReceiveBuffer = false);
    char* streamData() { return m_bStreamInReceiveBuffer ? m_GlobalRecvMsgBuffer : m_stream.data(); }
    size_t streamEnd() const { return m_bStreamInReceiveBuffer ? m_receivedEnd : m_stream.size(); }
    void keepReceivedBytes();
    bool cutFrames(char* buf, size_t size, unsigned serial, size_t& pos);
    bool dispatchFrame(char* msg, int32_t len, Run& run);
    bool dispatchInflated(unsigned serial);
    void flushUnsent();
    bool sendStalled();
    bool waitTimedOut() const;
    bool inflateFrame(const char* frame, int len);
    void failStream();
    void dropStream();

    NetSocket m_socket;
    bool m_bConnected;
    int m_nSkipCount;
    int m_nWaitCmd;

public:
    int m_nNextRecvPackCount;

private:
    int m_nSendPackCount;
    void (*m_pfnRecvError)();
    // Received bytes not yet consumed are streamData()[m_streamPos, streamEnd()): dispatching
    // moves the offset. They lie in m_stream, whose consumed front is dropped once, when a read
    // is appended, or, left by DealReceived, in the receive buffer up to m_receivedEnd.
    std::vector<char> m_stream;
    size_t m_streamPos;
    bool m_bStreamInReceiveBuffer;
    size_t m_receivedEnd;
    eng::Inflater m_inflater;            // kept across compressed frames: no allocation per frame
    std::unique_ptr<char[]> m_inflated;  // content of the last compressed frame
    size_t m_inflatedSize;
    size_t m_inflatedPos;  // its frames before this are dispatched

    // The two buffers, owned here; the public pointers below name them.
    std::unique_ptr<char[]> m_sendBuffer;
    std::unique_ptr<char[]> m_recvBuffer;

public:
    // Every request's Send builds its frame at the start of this buffer
    // (BUFFER_SIZE bytes), and each socket read lands in the second one.
    char* const m_GlobalMsgBuffer;
    char* const m_GlobalRecvMsgBuffer;  // written through receiveBuffer() only

private:
    std::recursive_mutex m_sendLock;
    bool m_bPendingAfterSkip;  // whole frames may wait in the buffers (after a skip or the update bound)
    bool m_bDealing;
    bool m_bDispatchChanged;  // marked by markDispatchChanged, taken by a dispatch run
    int m_runLeft = 0;        // a run's dispatches left, less kRunChanged while a change is marked
    unsigned m_connectionSerial;
    bool m_bUpdating;
    int m_nDispatchBudget;       // messages this update may still dispatch
    std::vector<char> m_unsent;  // under m_sendLock
    long long m_unsentSinceMs;   // when m_unsent last became non-empty
    bool m_bSendFailed;          // the connection is to be closed as stuck
    int m_nSendTimeoutMs;
    long long m_waitSinceMs;  // when the current wait began
    int m_nWaitTimeoutMs;
    std::unique_ptr<PendingConnect> m_pPending;
    std::string m_lastConnectAddress;
    Receiver m_receiver;
};

// Set by the first connection made after it was cleared (the login state
// clears it on entry), which then calls OnFirstConnectLSToSendedMachineInfo
// (which does nothing).
extern bool g_bFirstConnectLSToSendedMachineInfo;
void OnFirstConnectLSToSendedMachineInfo();
