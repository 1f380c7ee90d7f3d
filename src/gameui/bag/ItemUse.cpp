// Item jumps: items whose definition names a screen open it instead of being used.
#include "MagicSystem/CMagicSystemUI.h"
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/chat/CChat.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"

// Decides from the table row and a few hero facts alone; OnItemUseSkip gathers those facts and
// opens the screen. Null data, a non-zero useType, the wrong camp and an unmet condition all give
// the same kJumpNone.
ItemJumpScreen itemJumpScreen(const ItemData* data, const ItemJumpHero& hero)
{
    if (!data || data->useType != 0 || data->itemjump == 0)
        return kJumpNone;
    if (data->usePlayerClass != 0) {
        // Camps 0 to 3 become the bits 1, 2, 4 and 8, so a usePlayerClass of 5 admits camps 0 and
        // 2. The range test keeps the shift valid; a camp outside it gets 0, which matches no
        // mask.
        const int campBit = hero.camp >= 0 && hero.camp <= 3 ? 1 << hero.camp : 0;
        if ((data->usePlayerClass & campBit) == 0)
            return kJumpNone;
    }
    switch (data->itemjump) {
    case 1: return kJumpHeroInfo;
    case 2:
    case 3:
    case 4:
    // Values 2 to 5 share one answer here. OnItemUseSkip later picks the page from the raw
    // itemjump, so a new value in this group also needs a page there.
    case 5: return hero.hasPet ? kJumpPetPage : kJumpNone;
    case 6: return hero.hasPet ? kJumpPetGrowLimit : kJumpNone;
    case 7: return hero.hasMount ? kJumpMount : kJumpNone;
    case 8:
    case 9:
    case 10: return kJumpEquipForge;
    case 11: return hero.guildId > 0 ? kJumpGuild : kJumpNone;
    case 12:
    case 13:
    case 21: return hero.level >= 35 ? kJumpArtifact : kJumpNone;
    case 14: return hero.level >= 41 ? kJumpAcupoint : kJumpNone;
    case 15: return kJumpMiniMap;
    case 16: return kJumpTrumpetChat;
    case 17: return kJumpDaily;
    case 18: return kJumpRename;
    case 19: return kJumpFriend;
    case 20: return kJumpWardrobe;
    case 22: return hero.level >= 40 ? kJumpWing : kJumpNone;
    default: return kJumpNone;
    }
}

// Returns true once a screen has been opened and false when none was, which leaves the item to the
// caller.
bool OnItemUseSkip(const ItemData* data)
{
    const CPlayer* h = game::heroPlayer();
    if (!data || !h)
        return false;
    ItemJumpHero facts;
    facts.camp = h->getCamp();
    facts.level = h->getLevel();
    facts.hasPet = !CHeroPet::instance()->getPetList().empty();
    facts.hasMount = !CHeroMount::instance()->getMounts().empty();
    facts.guildId = h->getGuildID();
    // The raw value is kept because several itemjump values end in the same screen and differ only
    // in the page.
    const int jump = data->itemjump;
    switch (itemJumpScreen(data, facts)) {
    case kJumpNone: return false;
    case kJumpHeroInfo: CPlayerInfoUI::instance()->load(1); break;
    case kJumpPetPage:
        CPetUI::instance()->Open();
        // Jumps 2 to 5 become pages 1 to 4.
        CPetUI::instance()->SwitchPage(static_cast<PETUI_PAGE_TYPE>(jump - 1));
        break;
    case kJumpPetGrowLimit:
        CPetUI::instance()->Open();
        // This is the page that jump 2 opens too; the growth panel is then switched on over it.
        CPetUI::instance()->SwitchPage(static_cast<PETUI_PAGE_TYPE>(1));
        CPetUI::instance()->showAddMaxGrow(true);
        break;
    case kJumpMount:
        CMountUI::instance()->Open();
        CMountUI::instance()->switchPage(1);
        break;
    // Jumps 8, 9 and 10 become the arguments 0, 1 and 2.
    case kJumpEquipForge: PlayerEquipUI::instance()->showPlayerEquipFroge(jump - 8); break;
    case kJumpGuild:
        CGuildUI::instance()->show(true);
        CGuildUI::instance()->setCurPanelType(1);
        CGuildUI::instance()->updatePage();
        CGuildUI::instance()->resContributeUI();
        break;
    // Jump 12 gives 0 and 13 gives 2; 21, the one other value that leads here, gives 3.
    case kJumpArtifact: CMagicSystemUI::instance()->open(jump == 12 ? 0 : jump == 13 ? 2 : 3); break;
    case kJumpAcupoint:
        CAcupointUI::instance()->Open();
        CAcupointUI::instance()->SwitchPage(0);
        break;
    case kJumpMiniMap:
        CWorldMiniMap::instance()->show(true);
        OpenSceneMiniMap();
        break;
    case kJumpTrumpetChat:
        CChat::instance()->switchChatUI(static_cast<ChatUIType>(2));
        CChat::instance()->setEditChannel(static_cast<ChatChannel>(7));
        ItemBag::instance()->getBagPage()->show(false);
        break;
    case kJumpDaily: CDailyUI::instance()->show(true, 2); break;
    case kJumpRename:
        CPlayerInfoUI::instance()->load(0);
        // Calls the rename button's handler directly with null arguments, after page 0 of the
        // player window has been loaded.
        OnPlayerChangeNameBtnUP(nullptr, nullptr);
        break;
    case kJumpFriend: CFriendUI::instance()->show(true); break;
    case kJumpWardrobe: CFashionUI::instance()->Open(); break;
    case kJumpWing:
        CPlayerInfoUI::instance()->load(2);
        CPlayerInfoUI::instance()->showWingUI(true);
        EquipTreeUI::instance()->showOrHiddenUI(false);
        EquipTreeUI::instance()->update(10, true);
        break;
    }
    return true;
}
