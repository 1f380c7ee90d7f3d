// The couple's features over the sample world: the love effect's animation by mode
// and its shield, and the three small windows of the wedding ring and the gifts
// (the sample rings: level 1 needs 100 experience, 2 needs 200, 3 is the last).
#include "gameui/HudTestSupport.h"

#include "UI/CWaitingUI.h"
#include "UI/UIText.h"
#include "game/sfx/ISFX.h"
#include "game/sprite/Animation.h"
#include "gameui/marriage/CGiveGiftUI.h"
#include "gameui/marriage/CLoveEffect.h"
#include "gameui/marriage/CLoverConfig.h"
#include "gameui/marriage/CPlayerLoveSkillTipsUI.h"
#include "gameui/marriage/CUpgradeRingUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "protocol/pk_player_social.h"

namespace {

using hudtest::HudTest;

// Each test starts with hero 77 on map 1 at (560, 400), after one frame has run there.
class Marriage : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterAsHero(77);
        ASSERT_NE(nullptr, hero);
        changeMap(1, 560, 400);
        frame();
    }
    void TearDown() override
    {
        // The three windows are singletons, so they are closed and then released here, before the
        // base class removes the interface they hang in.
        CPlayerLoveSkillTipsUI::instance()->close();
        CUpgradeRingUI::instance()->close();
        CGiveGiftUI::instance()->close();
        CPlayerLoveSkillTipsUI::instance()->unInit();
        CUpgradeRingUI::instance()->uninit();
        CGiveGiftUI::instance()->uninit();
        HudTest::TearDown();
    }
    static std::string textOf(UI* element)
    {
        // A text element holds its text itself, while other elements hold it in a label. A missing
        // element or label gives an empty string, so a failed lookup shows up as a failed
        // comparison and not as a crash.
        if (auto* label = dynamic_cast<UIText*>(element))
            return label->getText();
        return element && element->getLabel() ? element->getLabel()->getText() : std::string();
    }
    CHero* hero = nullptr;
};

TEST_F(Marriage, TheLoveEffectPlaysTheAnimationOfItsMode)
{
    CPlayer* player = addPlayer(2001, "Wed");
    ASSERT_NE(nullptr, player);
    CLoveEffect* effect = CLoveEffect::create(player);
    // The test keeps its own reference for as long as it uses the effect; the release at the end
    // gives it back.
    effect->retain();
    EXPECT_EQ(nullptr, effect->getAnimEffect()) << "built at the first mode";
    struct Case {
        int mode, anim;
        float scale;
    };
    // Mode 2 and the unlisted -1 play animation 16 at normal size, while 3 and 5 share 24 at one
    // and a half. The table ends on -1 because the step after the loop sets that mode again.
    const Case cases[] = {{2, 16, 1.f}, {3, 24, 1.5f}, {5, 24, 1.5f}, {-1, 16, 1.f}};
    AnimSFX* built = nullptr;
    for (const Case& c : cases) {
        effect->setLoveMode(c.mode);
        ASSERT_NE(nullptr, effect->getAnimEffect());
        if (built) {
            EXPECT_EQ(built, effect->getAnimEffect()) << "built once";
        }
        built = effect->getAnimEffect();
        EXPECT_EQ(c.mode, effect->getLoveMode());
        EXPECT_EQ(c.anim, built->GetAnimation()->getAnim()) << c.mode;
        EXPECT_FLOAT_EQ(c.scale, built->GetAnimation()->getScale()) << c.mode;
    }
    // The same mode again rebuilds nothing: a moved animation stays where it is.
    built->GetAnimation()->setAnim(17, 0, -1, 0);
    effect->setLoveMode(-1);
    // Applying the mode afresh would have put 16 back.
    EXPECT_EQ(17, built->GetAnimation()->getAnim());

    // It follows its player, and stands still while the player is shield-hidden.
    player->setPosition(eng::Point(600.f, 420.f));
    effect->update(0.1f);
    EXPECT_FLOAT_EQ(600.f, effect->getPositionX());
    player->setIsSheild(true);
    player->setPosition(eng::Point(640.f, 420.f));
    effect->update(0.1f);
    // The player has moved to 640, but the effect keeps the last place it took before the shield.
    EXPECT_FLOAT_EQ(600.f, effect->getPositionX());
    player->setIsSheild(false);
    effect->update(0.1f);
    // One update after the shield is lifted, the effect is at the player's place again, without
    // passing through the points between.
    EXPECT_FLOAT_EQ(640.f, effect->getPositionX());
    effect->release();
}

