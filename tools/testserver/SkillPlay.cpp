// The hero's skills in the test world: after the map change that ends the
// world entry the game server sends the learnt skills and the shortcut table,
// and it answers a skill request with the use that every player in view
// sees, carrying the skill's cool-down.
#include <cstdint>
#include <optional>

#include "GameFeature.h"
#include "PlayServer.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_world.h"

namespace {

struct KnownSkill {
    std::int16_t id;
    std::int32_t cooldownMs;
};

// The common attacks of camps 0 and 1, two skills aimed at a foe, one at the caster.
constexpr KnownSkill kSkills[] = {{1, 1000}, {141, 1000}, {101, 3000}, {111, 6000}, {121, 10000}};
// Bar slots 0 to 2.
constexpr std::int16_t kBar[] = {101, 111, 121};

const KnownSkill* known(std::int32_t id)
{
    for (const KnownSkill& s : kSkills)
        if (s.id == id)
            return &s;
    return nullptr;
}

}  // namespace

void PlayServer::sendSkills(Conn& c)
{
    pk::PlayerSkillInitInfo info;
    for (const KnownSkill& s : kSkills) {
        pk::PlayerSkillInitData d{};
        d.skillId = s.id;
        info.skills.push_back(d);
    }
    SEND(c, PlayerSkillInitInfo, info);
    pk::PlayerAllShortcut all{};
    for (std::size_t i = 0; i < sizeof kBar / sizeof kBar[0]; ++i)
        all.slot[i] = (1 << 24) | kBar[i];
    SEND(c, PlayerAllShortcut, all);
}

void PlayServer::useSkill(Conn& c, const pk::U2GS_UseSkillRequest& request)
{
    std::optional<std::int32_t> cooldownMs;
    if (const KnownSkill* skill = known(request.skillId))
        cooldownMs = skill->cooldownMs;
    for (const auto& f : features_)
        if (!cooldownMs)
            cooldownMs = f->useMapSkill(c, request.skillId);
    if (!cooldownMs) {
        ignore(c, "U2GS_UseSkillRequest", "not a skill of the hero");
        return;
    }
    pk::GS2U_UseSkillToObject use{};
    use.attackerId = c.characterId;
    use.skillId = static_cast<std::int16_t>(request.skillId);
    use.targetIds = request.targetIds;
    use.combatId = request.combatId;
    use.cooldownMs = *cooldownMs;
    SEND(c, GS2U_UseSkillToObject, use);
    hitTargets(c, request.targetIds, request.combatId);  // the world's monsters (GameWorld.cpp)
    for (const auto& f : features_)
        f->skillUsed(c, request.targetIds, request.combatId);
}
