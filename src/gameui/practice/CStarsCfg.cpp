/*
 * Reads star rows into per-page lists at construction and finds them again by page and id; the
 * lists own the stars, so callers merely borrow the pointers.
 */
#include "gameui/practice/CStarsCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CStarsCfg::CStarsCfg()
{
    withPrivateTable("stars", "stars", [this](const TTable& t) { read(t); });
}

CStarsCfg* CStarsCfg::instance() { return &Singleton<CStarsCfg>::instance(); }

void CStarsCfg::read(const TTable& table)
{
    forEachRow(table, [this](const TTable& t, int row) {
        auto star = std::make_unique<SStar>();
        star->id = t.GetField(row, "ID");
        // Star 305 lands on page 3. The one-argument getData divides the same way, so both must
        // change together.
        star->page = star->id / 100;
        star->consume = t.GetField(row, "consume");
        star->p1_type = t.GetField(row, "p1_type");
        star->p1_fix = t.GetField(row, "p1_fix");
        star->p1_value = t.GetField(row, "p1_value");
        star->pre_node = t.GetField(row, "pre_node");
        star->name = t.GetFieldString(row, "name");
        m_pages[star->page].push_back(std::move(star));
    });
}

const CStarsCfg::StarList* CStarsCfg::getDatas(int page) const
{
    auto it = m_pages.find(page);
    return it == m_pages.end() ? nullptr : &it->second;
}

SStar* CStarsCfg::getData(int page, int id) const
{
    const StarList* list = getDatas(page);
    if (!list)
        return nullptr;
    // Ids are not checked for duplicates on loading; the first row in table order wins.
    for (const auto& s : *list)
        if (s->id == id)
            return s.get();
    return nullptr;
}
