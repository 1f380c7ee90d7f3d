/*
 * Loads two gift tables into owned, amount-sorted vectors and answers which gifts the hero has
 * reached or claimed. readGifts builds both lists and byId searches them for the public getters.
 * The claim checks combine a gift's amount with the hero's total recharge and its type with a bit
 * of a player variant. The vectors own the gifts through raw pointers, so clear must run before a
 * list is filled again or dropped.
 */
#include "gameui/welfare/CRechargeGift.h"

#include <algorithm>
#include <string>

#include "app/Variant.h"
#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"

namespace {
constexpr int kTypeBits = 32;

// claimable: the claimed flag of each gift is a bit of a 32-bit variant, so a
// type outside 0-31 could never be claimed and is dropped.
void readGifts(const char* name, bool claimable, std::vector<CGiftInfo*>& out)
{
    forEachPrivateRow(name, name, [&out, name, claimable](const TTable& t, int r) {
        auto* gift = new CGiftInfo;
        gift->id = r;
        gift->type = t.GetField(r, "type");
        gift->ammount = t.GetField(r, "ammount");
        for (int k = 0; k < 6; ++k) {
            // Columns are numbered from 0 here: slot 0 reads "item0" and slot 5 reads "item5",
            // likewise for count, bind and flash.
            const std::string digit(1, char('0' + k));
            CGiftInfo::SItemInfo& slot = gift->items[k];
            slot.itemId = t.GetField(r, ("item" + digit).c_str());
            slot.count = t.GetField(r, ("count" + digit).c_str());
            slot.bind = t.GetField(r, ("bind" + digit).c_str());
            slot.flash = t.GetField(r, ("flash" + digit).c_str());
        }
        // The gift is not in the vector yet, so it must be deleted here or it would leak. Type 31
        // is kept, 32 and -1 are dropped.
        if (claimable && (gift->type < 0 || gift->type >= kTypeBits)) {
            Log::GetInstance()->error_out("%s row %d: gift type %d outside 0-31 dropped", name, r, gift->type);
            delete gift;
            return;
        }
        out.push_back(gift);
    });
    // std::sort is not stable, so gifts with equal amounts may come out in any order.
    std::sort(out.begin(), out.end(), CRechargeGift::sort_by_need_recharged);
}

CGiftInfo* byId(const std::vector<CGiftInfo*>& gifts, int id)
{
    for (CGiftInfo* gift : gifts)
        if (gift->id == id)
            return gift;
    return nullptr;
}
}  // namespace

CRechargeGift* CRechargeGift::instance() { return &Singleton<CRechargeGift>::instance(); }

CRechargeGift::CRechargeGift() { init(); }

CRechargeGift::~CRechargeGift()
{
    clear(m_gifts);
    clear(m_feedBack);
}

void CRechargeGift::clear(std::vector<CGiftInfo*>& gifts)
{
    for (CGiftInfo* gift : gifts)
        delete gift;
    gifts.clear();
}

// Deletes the gifts of both lists, so a CGiftInfo pointer taken before this call must not be used
// after it.
void CRechargeGift::init()
{
    clear(m_gifts);
    readGifts("player_recharge_gift", true, m_gifts);
    clear(m_feedBack);
    // Every feedback gift: the panel shows those of types 0 to 999.
    readGifts("player_recharge_gold", false, m_feedBack);
}

bool CRechargeGift::sort_by_need_recharged(const CGiftInfo* a, const CGiftInfo* b)
{
    return a && b && a->ammount < b->ammount;
}

CGiftInfo* CRechargeGift::getGift(TGiftType type) const
{
    for (CGiftInfo* gift : m_gifts)
        if (gift->type == type)
            return gift;
    return nullptr;
}

CGiftInfo* CRechargeGift::getGiftById(int id) const { return byId(m_gifts, id); }
CGiftInfo* CRechargeGift::getFeedBackGift(int id) const { return byId(m_feedBack, id); }

bool CRechargeGift::isGetable(int id) const
{
    const CGiftInfo* gift = getGiftById(id);
    const CHero* h = game::hero();
    return gift && h && h->getRechargeAmmount() >= gift->ammount;
}

bool CRechargeGift::isGeted(int id) const
{
    const CGiftInfo* gift = getGiftById(id);
    return gift && Variant::instance().getPlayerVariantFlag(kClaimedVariant, gift->type) != 0;
}

// A claimed gift counts as reached even when there is no hero to compare with. Without a gift of
// that type the answer is false.
bool CRechargeGift::isRechargeReached(TGiftType type) const
{
    const CGiftInfo* gift = getGift(type);
    return gift && (isGetable(gift->id) || isGeted(gift->id));
}

// Reaching the amount exactly is enough. With a total of 500, a claimed gift at 100 and an
// unclaimed one at 500 give true.
bool CRechargeGift::hasGiftGetable() const
{
    const CHero* h = game::hero();
    if (!h)
        return false;
    for (const CGiftInfo* gift : m_gifts) {
        if (gift->ammount <= h->getRechargeAmmount() &&
            Variant::instance().getPlayerVariantFlag(kClaimedVariant, gift->type) == 0)
            return true;
    }
    return false;
}
