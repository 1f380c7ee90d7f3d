// The pet page of the view of another player over the sample resource set of
// `make run`: the look answer with a pet, the page's tab tapped, the pet's
// value list in its scroll view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UI/UIScrollView.h"
#include "gameui/HudTestSupport.h"
#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

class ViewPetPage : public hudtest::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(10));
        connect();
    }
    void TearDown() override
    {
        CCheckPlayerUI::instance()->unInit();
        HudTest::TearDown();
    }
    // The server's look at player 77, whose one pet has every value set.
    static void lookWithAPet()
    {
        pk::RequestLookPlayer_Result look;
        look.base.playerId = 77;
        look.base.name = "Bram";
        look.base.level = 10;
        pk::PetProperty pet{};
        pet.petId = 771;
        pet.petDataId = 1;
        pet.level = 10;
        pet.name = "Sprout";
        pet.soulLevel = 1;
        pet.growth1 = pet.growth2 = pet.growth3 = 300;
        pet.growthLimit1 = pet.growthLimit2 = pet.growthLimit3 = 400;
        pet.shareRate = 2550;
        pet.maxLife = 600;
        pet.attack = 200;
        pet.defence = 150;
        for (int i = 0; i < 17; ++i)
            pet.combat[i] = 100 * (i + 1);
        look.pets = {pet};
        pk::OnRequestLookPlayer_Result(&look);
    }
};

}  // namespace

// The value list stands at (5, -300) in the page's scroll view, and the view
// brings each of its rows into sight at some scroll offset: none lies above the
// view's top or beyond the end the offset reaches.
TEST_F(ViewPetPage, TheValueListStandsAtItsPlaceAndEveryRowComesIntoSight)
{
    lookWithAPet();
    CCheckPlayerUI* look = CCheckPlayerUI::instance();
    ASSERT_TRUE(frameUntil([&] { return atRest(window("PlayerCheckBase.ui")); }));
    UI* tab = part("PlayerCheckBase.ui", "PlayerPet");
    ASSERT_NE(nullptr, tab);
    tap(centreOf(tab));
    ASSERT_TRUE(frameUntil([&] { return look->getPetPanel() && look->getPetPanel()->isVisible(); }));
    auto* list = dynamic_cast<UIScrollView*>(look->getPetPanel()->findUI("PetAbiList"));
    ASSERT_NE(nullptr, list);
    UI* values = list->findUI("Pet_AbiList.ui");
    ASSERT_NE(nullptr, values);
    EXPECT_EQ(eng::Point(5.f, -300.f), values->getPosition());
    EXPECT_EQ("200", values->findUI("NumGridBase6")->getText()) << "the pet's attack";

    list->GetScrollMax();
    const float reach = list->getMaxPt().y;
    const float top = float(list->getHeight() - UIScrollView::kClipInset);
    const float bottom = float(UIScrollView::kClipInset);
    int rows = 0;
    for (eng::Node* node : values->getChildren()) {
        auto* row = dynamic_cast<UI*>(node);
        if (!row)
            continue;
        ++rows;
        // In the view's space at offset 0; an offset moves it up by as much.
        const float low = values->getPositionY() + row->getPositionY();
        const float high = low + float(row->getHeight());
        const float least = std::max(0.f, bottom - low), most = std::min(reach, top - high);
        EXPECT_LE(least, most) << row->getName() << " from " << low << " to " << high << " in a view of "
                               << list->getHeight() << " scrolling up to " << reach;
    }
    EXPECT_EQ(38, rows) << "nineteen titles and values";
    settledPixels();
    ASSERT_TRUE(view.saveScreenshot(hudtest::outputFile("view_pet_page.png").string()));
}
