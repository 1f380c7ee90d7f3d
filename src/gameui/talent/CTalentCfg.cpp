/*
 * Keeps the talent records and answers look-ups on them. The constructor fills the lists from the
 * data tables; a server message later empties the points and bases, refills and sorts them, while
 * the descriptions stay. The point look-ups work relative to the active tree, so
 * setCurActiveTalence has to come before them. The lists own the records: the raw pointers handed
 * out end with the next clearPointAndBase.
 */
#include "gameui/talent/CTalentCfg.h"

#include <algorithm>
#include <climits>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player_cultivation.h"

// Static, so it can be set while no instance exists yet.
bool CTalentCfg::s_isCfgFromServ = false;

bool sort_point_by_id(const STalencePoint* a, const STalencePoint* b) { return a->id < b->id; }

bool sort_base_by_id(const STalenceBase* a, const STalenceBase* b) { return a->id < b->id; }

CTalentCfg* CTalentCfg::instance() { return &Singleton<CTalentCfg>::instance(); }

CTalentCfg::CTalentCfg() { init(); }

void CTalentCfg::init()
{
    using P = STalencePoint;
    // Each entry ties a column name of the data table to the member it fills, so the spelling in
    // quotes has to follow the table, not the member.
    static const CfgColumn<P> kPointColumns[] = {
        {"id", &P::id},
        {"talanceID", &P::talanceID},
        {"layout", &P::layout},
        {"activePoint", &P::activePoint},
        {"pointID", &P::pointID},
        {"level", &P::level},
        {"maxlevel", &P::maxlevel},
        {"trigglecondition", &P::trigglecondition},
        {"param1", &P::param1},
        {"param2", &P::param2},
        {"param3", &P::param3},
        {"param4", &P::param4},
        {"icon", &P::icon},
        {"describle", &P::describle},
        {"name", &P::name},
    };
    using B = STalenceBase;
    static const CfgColumn<B> kBaseColumns[] = {
        {"id", &B::id},
        {"career", &B::career},
        {"branchID", &B::branchID},
        {"talanceID", &B::talanceID},
        {"targetType", &B::targetType},
        {"properity", &B::properity},
        {"fixedValue", &B::fixedValue},
        {"percent", &B::percent},
        {"describle", &B::describle},
        {"name", &B::name},
    };
    using D = STalenceDescribe;
    static const CfgColumn<D> kDescribeColumns[] = {{"ID", &D::ID}, {"describe", &D::describe}};

    // Rows are appended, so running this twice on the data files would hold each point twice and
    // double what getCostPoint counts.
    if (!s_isCfgFromServ) {
        forEachPrivateRow("talancePoint", "talancePoint", [this](const TTable& t, int r) {
            auto d = std::make_unique<P>(readCfgRecord(t, r, kPointColumns));
            m_points[d->talanceID].push_back(std::move(d));
        });
        forEachPrivateRow("talancebase", "talancebase", [this](const TTable& t, int r) {
            auto d = std::make_unique<B>(readCfgRecord(t, r, kBaseColumns));
            m_bases.push_back(std::move(d));
        });
    }
    forEachPrivateRow("talancescripe", "talancescripe", [this](const TTable& t, int r) {
        auto d = std::make_unique<D>(readCfgRecord(t, r, kDescribeColumns));
        m_describes.push_back(std::move(d));
    });
}

const CTalentCfg::PointList* CTalentCfg::tree(long long talanceID) const
{
    // The id comes in 64 bits because a pair may reach one beyond int; without this check the cast
    // could land on another tree.
    if (talanceID < INT_MIN || talanceID > INT_MAX)
        return nullptr;
    auto it = m_points.find(static_cast<int>(talanceID));
    return it == m_points.end() ? nullptr : &it->second;
}

void CTalentCfg::activePair(long long& first, long long& second) const
{
    // Active 3 and active 4 both give 3 and 4; active 0 gives -1 and 0. The 64-bit copy keeps a +
    // 1 from overflowing.
    const long long a = m_curActiveTalence;
    if (m_curActiveTalence % 2 == 1) {
        first = a;
        second = a + 1;
    } else {
        first = a - 1;
        second = a;
    }
}

STalencePoint* CTalentCfg::getTalencePoint(int id) const
{
    long long pair[2];
    activePair(pair[0], pair[1]);
    for (long long treeId : pair) {
        const PointList* points = tree(treeId);
        if (!points)
            continue;
        for (const auto& p : *points)
            if (p->id == id)
                return p.get();
    }
    return nullptr;
}

