// The route finder of every walk of the hero on the current map. A short
// walk is a straight line when nothing blocks it, else an A* grid path when
// that is under four times the straight distance; a longer walk goes through
// the map's bus stations (hand-placed waypoints linked by straight walks): to
// a nearby station the walker can see, along a chain of stations found by a
// pruned depth-first search (cached per station pair for the program), and
// from the last station to the goal. When the stations give nothing, the
// plain A* search decides. The current map is the delegate: stations, cell
// costs, cell size and largest station id.
#pragma once

#include <vector>

#include "common/util/Singleton.h"
#include "game/map/MapCfg.h"
#include "game/map/PathSeeker.h"

// One candidate station while choosing the nearest.
struct Dis {
    int distance = 0;  // squared, map units
    int stationId = 0;
    int x = 0;
    int y = 0;
    bool operator<(const Dis& o) const { return distance < o.distance; }
};

struct CBusPath {};

class CBusPathSeeker : public Singleton<CBusPathSeeker, Tag_Singleton_Auto> {
public:
    static constexpr int kDefaultBusPathMinDis = 900;
    static constexpr int kSeekWidth = 128;
    static constexpr int kSeekHeight = 128;

    CBusPathSeeker();
    ~CBusPathSeeker();

    void setDelegate(CPathSeekerDelegate* delegate) { m_delegate = delegate; }
    CPathSeekerDelegate* getDelegate() const { return m_delegate; }
    // The A* grid for a map of that size in cells.
    void setSeekSize(int width, int height);
    static int CostForPassFun(void* user, long x, long y);

    // True when a route was appended to `path`: A* cells, or waypoints
    // (station cells and the goal) to be walked in straight lines.
    bool SeekPath(TileCoord start, TileCoord goal, CPathSeeker::Pathway* path, CPathSeeker::Pathway* way,
                  unsigned* steps, bool nearest, TileCoord* end);
    bool SeekPathByBusStation(TileCoord start, TileCoord goal, CPathSeeker::Pathway* path);
    // The first station, nearest first (ties by id), that sees the cell; 0 for none.
    int getMinDisAndNonstopStation(BusStationMap& stations, TileCoord cell);
    // Whether a straight walk between the cells' centres meets no blocked
    // cell (sampled every 10 units).
    bool canNonstopStation(TileCoord a, TileCoord b);
    bool _StationSeek(BusStation& from, const BusStation& target, std::vector<char>& visited, BushPath& current,
                      BushPath& best);

    static int distance(TileCoord a, TileCoord b, int w, int h);
    static int distanceSqrt(TileCoord a, TileCoord b, int w, int h);

    CPathSeeker* getSeeker() const { return m_seeker; }

private:
    void cellSize(int& w, int& h) const;
    // A station of the current map, or null.
    BusStation* station(int id) const;

    CPathSeekerDelegate* m_delegate = nullptr;
    CPathSeeker* m_seeker = nullptr;
    // Reused by every search: the short-walk A* path and the visited marks.
    CPathSeeker::Pathway m_gridPath;
    std::vector<Dis> m_candidates;
    std::vector<int> m_chain;
};
