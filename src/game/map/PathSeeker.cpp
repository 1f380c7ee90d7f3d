/*
 * Runs an A* search over a cell grid and turns the result into a cell path and a list of turning
 * points. SeekPath() drives it: _SeekPath() pops the best open node, closes it and lets
 * _GenerateSuccessors() offer its eight neighbours, then _SavePath() follows the parent links back
 * and _SaveWay() thins the path. The heap, the closed list and the per-cell records in Lists must
 * agree at every step, because a cell's record is the sole way its node is found again. Sizes are
 * set once by SetSeekNodes(); a search merely rewinds the lists.
 */
#include "game/map/PathSeeker.h"

#include <algorithm>
#include <cstdlib>

// ---- Pathway -------------------------------------------------------------------------------

void CPathSeeker::Pathway::reverse() { std::reverse(m_cells.begin() + long(m_head), m_cells.end()); }

// ---- Lists ---------------------------------------------------------------------------------

void CPathSeeker::Lists::Reset(unsigned maxNodes, int width, int height)
{
    // Five pool nodes are reserved per allowed expansion: 10000 expansions give 50000 list slots.
    // A call with zeros, as _SeekPath() makes, therefore grows nothing and just empties the lists
    // for the next search.
    const unsigned n = 5 * maxNodes;
    if (nodePool.size() < size_t(n) + 9) {
        nodePool.assign(size_t(n) + 9, Node());
        nodePool[0].x = -1;
        nodePool[0].y = -1;
    }
    // Node 0 is the placeholder at (-1, -1) and is not handed out.
    nextNode = 1;
    if (capacity < n) {
        openHeap.assign(size_t(n) + 1, nullptr);
        openF.assign(size_t(n) + 1, 0);
        closedList.assign(size_t(n) + 1, nullptr);
        capacity = n;
        openHeap[0] = &nodePool[0];
        closedList[0] = &nodePool[0];
    } else {
        std::fill(openHeap.begin() + 1, openHeap.begin() + 1 + long(openCount), nullptr);
        std::fill(closedList.begin() + 1, closedList.begin() + 1 + long(closedCount), nullptr);
    }
    openCount = 0;
    closedCount = 0;
    const size_t cells = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (cellInfo.size() < cells) {
        cellInfo.assign(cells, MapNode());
        gridWidth = width;
        gridHeight = height;
        openStamp = 1;
        closedStamp = 2;
        return;
    }
    // A smaller grid reuses the larger record array with a new row width, so old records land on
    // other cells. That does no harm, since their stamps are out of date.
    if (width > 0 && height > 0) {
        gridWidth = width;
        gridHeight = height;
    }
    // New stamps make the records of earlier searches count as "in neither list". The pair runs
    // 1/2, 3/4 up to 4093/4094; the next would need 4096, which 12 bits cannot hold, so the
    // records are cleared and the pair starts over.
    openStamp += 2;
    closedStamp += 2;
    if (closedStamp > kMaxStamp) {
        openStamp = 1;
        closedStamp = 2;
        std::fill(cellInfo.begin(), cellInfo.end(), MapNode());
    }
}

CPathSeeker::Node* CPathSeeker::Lists::NewNode()
{
    if (nextNode >= nodePool.size())
        return nullptr;
    return &nodePool[nextNode++];
}

void CPathSeeker::Lists::place(unsigned position, Node* node, int32_t f)
{
    // Heap slot, cached f and cell record change together here. The stamp is left alone, so the
    // cell must already be marked as open.
    openHeap[position] = node;
    openF[position] = f;
    cell(node->x, node->y).setPosition(position);
}

// Sifting moves the node through a hole: each node it passes moves once, to where a swap
// with it would have put it.
void CPathSeeker::Lists::siftUp(unsigned position)
{
    Node* node = openHeap[position];
    const int32_t f = openF[position];
    // The strict comparison leaves a node below a parent of equal f.
    while (position > 1 && f < openF[position / 2]) {
        place(position, openHeap[position / 2], openF[position / 2]);
        position /= 2;
    }
    place(position, node, f);
}

void CPathSeeker::Lists::AppendToOpen(Node* node)
{
    if (openCount >= capacity || !node || !inGrid(node->x, node->y))
        return;
    ++openCount;
    openHeap[openCount] = node;
    openF[openCount] = node->f;
    // The stamp has to be written before siftUp(), whose place() updates the position alone.
    cell(node->x, node->y).set(unsigned(openStamp), openCount);
    siftUp(openCount);
}

void CPathSeeker::Lists::AppendToClosed(Node* node)
{
    if (closedCount >= capacity || !node || !inGrid(node->x, node->y))
        return;
    ++closedCount;
    closedList[closedCount] = node;
    cell(node->x, node->y).set(unsigned(closedStamp), closedCount);
}

