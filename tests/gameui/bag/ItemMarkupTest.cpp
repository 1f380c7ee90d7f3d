// The item table's reply re-parses a live label that waits for the item's
// name (the markup's item look-ups are the game's).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UIText.h"
#include "common/UISceneTestSupport.h"
#include "game/item/ItemCfg.h"
#include "protocol/pk_player_items.h"

using namespace uitest;

namespace {

class TextTest : public UISceneTest {
protected:
    void SetUp() override
    {
        UISceneTest::SetUp();
        root = element(GameScene::GetUI(), "Root", 0, 0, 0, 0);
    }
    // The item windows' font.
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", std::string(QV_FIXTURE_DIR) + "/item_windows/"};
    }
    // A label under the root.
    UIText* label(const std::string& text, float w, float h, int align)
    {
        UIText* l = UIText::initUITextWithString(text, 24.f, eng::Size(w, h), align, "Font/ms_font.fnt", true);
        root->addChild(l);
        return l;
    }
    UI* root = nullptr;
};

}  // namespace

TEST_F(TextTest, AnItemReplyParsesTheWaitingLabelAgain)
{
    constexpr int kItem = 930001;
    const std::string text = "<X=" + std::to_string(kItem) + ">!";
    UIText* waiting = label(text, 300, 30, 18);
    EXPECT_EQ("!", lineText(waiting->getTextLines()[0])) << "an unknown item shows nothing yet";
    UIText* gone = label(text, 300, 30, 18);
    const int goneNumber = gone->getRegistryNumber();
    EXPECT_NE(goneNumber, waiting->getRegistryNumber());
    root->removeChild(gone, true);  // destroyed once the frame's pool drains
    frame();
    EXPECT_EQ(0u, UIText::m_UITexts.count(goneNumber));

    pk::ItemCfgInfo info{};
    info.itemDataId = kItem;
    info.name = "Ring";
    pk::GS2U_GetItemInfo reply;
    reply.itemDataId = kItem;
    reply.items = {info};
    ItemCfg::instance()->OnServerAddItem(&reply);
    EXPECT_EQ("[Ring]!", lineText(waiting->getTextLines()[0]));

    UIText::OnServerReturnItemCfg(-5);  // no such label: nothing happens
    UIText::OnServerReturnItemCfg(0x7FFFFFFF);
}