STalencePoint* CTalentCfg::getNextTalencePoint(int slot, int id) const
{
    if (STalencePoint* p = getTalencePoint(id)) {
        // For a record of level 1 of 3 the answer is the record of id + 1; at level 3 of 3 it is
        // the record itself. The INT_MAX test keeps id + 1 from overflowing.
        if (p->level < p->maxlevel)
            return id == INT_MAX ? nullptr : getTalencePoint(id + 1);
        return p;
    }
    long long first, second;
    activePair(first, second);
    // An id not found in the pair falls back to the slot: slot 3 is point 3 of the first tree,
    // slot 12 is point 3 of the second. The first match in list order wins, so the level returned
    // depends on the order of the records.
    const PointList* points = tree(slot > 9 ? second : first);
    const int pointID = slot > 9 ? slot - 9 : slot;
    if (!points)
        return nullptr;
    for (const auto& p : *points)
        if (p->pointID == pointID)
            return p.get();
    return nullptr;
}

int CTalentCfg::getCostPoint(int id) const
{
    const STalencePoint* p = getTalencePoint(id);
    if (!p)
        return 0;
    // Each level is a record of its own, so a point at level 3 counts its records of levels 1, 2
    // and 3 and costs 3. The records counted are the active tree's, even when the point was found
    // in its partner.
    const PointList* points = tree(m_curActiveTalence);
    if (!points)
        return 0;
    int count = 0;
    for (const auto& q : *points)
        if (q->pointID == p->pointID && q->level <= p->level)
            ++count;
    return count;
}

void CTalentCfg::getTalenceBase(int career, std::vector<STalenceBase*>& out) const
{
    out.clear();
    for (const auto& b : m_bases)
        if (b->career == career)
            out.push_back(b.get());
}

STalenceBase* CTalentCfg::getTalenceBase(int career, int talanceID) const
{
    for (const auto& b : m_bases)
        if (b->career == career && b->talanceID == talanceID)
            return b.get();
    return nullptr;
}

STalenceDescribe* CTalentCfg::getTalenceDesc(int id) const
{
    for (const auto& d : m_describes)
        if (d->ID == id)
            return d.get();
    return nullptr;
}

bool CTalentCfg::isActiveTalence(int talanceID) const { return talanceID == 0 || talanceID == m_curActiveTalence; }

void CTalentCfg::clearPointAndBase()
{
    m_points.clear();
    m_bases.clear();
}

void CTalentCfg::addPointFromServ(STalencePoint* point)
{
    // The list adopts the pointer and deletes it later, so it must come from new and have no other
    // owner.
    if (point)
        m_points[point->talanceID].emplace_back(point);
}

void CTalentCfg::addBaseFromServ(STalenceBase* base)
{
    if (base)
        m_bases.emplace_back(base);
}

void CTalentCfg::syncFromServOver()
{
    // Records of equal id keep their order of arrival. getNextTalencePoint relies on the sorting:
    // the first record it meets for a slot is then the one with the lowest id.
    for (auto& [treeId, points] : m_points)
        std::stable_sort(points.begin(), points.end(),
                         [](const auto& a, const auto& b) { return sort_point_by_id(a.get(), b.get()); });
    std::stable_sort(m_bases.begin(), m_bases.end(),
                     [](const auto& a, const auto& b) { return sort_base_by_id(a.get(), b.get()); });
}

void pk::OnGS2U_TalanceCfg(pk::GS2U_TalanceCfg* msg)
{
    if (!msg)
        return;
    // Set before instance(), since that call may run the constructor, which then leaves the point
    // and base tables unread.
    CTalentCfg::s_isCfgFromServ = true;
    CTalentCfg* cfg = CTalentCfg::instance();
    cfg->clearPointAndBase();
    for (const pk::talancePoint& in : msg->points) {
        auto p = std::make_unique<STalencePoint>();
        p->id = in.id;
        p->talanceID = in.talentId;
        p->layout = in.layout;
        p->activePoint = in.activePoint;
        p->pointID = in.pointId;
        p->level = in.level;
        p->maxlevel = in.maxLevel;
        p->trigglecondition = in.trigger;
        p->param1 = in.param1;
        p->param2 = in.param2;
        p->param3 = in.param3;
        p->param4 = in.param4;
        p->icon = in.icon;
        p->describle = in.description;
        p->name = in.name;
        cfg->addPointFromServ(p.release());
    }
    for (const pk::talanceBaseCfg& in : msg->bases) {
        auto b = std::make_unique<STalenceBase>();
        b->id = in.id;
        b->career = in.career;
        b->branchID = in.branchId;
        b->talanceID = in.talentId;
        b->targetType = in.targetType;
        b->properity = in.property;
        b->fixedValue = in.fixedValue;
        b->percent = in.percent;
        b->describle = in.description;
        b->name = in.name;
        cfg->addBaseFromServ(b.release());
    }
    cfg->syncFromServOver();
}