CPathSeeker::Node* CPathSeeker::Lists::PopBestNode()
{
    if (openCount == 0)
        return nullptr;
    Node* best = openHeap[1];
    // The last node takes the top and sinks below every child of smaller f, the left
    // one between equals.
    Node* last = openHeap[openCount];
    const int32_t f = openF[openCount];
    // The popped node is parked in the slot just freed, beyond the new openCount, where the
    // searches of the heap no longer look.
    openHeap[openCount] = best;
    --openCount;
    if (openCount > 0) {
        unsigned current = 1;
        unsigned i = 2;
        while (i <= openCount) {
            if (i + 1 <= openCount && openF[i] > openF[i + 1])
                ++i;
            if (openF[i] >= f)
                break;
            place(current, openHeap[i], openF[i]);
            current = i;
            i = 2 * i;
        }
        place(current, last, f);
    }
    // Clearing the record takes the cell out of the open list; AppendToClosed() then gives it the
    // closed stamp.
    if (inGrid(best->x, best->y))
        cell(best->x, best->y).clear();
    return best;
}

// For a node whose f was just lowered: it copies the new f beside the heap slot, which siftUp()
// reads, and moves the node towards the top. It does not sink a node, so a raised f must not come
// through here.
void CPathSeeker::Lists::GoUp(unsigned position)
{
    if (position >= 1 && position <= openCount) {
        openF[position] = openHeap[position]->f;
        siftUp(position);
    }
}

bool CPathSeeker::Lists::find(int x, int y, int stamp, const std::vector<Node*>& list, unsigned count, Node** node,
                              unsigned* position) const
{
    // On a miss the output pointers are left untouched.
    if (!node || !position || !inGrid(x, y))
        return false;
    const MapNode& record = cell(x, y);
    const unsigned at = record.position();
    if (int(record.stamp()) != stamp || at < 1 || at > count)
        return false;
    *node = list[at];
    *position = at;
    return true;
}

bool CPathSeeker::Lists::FindInOpen(int x, int y, Node** node, unsigned* position) const
{
    return find(x, y, openStamp, openHeap, openCount, node, position);
}

bool CPathSeeker::Lists::FindInClosed(int x, int y, Node** node, unsigned* position) const
{
    return find(x, y, closedStamp, closedList, closedCount, node, position);
}

// ---- CPathSeeker ---------------------------------------------------------------------------

CPathSeeker* CPathSeeker::createPathSeeker(CostFunction cost, void* user, int width, int height)
{
    // The caller owns the returned object.
    auto* seeker = new CPathSeeker(kDefaultNodes, width, height);
    seeker->setCostFunction(cost, user);
    return seeker;
}

CPathSeeker::CPathSeeker(unsigned maxNodes, int width, int height) { SetSeekNodes(maxNodes, width, height); }

bool CPathSeeker::SetSeekNodes(unsigned maxNodes, int width, int height)
{
    m_lists.Reset(maxNodes, width, height);
    m_maxNodes = maxNodes;
    return true;
}

// Chebyshev distance: from (3, 4) to (10, 6) it is max(7, 2) = 7, so the estimate is 70.
int CPathSeeker::GetDistance(int x1, int y1, int x2, int y2) { return std::max(std::abs(x1 - x2), std::abs(y1 - y2)); }

bool CPathSeeker::_SeekPath(TileCoord start, TileCoord goal, Node*& best, unsigned* steps, bool nearest)
{
    if (!steps)
        return false;
    // No search is run and best stays null, so SeekPath() writes no path, reports the start as the
    // end and returns false.
    if (start == goal) {
        *steps = 0;
        return false;
    }
    m_lists.Reset(0, 0, 0);
    m_start = start;
    m_goal = goal;
    Node* root = m_lists.NewNode();
    if (!root)
        return false;
    *root = Node();
    root->x = int16_t(start.x);
    root->y = int16_t(start.y);
    root->h = _Estimate(start.x, start.y);
    root->f = root->h;
    m_lists.AppendToOpen(root);
    best = root;
    unsigned count = 0;
    bool found = false;
    while (!m_lists.IsOpenEmpty() && count < m_maxNodes) {
        Node* node = m_lists.PopBestNode();
        m_lists.AppendToClosed(node);
        // The goal is tested when it is popped, not when it is generated, and is not counted in
        // steps.
        if (node->x == goal.x && node->y == goal.y) {
            best = node;
            found = true;
            break;
        }
        // Estimates are compared, including the 4 added for diagonals; between equals the node
        // expanded earlier stays.
        if (nearest && node->h < best->h)
            best = node;
        _GenerateSuccessors(node);
        ++count;
    }
    *steps = count;
    return found;
}

