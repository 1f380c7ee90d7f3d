/*
 * Keeps a panel in step with the selected actor: name, level, portrait, health bar and buffs. The
 * selection is m_targetID with m_targetType, set together by SetCurTargetID and cleared together
 * by HideTargetInfo. No actor pointer is kept; each use looks the id up again, so update and
 * updataTargetHP notice when the actor is gone and hide the panel. The window's update function
 * refreshes the buffs, and presses on the buff cells or on a player's portrait open the buff list
 * or the ring menu.
 */
#include "gameui/main/Target.h"

#include <cstdint>
#include <cstdio>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "app/RootScene.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Time.h"
#include "game/actor/ActorManager.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/CPlayer.h"
#include "game/actor/Pick.h"
#include "gameui/main/BuffListUI.h"
#include "gameui/main/BuffStrip.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/CTargetHeadMenu.h"
#include "gameui/servicefight/HideFunction.h"

namespace {

// Null while there is no scene; findActor and moveMark check for it, so both do nothing then.
ActorManager* registry() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

Actor* findActor(long long id)
{
    ActorManager* actors = registry();
    return actors && id != 0 ? actors->FindActor(id) : nullptr;
}

// Puts the target mark on the actor (0 takes it away); restarting it every
// frame would hold it on its first frame.
void moveMark(long long id)
{
    // An id the mark already follows is skipped, but 0 is passed on each time, so taking the mark
    // away does not depend on what it followed.
    if (ActorManager* actors = registry())
        if (Pick* pick = actors->Getpick(); pick && (pick->getFollowID() != id || id == 0))
            pick->changepoint(id);
}

UI* headIcon(int w, int h)
{
    UI* icon = UI::node();
    icon->setName("headicon");
    icon->setAlign(UIAlignFlagsFromCode(4));
    icon->setSize(w, h);
    icon->setContentSize(eng::Size(float(w), float(h)));
    icon->setIgnoreTouch(true);
    return icon;
}

void clipBar(UI* bar, float fraction)
{
    // Cuts the bar's width and leaves its size alone: a fraction of 0.25 on a bar 200 wide shows
    // 50.
    bar->SetClip(eng::Rect(0.f, 0.f, float(bar->getWidth()) * fraction, float(bar->getHeight())));
}

}  // namespace

Target* Target::instance() { return &Singleton<Target>::instance(); }

int Target::init()
{
    m_window = UIManager::Instance()->loadUI("TargetUI.ui", false, 0);
    if (!m_window)
        return 0;
    CMainUIMove* mover = CMainUIMove::instance();
    mover->setUI(eMoveUI_Target, m_window, eng::Point(m_window->getPositionX(), m_window->getPositionY() + 100.f));
    if (UI* menu = CTargetHeadMenu::instance()->getWindow()) {
        // The menu is placed relative to the target window first, because the point handed to the
        // mover on the next line is computed from the menu's new position.
        menu->setPosition(m_window->getPositionX() - 144.f, m_window->getPositionY() - 67.f);
        mover->setUI(eMoveUI_HeadMenu, menu, eng::Point(menu->getPositionX(), menu->getPositionY() + 160.f));
    }
    m_window->setUpdateFunc(onTargetBuffUIUpdate);
    m_window->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        char name[32];
        // Cells are numbered from 1 in the layout, so index 0 is "TargetBuffGrid1". A cell that is
        // not found leaves both pointers of its slot null.
        std::snprintf(name, sizeof name, "TargetBuffGrid%d", i + 1);
        m_buffCells[i] = m_window->findUI(name);
        m_buffIcons[i] = nullptr;
        if (!m_buffCells[i])
            continue;
        m_buffCells[i]->setEvent(TE_CLICK, onTargetBuffListUP, nullptr);
        m_buffIcons[i] = headIcon(24, 24);
        m_buffCells[i]->addChild(m_buffIcons[i]);
        m_buffCells[i]->setVisible(false);
        m_buffCells[i]->setParam64(0);
        m_buffCells[i]->setPlayEffect(true);
        m_buffCells[i]->setUIEffectType(UI_EFFECT_SELECT);
    }
    m_nameLabel = m_window->findUI("TargetName");
    // Stays null when the layout has no "TargetImage"; update and onTargetHeadUP test for that.
    m_portrait = nullptr;
    if (UI* frame = m_window->findUI("TargetImage")) {
        m_portrait = headIcon(75, 90);
        m_portrait->setPosition(5.f, 5.f);
        m_portrait->setVisible(false);
        frame->addChild(m_portrait);
    }
    return 1;
}

