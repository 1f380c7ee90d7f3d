// The recharge gifts: the gifts of the table "player_recharge_gift" and the
// feedback gifts of "player_recharge_gold", each sorted by the recharge
// amount, and whether the hero may claim one.
#pragma once

#include <vector>

// The type of a gift: it names the gift to the server, and its claimed flag
// is that bit of player variant 1, so types lie between 0 and 31.
using TGiftType = int;

// One gift: its row, type, the recharge amount and six reward slots.
struct CGiftInfo {
    struct SItemInfo {
        int itemId = 0;  // 0: an empty slot
        int count = 0;
        int bind = 0;
        int flash = 0;  // highlighted
    };
    int id = 0;
    TGiftType type = 0;
    int ammount = 0;
    SItemInfo items[6];
};

class CRechargeGift {
public:
    static constexpr int kClaimedVariant = 1;

    // The one model, read at its first use.
    static CRechargeGift* instance();
    CRechargeGift();
    ~CRechargeGift();
    CRechargeGift(const CRechargeGift&) = delete;
    CRechargeGift& operator=(const CRechargeGift&) = delete;

    // Reads both tables again.
    void init();

    const std::vector<CGiftInfo*>& getGifts() const { return m_gifts; }
    const std::vector<CGiftInfo*>& getFeedBackGifts() const { return m_feedBack; }
    // The first gift of a type in amount order, or null.
    CGiftInfo* getGift(TGiftType type) const;
    CGiftInfo* getGiftById(int id) const;
    CGiftInfo* getFeedBackGift(int id) const;

    // The hero's total recharge reaches the gift's amount.
    bool isGetable(int id) const;
    // The gift's claimed bit is set.
    bool isGeted(int id) const;
    bool isRechargeReached(TGiftType type) const;
    bool hasGiftGetable() const;

    static bool sort_by_need_recharged(const CGiftInfo* a, const CGiftInfo* b);

private:
    static void clear(std::vector<CGiftInfo*>& gifts);

    std::vector<CGiftInfo*> m_gifts;
    std::vector<CGiftInfo*> m_feedBack;
};
