// Clicks on the runs of a chat line: a name opens the player menu (large
// window, talk window) or starts a private chat (middle pane), an item its
// tooltip, a place offers travel there, a voice message plays.
#include <cstdio>

#include "UI/MessageBoxUI.h"
#include "UI/UIScrollView.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "engine/FileUtils.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/friend/VoiceBridge.h"
#include "gameui/playermenu/CPlayerMenu.h"

namespace {

// A player's name run shows the name alone, or "[name]" for a name link of
// the input.
std::string playerName(const TextLineEx::TextNode* node)
{
    // The size test comes first because front and back must not be called on an empty string.
    // "[Ann]" has size 5, so substr(1, 3) gives "Ann", and "[]" gives an empty name.
    std::string name = node->text;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    return name;
}

// The clicked run is updated through its own node. The two panes passed in are the ones not
// clicked, whose marks for the same message are found by voiceKey.
void playVoice(TextLineEx::TextNode* node, UI* first, UI* second)
{
    playChatAudio(std::to_string(node->id));
    node->unplayed = false;
    // A run without a label still plays and counts as played; there is just no mark to hide.
    if (node->object)
        if (eng::Node* mark = node->object->getChildByTag(1))
            mark->setVisible(false);
    CChat* c = CChat::instance();
    c->showVoiceNotReadTag(node->voiceKey, first, false);
    c->showVoiceNotReadTag(node->voiceKey, second, false);
}

}  // namespace

void onChatNodeUp(TextLineEx::TextNode* node, void*)
{
    if (!node)
        return;
    CChat* c = CChat::instance();
    switch (node->type) {
    case NODE_PLAYER: CPlayerMenu::instance()->Open(node->id, playerName(node), 1775); break;
    case NODE_ITEM: {
        // Beside the run itself: its label's place in the line's label, on the screen.
        const eng::Node* run = node->object;
        // The run's position is relative to its line, so the line's screen position is added to
        // it. If either is absent its part stays at the default point, and the tip still opens.
        const UI* line = run ? dynamic_cast<const UI*>(run->getParent()) : nullptr;
        const eng::Point base = line ? line->getRealPos() : eng::Point();
        const eng::Point at = run ? run->getPosition() : eng::Point();
        // Only the low 32 bits of the id are passed on as the int.
        ItemTipsUI::instance()->setSelectedCell(int(node->id & 0xffffffffLL),
                                                eng::Rect(base.x + at.x, base.y + at.y, node->width, node->height));
        break;
    }
    case NODE_PLACE: ChatTransToPos(node->args[0], node->args[1], node->args[2]); break;
    case NODE_VOICE: playVoice(node, c->getSmallScroll(), c->getMiddleScroll()); break;
    default: break;
    }
}

void onMiddleChatNameUp(TextLineEx::TextNode* node, void*)
{
    if (!node)
        return;
    CChat* c = CChat::instance();
    switch (node->type) {
    case NODE_PLAYER:
        c->setChatToPlayer(playerName(node));
        c->setChannelCaptions(93);
        // setChatToPlayer returns early on an empty name, before it sets the private channel, so
        // the channel is forced here for that case.
        c->forcePrivateChannel();  // also for an empty name
        break;
    case NODE_PLACE: ChatTransToPos(node->args[0], node->args[1], node->args[2]); break;
    case NODE_VOICE: playVoice(node, c->getSmallScroll(), c->getLargeScroll()); break;
    default: break;
    }
}

void ChatTransToPos(int mapId, int x, int y)
{
    CPlayer* h = game::heroPlayer();
    const MapSettingData* target = MapSettingCfg::instance()->getMapSettingCfgData(mapId);
    if (!h || !target)
        return;
    int refusal = 0;
    // The first rule that fails decides the tip, so the order matters: a map that fails both on
    // faction and on level shows 530. A MapFaction of -1 admits every faction, and both level
    // bounds are inclusive: with 10 to 20, levels 10 and 20 pass.
    if (target->type == 2)
        refusal = 817;
    else if (target->MapFaction != -1 && target->MapFaction != h->getFaction())
        refusal = 530;
    else if (h->getLevel() > target->PlayerEnter_MaxLevel)
        refusal = 577;
    else if (h->getLevel() < target->PlayerEnter_MinLevel)
        refusal = 576;
    else if (const Map* map = h->GetMap(); map && map->getMapSettingData() && map->getMapSettingData()->type == 2)
        refusal = 554;
    else if (target->Guild != 0)
        refusal = 1704;
    if (refusal != 0) {
        game::showTextTip(refusal);
        return;
    }
    char text[256];
    checkedFormatTo(text, sizeof text, "%s<O=4>\n[%s,%d,%d]</O>?", ::text(794), target->name, x, y);
    // The message box answers later, when these locals are gone, so the target travels in a heap
    // array that onMsgBoxChatTrans owns and frees.
    int* place = new int[3]{mapId, x, y};
    MessageBoxUI::UIMessageBox(::text(36), text, 3, onMsgBoxChatTrans, nullptr, place);
}

void onMsgBoxChatTrans(enMSG result, void*, void* place)
{
    const int* at = static_cast<const int*>(place);
    if (result == MSG_YES && at)
        CRouting::instance().flyTo(at[0], at[1], at[2]);
    // Freed whatever the answer was, so the array must not be used after this callback. A null
    // pointer is harmless to delete[].
    delete[] at;
}

void playChatAudio(const std::string& voiceId)
{
    // The voice id doubles as the file name in the audio directory. A recording already there
    // plays at once; otherwise it is requested by the same id.
    const std::string path = FriendAudioTalkUI::getInstance()->getAudioPath() + voiceId;
    if (eng::FileUtils::getInstance()->isFileExist(path)) {
        playRecord(path);
        return;
    }
    CChat::instance()->requestChatAudio(voiceId);
}