void Target::unInit()
{
    m_window = m_portrait = m_nameLabel = nullptr;
    for (int i = 0; i < 4; ++i)
        m_buffCells[i] = m_buffIcons[i] = nullptr;
    m_targetID = 0;
    m_targetType = 0;
}

void Target::SetCurTargetID(long long id)
{
    // Must run before m_targetID is overwritten, since it needs the old actor. Monsters and
    // collection objects are the kinds whose names update shows, so only theirs are taken away
    // again.
    if (Actor* previous = findActor(m_targetID))
        if (m_targetType == ACTORTYPE_MONSTER || m_targetType == ACTORTYPE_COLLECTION)
            previous->SetUnShowName();
    Actor* actor = findActor(id);
    // An id that finds no actor, 0 included, leaves the current target in place; HideTargetInfo is
    // what clears it.
    if (!actor)
        return;
    m_targetID = id;
    m_targetType = actor->getActorType();
    // The name is written here once per selection, and update does not refresh it. It is escaped
    // so that its characters are not read as markup.
    if (m_window && m_nameLabel)
        m_nameLabel->setText(MarkupEscape(actor->GetName()), 20,
                             eng::Size(float(m_nameLabel->getWidth()), float(m_nameLabel->getHeight())), 18, false);
}

void Target::update()
{
    UI* level = uiparts::part(m_window, "TargetLevel");
    UI* hp = uiparts::part(m_window, "TargetHp");
    Actor* actor = findActor(m_targetID);
    if (!actor) {
        HideTargetInfo();
        return;
    }
    // The mark follows the target even when the layout lacks the level or health element, because
    // it is moved before that check.
    moveMark(m_targetID);
    if (!level || !hp)
        return;
    m_window->setVisible(true);
    std::string levelText;
    std::string picture;
    float fraction = 1.f;
    // The portrait is shared by all kinds of target, so the press handler is removed on each pass;
    // otherwise one set for a player would remain after switching to a monster.
    if (m_portrait) {
        m_portrait->setEvent(TE_TOUCH_DOWN, nullptr, nullptr);
        m_portrait->setIgnoreTouch(true);
    }
    auto* character = dynamic_cast<Charactor*>(actor);
    switch (m_targetType) {
    case ACTORTYPE_PLAYER:
        if (character) {
            fraction = character->getperlife();
            levelText = checkedFormat("%d", character->getLevel());
            // Each camp has two pictures, one per sex: camp 1 with sex 0 gives ph3.png, with sex 1
            // ph4.png.
            picture = checkedFormat("Icon/PlayerIcon/ph%d.png", character->getCamp() * 2 + character->getSex() + 1);
        }
        if (m_portrait) {
            // Only a player's portrait takes the press that opens the ring menu.
            m_portrait->setIgnoreTouch(false);
            m_portrait->setEvent(TE_TOUCH_DOWN, onTargetHeadUP, nullptr);
            m_portrait->setPlayEffect(true);
            m_portrait->setUIEffectType(UI_EFFECT_BUTTON);
            // The id travels with the portrait, and onTargetHeadUP reads it back from there.
            m_portrait->setParam64(m_targetID);
        }
        break;
    case ACTORTYPE_NPC:
        if (auto* npc = dynamic_cast<CNpc*>(actor))
            picture = checkedFormat("Icon/NpcIcon/nh%d.png", npc->getDefaultIcon());
        break;
    case ACTORTYPE_MONSTER:
    case ACTORTYPE_PET:
        if (character) {
            fraction = character->getperlife();
            levelText = checkedFormat("%d", character->getLevel());
            picture = checkedFormat("Icon/MonsterIcon/mh%d.png", character->getHead());
        }
        // Pets share the rest of this branch, but only a monster has its name shown.
        if (m_targetType == ACTORTYPE_MONSTER)
            actor->SetShowName(actor->GetName());
        break;
    case ACTORTYPE_COLLECTION:
        if (auto* object = dynamic_cast<CObject*>(actor))
            picture = checkedFormat("Icon/ColIcon/ci%d.png", object->getHead());
        actor->SetShowName(actor->GetName());
        break;
    default: break;
    }
    // A target at no health still shows a full bar until the next refresh.
    if (fraction <= 0.00001f)
        fraction = 1.f;
    // Transports show no health bar. The other branch has to make it visible again, as the same
    // bar serves the next target.
    if (m_targetType == ACTORTYPE_TRANSPORT) {
        hp->setVisible(false);
    } else {
        hp->setVisible(true);
        clipBar(hp, fraction);
    }
    // Kinds that set no level pass an empty text, which clears the number of the previous target.
    level->setText(levelText, 0, eng::Size(), 17, false);
    if (m_portrait) {
        // A kind without a picture empties the portrait.
        m_portrait->setVisible(true);
        m_portrait->setImageByFullPath(picture, false);
    }
}

