// Lines received into the chat panes over the sample world in a real GL frame:
// an emoticon a player wrote shows as its face in the middle pane and in the
// speech bubble over the speaker, also when the line comes before the emoticon
// sprite's data; the tags the player typed show as typed in both; an item link opens
// its tooltip beside itself.
#include "gameui/ChatTestSupport.h"

#include <utility>

#include "common/sprite/ASprite.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "game/sprite/Animation.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/chat/CExpression.h"
#include "protocol/pk_player_social.h"

namespace {

class ChatLine : public chattest::ChatTest {
protected:
    // The emoticon elements a label holds.
    static std::vector<CExpression*> emoticonsOf(UITextEx* label)
    {
        std::vector<CExpression*> out;
        if (!label)
            return out;
        for (eng::Node* child : label->getChildren())
            if (auto* e = dynamic_cast<CExpression*>(child))
                out.push_back(e);
        return out;
    }
    // Pixels of an element's box (points, y up) near the emoticon faces' yellow.
    int yellowIn(const std::vector<uint8_t>& px, UI* element)
    {
        const eng::Point at = element->getRealPos();
        return count(px, int(at.x) - 2, int(at.y) - 2, int(at.x) + element->getWidth() + 2,
                     int(at.y) + element->getHeight() + 2,
                     [](const hudtest::Pixel& p) { return p.r > 200 && p.g > 170 && p.g < 230 && p.b < 110; });
    }
    // The face's yellow drawn with it shown, and with it hidden.
    std::pair<int, int> yellowShownAndHidden(CExpression* face)
    {
        frame(0.f);
        const int shown = yellowIn(view.readPixels(), face);
        face->setVisible(false);
        frame(0.f);
        const int hidden = yellowIn(view.readPixels(), face);
        face->setVisible(true);
        return {shown, hidden};
    }
    static bool loaded(const std::vector<CExpression*>& faces)
    {
        return faces.size() == 1 && faces[0]->getAnimation() && faces[0]->getAnimation()->GetSprite(0) &&
               faces[0]->getAnimation()->GetSprite(0)->IsDataLoaded();
    }
    // The texts a label shows, an icon as {name}.
    static std::string shown(UITextEx* label)
    {
        std::string out;
        for (TextLineEx::TextNode* n : runs(label))
            out += n->type == NODE_ICON ? "{" + n->text + "}" : n->text;
        return out;
    }
    // A line of the world channel from Ann (77).
    static void annSays(const std::string& text)
    {
        pk::Chat2Player in;
        in.channel = CHAT_CHANNEL_WORLD;
        in.senderId = 77;
        in.senderName = "Ann";
        in.text = text;
        in.voiceId = -1;
        pk::OnChat2Player(&in);
    }
    static UITextEx* bubbleLabel(Charactor* speaker)
    {
        UI* bubble = speaker->GetBubble();
        if (!bubble)
            return nullptr;
        for (eng::Node* child : bubble->getChildren())
            if (auto* label = dynamic_cast<UITextEx*>(child))
                return label;
        return nullptr;
    }
};

TEST_F(ChatLine, AnEmoticonInAWorldLineShowsItsFaceInTheMiddlePaneAndTheBubble)
{
    chat()->switchChatUI(ChatUI_Middle);
    settle();
    CPlayer* ann = addPlayer(77, "Ann", 640);
    ASSERT_NE(nullptr, ann);
    settle(4);
    // The line comes while the emoticon sprite's data is still on the loader's way.
    CExpression::dropSprites();
    CExpression::holdSprites();
    ASSERT_FALSE(CExpression::spritesLoaded());
    annSays("hi @01 <C=255,0,0>x</C>");
    ASSERT_FALSE(chat()->getChatTexts().empty());
    UITextEx* label = chat()->getChatTexts().front().m_pMiddleText;
    ASSERT_NE(nullptr, label);
    UITextEx* said = bubbleLabel(ann);
    ASSERT_NE(nullptr, said) << "Ann's bubble holds the extended label";
    EXPECT_EQ("hi {01} <C=255,0,0>x</C>", shown(said)) << "the emoticon an icon, the typed tag as typed";
    ASSERT_TRUE(frameUntil([&] { return loaded(emoticonsOf(label)) && loaded(emoticonsOf(said)); }))
        << "the line's label and the bubble each hold one emoticon with its sprite loaded";
    settle(4);
    const std::string line = shown(label);
    EXPECT_EQ("hi {01} <C=255,0,0>x</C>", line.substr(line.find("hi ")));

    for (UITextEx* where : {label, said}) {
        SCOPED_TRACE(where == label ? "middle pane" : "bubble");
        CExpression* face = emoticonsOf(where).front();
        EXPECT_EQ(1, face->getExpressionId());
        EXPECT_TRUE(face->isVisible());
        const auto [drawn, hidden] = yellowShownAndHidden(face);
        EXPECT_GT(drawn, 100) << "the face's yellow is drawn in its element";
        EXPECT_LT(hidden, drawn / 10) << "and it is the emoticon that drew it";
    }

    // The bubble takes the width of the label's widest line, not of its wrapping box.
    const struct {
        const char* text;
        int width;
    } sizes[] = {{"@01", 34 + 10}, {"@01@02@03", 3 * 34 + 10}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.text);
        annSays(c.text);
        UITextEx* bubbleText = bubbleLabel(ann);
        ASSERT_NE(nullptr, bubbleText);
        EXPECT_EQ(c.width, ann->GetBubble()->getWidth());
        EXPECT_EQ(bubbleText->getHeight() + 10, ann->GetBubble()->getHeight());
    }

    // The insert window's emoticon page: one element for each of the sprite's twelve.
    chat()->switchInsertUIPage(InsertUI_Expression);
    int listed = 0;
    for (eng::Node* child : chat()->getExpressionList()->getChildren())
        listed += dynamic_cast<CExpression*>(child) ? 1 : 0;
    EXPECT_EQ(12, listed);
}

}  // namespace

// An item link in a line of the large window opens the item's tooltip beside the link
// that was tapped, placed from the run's own label, not from the start of the line.
TEST_F(ChatLine, AnItemLinkOpensItsTooltipBesideTheLinkTapped)
{
    ItemCfg::instance()->init("item");
    ASSERT_NE(nullptr, ItemCfg::instance()->findItemDataByID(1001, "")) << "the sample item rows";
    chat()->switchChatUI(ChatUI_Large);
    settle();
    annSays("who needs one more of these <C=255,80,80><I=1001>[Red potion]</I></C>");
    ASSERT_FALSE(chat()->getChatTexts().empty());
    UITextEx* label = chat()->getChatTexts().front().m_pLargeText;
    TextLineEx::TextNode* link = runOf(label, NODE_ITEM);
    ASSERT_NE(nullptr, link) << "the line's item run";
    ASSERT_GT(link->position.x, 100.f) << "the link stands well inside its line";
    ASSERT_TRUE(frameUntil([&] { return link->object != nullptr; })) << "the run's label is made";
    tapRun(label, link);
    UI* tips = ItemTipsUI::instance()->getWindow();
    ASSERT_NE(nullptr, tips);
    ASSERT_TRUE(tips->isVisible()) << "the tap opened the tooltip";
    // Beside the run: left of it by half the tooltip's width, or right of it where the
    // screen's left edge does not leave room.
    UI* back = tips->findUI("Tips11");
    const float half = float((back ? back->getWidth() : 0) / 2);
    const float runX = label->getRealPos().x + link->position.x;
    const float left = runX - half;
    EXPECT_FLOAT_EQ(left - half < 0.f ? runX + link->width + half : left, tips->getPositionX());
}
