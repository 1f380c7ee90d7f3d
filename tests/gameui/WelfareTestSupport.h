// Support of the welfare screens' tests: the main HUD over the sample world
// with the welfare layouts, a hero of a chosen level, the texts with their
// formats, and helpers to rebuild the hub under other platforms, languages
// and world variants.
#pragma once

#include "gameui/HudTestSupport.h"

#include "UI/MessageTips.h"
#include "UI/UIText.h"
#include "app/ClientSetup.h"
#include "app/Variant.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "update/updateGlobal.h"

namespace welfaretest {

// Fixture that puts the welfare screens in the HUD test world with its own small set of texts and
// a connected peer. The hub, the variants, the platform and the language are global, so a test may
// change them freely and TearDown sets them back to 0.
class WelfareTest : public hudtest::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // The table is emptied before it is filled from memory, so the texts a test compares with
        // come from this list whatever was loaded earlier.
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{241, " lv"},
                                                             {720, "Day %d"},
                                                             {721, "Signed"},
                                                             {746, "Done"},
                                                             {747, "Sign"},
                                                             {1761, "In %s days"},
                                                             {1762, "Day 1"},
                                                             {1759, "Tomorrow"},
                                                             {1760, "After tomorrow"},
                                                             {674, "Claim"},
                                                             {1491, "Got %d (+%d)"},
                                                             {1490, "No half hour"}}));
        connect();
    }
    void TearDown() override
    {
        // These settings live in singletons that outlast the fixture. Left set, they would change
        // what the next test's hub shows.
        Variant::instance().setWorldVariant(1, 0);
        for (int n : {26, 29, 46})
            Variant::instance().setPlayerVariant(n, 0);
        updateGlobal::getInstance()->m_platformId = 0;
        // The platform is held both in updateGlobal and in the scene, so both are reset; the scene
        // may be null here.
        if (GameScene* scene = GameScene::GetScene())
            scene->setPlatformID(0);
        _SetCurrentLanguage(Language(0));
        MessageTips::instance()->unInit();
        HudTest::TearDown();
    }

    // Puts a hero of that level in the world and runs one frame before the test looks at the
    // screen. The hero is also kept in the member.
    CHero* enter(int level)
    {
        hero = enterWorld(level);
        frame();
        return hero;
    }

    // The hub built anew from "Fuli.ui" under the current settings.
    static CGiftShortUI* rebuiltHub()
    {
        // Change the settings before this call: unInit() drops the old hub and the second
        // instance() builds the new one.
        CGiftShortUI* hub = CGiftShortUI::instance();
        hub->unInit();
        return CGiftShortUI::instance();
    }
    static bool shown(int page, int index)
    {
        // False covers a missing entry, an entry without a button and a hidden button alike.
        const GiftShortData* e = CGiftShortUI::instance()->entry(page, index);
        return e && e->button && e->button->isVisible();
    }
    static std::string textOf(UI* element)
    {
        // A null element fails the cast too and ends as "" below.
        if (auto* label = dynamic_cast<UIText*>(element))
            return label->getText();
        return element ? element->getText() : std::string();
    }
    static std::string lastTip()
    {
        // Waiting tips are looked at before those on screen, and their text is returned as it
        // stands, colour tag included.
        MessageTips* tips = MessageTips::instance();
        if (!tips->getPendingTips().empty())
            return tips->getPendingTips().back().text;
        const auto& shownTips = tips->getShownTips();
        std::string t =
            shownTips.empty() || !shownTips.back().label ? std::string() : shownTips.back().label->getText();
        // Cuts the leading colour tag and the four characters of the closing one. For
        // "<C=1>Hi</C>" open is 4 and the size 11, so 11 - 4 - 5 = 2 characters remain: "Hi". The
        // size check keeps that unsigned subtraction from wrapping.
        const size_t open = t.find('>');
        if (t.rfind("<C=", 0) == 0 && open != std::string::npos && t.size() >= open + 5)
            t = t.substr(open + 1, t.size() - open - 5);
        return t;
    }

    // Null until enter() is called.
    CHero* hero = nullptr;
};

}  // namespace welfaretest
