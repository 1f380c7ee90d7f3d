/*
 * Finds a walking path along a network of stations and falls back to a plain grid search. SeekPath
 * chooses between a straight line, a short grid path and a chain of stations. For a chain it picks
 * a station in straight reach of each end, links the two by a depth-first search and drops
 * stations that the ends can skip. Cell size, cell costs and stations come from the delegate,
 * whose station data is also written to: it keeps computed link costs and found routes.
 */
#include "game/map/CBusPathSeeker.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The grid seeker gets this object as its user pointer and is deleted with it, so a plain copy of
// the object must not share it.
CBusPathSeeker::CBusPathSeeker()
    : m_seeker(CPathSeeker::createPathSeeker(&CBusPathSeeker::CostForPassFun, this, kSeekWidth, kSeekHeight))
{
}

CBusPathSeeker::~CBusPathSeeker() { delete m_seeker; }

void CBusPathSeeker::setSeekSize(int width, int height)
{
    m_seeker->SetSeekNodes(CPathSeeker::kDefaultNodes, width, height);
}

// Without a delegate each cell costs 1, so the grid counts as open. A negative cost means blocked
// to canNonstopStation.
int CBusPathSeeker::CostForPassFun(void* user, long x, long y)
{
    auto* self = static_cast<CBusPathSeeker*>(user);
    return self && self->m_delegate ? self->m_delegate->getCost(int(x), int(y)) : 1;
}

namespace {
// Computed in 64 bits, since squared map distances can exceed an int. Cells (0,0) and (3,4) of 10
// by 10 units give 900 + 1600 = 2500, so distanceSqrt returns 50.
long long squaredUnits(TileCoord a, TileCoord b, int w, int h)
{
    const long long dx = (long long)(a.x - b.x) * w, dy = (long long)(a.y - b.y) * h;
    return dx * dx + dy * dy;
}
}  // namespace

int CBusPathSeeker::distance(TileCoord a, TileCoord b, int w, int h)
{
    return static_cast<int>(std::min<long long>(squaredUnits(a, b, w, h), INT_MAX));
}

int CBusPathSeeker::distanceSqrt(TileCoord a, TileCoord b, int w, int h)
{
    return static_cast<int>(std::sqrt(double(squaredUnits(a, b, w, h))));
}

void CBusPathSeeker::cellSize(int& w, int& h) const
{
    w = h = 0;
    if (m_delegate)
        m_delegate->getTileSize(&w, &h);
    // A delegate without a cell size still gets whole cells.
    w = std::max(w, 1);
    // Both sizes must be at least 1 because canNonstopStation divides by them.
    h = std::max(h, 1);
}

BusStation* CBusPathSeeker::station(int id) const
{
    BusStationMap* stations = m_delegate ? m_delegate->getStations() : nullptr;
    if (!stations)
        return nullptr;
    auto it = stations->find(id);
    return it == stations->end() ? nullptr : &it->second;
}

// Walks from the centre of one cell towards the other in steps of about 10 units and fails on the
// first blocked cell. With 40 by 40 cells, (0,0) to (3,4) is 120 by 160 units, length 200, so each
// step is 6 by 8.
bool CBusPathSeeker::canNonstopStation(TileCoord a, TileCoord b)
{
    int w, h;
    cellSize(w, h);
    const int ax = a.x * w + w / 2, ay = a.y * h + h / 2;
    const int bx = b.x * w + w / 2, by = b.y * h + h / 2;
    const float vx = float(bx - ax), vy = float(by - ay);
    const float len = std::sqrt(vx * vx + vy * vy);
    const float lenSq = len * len;
    const int stepX = len > 0.f ? static_cast<int>(10.f * vx / len) : 0;
    const int stepY = len > 0.f ? static_cast<int>(10.f * vy / len) : 0;
    int px = ax, py = ay;
    for (;;) {
        // Ends once the full length is covered; equal cells have length 0 and succeed at once. The
        // larger step is at least 7 units for any other pair, so the loop always moves on.
        const float dx = float(px - ax), dy = float(py - ay);
        if (dx * dx + dy * dy >= lenSq)
            return true;
        if (!m_delegate || m_delegate->getCost(px / w, py / h) < 0)
            return m_delegate == nullptr;
        px += stepX;
        py += stepY;
    }
}

int CBusPathSeeker::getMinDisAndNonstopStation(BusStationMap& stations, TileCoord cell)
{
    int w, h;
    cellSize(w, h);
    m_candidates.clear();
    for (const auto& [id, s] : stations)
        m_candidates.push_back(Dis{distance(TileCoord(s.x, s.y), cell, w, h), id, s.x, s.y});
    // Sorting first lets the loop stop at the first station with a free line. Equal candidates
    // keep the order of the map.
    std::stable_sort(m_candidates.begin(), m_candidates.end());
    for (const Dis& d : m_candidates)
        if (canNonstopStation(TileCoord(d.x, d.y), cell))
            return d.stationId;
    // 0 stands for no station, here and for removed in SeekPathByBusStation, so 0 cannot serve as
    // a real station id.
    return 0;
}

