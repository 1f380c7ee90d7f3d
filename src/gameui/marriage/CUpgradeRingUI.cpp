/*
 * Shows what the next ring level brings and how far the current ring's experience has come, then
 * sends the upgrade request. updateUI() reads the marriage record held by CPlayerInfoUI and looks
 * up both levels in CLoverConfig. The ring picture is loaded and unloaded by hand: ringPicture
 * remembers its number, and open(), updateUI() and close() must keep their loads and unloads
 * paired.
 */
#include "gameui/marriage/CUpgradeRingUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "gameui/marriage/CLoverConfig.h"
#include "gameui/marriage/MarriageWindows.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "protocol/pk_player_social.h"

using marriage::part;

namespace {

std::string ringPath(int n)
{
    char path[48];
    std::snprintf(path, sizeof path, "Origin/R%d.png", n);
    return path;
}

}  // namespace

CUpgradeRingUI* CUpgradeRingUI::instance() { return &Singleton<CUpgradeRingUI>::instance(); }

void CUpgradeRingUI::init()
{
    root = marriage::loadWindow(kLayout, true);
    if (!root)
        return;
    if (UI* close = part(root, "CloseButton"))
        close->setEvent(TE_CLICK, onBtn_CloseUpRing_Click, nullptr);
    if (UI* up = part(root, "Up"))
        up->setEvent(TE_CLICK, onBtn_UpgradeRing_Click, nullptr);
    // The bar's full width is stored once, as the base from which updateUI() computes each clip.
    if (UI* bar = part(root, "ExpNow1"))
        expBarWidth = bar->getWidth();
}

void CUpgradeRingUI::open()
{
    if (!root)
        init();
    if (root && !root->isVisible()) {
        // close() unloaded this picture but kept its number. Loading it again here balances the
        // unload that updateUI() does before it sets a new picture.
        if (ringPicture > 0)
            ImageCenter::instance().LoadResource(ringPath(ringPicture).c_str());
        marriage::openPanel(root);
    }
    updateUI();
}

void CUpgradeRingUI::updateUI()
{
    if (!root || !root->isVisible())
        return;
    const pk::GS2U_MarriageInfo& record = CPlayerInfoUI::instance()->getMarriageInfo();
    CLoverConfig* rings = CLoverConfig::instance();
    const SWeddingRingInfo* current = rings->getWeddingRingInfo(record.ringLevel);
    // Stays null both when the current level has no record and when it is the last one; the
    // picture, name and description are then left untouched.
    const SWeddingRingInfo* next = current ? rings->getWeddingRingInfo(current->leve + 1) : nullptr;
    if (next) {
        if (UI* ring = part(root, "Ring")) {
            // Must come before ringPicture changes, since it releases the picture by the old
            // number.
            unloadPicture();
            const std::string path = ringPath(next->icon);
            ImageCenter::instance().LoadResource(path.c_str());
            ring->setImageByFullPath(path, false);
            ringPicture = next->icon;
        }
        if (UI* name = part(root, "RingName"))
            name->setText(next->name, 20, 18);
        if (UI* desc = part(root, "RingDes"))
            desc->setText(next->describe, 20, 18);
    }
    if (!current)
        return;
    // A level that needs no experience counts as full, which also avoids dividing by zero. With 30
    // of 120 the ratio is 0.25, so a bar 200 wide is clipped to 50.
    const float ratio =
        current->experience == 0 ? 1.f : static_cast<float>(record.ringExp) / static_cast<float>(current->experience);
    if (UI* bar = part(root, "ExpNow1"))
        bar->SetClip(
            eng::Rect(0.f, 0.f, static_cast<float>(expBarWidth) * ratio, static_cast<float>(bar->getHeight())));
    if (UI* progress = part(root, "progress"))
        progress->setText(current->experience != 0 ? checkedFormat("%d/%d", record.ringExp, current->experience)
                                                   : text(1469));
}

void CUpgradeRingUI::unloadPicture() const
{
    if (ringPicture > 0)
        ImageCenter::instance().UnLoadResource(ringPath(ringPicture).c_str());
}

void CUpgradeRingUI::close()
{
    // A hidden window has already released its picture, so a repeated close() must not unload it
    // again.
    if (!root || !root->isVisible())
        return;
    unloadPicture();
    marriage::closePanel(root);
}

void CUpgradeRingUI::uninit()
{
    root = nullptr;
    unloadPicture();
}

void onBtn_CloseUpRing_Click(UI*, void*)
{
    CUpgradeRingUI::instance()->close();
    CPlayerInfoUI::instance()->updatePlayerVirtualSpouseUI();
}

void onBtn_UpgradeRing_Click(UI*, void*)
{
    // The request carries no fields set here; the new level and experience arrive in
    // OnGS2U_UpgradeWeddingRingResult.
    pk::U2GS_UpgradeWeddingRing upgrade{};
    upgrade.Send();
    CWaitingUI::instance()->Open();
}
