// The lover page of the information window and the marriage record behind it: the
// partners' names, the ring with its skills, the love level and the two bars, the spouse
// links of the actors in view, and the wedding bursts.
#include <cstdio>
#include <cstdlib>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/marriage/CGiveGiftUI.h"
#include "gameui/marriage/CLoverConfig.h"
#include "gameui/marriage/CPlayerLoveSkillTipsUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "protocol/pk_player_social.h"

namespace {

using playerinfo::part;

constexpr int kSoulCrystal = 12003;
constexpr float kBurstGap = 0.7f;

// Sends the request without any data, as the ring to upgrade is the hero's own, and opens the
// waiting window.
void onBtnClick_UpgradeRing(UI*, void*)
{
    pk::U2GS_UpgradeWeddingRing upgrade{};
    upgrade.Send();
    CWaitingUI::instance()->Open();
}

void onBtnClick_FlyToSpouse(UI*, void*)
{
    pk::U2GS_MarriageTrans fly{};
    fly.Send();
}

void onBtnClick_GiveSpouseGift(UI*, void*) { CGiveGiftUI::instance()->open(); }

// The ring record comes as the button's event data and the tag, 1 or 2, tells which of its skills
// to show.
void onBtnClick_RingSkill(UI* ui, void* ring)
{
    if (ui && ring)
        CPlayerLoveSkillTipsUI::instance()->open(static_cast<const SWeddingRingInfo*>(ring), ui->getTag());
}

// The name colour of a player by its PK flags.
void colourByPk(CPlayer* player) { player->setNameColor(player->getpkFlags() != 0 ? 1 : 10); }

// Finds a player among the actors in view. Null for an id of 0 or below (no spouse), when there is
// no scene, when the actor is out of view, or when it is not a player.
CPlayer* playerInView(long long id)
{
    ActorManager* actors = RootScene::GetScene() ? RootScene::GetActorManager() : nullptr;
    return id > 0 && actors ? dynamic_cast<CPlayer*>(actors->FindActor(id)) : nullptr;
}

// A bar's clip to a share of its full width.
void clipBar(UI* bar, int fullWidth, float ratio)
{
    // The clip starts at the left edge and keeps the full height: a width of 200 at a ratio of
    // 0.25 leaves 50 visible.
    if (bar)
        bar->SetClip(eng::Rect(0.f, 0.f, float(fullWidth) * ratio, float(bar->getHeight())));
}

}  // namespace

// Loads the page, wires its buttons and fills the soul crystal cell. What depends on the marriage
// is filled later by updatePlayerVirtualSpouseUI.
void CPlayerInfoUI::buildLoverPage(UI* area)
{
    m_loverPage = playerinfo::loadPage(area, "PlayerLover.ui");
    if (!m_loverPage)
        return;
    playerinfo::onClick(m_loverPage->findUI("RingUp"), onBtnClick_UpgradeRing);
    playerinfo::onClick(m_loverPage->findUI("ConveyButton"), onBtnClick_FlyToSpouse);
    playerinfo::onClick(m_loverPage->findUI("GiftButton"), onBtnClick_GiveSpouseGift);
    // The full width is kept here because later clips are shares of it.
    if (UI* bar = m_loverPage->findUI("ExpNow1"))
        m_firstBarWidth = bar->getWidth();
    if (UI* bar = m_loverPage->findUI("ExpNow2"))
        m_secondBarWidth = bar->getWidth();
    if (UI* cell = m_loverPage->findUI("SoulCrystal")) {
        cell->setSubImage(3, "UI/Res/FrameBase.png");
        const ItemData* item = ItemCfg::instance()->findItemDataByID(kSoulCrystal, "buildLoverPage");
        // An unknown item leaves the cell with its frame only; the click is still wired, with null
        // as its data.
        if (item) {
            cell->setSubImage(2, "Icon/ItemIcon/" + item->iconPath);
            char frame[48];
            std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", item->quality);
            cell->setSubImage(1, frame);
        }
        cell->setTag(kSoulCrystal);
        // The cast only satisfies the untyped event data; the record still belongs to the item
        // table.
        cell->setEvent(TE_CLICK, onPlayerInfoItemTips, const_cast<ItemData*>(item));
    }
}

// The stored name counts only while there is a spouse, so a name left in the record after a
// divorce is not given out.
std::string CPlayerInfoUI::getSpouseName() const { return m_marriage->spouseId > 0 ? m_marriage->spouseName : ""; }

