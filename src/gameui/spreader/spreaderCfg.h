// The invitation award tables: invite awards ("Verbreiten_invite"), due when
// `Number` invited players reached `Level`, and be-invited awards
// ("Verbreiten_BeInvited"), the invited player's own at `Level`. Each row has
// five gift slots (item id, count, highlight). Rows stay in table order.
#pragma once

#include <cstdint>
#include <vector>

struct spreaderGiftSlots {
    int32_t Gift1 = 0, GiftNum1 = 0, yesno1 = 0;
    int32_t Gift2 = 0, GiftNum2 = 0, yesno2 = 0;
    int32_t Gift3 = 0, GiftNum3 = 0, yesno3 = 0;
    int32_t Gift4 = 0, GiftNum4 = 0, yesno4 = 0;
    int32_t Gift5 = 0, GiftNum5 = 0, yesno5 = 0;

    struct Slot {
        int32_t item, count, highlight;
    };
    // Slot s from 1 to 5.
    Slot slot(int s) const
    {
        switch (s) {
        case 1: return {Gift1, GiftNum1, yesno1};
        case 2: return {Gift2, GiftNum2, yesno2};
        case 3: return {Gift3, GiftNum3, yesno3};
        case 4: return {Gift4, GiftNum4, yesno4};
        case 5: return {Gift5, GiftNum5, yesno5};
        default: return {0, 0, 0};
        }
    }
};

struct spreaderInviteCfg : spreaderGiftSlots {
    int32_t id = 0;
    int32_t Level = 0;
    int32_t Number = 0;
};

struct spreaderInviteedCfg : spreaderGiftSlots {
    int32_t id = 0;
    int32_t Level = 0;
};

class spreaderCfg {
public:
    // The tables, created on first use.
    static spreaderCfg* Instance();

    // Appends the rows of both tables to the lists (without clearing them).
    void init();
    void clearVector()
    {
        m_invite.clear();
        m_inviteed.clear();
    }
    const std::vector<spreaderInviteCfg>& getSpreaderInviteMap() const { return m_invite; }
    const std::vector<spreaderInviteedCfg>& getSpreaderInviteedMap() const { return m_inviteed; }
    const spreaderInviteCfg* getSpreaderInviteOfID(int id) const
    {
        for (const spreaderInviteCfg& r : m_invite)
            if (r.id == id)
                return &r;
        return nullptr;
    }
    const spreaderInviteedCfg* getSpreaderInviteedOfID(int id) const
    {
        for (const spreaderInviteedCfg& r : m_inviteed)
            if (r.id == id)
                return &r;
        return nullptr;
    }

private:
    std::vector<spreaderInviteCfg> m_invite;
    std::vector<spreaderInviteedCfg> m_inviteed;
};
