// The recharge gift model: the gifts of the table "player_recharge_gift" and
// the feedback gifts of "player_recharge_gold", each sorted by the recharge
// amount.
#pragma once

#include <vector>

// One gift: its row, kind, the recharge amount and six reward slots.
struct CGiftInfo {
    struct SItemInfo {
        int itemId = 0;  // 0: an empty slot
        int count = 0;
        int bind = 0;
        int flash = 0;  // highlighted
    };
    int id = 0;
    int type = 0;
    int ammount = 0;
    SItemInfo items[6];
};

class CRechargeGift {
public:
    static CRechargeGift* instance();

    // The feedback gifts in ascending amount.
    const std::vector<CGiftInfo*>& getFeedBackGifts() const;
    // The first gift of a kind (0 the first recharge), or null.
    CGiftInfo* getGift(int type) const;
    // Whether the hero's recharges reach the gift of that kind.
    bool isRechargeReached(int type) const;

private:
    std::vector<CGiftInfo*> m_feedBack;
};
