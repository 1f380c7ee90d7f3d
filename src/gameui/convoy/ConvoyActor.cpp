/*
 * Builds the escort carriage and makes it walk after its player. node gives a bare carriage, which
 * CreateConvoy fills with its sprite, master and name line and hands to the ActorManager. The
 * master is kept as an id and looked up again at each use, so a player who has left the scene is
 * simply not found. New values from setQuality and setMasterID reach the name line only once
 * setConvoyName runs.
 */
#include "gameui/convoy/ConvoyActor.h"

#include "InputSystem/GameCMD.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/MotionManager.h"
#include "game/actor/StateMachine.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/convoy/ConvoyUI.h"

namespace {

constexpr int kNameTag = 1002;

}  // namespace

ConvoyActor* ConvoyActor::node()
{
    auto* carriage = new ConvoyActor();
    carriage->setActorType(ACTORTYPE_CONVOY);
    carriage->init();
    carriage->setSpeed(200);
    carriage->autorelease();
    return carriage;
}

std::string ConvoyActor::nameLine(const std::string& playerName, int quality)
{
    ConvoySystem* convoy = ConvoySystem::Instance();
    const std::string colour = convoy->getColorByQuality(quality);
    char line[256];
    // The player's name is escaped because the line itself carries colour markup, which a name
    // could otherwise break or imitate.
    checkedFormatTo(line, sizeof line, "%s(<C=%s>%s</C>) %s", MarkupEscape(playerName), colour,
                    convoy->getConvoyName(quality), CText::Instance()->GetText(989));
    return line;
}

void ConvoyActor::CreateConvoy(int quality, CPlayer* master, long long carriageId, const eng::Point& at)
{
    const eng::Point position = at;  // often the master's own position: kept by value
    if (!master)
        return;
    const MonsterData* record = MonsterCfg::instance()->getMonsterCfgData(kDataId);
    if (!record)
        return;
    setActorID(carriageId);
    setDataID(kDataId);
    setperlife(0.f);
    addAnimationSprite(record->animation, ACTORTYPE_CONVOY, 0, 1, true, false);
    m_masterID = master->getActorID();
    m_quality = quality;
    SetShowName(nameLine(master->GetName(), quality));
    GetStateMachine()->setStateForce(eCharactorState_Idle, getDir());
    if (ActorManager* actors = RootScene::GetActorManager())
        actors->AddActor(this);
    SetNewPos(position);
}

void ConvoyActor::setConvoyName()
{
    ActorManager* actors = RootScene::GetActorManager();
    // The cast also gives null when the id belongs to an actor that is no player; the old name
    // line then stays.
    auto* master = actors ? dynamic_cast<CPlayer*>(actors->FindActor(m_masterID)) : nullptr;
    if (master)
        SetShowName(nameLine(master->GetName(), m_quality));
}

void ConvoyActor::hidePrompt()
{
    ConvoyUI* window = ConvoyUI::Instance();
    if (UI* prompt = window ? window->getConvoyPromptMainWindow() : nullptr) {
        prompt->setText("");
        prompt->setVisible(false);
    }
}

void ConvoyActor::SetShowName(const std::string& text)
{
    // The old label goes first, found by its tag, so that repeated calls don't stack labels.
    removeChildByTag(kNameTag);
    UIText* label = UIText::initUITextWithString(text, 18.f, eng::Size(0.f, 0.f), 17, true);
    if (!label)
        return;
    // Centres the label over the carriage: a width of 120 gives x = -60.
    label->setPosition(static_cast<float>(-(label->getWidth() / 2)), 140.f);
    addChild(label, 0, kNameTag);
}

void ConvoyActor::update(float dt)
{
    Charactor::update(dt);
    RoutingModule* routing = GetRoutingModule();
    // A carriage under way finishes its path before the master's place is read again, so it
    // follows in legs and not at every step.
    if (!routing || routing->IsInMovingState())
        return;
    ActorManager* actors = RootScene::GetActorManager();
    auto* master = actors ? dynamic_cast<CPlayer*>(actors->FindActor(m_masterID)) : nullptr;
    if (!master)
        return;
    const eng::Point to = master->getPosition();
    const eng::Point at = getPosition();
    const float dx = to.x - at.x, dy = to.y - at.y;
    // Compares squares to spare the root; 10000 is a distance of 100. An offset of (60, 80) gives
    // exactly 10000, so the carriage still stands.
    if (dx * dx + dy * dy <= kFollowDistanceSquared)
        return;
    // Leftover targets are dropped first, so the new path leads only to the master's present
    // place.
    routing->CleanPath();
    if (GameCMDSystem* commands = GetGameCMDSystem())
        commands->PushGameCMD(new RoutingCMD(getActorID()));
    routing->AddTargetPath(to);
}

void ConvoyActor::onStateEnter(int state, int param)
{
    Charactor::onStateEnter(state, param);
    playStateAnimation(state, param);
}

float ConvoyActor::getStateAnimTime(CharactorState state) { return stateAnimationTime(state); }
