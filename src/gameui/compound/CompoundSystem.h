// The player's compound level and experience, whether a recipe is within
// reach, and the two compound requests. The server decides every compound.
#pragma once

#include <cstdint>

struct ST_COMPOUND_BASE_INFO;

// What getCompoundCondition answers.
enum CompoundCondition {
    kCompoundLevelTooLow = 1,
    kCompoundLacking = 2,  // honour, credit, money or a material; or no hero or bag yet
    kCompoundReady = 3,
};

class CompoundSystem {
public:
    static CompoundSystem* Instance();
    virtual ~CompoundSystem() = default;

    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int getExp() const { return m_exp; }
    void setExp(int exp) { m_exp = exp; }

    int getCompoundCondition(ST_COMPOUND_BASE_INFO& recipe);
    void startCompound(int makeItemID, bool bound, bool useRule);
    // Compounds `count` at once; the count goes as given, 0 too.
    void startOneKeyCompound(int makeItemID, bool bound, bool useRule, int count);

private:
    int32_t m_exp = 0;
    int32_t m_level = 1;
};

// The progress of the compound level, 0 to 100: the experience over the
// level's "compoundExp"; 0 without a level record or for a "compoundExp" of 0.
float compoundExpPercent(int exp, int level);

// The tip of a compound result (1062), 0 for none.
int compoundResultText(int result);
// The tip of the compound level and experience (1063): the experience grew or not.
int compoundInfoText(int exp);
