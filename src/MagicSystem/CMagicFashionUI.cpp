/*
 * Builds the fashion page, previews the chosen fashion and sends the save and reset requests. A
 * slot click passes the fashion id through onSelectFashion to setupPreview, which remembers it,
 * and Save later sends that remembered id. The rows and the activated ids come from
 * CMagicFashionConfig, the worn id from player variant 48. Neither request changes the worn or
 * activated state here, so the slot texts follow a change once setupFashion runs again.
 */
#include "MagicSystem/CMagicFashionUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "MagicSystem/CMagicFashionConfig.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "MagicSystem/MagicUIParts.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/fashion/FashionCfg.h"
#include "protocol/pk_player_artifacts.h"

using magicui::part;

namespace {

// Loaded when the page's window is shown and unloaded when it is hidden, so the calls to onShow
// should come in pairs.
constexpr const char* kPictures[] = {"Origin/ArtifactL8.png", "Origin/ArtifactL7.png", "Origin/ArtifactL6.png"};
constexpr int kArtifactSprite = 18;

}  // namespace

CMagicFashionUI* CMagicFashionUI::instance() { return &Singleton<CMagicFashionUI>::instance(); }

// Builds the page on first use. The result is null if the layout could not be loaded, and the next
// call tries again.
UI* CMagicFashionUI::getUI()
{
    if (!m_root)
        init();
    return m_root;
}

void CMagicFashionUI::init()
{
    if (m_root)
        return;
    m_root = getUIByName("Artifact_Change.ui");
    if (!m_root)
        return;
    // The page holds a reference of its own besides that of any parent; uninit gives it back.
    m_root->retain();
    m_choose = m_root->findUI("Choose");
    m_reset = m_root->findUI("Reset");
    // The object itself travels as the click data, which is how the static handler finds its way
    // back to it. A missing button is reported, but the rest of the page is still set up.
    if (m_reset)
        m_reset->setEvent(TE_CLICK, s_onBtn_Reset_Click, this);
    else
        magicui::assertBox("MagicSystem/MagicFashionUI", "init", __LINE__);
    m_save = m_root->findUI("Save");
    if (m_save)
        m_save->setEvent(TE_CLICK, s_onBtn_Save_Click, this);
    else
        magicui::assertBox("MagicSystem/MagicFashionUI", "init", __LINE__);
    m_preview = m_root->find<QVUIAnimation>("Artifact");
    setupFashion(false);
    // The remembered id starts at -1, so 0 counts as a change and the artifact's own look is drawn
    // at once.
    setupPreview(0);
}

void CMagicFashionUI::uninit()
{
    if (m_root) {
        m_root->removeFromParentAndCleanup(true);
        // Released after the removal, because this may drop the last reference and the root must
        // not be touched afterwards.
        m_root->release();
    }
    m_root = nullptr;
    // These point into the tree that was just let go, so they must not outlive it.
    m_choose = m_reset = m_save = nullptr;
    m_preview = nullptr;
    // Back to -1, so that the setupPreview(0) of a later init is not skipped as a repeat.
    m_previewedId = -1;
    CMagicFashionConfig::instance()->clear();
}

void CMagicFashionUI::onShow(bool shown)
{
    for (const char* picture : kPictures) {
        if (shown)
            ImageCenter::instance().LoadResource(picture);
        else
            ImageCenter::instance().UnLoadResource(picture);
    }
}

// Slot k shows the k-th table row, while its click data carries that row's id. With four rows,
// slots 5 and 6 get an empty picture, empty texts and null click data, which also wipes whatever
// an earlier call put there.
void CMagicFashionUI::setupFashion(bool keepFrame)
{
    if (!m_root)
        return;
    magicui::shown(m_choose, false);
    CMagicFashionConfig* config = CMagicFashionConfig::instance();
    const auto& fashions = config->getDatas();
    const int worn = Variant::instance().getPlayerVariant(48);
    for (int k = 1; k <= kSlots; ++k) {
        const SMagicFashion* rec = size_t(k) <= fashions.size() ? fashions[size_t(k - 1)].get() : nullptr;
        if (UI* area = m_root->findUI(checkedFormat("ClothesP%d", k)))
            area->setEvent(TE_CLICK, onFashionSlotClick, rec ? magicui::dataOf(rec->id) : nullptr);
        if (UI* picture = m_root->findUI(checkedFormat("Clothes%d", k))) {
            // The click handler sits on the ClothesP element, so the picture and the texts of the
            // slot are made to ignore touches.
            picture->setIgnoreTouch(true);
            if (rec) {
                const std::string path = checkedFormat("Origin/%s.png", rec->show);
                ImageCenter::instance().LoadResource(path.c_str());
                picture->setImageByFullPath(path, false);
            } else {
                picture->setImage("", false);
            }
        }
        if (UI* state = m_root->findUI(checkedFormat("Text%d", k))) {
            state->setIgnoreTouch(true);
            // Worn is tested before activated, so a fashion that is both shows text 1556 and not
            // 1554.
            state->setText(!rec                         ? std::string()
                           : rec->id == worn            ? text(1556)
                           : config->isActived(rec->id) ? text(1554)
                                                        : text(1555));
        }
        if (UI* name = m_root->findUI(checkedFormat("TextName%d", k))) {
            name->setIgnoreTouch(true);
            name->setText(rec ? rec->name : std::string());
        }
    }
    // The selection frame was hidden at the start; it reappears at its old position only on
    // request.
    if (keepFrame)
        magicui::shown(m_choose, true);
}

