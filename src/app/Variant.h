#pragma once

#include "common/util/Singleton.h"

// Numbered integer values the game server keeps about the character (player
// variants) and the server (world variants), 1 to 99 each. Other numbers are
// ignored by the setters and read as 0.
class Variant {
public:
    static constexpr int COUNT = 100;

    static Variant& instance();

    int getPlayerVariant(int n) const;
    int getWorldVariant(int n) const;
    // The variant word masked with the bit: (1 << bit) when set, not 1; 0
    // for a number outside 1..99 or a bit outside 0..31. Test against zero.
    int getPlayerVariantFlag(int n, int bit) const;
    int getWorldVariantFlag(int n, int bit) const;
    void setPlayerVariant(int n, int value);
    void setWorldVariant(int n, int value);
    // All values back to zero (when the in-game state ends).
    void Uninitialize();

private:
    Variant();
    friend class Singleton<Variant>;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    static bool valid(int n) { return n >= 1 && n < COUNT; }
    static int flag(int value, int bit);

    int m_player[COUNT];
    int m_world[COUNT];
};