bool CBusPathSeeker::_StationSeek(BusStation& from, const BusStation& target, std::vector<char>& visited,
                                  BushPath& current, BushPath& best)
{
    int w, h;
    cellSize(w, h);
    for (StationReachInfo& reach : from.reaches) {
        const int id = reach.stationId;
        // Ids come from the file: checked against the marks before use.
        if (id == from.stationId || id < 0 || size_t(id) >= visited.size() || visited[size_t(id)] != 0)
            continue;
        BusStation* next = station(id);
        if (!next)
            continue;
        // A missing cost is filled in with the straight distance and stays in the station data for
        // later searches.
        if (reach.cost <= 0)
            reach.cost = distanceSqrt(TileCoord(from.x, from.y), TileCoord(next->x, next->y), w, h);
        if (id == target.stationId) {
            if (best.stationIds.empty() || current.cost + float(reach.cost) < best.cost) {
                best.stationIds = current.stationIds;
                best.stationIds.push_back(target.stationId);
                best.cost = current.cost + float(reach.cost);
            }
            // A link to the target ends this level; the later links of this station are not tried.
            return true;
        }
        // Costs are positive or 0, so a branch that is already as dear as the best cannot win:
        // with best 90, 60 so far plus a link of 40 is skipped.
        if (!best.stationIds.empty() && current.cost + float(reach.cost) >= best.cost)
            continue;
        current.stationIds.push_back(id);
        current.cost += float(reach.cost);
        // The mark, the cost and the id are taken back after the call, so the next link starts
        // from the same state.
        ++visited[size_t(id)];
        _StationSeek(*next, target, visited, current, best);
        --visited[size_t(id)];
        current.cost -= float(reach.cost);
        current.stationIds.pop_back();
    }
    return true;
}

bool CBusPathSeeker::SeekPathByBusStation(TileCoord start, TileCoord goal, CPathSeeker::Pathway* path)
{
    BusStationMap* stations = m_delegate ? m_delegate->getStations() : nullptr;
    if (!stations || stations->empty() || !path)
        return false;
    const int s1 = getMinDisAndNonstopStation(*stations, start);
    const int s2 = getMinDisAndNonstopStation(*stations, goal);
    BusStation* first = station(s1);
    BusStation* last = station(s2);
    if (!first || !last)
        return false;

    m_chain.clear();
    if (s1 == s2) {
        m_chain.push_back(s1);
    } else if (auto cached = first->routeCache.find(s2); cached != first->routeCache.end()) {
        m_chain = cached->second.stationIds;
    } else {
        // Marks are indexed by station id, so the array must reach the highest one: a highest id
        // of 12 needs 13 marks.
        const int maxId = std::max(m_delegate->getMaxStationId(), stations->rbegin()->first);
        std::vector<char> visited(size_t(std::max(maxId, 0)) + 1, 0);
        BushPath current;
        current.stationIds.push_back(s1);
        ++visited[size_t(s1)];
        BushPath best;
        _StationSeek(*first, *last, visited, current, best);
        first->routeCache[s2] = best;  // an empty chain too: the pair is not searched again
        m_chain = best.stationIds;
    }
    if (m_chain.empty())
        return false;

    auto cellOf = [&](int id) {
        const BusStation* s = station(id);
        return s ? TileCoord(s->x, s->y) : TileCoord(-1, -1);
    };
    // Head for the farthest station of the leading run already in sight.
    int removed = 0;
    // Stations are removed while the start can reach them directly, and the last one removed is
    // put back. If 4 and 7 of the chain 4, 7, 9 are in reach, 7, 9 remains. The goal's end is
    // trimmed the same way.
    while (!m_chain.empty() && canNonstopStation(start, cellOf(m_chain.front()))) {
        removed = m_chain.front();
        m_chain.erase(m_chain.begin());
    }
    if (removed)
        m_chain.insert(m_chain.begin(), removed);
    removed = 0;
    while (!m_chain.empty() && canNonstopStation(goal, cellOf(m_chain.back()))) {
        removed = m_chain.back();
        m_chain.pop_back();
    }
    if (removed)
        m_chain.push_back(removed);

    // Nothing is added to the path before this point, so a failed call leaves it clean for the
    // grid search in SeekPath.
    for (int id : m_chain)
        if (const BusStation* s = station(id))
            path->push_back(TileCoord(s->x, s->y));
    path->push_back(goal);
    return true;
}

bool CBusPathSeeker::SeekPath(TileCoord start, TileCoord goal, CPathSeeker::Pathway* path, CPathSeeker::Pathway* way,
                              unsigned* steps, bool nearest, TileCoord* end)
{
    bool result = false;
    BusStationMap* stations = m_delegate ? m_delegate->getStations() : nullptr;
    if (path && stations && !stations->empty()) {
        int w, h;
        cellSize(w, h);
        const int direct = distanceSqrt(start, goal, w, h);
        const int threshold =
            m_delegate->getUseBusPathMinDis() ? m_delegate->getUseBusPathMinDis() : kDefaultBusPathMinDis;
        // Near goals try the straight line first, then the grid; stations serve only if the grid
        // path fails or is too long.
        if (direct < threshold) {
            if (canNonstopStation(start, goal)) {
                path->push_back(goal);
                return true;
            }
            m_gridPath.clear();
            bool shortEnough = false;
            if (m_seeker->SeekPath(start, goal, &m_gridPath, nullptr, nullptr, false, nullptr)) {
                // A detour must stay under four times the straight distance: for 500 units a grid
                // path of 1900 is taken, one of 2000 goes to the stations. The sum stops early
                // once it reaches the limit.
                const long long limit = 4LL * direct;
                long long length = 0;
                TileCoord at = start;
                for (size_t i = 0; i < m_gridPath.size() && length < limit; ++i) {
                    length += distanceSqrt(at, m_gridPath[i], w, h);
                    at = m_gridPath[i];
                }
                shortEnough = length < limit;
            }
            if (shortEnough) {
                for (size_t i = 0; i < m_gridPath.size(); ++i)
                    path->push_back(m_gridPath[i]);
                result = true;
            } else {
                result = SeekPathByBusStation(start, goal, path);
            }
        } else {
            result = SeekPathByBusStation(start, goal, path);
        }
    }
    if (result)
        return true;
    // Only this last search fills way, steps and end or honours nearest; the returns above leave
    // them untouched.
    return m_seeker->SeekPath(start, goal, path, way, steps, nearest, end);
}
