// A* path seeking over the cells of a walk grid with eight neighbours.
//
// The open list is a 1-based binary heap on f; every cell has a packed
// 5-byte record whose 12-bit stamp says whether it is in the open or the
// closed list of the current search and whose 20-bit position is its slot
// there, so membership is one array access and the grid is not cleared
// between searches (only when the stamps wrap, once every 2047 searches).
// Nodes come from a fixed pool reused by every search: once the arrays have
// their size a search allocates nothing (paths included, when the caller
// reuses its Pathway).
//
// Costs come from a callback (negative: the cell cannot be entered); a step
// costs the same straight or diagonal, the estimate is 10 per cell of
// Chebyshev distance (plus 4 for a node first reached diagonally), so the
// search follows the estimate closely rather than being shortest-exact.
// Diagonal steps are allowed even between two blocked side cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct TileCoord {
    int32_t x = 0;
    int32_t y = 0;

    constexpr TileCoord() = default;
    constexpr TileCoord(int32_t cx, int32_t cy) : x(cx), y(cy) {}
    constexpr bool operator==(const TileCoord& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const TileCoord& o) const { return !(*this == o); }
    constexpr TileCoord operator-(const TileCoord& o) const { return {x - o.x, y - o.y}; }
};

struct BusStation;
using BusStationMap = std::map<int, BusStation>;

// What the bus-station search asks of the current map.
class CPathSeekerDelegate {
public:
    virtual ~CPathSeekerDelegate() = default;
    // The map's stations by id, or null.
    virtual BusStationMap* getStations() { return nullptr; }
    // Cost of entering the cell; negative when it cannot be entered.
    virtual int getCost(int, int) { return 1; }
    // Cell size in map units.
    virtual void getTileSize(int* w, int* h)
    {
        *w = 0;
        *h = 0;
    }
    // Distance in units under which a walk is tried before the stations; 0
    // means the default.
    virtual int getUseBusPathMinDis() { return 0; }
    virtual int getMaxStationId() { return 0; }
};

class CPathSeeker {
public:
    using CostFunction = int (*)(void* user, long x, long y);
    static constexpr unsigned kDefaultNodes = 10000;
    static constexpr int kMaxStamp = 4095;

    // A list of cells in walking order. Popping moves a head index, so a
    // reused Pathway keeps its storage.
    class Pathway {
    public:
        bool Pop(TileCoord& out)
        {
            if (m_head >= m_cells.size())
                return false;
            out = m_cells[m_head++];
            return true;
        }
        void clear()
        {
            m_cells.clear();
            m_head = 0;
        }
        void push_back(const TileCoord& c) { m_cells.push_back(c); }
        size_t size() const { return m_cells.size() - m_head; }
        bool empty() const { return size() == 0; }
        const TileCoord& operator[](size_t i) const { return m_cells[m_head + i]; }
        const TileCoord& front() const { return m_cells[m_head]; }
        const TileCoord& back() const { return m_cells.back(); }
        std::vector<TileCoord> toVector() const { return {m_cells.begin() + long(m_head), m_cells.end()}; }
        void reserve(size_t n) { m_cells.reserve(n); }
        // Reverses the remaining cells in place.
        void reverse();

    private:
        std::vector<TileCoord> m_cells;
        size_t m_head = 0;
    };

    struct Node {
        int16_t x = 0;
        int16_t y = 0;
        int32_t f = 0;
        int32_t g = 0;
        int32_t h = 0;
        Node* parent = nullptr;
        Node* children[8] = {};
    };

