// What the world shows about one actor or the screen: artifacts, wings,
// levels and fashions of players, monster health and wild state, flowers, cue
// texts, the friend-team bonus, teleports, knock-backs and fireworks.
#include "app/SceneInstance.h"
#include "common/tables/JinYinDaoCfg.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPlayer.h"
#include "game/actor/DirectionModule.h"
#include "game/sfx/CFirework.h"
#include "game/sfx/CParticleCfg.h"
#include "game/sfx/ParticleSFX.h"
#include "gameui/chat/CChat.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/friend/CFriendTeamAdditionUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_world.h"

namespace handlers {

// The place of a flower effect for the particle record's alignment.
eng::Point flowerEffectPlace(int alignX, int alignY, const eng::Size& window)
{
    // The size is cut to whole numbers before it is halved, so a width of 1137 has its middle at
    // 568.
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);
    // The two axes count in opposite directions: alignX 0, 1, 2 gives 0, half, full width, while
    // alignY 0, 1, 2 gives full, half, 0. In a window of 1136 by 640, alignX 2 with alignY 0 gives
    // (1136, 640). Other values fall to 0.
    const int x = alignX == 1 ? width / 2 : alignX == 2 ? width : 0;
    const int y = alignY == 1 ? height / 2 : alignY == 0 ? height : 0;
    return eng::Point(float(x), float(y));
}

// The part of a cue text: 1 before the first comma, 2 after it, else the whole.
std::string cuePart(const std::string& cue, int part)
{
    // Only the first comma splits: "a,b,c" gives "a" for part 1 and "b,c" for part 2. A cue
    // without a comma comes back whole, whatever the part.
    const size_t comma = cue.find(',');
    if (comma == std::string::npos)
        return cue;
    if (part == 1)
        return cue.substr(0, comma);
    if (part == 2)
        return cue.substr(comma + 1);
    return cue;
}

}  // namespace handlers

namespace {

// A player in view that is not the hero.
CPlayer* otherPlayer(const char* handler, long long id)
{
    // A null from actorAs passes straight through to the caller; the type test here adds the hero
    // to what is refused.
    CPlayer* player = handlers::actorAs<CPlayer>(handler, id);
    if (player && player->getActorType() == ACTORTYPE_HERO) {
        handlers::dropped(handler, "the hero, actor", id);
        return nullptr;
    }
    return player;
}

}  // namespace

