// The talent tables of the hero's class: the points of every talent tree
// (one record per point and level), the base bonuses of the careers' talent
// branches and the description texts. Points and bases come from the data
// files until the game server sends its own copy, which then replaces them
// for the rest of the run.
//
// Talent trees come in pairs (1 and 2, 3 and 4, ...); the point look-ups
// search the pair that holds the active tree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pk {
struct GS2U_TalanceCfg;
void OnGS2U_TalanceCfg(GS2U_TalanceCfg* msg);
}  // namespace pk

struct STalencePoint {
    int id = 0;  // the next level of the same point has id + 1
    int talanceID = 0;
    int layout = 0;
    int activePoint = 0;  // points spent before this one may be raised
    int pointID = 0;      // slot within the tree, 1 to 9
    int level = 0;
    int maxlevel = 0;
    int trigglecondition = 0;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    int param4 = 0;
    int icon = 0;
    std::string describle;
    std::string name;
};

struct STalenceBase {
    int id = 0;
    int career = 0;
    int branchID = 0;
    int talanceID = 0;
    int targetType = 0;
    int properity = 0;
    int fixedValue = 0;
    int percent = 0;
    std::string describle;
    std::string name;
};

struct STalenceDescribe {
    int ID = 0;
    std::string describe;
};

bool sort_point_by_id(const STalencePoint* a, const STalencePoint* b);
bool sort_base_by_id(const STalenceBase* a, const STalenceBase* b);

class CTalentCfg {
public:
    using PointList = std::vector<std::unique_ptr<STalencePoint>>;

    // The tables, read by the first call.
    static CTalentCfg* instance();

    // Reads the tables (init).
    CTalentCfg();

    // Reads groups and tables "talancePoint" and "talancebase" (unless the
    // server's copy has arrived) and "talancescripe"; a missing table skips
    // only its own part. Nothing is emptied first.
    void init();

    // The record of that id in the active pair (first tree, then second), or null.
    STalencePoint* getTalencePoint(int id) const;
    // The record an upgrade of point `id` leads to: id + 1 while below the
    // point's highest level (null when there is none), the point itself at
    // it. For an id not in the pair, the first record of the slot (1 to 9
    // in the pair's first tree, 10 to 18 in its second), or null.
    STalencePoint* getNextTalencePoint(int slot, int id) const;
    // Records of the active tree with the slot of point `id` and a level not
    // above its level; 0 when the point is not in the pair.
    int getCostPoint(int id) const;
    // Empties `out`, then every base of the career in stored order.
    void getTalenceBase(int career, std::vector<STalenceBase*>& out) const;
    // The first base of that career and talent tree, or null.
    STalenceBase* getTalenceBase(int career, int talanceID) const;
    // The first description of that id, or null.
    STalenceDescribe* getTalenceDesc(int id) const;

    // True for 0 and for the active tree.
    bool isActiveTalence(int talanceID) const;
    void setCurActiveTalence(int talanceID) { m_curActiveTalence = talanceID; }
    int getCurActiveTalence() const { return m_curActiveTalence; }

    // Deletes every point and base record.
    void clearPointAndBase();
    // Take ownership of a record from the server's copy; null is ignored.
    void addPointFromServ(STalencePoint* point);
    void addBaseFromServ(STalenceBase* base);
    // Orders every tree's points and the bases by ascending id.
    void syncFromServOver();

    // Set once the server's copy has arrived; never cleared by the game.
    static bool s_isCfgFromServ;

private:
    // The tree's records, or null when the tree has none.
    const PointList* tree(long long talanceID) const;
    // The active pair: the odd tree first.
    void activePair(long long& first, long long& second) const;

    std::map<int, PointList> m_points;  // by talent tree id
    std::vector<std::unique_ptr<STalenceBase>> m_bases;
    std::vector<std::unique_ptr<STalenceDescribe>> m_describes;
    int m_curActiveTalence = 0;
};