void Target::updataTargetHP()
{
    // Does nothing until update has made the panel visible, so a new selection gets its first bar
    // from there.
    if (!m_window || !m_window->isVisible())
        return;
    Actor* actor = findActor(m_targetID);
    if (!actor) {
        HideTargetInfo();
        return;
    }
    // The other kinds have no life to read here, so their bar stays as update left it.
    if (m_targetType != ACTORTYPE_PLAYER && m_targetType != ACTORTYPE_MONSTER && m_targetType != ACTORTYPE_PET)
        return;
    auto* character = dynamic_cast<Charactor*>(actor);
    UI* hp = m_window->findUI("TargetHp");
    if (character && hp)
        clipBar(hp, character->getperlife());
}

int Target::remainingShown(int r)
{
    // Gives whole hours, minutes or seconds, cut off and without the unit. Both limits are
    // exclusive: 7300 gives 2, 3600 still gives 60 (minutes), and 60 gives 60 (seconds).
    if (r > 3600)
        return r / 3600;
    if (r > 60)
        return r / 60;
    return r;
}

void Target::updataTargetBuff(float)
{
    // The character passed is null when the target is gone or is not a Charactor.
    if (m_window)
        fillBuffStrip(dynamic_cast<Charactor*>(findActor(m_targetID)), m_buffCells, m_buffIcons, 14);
}

void Target::HideTargetInfo()
{
    moveMark(0);
    if (m_window)
        m_window->setVisible(false);
    m_targetID = 0;
    // Type and id are reset together, so no later call can pair an old type with a new actor.
    m_targetType = 0;
}

bool onTargetBuffUIUpdate(UI*, float dt)
{
    Target::instance()->updataTargetBuff(dt);
    return false;
}

void onTargetBuffListUP(UI*, void*)
{
    Target* target = Target::instance();
    // A target that has gone since the last refresh, or one that is not a Charactor, opens no
    // list.
    if (auto* character = dynamic_cast<Charactor*>(findActor(target->getTargetID())))
        BuffListUI::Open(character, 560, 370);
}

void onTargetHeadUP(UI*, void*)
{
    // During a service fight a press only brings up the notice, and the menu stays as it is.
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    Target* target = Target::instance();
    UI* portrait = target->getPortrait();
    Actor* actor = portrait ? findActor(portrait->getParam64()) : nullptr;
    CTargetHeadMenu* menu = CTargetHeadMenu::instance();
    // The player may have gone since the id was stored, in which case the menu is closed.
    // Otherwise the press toggles it, and the id and name are set before it is shown.
    if (actor && actor->getActorType() == ACTORTYPE_PLAYER) {
        menu->setPlayerIDAndName(actor->getActorID(), actor->GetName());
        menu->show(!menu->isOpen());
    } else {
        menu->show(false);
    }
}