void CMagicFashionUI::updateUI()
{
    UI* guard = part(m_root, "Guard");
    if (!guard)
        return;
    // Artifact fashions and ordinary fashions count together, and the bonus row is looked up by
    // that sum. A sum of 0 skips the lookup, and a sum without a row leaves the bonus at 0.
    const int total = CMagicFashionConfig::instance()->getAllDefinece() + CFashionUI::instance()->getAllDefence();
    int bonus = 0;
    if (total != 0)
        if (const FashionAttributeData* row = FashionCfg::instance()->FindFashionAttr(total))
            bonus = row->p1_value;
    guard->setText(checkedFormat("%s%d</C>\n%s%d</C>", text(1753), total, text(1754), bonus), 0, 18);
}

void CMagicFashionUI::onSelectFashion(UI* slot, void* id)
{
    if (!slot || !m_root)
        return;
    if (m_choose) {
        m_choose->setVisible(true);
        // Centres the frame on the slot by moving it back half the difference in size: for a slot
        // at x 200 with width 100 and a frame of width 120, the frame goes to x 190.
        m_choose->setPosition(slot->getPositionX() - float((m_choose->getWidth() - slot->getWidth()) / 2),
                              slot->getPositionY() - float((m_choose->getHeight() - slot->getHeight()) / 2));
    }
    setupPreview(magicui::valueOf(id));
}

// Needs m_preview to be set; setupPreview returns early without it. The position and scale are
// applied again after each change of sprite.
void CMagicFashionUI::previewSprite(int sprite)
{
    m_preview->setAnimationInfo(sprite, kArtifactSprite, 3, 2.f, -1, 0, 1);
    if (Animation* anim = m_preview->getAnimation()) {
        anim->setPosition(float(m_preview->getWidth()) / 2.f, -25.f);
        anim->setScale(2.f);
    }
}

// Ids 1 to 6 preview a fashion with its description and defence; other ids show the artifact as it
// looks at its current level, with an empty description.
void CMagicFashionUI::setupPreview(int id)
{
    // A repeated id is skipped. The check comes before the id is stored, so a call made while
    // there is no hero is not remembered and the same id can be drawn later.
    if (id == m_previewedId || !m_preview || !game::hero())
        return;
    m_previewedId = id;
    UI* about = part(m_root, "Dis");
    if (id >= 1 && id <= kSlots) {
        if (const SMagicFashion* rec = CMagicFashionConfig::instance()->getDataByID(id)) {
            previewSprite(rec->moId);
            if (about)
                about->setText(checkedFormat("%s\n%s%d</C>", rec->desc, text(1752), rec->defence), 0, 18);
        }
        return;
    }
    // The level is 0 until the artifact state has arrived; then the sprite is left as it is and
    // just the text is cleared.
    const int level = CMagicSystemUI::instance()->getMagicWeaponLevel();
    if (level > 0)
        if (const CMagicWeaponData* rec = CMagicWeaponConfig::instance()->getDataByLevel(level))
            previewSprite(rec->icon);
    if (about)
        about->setText("", 0, 18);
}

void CMagicFashionUI::onBtn_Reset_Click(UI*, void*)
{
    magicui::shown(m_choose, false);
    setupPreview(0);
    pk::U2GS_ResetTrumpFashion request{};
    request.Send();
}

// Id 0 stands for the artifact's own look, which is not a fashion to save, so it gets tip 1602. A
// fashion that is previewed but not activated gets tip 1603, and no request goes out in either
// case.
void CMagicFashionUI::onBtn_Save_Click(UI*, void*)
{
    if (m_previewedId == 0) {
        game::showTextTip(1602);
        return;
    }
    if (!CMagicFashionConfig::instance()->isActived(m_previewedId)) {
        game::showTextTip(1603);
        return;
    }
    pk::U2GS_ActivateTrumpFashion request{};
    request.fashionId = m_previewedId;
    request.Send();
}

void CMagicFashionUI::s_onBtn_Reset_Click(UI* ui, void* data)
{
    if (data)
        static_cast<CMagicFashionUI*>(data)->onBtn_Reset_Click(ui, data);
}

void CMagicFashionUI::s_onBtn_Save_Click(UI* ui, void* data)
{
    if (data)
        static_cast<CMagicFashionUI*>(data)->onBtn_Save_Click(ui, data);
}

// Here the click data is the fashion id and not the page object, so the page is taken from the
// singleton.
void onFashionSlotClick(UI* ui, void* data) { CMagicFashionUI::instance()->onSelectFashion(ui, data); }