TEST_F(Marriage, TheRingSkillTipsShowTheSkillAtThisLevelAndTheNext)
{
    CLoverConfig* rings = CLoverConfig::instance();
    CPlayerLoveSkillTipsUI* tips = CPlayerLoveSkillTipsUI::instance();
    struct Case {
        int level, skill;
        std::string now, next;
        bool nextShown;
    };
    // Level 2 has a different text for the next level, and that text is the current one at level
    // 3. Level 3 is the last, so a red notice replaces the next text and the next-level part is
    // hidden.
    const Case cases[] = {
        {1, 1, "Shared life", "Shared life", true},
        {2, 2, "Shared strength", "Shared guard", true},
        {3, 2, "Shared guard", "<C=255,0,0>t1469</C>", false},
    };
    for (const Case& c : cases) {
        // The window is opened again for each case without being closed, so every opening must
        // replace the texts of the one before.
        tips->open(rings->getWeddingRingInfo(c.level), c.skill);
        UI* root = tips->getRoot();
        ASSERT_NE(nullptr, root);
        EXPECT_TRUE(root->isVisible());
        EXPECT_EQ(c.now, textOf(root->findUI("ItemDesc"))) << c.level;
        EXPECT_EQ(c.next, textOf(root->findUI("ItemDescEx"))) << c.level;
        EXPECT_EQ(c.nextShown, root->findUI("next_level")->isVisible()) << c.level;
    }
}

TEST_F(Marriage, TheUpgradeWindowShowsTheNextRingAndTheExperience)
{
    // A reference to the player's live record, which the window reads. The copy beside it is put
    // back at the end so that later tests find the record unchanged.
    pk::GS2U_MarriageInfo& record = CPlayerInfoUI::instance()->getMarriageInfo();
    const pk::GS2U_MarriageInfo kept = record;
    record.spouseId = 2001;
    record.ringLevel = 1;
    record.ringExp = 25;
    CUpgradeRingUI* window = CUpgradeRingUI::instance();
    window->open();
    UI* root = window->getRoot();
    ASSERT_NE(nullptr, root);
    // The ring worn is level 1; the name shown is that of the next one.
    EXPECT_EQ("Gold ring", textOf(root->findUI("RingName")));
    EXPECT_EQ("25/100", textOf(root->findUI("progress")));
    ASSERT_NE(nullptr, root->findUI("ExpNow1")->getClip());
    // The bar is clipped in proportion to the experience: 25 of 100 leaves a quarter of its full
    // width.
    EXPECT_FLOAT_EQ(float(window->getExpBarWidth()) / 4.f, root->findUI("ExpNow1")->getClip()->size.width);
    EXPECT_EQ(1, window->getRingPicture()) << "the gold ring's picture";
    // The last level: a full bar and the top-level text; the next ring stays as it was.
    record.ringLevel = 3;
    // Changing the record alone does not redraw the open window, so the update is called by hand.
    window->updateUI();
    EXPECT_EQ("t1469", textOf(root->findUI("progress")));
    EXPECT_FLOAT_EQ(float(window->getExpBarWidth()), root->findUI("ExpNow1")->getClip()->size.width);
    EXPECT_EQ("Gold ring", textOf(root->findUI("RingName")));
    record = kept;
}

TEST_F(Marriage, TheGiftWindowShowsBothGiftsAndAGiveButtonSendsItsId)
{
    connect();
    // Empties the frames sent while connecting, so that only the gift request is counted below.
    sent();
    CGiveGiftUI::instance()->open();
    // The window gets time to come to rest before the button's centre is worked out for the tap.
    for (int i = 0; i < 60; ++i)
        frame();
    UI* root = CGiveGiftUI::instance()->getRoot();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("99 t804", textOf(root->findUI("Price1")));
    EXPECT_EQ("500 t802", textOf(root->findUI("Price2")));
    tap(centreOf(root->findUI("Down2")));
    frame();
    // The regular points poll may fall within these frames and is left out, or the count of one
    // could fail.
    const std::vector<worldtest::Sent> out = sentBesidesPointsPoll();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(pk::MSG_U2GS_MarriageGive, out[0].id);
    // The body starts with the gift's id, which is 2 for the second button.
    EXPECT_EQ(2, out[0].field<int32_t>(0));
    EXPECT_TRUE(CWaitingUI::instance()->getWindow() && CWaitingUI::instance()->getWindow()->isVisible());
    // The waiting window is shared and the fixture does not close it, so the test does.
    CWaitingUI::instance()->Close();
}

}  // namespace
