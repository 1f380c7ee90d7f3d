/*
 * Keeps one TCP connection and turns its byte stream into messages. update() reads what is waiting
 * and gives it to DealData, which buffers incomplete data and lets cutFrames split off
 * length-prefixed frames, inflate compressed ones and pass messages to DoMessage.
 * m_connectionSerial changes when the connection is closed or replaced, so the loops notice when a
 * handler did so and stop using the old bytes. Sends and changes of the socket in connect and
 * closeSocket run under SendGuard.
 */
#include "common/Net.h"

#include <cstdint>
#include <cstring>
#include <sys/socket.h>
#include <zlib.h>

#include "common/Log.h"
#include "protocol/MessageDispatch.h"

Net g_Net;

namespace {

inline int32_t readI32(const char* p)
{
    // Going through unsigned bytes avoids sign extension and lets the value start at an unaligned
    // address.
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

// The sequence number fills the top 5 bits of the 16-bit id word, hence 32 values, 0 to 31.
constexpr int SEQ_SHIFT = 11;
constexpr int SEQ_COUNT = 32;

}  // namespace

Net::Net()
    : m_socket(-1),
      m_bConnected(false),
      m_nSkipCount(0),
      m_nWaitCmd(-1),
      m_nNextRecvPackCount(0),
      m_nSendPackCount(0),
      m_pfnRecvError(nullptr),
      m_inflated(new char[BUFFER_SIZE]),
      m_inflatedSize(0),
      m_inflatedPos(0),
      m_GlobalMsgBuffer(new char[BUFFER_SIZE]()),
      m_GlobalRecvMsgBuffer(new char[BUFFER_SIZE]()),
      m_bPendingAfterSkip(false),
      m_bDealing(false),
      m_connectionSerial(0)
{
    m_socket.Create(AF_INET, SOCK_STREAM, IPPROTO_TCP);
}

Net::~Net()
{
    // m_inflated frees its own buffer; these two are raw arrays.
    delete[] m_GlobalMsgBuffer;
    delete[] m_GlobalRecvMsgBuffer;
}

void Net::update()
{
    if (m_bDealing)  // a handler must not pump the connection it is called from
        return;
    for (;;) {
        if (m_socket.IsSocketInvalid() || !m_bConnected)
            return;
        if (m_nSkipCount > 0) {
            Log::GetInstance()->info_out("net skip count:%d", m_nSkipCount);
            --m_nSkipCount;
            // A skip can stop cutFrames with whole frames still buffered. If the socket then has
            // nothing new, this flag makes update() call DealData with length 0 to deliver them;
            // otherwise they would wait for the next read.
            m_bPendingAfterSkip = true;
            return;
        }

        int n = m_socket.Recv(m_GlobalRecvMsgBuffer, BUFFER_SIZE, 0);
        if (n == 0 && m_bPendingAfterSkip) {
            m_bPendingAfterSkip = false;
            DealData(m_GlobalRecvMsgBuffer, 0);
            return;
        }
        m_bPendingAfterSkip = false;

        if (n > 0) {
            if (!DealData(m_GlobalRecvMsgBuffer, n))
                return;
            continue;  // drain everything waiting within this tick
        }
        if (n == NetSocket::RECV_PEER_CLOSED) {
            Log::GetInstance()->info_out("recvData peer closed");
        } else if (n < 0) {
            Log::GetInstance()->error_out("recvData len < 0");
        } else {
            return;  // nothing waiting
        }
        if (m_pfnRecvError)
            m_pfnRecvError();
        closeSocket();
        return;
    }
}

int Net::sendData(const char* data, int len)
{
    // Held from the check to the Send, so frames from two threads go out in the order of their
    // sequence numbers.
    SendGuard guard(*this);
    if (m_socket.IsSocketInvalid() || !m_bConnected)
        return -1;
    if (data == nullptr || len < HEAD_SIZE) {
        Log::GetInstance()->error_out("sendData bad frame len:%d", len);
        return -1;
    }
    // The caller's frame gets its sequence stamp in place.
    char* frame = const_cast<char*>(data);
    // The mask removes a stamp left by an earlier send, so the same buffer can be sent again.
    uint16_t id = readU16(frame + 4) & ID_MASK;
    if (id == HEARTBEAT_ID) {
        // A heartbeat carries sequence 0 and does not advance the counter.
        writeU16(frame + 4, id);
    } else {
        // Id 5 with a count of 3 becomes 5 | 3 << 11 = 6149, and 6149 >> 11 gives the 3 back.
        writeU16(frame + 4, static_cast<uint16_t>(id | (m_nSendPackCount << SEQ_SHIFT)));
        m_nSendPackCount = (m_nSendPackCount + 1) % SEQ_COUNT;
    }
    return m_socket.Send(frame, len, 0);
}

bool Net::connect(const std::string& host, int port)
{
    // The heartbeat thread waits while the descriptor changes.
    SendGuard guard(*this);
    // closeSocket takes the guard again while it is held here, so SendGuard has to allow nesting
    // on one thread.
    if (m_bConnected)
        closeSocket();
    // Raised even if the connect below fails, since the old connection's bytes are void either
    // way.
    ++m_connectionSerial;
    m_bPendingAfterSkip = false;
    // During a dispatch cutFrames is still walking these buffers, so DealData drops them when it
    // sees the new serial.
    if (!m_bDealing)
        dropStream();
    ClearDeferredMessages();

    if (!m_socket.Connect(host.c_str(), static_cast<unsigned short>(port))) {
        // A descriptor whose connect failed is not reused: the next connect makes a new one.
        m_socket.Close();
        m_bConnected = false;
        return false;
    }
    // Both directions count their frames from 0 on a new connection.
    m_nSendPackCount = 0;
    m_nNextRecvPackCount = 0;
    m_bConnected = true;
    m_nSkipCount = 0;
    m_nWaitCmd = -1;
    return true;
}

void Net::closeSocket()
{
    Log::GetInstance()->info_out("closeSocket");
    {
        SendGuard guard(*this);
        m_socket.Close();
        m_bConnected = false;
    }
    ++m_connectionSerial;
    m_bPendingAfterSkip = false;
    // Bytes of a closed connection are never taken as the start of the next
    // one. During dispatch DealData drops them once the handler returns.
    if (!m_bDealing)
        dropStream();
}

bool Net::IsConnected()
{
    return m_bConnected;
}

void Net::setSocketRecvError(void (*callback)())
{
    m_pfnRecvError = callback;
}

bool Net::DnsParse(const char* domain, char* out)
{
    return m_socket.DnsParse(domain, out);
}

void Net::skipOneFrame()
{
    ++m_nSkipCount;
}

void Net::clearFrameSkipCounter()
{
    m_nSkipCount = 0;
}

void Net::waitUntilReceived(int id)
{
    m_nWaitCmd = id;
}

int Net::getBufferedSize() const
{
    return static_cast<int>(m_stream.size() + (m_inflatedSize - m_inflatedPos));
}

void Net::dropStream()
{
    m_stream.clear();
    m_inflatedSize = 0;
    m_inflatedPos = 0;
}

// After a bad length the start of the next frame cannot be found, so the connection is given up.
// The callback runs after the close and so sees a closed connection.
void Net::failStream()
{
    closeSocket();
    if (m_pfnRecvError)
        m_pfnRecvError();
}

bool Net::DealData(char* data, int len)
{
    if (m_bDealing)
        return false;
    m_bDealing = true;
    const unsigned serial = m_connectionSerial;
    bool result = true;

    // Frames left from a compressed frame come before anything newer.
    if (m_inflatedPos < m_inflatedSize) {
        result = cutFrames(m_inflated.get(), m_inflatedSize, true, serial, m_inflatedPos);
        if (m_inflatedPos >= m_inflatedSize)
            m_inflatedSize = m_inflatedPos = 0;
    }

    if (result && m_stream.empty() && len > 0) {
        // Nothing buffered: cut the frames where they were read, keep the rest.
        size_t pos = 0;
        // A read of 180 bytes holding frames of 100 and 50 leaves pos at 150, and the last 30
        // bytes go to m_stream.
        result = cutFrames(data, static_cast<size_t>(len), false, serial, pos);
        if (serial == m_connectionSerial && pos < static_cast<size_t>(len))
            m_stream.assign(data + pos, data + len);
    } else {
        // New bytes are kept even when the inflated frames above stopped early; they are cut in a
        // later call, which preserves the order.
        if (len > 0)
            m_stream.insert(m_stream.end(), data, data + len);
        if (result) {
            size_t pos = 0;
            result = cutFrames(m_stream.data(), m_stream.size(), false, serial, pos);
            if (serial == m_connectionSerial)
                m_stream.erase(m_stream.begin(), m_stream.begin() + static_cast<std::ptrdiff_t>(pos));
        }
    }

    m_bDealing = false;
    if (serial != m_connectionSerial) {
        dropStream();
        return false;
    }
    return result;
}

// Dispatches whole frames and moves pos past them, so the caller knows what was used up even after
// an early stop. True means that no whole frame is left; false means a handler closed the
// connection or asked for a skip, or the stream failed.
bool Net::cutFrames(char* buf, size_t size, bool inflated, unsigned serial, size_t& pos)
{
    while (size - pos >= static_cast<size_t>(HEAD_SIZE)) {
        int32_t len = readI32(buf + pos);
        if (len < 0) {
            // The top bit of the length marks a compressed frame: bytes 64 00 00 80 read as
            // 0x80000064, which is negative, and the mask leaves 100.
            int32_t total = len & 0x7FFFFFFF;
            if (total > MAX_COMPRESSED_FRAME) {
                Log::GetInstance()->error_out("DealData datalen:%d < 0 remainLen:%d, DealData is Compressed!", total,
                              static_cast<int>(size - pos));
                failStream();
                return false;
            }
            if (inflated || total < HEAD_SIZE) {
                Log::GetInstance()->error_out("DealData bad compressed frame datalen:%d", total);
                failStream();
                return false;
            }
            if (size - pos < static_cast<size_t>(total))
                break;  // wait for the rest
            if (!inflateFrame(buf + pos, total)) {
                failStream();
                return false;
            }
            // Moved on before the inner frames are dispatched: if a skip stops them midway, the
            // rest stays in m_inflated and this frame is not inflated twice.
            pos += static_cast<size_t>(total);
            bool done = cutFrames(m_inflated.get(), m_inflatedSize, true, serial, m_inflatedPos);
            if (m_inflatedPos >= m_inflatedSize)
                m_inflatedSize = m_inflatedPos = 0;
            if (!done)
                return false;
            continue;
        }
        if (len < HEAD_SIZE || len > MAX_FRAME) {
            Log::GetInstance()->error_out("DealData bad frame datalen:%d", len);
            failStream();
            return false;
        }
        if (size - pos < static_cast<size_t>(len))
            break;  // incomplete: waits for the next read

        char* msg = buf + pos + 4;
        // Also moved before the dispatch, so a frame whose handler stops the loop is not delivered
        // again.
        pos += static_cast<size_t>(len);

        uint16_t word = readU16(msg);
        int id = word & ID_MASK;
        int seq = word >> SEQ_SHIFT;
        // A mismatch is only logged: the message is still delivered, and the expected number goes
        // up by one rather than following the received one.
        if (seq != m_nNextRecvPackCount)
            Log::GetInstance()->error_out("nCmd:%d nRecvPackCount[%d] != m_nNextRecvPackCount[%d]", id, seq, m_nNextRecvPackCount);
        m_nNextRecvPackCount = (m_nNextRecvPackCount + 1) % SEQ_COUNT;
        // Handlers get the id without its sequence bits.
        writeU16(msg, static_cast<uint16_t>(id));

        DoMessage(msg, len - 4);

        if (serial != m_connectionSerial)
            return false;  // a handler closed or replaced the connection
        if (m_nSkipCount > 0)
            return false;
    }
    return true;
}

bool Net::inflateFrame(const char* frame, int len)
{
    // Goes in as the capacity and comes back as the size written; content larger than BUFFER_SIZE
    // makes uncompress fail.
    uLongf outLen = BUFFER_SIZE;
    int rc = uncompress(reinterpret_cast<Bytef*>(m_inflated.get()), &outLen,
                        reinterpret_cast<const Bytef*>(frame + HEAD_SIZE), static_cast<uLong>(len - HEAD_SIZE));
    if (rc != Z_OK) {
        Log::GetInstance()->error_out("uncompress error:%d tempDatalen:%d compressing data failed!", rc, len);
        return false;
    }
    // The content must be whole ordinary frames: nothing nested, nothing cut.
    size_t size = outLen;
    size_t pos = 0;
    while (pos < size) {
        if (size - pos < static_cast<size_t>(HEAD_SIZE)) {
            Log::GetInstance()->error_out("uncompress content ends inside a frame head remain:%d", static_cast<int>(size - pos));
            return false;
        }
        int32_t inner = readI32(m_inflated.get() + pos);
        // The lower bound also refuses negative lengths, which would mark a nested compressed
        // frame. Because the whole content is checked first, no message of a bad frame is
        // dispatched.
        if (inner < HEAD_SIZE || static_cast<size_t>(inner) > size - pos) {
            Log::GetInstance()->error_out("uncompress content holds a bad frame datalen:%d remain:%d", inner,
                          static_cast<int>(size - pos));
            return false;
        }
        pos += static_cast<size_t>(inner);
    }
    m_inflatedSize = size;
    m_inflatedPos = 0;
    return true;
}
