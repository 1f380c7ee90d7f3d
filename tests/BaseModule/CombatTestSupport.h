// Support of the combat tests: the root scene on a small map with the
// sample world's monster and the combat tests' skills, the hero entered
// through its base record, monsters and players brought into view by look
// lists, the hero's hit frame as its animation raises it, and the frames the
// client sent to a loopback peer.
#pragma once

#include <string>
#include <vector>

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Combat/DamageNumberLabel.h"
#include "BaseModule/Combat/SkillFilterModule.h"
#include "common/tables/FactionCfg.h"
#include "common/tables/SkillCfg.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NullGLView.h"
#include "game/MapTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPet.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/setting/CSystemSetUI.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_world.h"
#include "support/PlayerSpawn.h"
#include "tools/worldplay/WorldPlay.h"

namespace combattest {

constexpr float kFrame = 1.f / 60.f;

inline std::string tablesDir() { return std::string(QV_FIXTURE_DIR) + "/combat_tables/"; }

// The damage labels (main texts and marks) standing on an actor.
inline std::vector<DamageNumberLabel*> labelsOn(Actor* actor)
{
    std::vector<DamageNumberLabel*> out;
    if (actor) {
        for (eng::Node* child : actor->getChildren())
            if (auto* label = dynamic_cast<DamageNumberLabel*>(child))
                out.push_back(label);
    }
    return out;
}

class CombatWorld : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        eng::AudioEngine::getInstance()->reset();
        view.setDesignResolutionSize(800.f, 480.f, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance()->setOpenGLView(&view);
        const std::string maps = testsupport::freshDir("maps");
        eng::FileUtils::getInstance()->setSearchPaths({maps + "/", tablesDir(), std::string(QV_RUN_RESOURCES) + "/"});
        std::vector<std::string> rows(32, std::string(40, '.'));
        maptest::loadMaps(maps, {{maptest::setting(1), maptest::sceneBytes(40, 32, maptest::gridFromRows(rows))}});
        loadTables();
        connect();
        hero = enterAsHero(5);
        ASSERT_NE(nullptr, hero);
        changeMap(1, 400, 400);
        hero->setCombatIDBegin(500);
        sent();
    }
    void TearDown() override
    {
        resetCombat();
        WorldFixture::TearDown();
        eng::Director::getInstance()->setOpenGLView(nullptr);
    }
    // The combat tests' skills, factions and pet.
    static void loadTables()
    {
        ASSERT_TRUE(SkillCfg::instance()->init("combatskill", "combatskilleffect"));
        FactionCfg::instance()->init("combatfaction");
        PetCfg::instance()->init("combatpet");
    }
    static void resetCombat()
    {
        CombatModule::instance().CleanAllCombatData();
        SkillFilterModule::instance()->Uninitialize();
        for (int i = 0; i < 8; ++i)
            CSystemSetUI::instance()->setShieldValueByIndex(i, 0);
        eng::AudioEngine::getInstance()->reset();
    }

    ActorManager* actors() { return GameScene::GetActorManager(); }
    CombatModule& combat() { return CombatModule::instance(); }

    CPet* pet(long long id, long long owner, int x, int y) { return worldplay::showPet(id, owner, x, y); }
    CPlayer* player(long long id, int x, int y)
    {
        pk::LookInfoPlayer p = playerspawn::look(id, x, y);
        p.hpPercent = 100;
        return playerspawn::spawn(p);
    }

    // The attack animation's hit event, as the character's animation raises it.
    void hitFrame(Charactor* attacker, int y = 40)
    {
        AnimaEvent event;
        event.type = 1;
        event.params = {EventParam{0, 0}, EventParam{0, y}};
        attacker->ProcessAnimaEvent(&event);
    }
    // The hero may attack again at once (its attack state is left).
    void heroIdle() { hero->GetStateMachine()->setStateForce(eCharactorState_Idle, 0); }

    void damage(int combatID, long long target, int amount, int percent = 50, int mark1 = 0, int mark2 = 0)
    {
        pk::GS2U_AttackDamage msg{};
        msg.targetId = target;
        msg.combatId = combatID;
        msg.damage = amount;
        msg.hpPercent = int8_t(percent);
        msg.marker1 = int8_t(mark1);
        msg.marker2 = int8_t(mark2);
        pk::OnGS2U_AttackDamage(&msg);
    }
    void death(int combatID, long long dead, long long killer)
    {
        pk::GS2U_CharactorDead msg{};
        msg.deadId = dead;
        msg.killerId = killer;
        msg.combatId = combatID;
        pk::OnGS2U_CharactorDead(&msg);
    }
    // Only the combat module's timers, as the in-game state runs them.
    void tick(float seconds)
    {
        for (float t = 0.f; t < seconds - 1e-4f; t += 0.1f)
            combat().Update(0.1f);
    }
    std::vector<worldtest::Sent> sentOf(int id)
    {
        std::vector<worldtest::Sent> out;
        for (const worldtest::Sent& s : sent())
            if (s.id == id)
                out.push_back(s);
        return out;
    }
    std::vector<int> recordIDs()
    {
        std::vector<int> out;
        for (const auto& [id, data] : combat().getCombatTable())
            out.push_back(id);
        return out;
    }
    // The skill sounds asked for since the last call.
    std::vector<std::string> sounds()
    {
        std::vector<std::string> out;
        eng::RecordingAudioBackend* recorder = eng::AudioEngine::getInstance()->getRecorder();
        for (const std::string& r : recorder->requests()) {
            const size_t at = r.find("Music/se");
            if (r.rfind("playEffect", 0) == 0 && at != std::string::npos)
                out.push_back(r.substr(at));
        }
        recorder->clear();
        return out;
    }

    eng::NullGLView view{800.f, 480.f};
    CHero* hero = nullptr;
};

}  // namespace combattest
