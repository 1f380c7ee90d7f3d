/*
 * Fills the two award lists from their tables through one routine shared by both row types. init
 * gives appendRows a list, a table name and the type's own columns, and the gift columns common to
 * both are read there. Lookups by id find nothing until init has run.
 */
#include "gameui/spreader/spreaderCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {

// A template because the member pointers are typed by the row struct, though the fields come from
// the shared base.
template <class R>
constexpr CfgColumn<R> kGift[] = {
    {"Gift1", &R::Gift1},       {"GiftNum1", &R::GiftNum1}, {"yesno1", &R::yesno1},     {"Gift2", &R::Gift2},
    {"GiftNum2", &R::GiftNum2}, {"yesno2", &R::yesno2},     {"Gift3", &R::Gift3},       {"GiftNum3", &R::GiftNum3},
    {"yesno3", &R::yesno3},     {"Gift4", &R::Gift4},       {"GiftNum4", &R::GiftNum4}, {"yesno4", &R::yesno4},
    {"Gift5", &R::Gift5},       {"GiftNum5", &R::GiftNum5}, {"yesno5", &R::yesno5},
};

using I = spreaderInviteCfg;
const CfgColumn<I> kInviteColumns[] = {
    {"id", &I::id},
    {"Level", &I::Level},
    {"Number", &I::Number},
};

using B = spreaderInviteedCfg;
const CfgColumn<B> kInviteedColumns[] = {
    {"id", &B::id},
    {"Level", &B::Level},
};

// Appends one record per row, its own columns and then the five gift slots.
template <class R, size_t N>
void appendRows(std::vector<R>& out, const char* name, const CfgColumn<R> (&own)[N])
{
    forEachPrivateRow(name, name, [&](const TTable& t, int row) {
        // Starts zeroed, so no value carries over from the row before.
        R rec{};
        readCfgRow(t, row, rec, own);
        readCfgRow(t, row, rec, kGift<R>);
        out.push_back(rec);
    });
}

}  // namespace

spreaderCfg* spreaderCfg::Instance() { return &Singleton<spreaderCfg>::instance(); }

void spreaderCfg::init()
{
    // Run twice without clearVector, this holds each row twice.
    appendRows(m_invite, "Verbreiten_invite", kInviteColumns);
    appendRows(m_inviteed, "Verbreiten_BeInvited", kInviteedColumns);
}