// Carries the marriage record to the actors in view and then to the page. The actors are updated
// whatever panel is open; the page is filled only while it is the visible one.
void CPlayerInfoUI::updatePlayerVirtualSpouseUI()
{
    const pk::GS2U_MarriageInfo& record = *m_marriage;
    if (UI* tab = part(getWindow(), "PlayerLover"))
        tab->setVisible(record.spouseId > 0);
    if (CPlayer* h = game::heroPlayer()) {
        const long long oldSpouse = h->getSpouseID();
        // The hero still holds the previous spouse at this point, so this has to precede
        // setSpouseID below. A former partner in view loses the link and gets the name colour set
        // again.
        if (oldSpouse > 0 && record.spouseId != oldSpouse) {
            if (CPlayer* former = playerInView(oldSpouse)) {
                former->setSpouseID(0);
                colourByPk(former);
            }
        }
        h->setSpouseID(record.spouseId);
        h->setSpouseName(record.spouseName);
        colourByPk(h);
        // The link is kept on both sides, so a spouse in view learns the hero's id and name too.
        if (CPlayer* spouse = playerInView(h->getSpouseID())) {
            spouse->setSpouseID(h->getActorID());
            spouse->setSpouseName(h->GetName());
            colourByPk(spouse);
        }
    }
    // The other panels have nothing more to show, so the picture loading below is spared.
    if (getCurPanelType() != 3)
        return;
    setPage(3);
    if (!m_loverPage || !m_loverPage->isVisible())
        return;
    updateVirtualSpouseState();
    const SWeddingRingInfo* ring = CLoverConfig::instance()->getWeddingRingInfo(record.ringLevel);
    ImageCenter& images = ImageCenter::instance();
    char name[64];
    if (UI* picture = m_loverPage->findUI("Ring")) {
        // m_ringPicture remembers which ring picture is loaded, 0 for none, so that it is released
        // before another takes its place.
        if (m_ringPicture > 0) {
            std::snprintf(name, sizeof name, "Origin/R%d.png", m_ringPicture);
            images.UnLoadResource(name);
        }
        if (ring) {
            std::snprintf(name, sizeof name, "Origin/R%d.png", ring->icon);
            images.LoadResource(name);
            m_ringPicture = ring->icon;
            picture->setImage(name, false);
        } else {
            m_ringPicture = 0;
            picture->setImage("", false);
        }
    }
    char text[256];
    // The global text function needs its "::" here, because the local buffer of the same name
    // hides it. Without a ring record the name is empty but the level is still written.
    std::snprintf(text, sizeof text, "%s: %d%s", ring ? ring->name.c_str() : "", record.ringLevel, ::text(241).c_str());
    playerinfo::setSub(m_loverPage, "RingLevel", text);
    // The tag serves twice: as the sub-image layer of the icon and as the skill number the click
    // handler reads.
    const struct {
        const char* element;
        int tag;
    } skills[] = {{"RingSkill1", 1}, {"RingSkill2", 2}};
    for (const auto& s : skills) {
        if (UI* button = m_loverPage->findUI(s.element)) {
            if (ring) {
                std::snprintf(name, sizeof name, "Icon/SkillIcon/s%d.png",
                              s.tag == 1 ? ring->skill_icon_1 : ring->skill_icon_2);
                button->setSubImage(s.tag, name);
                button->setEvent(TE_CLICK, onBtnClick_RingSkill, const_cast<SWeddingRingInfo*>(ring));
                button->setTag(s.tag);
            } else {
                button->setSubImage(s.tag, "");
            }
        }
    }
    playerinfo::setSub(m_loverPage, "Property", ring ? ring->describe : std::string());
    playerinfo::setSubNumber(m_loverPage, "Level", record.loveLevel);
    const SLoveLevelInfo* love = CLoverConfig::instance()->getLoverLevelInfo(record.loveLevel);
    if (UI* bar = m_loverPage->findUI("ExpNow1")) {
        if (love) {
            // A level that needs no experience counts as full, which also avoids dividing by zero.
            // Otherwise 30 points of 120 give 0.25 of the bar.
            clipBar(bar, m_firstBarWidth,
                    love->experience != 0 ? float(record.lovePoints) / float(love->experience) : 1.f);
            if (UI* label = m_loverPage->findUI("process1")) {
                if (love->experience != 0) {
                    std::snprintf(text, sizeof text, "%d/%d", record.lovePoints, love->experience);
                    label->setText(text);
                } else {
                    label->setText(::text(1469));
                }
            }
        } else {
            // An unknown love level empties the bar with a clip of no size.
            bar->SetClip(eng::Rect(0.f, 0.f, 0.f, 0.f));
        }
    }
    playerinfo::setSub(m_loverPage, "RingSkillDescrip", love ? love->describe : std::string());
}