namespace pk {

void OnGS2U_TrumpLevel(GS2U_TrumpLevel* msg)
{
    // Uses actorAs and not otherPlayer, so the hero's own level is applied here as well, unlike
    // the wing and level messages below.
    if (CPlayer* player = handlers::actorAs<CPlayer>("OnGS2U_TrumpLevel", msg->playerId))
        player->update_magic_weapon(msg->level);
}

void OnGS2U_WingLevelChange(GS2U_WingLevelChange* msg)
{
    if (CPlayer* player = otherPlayer("OnGS2U_WingLevelChange", msg->playerId)) {
        // The level is stored before ChangeWing, so code that reads it during the change sees the
        // new value.
        player->setWingLevel(msg->wingLevel);
        player->ChangeWing(msg->wingLevel);
    }
}

void OnGS2U_PlayerLevelChange(GS2U_PlayerLevelChange* msg)
{
    CPlayer* player = otherPlayer("OnGS2U_PlayerLevelChange", msg->playerId);
    if (!player)
        return;
    const int before = player->getLevel();
    player->setLevel(msg->level);
    // The level is read back and not compared with the message, so the effects play only when the
    // stored level really changed. Going from 50 to 50 shows nothing; a drop from 50 to 49 would
    // still show them.
    if (player->getLevel() == before)
        return;
    // Two animations make one effect, one drawn behind the player and one in front, with the same
    // scale so that they fit together.
    if (SFXModule* effects = player->GetSFXModule()) {
        effects->AddSFX(AnimSFX::createLooping(6, 13, 1.5f, eSFXLocation_Back, eLifeStyle_Timed));
        effects->AddSFX(AnimSFX::createLooping(6, 14, 1.5f, eSFXLocation_Front, eLifeStyle_Timed));
    }
}

void OnGS2U_ChangeEquipFashion(GS2U_ChangeEquipFashion* msg)
{
    CPlayer* player = handlers::actorAs<CPlayer>("OnGS2U_ChangeEquipFashion", msg->playerId);
    if (!player)
        return;
    player->setFashionID(msg->fashionId);
    // The flag is read after the new fashion has been set; keep this order, so that the flag is
    // not taken before the change.
    player->setIsShowWeddingDress(player->getpartnerFashionFlag() != 0);
    // The two equipment screens are refreshed only when the hero changed; other players change in
    // the world alone.
    if (player->getActorType() == ACTORTYPE_HERO) {
        PlayerEquipUI::instance()->ChangeFashion();
        PlayerInfoEquipUI::instance()->ChangeFashion();
    }
}

void OnGS2U_ShowMonsterHp(GS2U_ShowMonsterHp* msg)
{
    CGameMainUI::instance()->showMonsterHp(msg->show, msg->monsterDataId, msg->life);
}

void OnGS2U_SendFlowerResult(GS2U_SendFlowerResult* msg)
{
    // Only 1 is a success and refreshes the flower screen. The failures -1, -2 and -3 have their
    // own tips and leave that screen untouched.
    if (msg->result == 1) {
        game::showTextTip(1274);
        CFlowersUI::instance()->UpdateUI();
        return;
    }
    game::showCodeTip("OnGS2U_SendFlowerResult", {{-1, 1271}, {-2, 1272}, {-3, 1273}}, msg->result);
}

void OnGS2U_SendFlowerEffect(GS2U_SendFlowerEffect* msg)
{
    const ParticleCfgData* record = CParticleCfg::instance()->getParticleCfgData(msg->particleId);
    if (!record) {
        handlers::dropped("OnGS2U_SendFlowerEffect", "particle", msg->particleId);
        return;
    }
    // The record holds the bare particle name; the folder and the extension are added here, so a
    // name "x" loads Particle/x.plist.
    ParticleSFX* effect = ParticleSFX::create("Particle/" + record->ParticleName + ".plist");
    if (!effect)
        return;
    effect->SetSFXLocation(eSFXLocation_SceneFrontUI);
    const eng::Point at =
        handlers::flowerEffectPlace(record->alignX, record->alignY, eng::Director::getInstance()->getWinSize());
    effect->SetParticleSystemPosition(int(at.x), int(at.y));
    // The scene's effect module takes the effect over. Without that module nobody else holds it,
    // so it is released here and does not leak.
    if (SFXModule* scene = SceneInstance::instance().getSFXModule())
        scene->AddSFX(effect);
    else
        effect->release();
}

void OnGS2U_JinDaoText(GS2U_JinDaoText* msg)
{
    const JinYinDaoData* record = JinYinDaoCfg::Instance()->getJinYinDaoDataOfID(msg->textId);
    if (!record) {
        handlers::dropped("OnGS2U_JinDaoText", "cue", msg->textId);
        return;
    }
    // The cue appears as a line of the system channel, cut to the part the message asks for.
    ChatText line;
    line.m_type = CHAT_CHANNEL_SYSTEM;
    line.m_content = handlers::cuePart(record->cue, msg->part);
    CChat::instance()->AddChat(line);
}

void OnGS2U_PlayerFriendBuff(GS2U_PlayerFriendBuff* msg)
{
    CFriendTeamAdditionUI* bonus = CFriendTeamAdditionUI::instance();
    // init comes before the other two calls on each message. The level is updated even when show
    // is 0 and the window is then hidden.
    bonus->init();
    bonus->updateUI(msg->level);
    bonus->showUI(msg->show != 0);
}

void OnPlayerTeleportMove_S2C(PlayerTeleportMove_S2C* msg)
{
    if (!msg)
        return;
    Charactor* character = handlers::actorAs<Charactor>("OnPlayerTeleportMove_S2C", msg->actorId);
    // The hero is left out: this message moves the other characters only.
    if (!character || character->getActorType() == ACTORTYPE_HERO)
        return;
    // The move is queued as a command and not written to the position directly, so it takes its
    // turn among the character's other commands.
    auto* command = new TeleportCMD(character->getActorID());
    command->SetTargetPos(eng::Point(msg->x, msg->y));
    character->GetGameCMDSystem()->PushGameCMD(command);
}

void OnGS2U_MonsterEnterWildState(GS2U_MonsterEnterWildState* msg)
{
    // The wild state is switched by a pair of messages, 1 here and 0 in the handler below. A
    // monster that is not found is skipped.
    if (msg)
        if (CMonster* monster = handlers::actorAs<CMonster>("OnGS2U_MonsterEnterWildState", msg->monsterId))
            monster->ChangeWildState(1);
}

void OnGS2U_MonsterLeaveWildState(GS2U_MonsterLeaveWildState* msg)
{
    if (msg)
        if (CMonster* monster = handlers::actorAs<CMonster>("OnGS2U_MonsterLeaveWildState", msg->monsterId))
            monster->ChangeWildState(0);
}

void OnGS2U_CharactorBeatBack(GS2U_CharactorBeatBack* msg)
{
    if (!msg)
        return;
    Charactor* character = handlers::actorAs<Charactor>("OnGS2U_CharactorBeatBack", msg->actorId);
    if (!character || !character->GetBeatBackModule())
        return;
    // The target point is stored before the motion changes, so the motion finds it when it starts.
    character->GetBeatBackModule()->SetBeatBackData(eng::Point(msg->x, msg->y));
    character->GetMotionManager()->ChangeToMotion(eMotionType_BeatBack);
}

void OnGS2U_UseFireworksEffect(GS2U_UseFireworksEffect* msg)
{
    if (!msg)
        return;
    if (msg->kind < 1 || msg->kind > 8)
        Log::GetInstance()->info_out("OnGS2U_UseFireworksEffect kind[%d] out of range", msg->kind);
    CFirework::instance()->fire(msg->kind);
}
}  // namespace pk
