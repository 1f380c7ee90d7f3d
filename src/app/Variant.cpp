/*
 * Keeps two integer tables in memory, checks each index before touching them, and zeroes both at
 * construction and in the Leaving step, so values of one stay in the world don't reach the next.
 */
#include "app/Variant.h"

#include <cstdint>
#include <cstring>

#include "app/CoreSteps.h"
#include "common/util/Singleton.h"

Variant& Variant::instance() { return Singleton<Variant>::instance(); }

Variant::Variant() { Uninitialize(); }

int Variant::getPlayerVariant(int n) const { return valid(n) ? m_player[n] : 0; }

int Variant::getWorldVariant(int n) const { return valid(n) ? m_world[n] : 0; }

int Variant::flag(int value, int bit)
{
    if (bit < 0 || bit > 31)
        return 0;
    // Masked as unsigned because bit 31 is the sign bit. Value 5 with bit 2 gives 4; a set bit 31
    // gives a negative number, so compare with != 0, not > 0.
    return static_cast<int>(static_cast<uint32_t>(value) & (uint32_t(1) << bit));
}

int Variant::getPlayerVariantFlag(int n, int bit) const { return valid(n) ? flag(m_player[n], bit) : 0; }

int Variant::getWorldVariantFlag(int n, int bit) const { return valid(n) ? flag(m_world[n], bit) : 0; }

void Variant::setPlayerVariant(int n, int value)
{
    if (valid(n))
        m_player[n] = value;
}

void Variant::setWorldVariant(int n, int value)
{
    if (valid(n))
        m_world[n] = value;
}

void Variant::Uninitialize()
{
    std::memset(m_player, 0, sizeof(m_player));
    std::memset(m_world, 0, sizeof(m_world));
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "Variant::Uninitialize", [] { Variant::instance().Uninitialize(); }),
};

}  // namespace
