/*
 * Fills two gift slots from the gift table and sends the chosen gift to the server. open() builds
 * the window on first need, shows it and refills it through updateUI(), which also gives each
 * slot's record to the click handlers as their data pointer. Those pointers lead into
 * CLoverConfig's own vector, so its rows must not be moved while the slots hold them. A give click
 * only sends the request; OnGS2U_MarriageGiveResult handles the answer.
 */
#include "gameui/marriage/CGiveGiftUI.h"

#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/marriage/CLoverConfig.h"
#include "gameui/marriage/MarriageWindows.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "protocol/pk_player_social.h"

using marriage::part;

namespace {

std::string numbered(const char* format, int n)
{
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

std::string spouseName()
{
    CPlayer* hero = game::heroPlayer();
    return hero ? hero->getSpouseName() : std::string();
}

}  // namespace

CGiveGiftUI* CGiveGiftUI::instance() { return &Singleton<CGiveGiftUI>::instance(); }

void CGiveGiftUI::init()
{
    root = marriage::loadWindow(kLayout, true);
    if (UI* close = part(root, "CloseButton"))
        close->setEvent(TE_CLICK, onBtn_CloseGiveGift_Click, nullptr);
}

void CGiveGiftUI::open()
{
    if (!root)
        init();
    if (root && !root->isVisible())
        marriage::openPanel(root);
    // Runs even when the window was already visible, so a second open() refreshes the name and the
    // gifts.
    updateUI();
}

void CGiveGiftUI::updateUI()
{
    if (!root)
        return;
    if (UI* objects = part(root, "Objects")) {
        // The state number is the first argument of text 1468: 31 while the spouse is online, 23
        // otherwise. The name is escaped because the result is parsed as markup.
        const int state = CPlayerInfoUI::instance()->isSpouseOnline() ? 31 : 23;
        objects->setText(checkedFormat(text(1468).c_str(), state, MarkupEscape(spouseName())), 20, 18);
    }
    const std::vector<SSpouseGiftInfo>& gifts = CLoverConfig::instance()->getSpouseGiftsInfo();
    for (int i = 1; i <= 2; ++i) {
        // Slots count from 1 and the vector from 0. With one gift in the table, slot 2 gets null,
        // an empty price and handlers that do nothing.
        const SSpouseGiftInfo* gift = static_cast<size_t>(i) <= gifts.size() ? &gifts[i - 1] : nullptr;
        if (UI* item = part(root, numbered("Item%d", i).c_str())) {
            item->removeAllChildrenWithCleanup(true);
            item->setSubImage(3, "UI/Res/FrameBase.png");
            if (gift)
                item->setSubImage(2, numbered("Icon/ItemIcon/i%d.png", gift->icon));
            // A press shows the gift's item tip.
            item->setEvent(TE_CLICK, onBtn_item_Click, const_cast<SSpouseGiftInfo*>(gift));
        }
        if (UI* price = part(root, numbered("Price%d", i).c_str())) {
            // A price of 50 with moneyOrGold 0 reads "50 " plus text 802; a nonzero moneyOrGold
            // picks text 804.
            price->setText(gift ? checkedFormat("%d %s", gift->price, text(gift->moneyOrGold != 0 ? 804 : 802))
                                : std::string(),
                           20, 18);
        }
        if (UI* give = part(root, numbered("Down%d", i).c_str()))
            give->setEvent(TE_CLICK, onBtn_Give_Click, const_cast<SSpouseGiftInfo*>(gift));
    }
}

void CGiveGiftUI::close()
{
    if (root && root->isVisible())
        marriage::closePanel(root);
}

void onBtn_CloseGiveGift_Click(UI*, void*)
{
    CGiveGiftUI::instance()->close();
    CPlayerInfoUI::instance()->updatePlayerVirtualSpouseUI();
}

void onBtn_Give_Click(UI*, void* data)
{
    const auto* gift = static_cast<const SSpouseGiftInfo*>(data);
    if (!gift)
        return;
    pk::U2GS_MarriageGive give{};
    give.giftId = gift->ID;
    give.Send();
    // The waiting window stays until the gift result handler closes it.
    CWaitingUI::instance()->Open();
}

void onBtn_item_Click(UI* ui, void* data)
{
    const auto* gift = static_cast<const SSpouseGiftInfo*>(data);
    if (!ui || !gift)
        return;
    const eng::Rect rect = ui->getGlobalRect();
    ItemTipsUI::instance()->setSelectedCell(gift->icon, rect);
}