void CPathSeeker::_GenerateSuccessors(Node* node)
{
    const int x = node->x, y = node->y;
    // The extra 4 favours straight steps at equal distance. From (0, 0) to (5, 0) at cost 1, cell
    // (1, 0) gets f = 1 + 40 = 41 and cell (1, 1) gets 1 + 44 = 45.
    _GenerateChild(0, node, x - 1, y - 1, 4);
    _GenerateChild(1, node, x + 1, y - 1, 4);
    _GenerateChild(2, node, x - 1, y + 1, 4);
    _GenerateChild(3, node, x + 1, y + 1, 4);
    _GenerateChild(4, node, x, y - 1, 0);
    _GenerateChild(5, node, x + 1, y, 0);
    _GenerateChild(6, node, x, y + 1, 0);
    _GenerateChild(7, node, x - 1, y, 0);
}

void CPathSeeker::_GenerateChild(int slot, Node* parent, int x, int y, int extra)
{
    // The cell's record, read once: in the closed list, in the open one, or in neither.
    Lists& lists = m_lists;
    unsigned stamp = 0, position = 0;
    if (lists.inGrid(x, y)) {
        const MapNode& record = lists.cell(x, y);
        stamp = record.stamp();
        position = record.position();
    }
    if (stamp == unsigned(lists.closedStamp) && position >= 1 && position <= lists.closedCount)
        return;
    // The callback is also asked about cells beyond the grid's edge, such as x = -1, so it must
    // accept such coordinates. Without a callback a step costs 1.
    const int cost = m_costFn ? m_costFn(m_userData, x, y) : 1;
    if (cost < 0)
        return;
    const int g = parent->g + cost;
    if (stamp == unsigned(lists.openStamp) && position >= 1 && position <= lists.openCount) {
        Node* found = lists.openHeap[position];
        // A cheaper way to an open cell changes its parent but keeps its h, including a diagonal's
        // extra 4. Closed cells are not reopened.
        if (g < found->g) {
            found->parent = parent;
            found->g = g;
            found->f = g + found->h;
            m_lists.GoUp(position);
        }
        return;
    }
    // When the pool runs out, new cells are dropped and the search goes on with the nodes already
    // open.
    Node* child = m_lists.NewNode();
    if (!child)
        return;
    *child = Node();
    child->x = int16_t(x);
    child->y = int16_t(y);
    child->g = g;
    child->h = _Estimate(x, y) + extra;
    child->f = child->g + child->h;
    child->parent = parent;
    parent->children[slot] = child;
    m_lists.AppendToOpen(child);
}

void CPathSeeker::_SavePath(Node* node, Pathway& path) const
{
    path.clear();
    for (Node* n = node; n; n = n->parent) {
        path.push_back(TileCoord(n->x, n->y));
        if ((n->x == m_start.x && n->y == m_start.y) || !n->parent)
            break;
    }
    path.reverse();
}

// Keeps the cells where the direction changes, plus the last one. The path (0,0) (1,0) (2,0) (3,1)
// (4,2) gives (2,0) and (4,2). The start is left out unless it is the sole cell. The two arguments
// must be different objects, as way is cleared first.
void CPathSeeker::_SaveWay(const Pathway& path, Pathway& way)
{
    way.clear();
    const size_t n = path.size();
    if (n == 0)
        return;
    if (n <= 2) {
        way.push_back(path[n - 1]);
        return;
    }
    TileCoord direction = path[1] - path[0];
    for (size_t i = 1; i + 1 < n; ++i) {
        const TileCoord next = path[i + 1] - path[i];
        if (next != direction)
            way.push_back(path[i]);
        direction = next;
    }
    way.push_back(path[n - 1]);
}

bool CPathSeeker::SeekPath(TileCoord start, TileCoord goal, Pathway* path, Pathway* way, unsigned* steps, bool nearest,
                           TileCoord* end)
{
    try {
        Pathway& out = path ? *path : m_savedPath;
        Node* best = nullptr;
        unsigned count = 0;
        const bool found = _SeekPath(start, goal, best, &count, nearest);
        if (steps)
            *steps = count;
        // Without a result, path and way keep their former contents, so the caller has to look at
        // the return value before using them.
        if (best && (found || nearest)) {
            _SavePath(best, out);
            if (way)
                _SaveWay(out, *way);
        }
        if (end)
            *end = best && (found || nearest) ? TileCoord(best->x, best->y) : start;
        return found;
    } catch (...) {
        return false;
    }
}
