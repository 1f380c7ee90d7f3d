// Lines received into the chat panes over the sample world in a real GL frame:
// an emoticon a player wrote shows as its face in the middle pane, also when
// the line comes before the emoticon sprite's data.
#include "gameui/ChatTestSupport.h"

#include "common/sprite/ASprite.h"
#include "game/sprite/Animation.h"
#include "gameui/chat/CExpression.h"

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
                     int(at.y) + element->getHeight() + 2, [](const hudtest::Pixel& p) {
                         return p.r > 200 && p.g > 170 && p.g < 230 && p.b < 110;
                     });
    }
};

TEST_F(ChatLine, AnEmoticonInAWorldLineShowsItsFaceInTheMiddlePane)
{
    chat()->switchChatUI(ChatUI_Middle);
    settle();
    // The line comes while the emoticon sprite's data is still on the loader's way.
    CExpression::dropSprites();
    CExpression::holdSprites();
    ASSERT_FALSE(CExpression::spritesLoaded());
    pk::Chat2Player in;
    in.channel = CHAT_CHANNEL_WORLD;
    in.senderId = 77;
    in.senderName = "Ann";
    in.text = "hi @01 there";
    in.voiceId = -1;
    pk::OnChat2Player(&in);
    ASSERT_FALSE(chat()->getChatTexts().empty());
    UITextEx* label = chat()->getChatTexts().front().m_pMiddleText;
    ASSERT_NE(nullptr, label);
    ASSERT_TRUE(frameUntil([&] {
        const std::vector<CExpression*> faces = emoticonsOf(label);
        return faces.size() == 1 && faces[0]->getAnimation() && faces[0]->getAnimation()->GetSprite(0) &&
               faces[0]->getAnimation()->GetSprite(0)->IsDataLoaded();
    })) << "the line's label holds one emoticon with its sprite loaded";
    settle(4);
    CExpression* face = emoticonsOf(label).front();
    EXPECT_EQ(1, face->getExpressionId());
    EXPECT_TRUE(face->isVisible());
    frame(0.f);
    const std::vector<uint8_t> with = view.readPixels();
    const int shown = yellowIn(with, face);
    face->setVisible(false);
    frame(0.f);
    const int hidden = yellowIn(view.readPixels(), face);
    face->setVisible(true);
    EXPECT_GT(shown, 100) << "the face's yellow is drawn in its element";
    EXPECT_LT(hidden, shown / 10) << "and it is the emoticon that drew it";

    // The insert window's emoticon page: one element for each of the sprite's twelve.
    chat()->switchInsertUIPage(InsertUI_Expression);
    int listed = 0;
    for (eng::Node* child : chat()->getExpressionList()->getChildren())
        listed += dynamic_cast<CExpression*>(child) ? 1 : 0;
    EXPECT_EQ(12, listed);
}

}  // namespace