    // One packed record per cell: byte 0 unused, a 12-bit list stamp (byte 1
    // and the low four bits of byte 2), a 20-bit 1-based list position (the
    // high four bits of byte 2, then bytes 3 and 4, least significant first).
    struct MapNode {
        uint8_t bytes[5] = {};
        unsigned stamp() const { return bytes[1] | (unsigned(bytes[2] & 0x0F) << 8); }
        unsigned position() const
        {
            return (unsigned(bytes[2]) >> 4) | (unsigned(bytes[3]) << 4) | (unsigned(bytes[4]) << 12);
        }
        void set(unsigned stamp, unsigned position)
        {
            bytes[1] = uint8_t(stamp);
            bytes[2] = uint8_t(((stamp >> 8) & 0x0F) | ((position & 0x0F) << 4));
            bytes[3] = uint8_t(position >> 4);
            bytes[4] = uint8_t(position >> 12);
        }
        void setPosition(unsigned position) { set(stamp(), position); }
        void clear() { set(0, 0); }
    };
    static_assert(sizeof(MapNode) == 5, "packed cell record");

    class Lists {
    public:
        void Reset(unsigned maxNodes, int width, int height);
        Node* NewNode();
        bool IsOpenEmpty() const { return openCount == 0; }
        void AppendToOpen(Node* node);
        void AppendToClosed(Node* node);
        Node* PopBestNode();
        void GoUp(unsigned position);
        bool FindInOpen(int x, int y, Node** node, unsigned* position) const;
        bool FindInClosed(int x, int y, Node** node, unsigned* position) const;

        bool inGrid(int x, int y) const { return x >= 0 && y >= 0 && x < gridWidth && y < gridHeight; }
        MapNode& cell(int x, int y) { return cellInfo[size_t(x) + size_t(y) * size_t(gridWidth)]; }
        const MapNode& cell(int x, int y) const { return cellInfo[size_t(x) + size_t(y) * size_t(gridWidth)]; }

        std::vector<Node> nodePool;
        std::vector<Node*> openHeap;
        std::vector<int32_t> openF;  // the f of each heap slot's node: sifting reads no node
        std::vector<Node*> closedList;
        std::vector<MapNode> cellInfo;
        unsigned capacity = 0;
        unsigned nextNode = 0;
        unsigned openCount = 0;
        unsigned closedCount = 0;
        int gridWidth = 1;
        int gridHeight = 0;
        int openStamp = 1;
        int closedStamp = 2;

    private:
        // Puts the node into heap slot `position`, its f beside it, and tells its cell.
        void place(unsigned position, Node* node, int32_t f);
        void siftUp(unsigned position);
        bool find(int x, int y, int stamp, const std::vector<Node*>& list, unsigned count, Node** node,
                  unsigned* position) const;
    };

    static CPathSeeker* createPathSeeker(CostFunction cost, void* user, int width, int height);
    CPathSeeker(unsigned maxNodes, int width, int height);

    bool SetSeekNodes(unsigned maxNodes, int width, int height);
    void setCostFunction(CostFunction cost, void* user)
    {
        m_costFn = cost;
        m_userData = user;
    }

    // Whether the goal was reached; see the header comment and the outputs'
    // rules: path (savedPath when null) gets start..goal, or with `nearest`
    // start..the expanded cell of smallest estimate; way gets the turning
    // points; steps the nodes expanded; end the cell of the best node.
    bool SeekPath(TileCoord start, TileCoord goal, Pathway* path, Pathway* way, unsigned* steps, bool nearest,
                  TileCoord* end);

    static int GetDistance(int x1, int y1, int x2, int y2);
    int _Estimate(int x, int y) const { return 10 * GetDistance(x, y, m_goal.x, m_goal.y); }
    static void _SaveWay(const Pathway& path, Pathway& way);

    unsigned getMaxNodes() const { return m_maxNodes; }
    const Lists& getLists() const { return m_lists; }
    Pathway& getSavedPath() { return m_savedPath; }

private:
    bool _SeekPath(TileCoord start, TileCoord goal, Node*& best, unsigned* steps, bool nearest);
    void _GenerateSuccessors(Node* node);
    void _GenerateChild(int slot, Node* parent, int x, int y, int extra);
    void _SavePath(Node* node, Pathway& path) const;

    CostFunction m_costFn = nullptr;
    void* m_userData = nullptr;
    Lists m_lists;
    unsigned m_maxNodes = 0;
    TileCoord m_start;
    TileCoord m_goal;
    Pathway m_savedPath;
};