// Fills the second bar with the ring's experience, by the same rule as the love bar: a ring that
// needs none shows a full bar and a fixed text instead of "have/need". An unknown ring level
// leaves the bar as it was.
void CPlayerInfoUI::updateRingUpProcess()
{
    if (!m_loverPage || !m_loverPage->isVisible())
        return;
    const SWeddingRingInfo* ring = CLoverConfig::instance()->getWeddingRingInfo(m_marriage->ringLevel);
    if (!ring)
        return;
    clipBar(m_loverPage->findUI("ExpNow2"), m_secondBarWidth,
            ring->experience != 0 ? float(m_marriage->ringExp) / float(ring->experience) : 1.f);
    if (UI* label = m_loverPage->findUI("process2")) {
        if (ring->experience != 0) {
            char text[64];
            std::snprintf(text, sizeof text, "%d/%d", m_marriage->ringExp, ring->experience);
            label->setText(text);
        } else {
            label->setText(text(1469));
        }
    }
}

// Writes the two partners' names into the male and female places, or empties both when there is no
// spouse or no hero.
void CPlayerInfoUI::updateVirtualSpouseState()
{
    if (!m_loverPage || !m_loverPage->isVisible())
        return;
    UI* male = m_loverPage->findUI("M_Role");
    UI* female = m_loverPage->findUI("F_Role");
    CPlayer* h = game::heroPlayer();
    if (m_marriage->spouseId <= 0 || !h) {
        if (male)
            male->setText("");
        if (female)
            female->setText("");
        return;
    }
    auto name = [](int style, const std::string& who) {
        char text[512];
        // The names go into markup, so they are escaped first; a "<" typed in a name then shows as
        // a character and cannot start a tag.
        std::snprintf(text, sizeof text, "<O=%d>%s</O>", style, MarkupEscape(who).c_str());
        return std::string(text);
    };
    const std::string own = name(31, h->GetName());
    // An online spouse gets the hero's own style 31, an offline one style 23.
    const std::string spouse = name(m_spouseOnline ? 31 : 23, m_marriage->spouseName);
    // The hero's sex decides both places: with 0 the hero takes the male one and the spouse the
    // female one, otherwise the reverse. The spouse's own sex is not consulted.
    UI* ownSide = h->getSex() == 0 ? male : female;
    UI* spouseSide = h->getSex() == 0 ? female : male;
    if (ownSide)
        ownSide->setText(own);
    if (spouseSide)
        spouseSide->setText(spouse);
}

// News about anyone but the spouse does not concern this page.
void CPlayerInfoUI::onRecvFriendInfo(long long playerId)
{
    if (playerId == m_marriage->spouseId)
        updateVirtualSpouseState();
}

// A marriage just made means the partner is online, so the flag is set before the names are drawn
// with it.
void CPlayerInfoUI::onMarriaged(int)
{
    m_spouseOnline = true;
    updateVirtualSpouseState();
}

// Plans five bursts, the first after one gap. A call while bursts are still running starts the
// count over.
void CPlayerInfoUI::startWeddingBursts()
{
    m_burstsPlanned = 5;
    m_burstsPlayed = 0;
    m_burstWait = kBurstGap;
}

// Called with the seconds passed since the last frame; plays at most one burst a call and does
// nothing once the plan is used up.
void CPlayerInfoUI::update(float dt)
{
    if (m_burstsPlayed >= m_burstsPlanned)
        return;
    m_burstWait -= dt;
    if (!(m_burstWait < 0.f))
        return;
    // The wait starts anew instead of carrying the overshoot, so a frame of 2 seconds gives one
    // burst and not several at once.
    m_burstWait = kBurstGap;
    const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    // The bursts walk from left to right: on a width of 1000 the five stand at 0, 200, 400, 600
    // and 800. The planned count is above the played one here, so it is not zero.
    const float x = screen.width * (float(m_burstsPlayed) / float(m_burstsPlanned));
    // The mask keeps the random number non-negative, so the remainder is 0 to 299 and the height
    // varies from 150 below to 149 above six tenths of the screen.
    const float y = screen.height * 0.6f + float((std::rand() & 0x7fffffff) % 300 - 150);
    playerinfo::screenParticles("Particle/marry.plist", int(x), int(y));
    ++m_burstsPlayed;
}
