/*
 * Reads the marriage tables into vectors and answers lookups by a linear key match. The
 * constructor loads everything, so the first instance() call already returns filled tables.
 * Lookups return pointers into the vectors, which stay valid only while those vectors do not grow.
 */
#include "gameui/marriage/CLoverConfig.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {

using L = SLoveLevelInfo;
// Pairs each table column name with the member that receives it; the strings must match the
// table's headings, including the spelling "leve".
const CfgColumn<L> kLoveColumns[] = {
    {"leve", &L::leve},         {"experience", &L::experience}, {"p1_type", &L::p1_type}, {"p1_fix", &L::p1_fix},
    {"p1_value", &L::p1_value}, {"p2_type", &L::p2_type},       {"p2_fix", &L::p2_fix},   {"p2_value", &L::p2_value},
    {"aura", &L::aura},         {"describe", &L::describe},
};

using M = SWeddingModelInfo;
const CfgColumn<M> kModelColumns[] = {
    {"model", &M::model},   {"consume", &M::consume}, {"loveLV", &M::loveLV}, {"weddingring", &M::weddingring},
    {"effect", &M::effect},
};

using R = SWeddingRingInfo;
const CfgColumn<R> kRingColumns[] = {
    {"leve", &R::leve},
    {"experience", &R::experience},
    {"p1_type", &R::p1_type},
    {"p1_fix", &R::p1_fix},
    {"p1_value", &R::p1_value},
    {"p2_type", &R::p2_type},
    {"p2_fix", &R::p2_fix},
    {"p2_value", &R::p2_value},
    {"icon", &R::icon},
    {"name", &R::name},
    {"describe", &R::describe},
    {"skill_icon_1", &R::skill_icon_1},
    {"describe_skill_1", &R::describe_skill_1},
    {"skill_icon_2", &R::skill_icon_2},
    {"describe_skill_2", &R::describe_skill_2},
};

using G = SSpouseGiftInfo;
// The heading "Love values" has a space, so it differs from its member's name Love_values.
const CfgColumn<G> kGiftColumns[] = {
    {"ID", &G::ID},
    {"price", &G::price},
    {"Love values", &G::Love_values},
    {"effect", &G::effect},
    {"moneyOrGold", &G::moneyOrGold},
    {"icon", &G::icon},
};

}  // namespace

CLoverConfig::CLoverConfig() { init(); }

CLoverConfig* CLoverConfig::instance() { return &Singleton<CLoverConfig>::instance(); }

// The constructor already calls this. Because rows are appended, another call would double the
// gift list and could move records that callers still point to.
void CLoverConfig::init()
{
    // A missing table leaves its records as they are; the others are still read.
    loadRecords(m_loveLevels, "love", "love", OldRecords::Keep, kLoveColumns);
    loadRecords(m_models, "love_marry", "love_marry", OldRecords::Keep, kModelColumns);
    loadRecords(m_rings, "love_ring", "Sheet1", OldRecords::Keep, kRingColumns);
    loadRecords(m_gifts, "love_gift", "love_gift", OldRecords::Keep, kGiftColumns);
}

const SLoveLevelInfo* CLoverConfig::getLoverLevelInfo(int level) const
{
    return cfgFindFirst(m_loveLevels, &SLoveLevelInfo::leve, level);
}

const SWeddingModelInfo* CLoverConfig::getWeddingModelInfo(int model) const
{
    return cfgFindFirst(m_models, &SWeddingModelInfo::model, model);
}

// Gives null past the last level, which the ring windows use to detect that no next level exists.
const SWeddingRingInfo* CLoverConfig::getWeddingRingInfo(int level) const
{
    return cfgFindFirst(m_rings, &SWeddingRingInfo::leve, level);
}
