// The hero's pets and mounts against the test server over loopback, from the
// lobby into the world on the sample resource set: a pet called out from the
// pet screen comes into view beside the hero and counts in his power, a pet
// learns a skill from its book, a mount equipped on the mount screen is
// ridden with the HUD's ride button and drawn under the hero. Each step goes
// through the screens' buttons; the test checks what the server received and
// the client's models and world afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "UI/MarkupMarker.h"
#include "UI/MessageBoxUI.h"
#include "UI/ShownText.h"
#include "UI/UITree.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CPet.h"
#include "game/login/LobbyTestSupport.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "platform/services/HostDriver.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_pets.h"

namespace {

constexpr long long kSprout = 3'000'000'001;  // the first pet a new character gets
constexpr int kShellSkill = 702;              // its book is the bag's 3102

class PetPlay : public lobbytest::LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok("character " + lobbytest::kAccount + " Hero level=30"));
        g_ClientSetup.setOldPlayerName("Hero");
        enterWorldFromLobby();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([&] {
            return scene->getGameState() == GAME_STATE_GAME && CHeroPet::instance()->getPetList().size() == 3 &&
                   CHeroMount::instance()->getMounts().size() == 2;
        })) << "in the world with the server's pets and mounts";
        ASSERT_TRUE(server.ok("pet-items game"));
        ASSERT_TRUE(runUntil([&] { return bagCount(3102) == 1 && bagCount(3301) == 10; })) << "the books and the hay";
    }
    void TearDown() override
    {
        CHeroPet::instance()->reset();
        CHeroMount::instance()->unInit();
        LobbyFixture::TearDown();
    }

    static CHero* hero() { return game::hero(); }
    static int bagCount(int item)
    {
        ItemPage* bag = ItemBag::instance()->getBagPage();
        return bag ? bag->getItemCount(item) : 0;
    }
    static UI* below(UI* root, const std::string& name) { return hostdriver::findBelow(root, name); }
    // The element, once it and every element above it are shown, after the panels' slide.
    UI* shown(UI* element)
    {
        EXPECT_TRUE(runUntil([&] {
            for (eng::Node* n = element; n; n = n->getParent())
                if (!n->isVisible())
                    return false;
            return element != nullptr;
        }));
        for (int i = 0; i < 40; ++i)
            frame();
        return element;
    }
    // The server's lines that received the message and name the text.
    int received(const std::string& message, const std::string& text) const
    {
        int n = 0;
        for (const std::string& l : server.process.lines()) {
            if (l.find("recv") != std::string::npos && l.find(message + " id=") != std::string::npos &&
                l.find(text) != std::string::npos)
                ++n;
        }
        return n;
    }
    std::string events() const
    {
        std::string all;
        for (const std::string& l : server.process.lines())
            all += l + "\n";
        return all;
    }
    // The main menu from the hero's portrait, then its entry.
    void menuEntry(const std::string& name)
    {
        tapOn(shown(in("PlayerHead.ui", "HeroIcon")));
        tapOn(shown(below(window("MenuUI1.ui"), name)));
    }
    // The list as a server might send it: each pet knows 701 and has three open slots; 703 is stored.
    static void listPetsKnowingBite(std::initializer_list<long long> ids)
    {
        pk::PlayerPetInfo all;
        all.storeSkills = {703};
        for (long long id : ids) {
            pk::PetProperty p{};
            p.petId = id;
            p.petDataId = 1;
            p.level = 10;
            p.soulLevel = 1;
            p.openSkillCells = 3;
            p.skills = {pk::PetSkill{701, 0}};
            all.pets.push_back(p);
        }
        CHeroPet::instance()->onPlayerAllPetInfo(&all);
    }
    // Yes on the newest message box.
    void yes()
    {
        ASSERT_TRUE(runUntil([] { return !MessageBoxUI::getBoxes().empty(); })) << "a question";
        tapOn(shown(MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES")));
    }
};

// Pixels whose colour is within a few steps of the colour.
int pixelsLike(const std::vector<uint8_t>& rgba, int r, int g, int b)
{
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (std::abs(rgba[i] - r) < 8 && std::abs(rgba[i + 1] - g) < 8 && std::abs(rgba[i + 2] - b) < 8)
            ++n;
    return n;
}

}  // namespace

TEST_F(PetPlay, APetCalledOutFightsBesideTheHeroAndLearnsASkillFromItsBook)
{
    const int powerAlone = hero()->getFightPoint();
    menuEntry("Pet");
    CPetUI* screen = CPetUI::instance();
    ASSERT_TRUE(runUntil([&] { return screen->getMainUI()->isVisible(); })) << "the menu opened the pet screen";
    EXPECT_EQ(PETUI_PAGE_BASE_INFO, screen->getCurPage());
    ASSERT_NE(nullptr, screen->GetNonceSelectPet());
    EXPECT_EQ(kSprout, screen->GetNonceSelectPet()->petId) << "the first row";
    EXPECT_TRUE(serverSees("U2GS_RequestOutFightPetPropetry")) << events();

    tapOn(shown(screen->getPage(PETUI_PAGE_BASE_INFO)->findUI("Button11")));
    ASSERT_TRUE(serverSees("PetOutFight_Result id=882")) << events();
    EXPECT_TRUE(server.saw("PetOutFight id=881")) << events();
    CPet* actor = nullptr;
    ASSERT_TRUE(runUntil([&] {
        actor = dynamic_cast<CPet*>(GameScene::GetActorManager()->FindActor(kSprout));
        return actor && CHeroPet::instance()->getOutFightPetId() == kSprout;
    })) << "the pet out and in view";
    EXPECT_EQ(kSprout, CHeroPet::instance()->getFrontFightPetId());
    EXPECT_EQ(hero()->getActorID(), actor->getMasterID());
    const eng::Point gap = actor->getPosition() - hero()->getPosition();
    EXPECT_LE(std::abs(gap.x), 60.f) << "beside the hero";
    EXPECT_LE(std::abs(gap.y), 60.f) << "beside the hero";
    const PlayerPetData* sprout = CHeroPet::instance()->FindPlayerPetData(kSprout);
    ASSERT_NE(nullptr, sprout);
    EXPECT_GT(sprout->fightingPower, 0);
    EXPECT_EQ(powerAlone + sprout->fightingPower, hero()->getFightPoint()) << "the pet out counts in the hero's power";
    EXPECT_FALSE(screen->getPage(PETUI_PAGE_BASE_INFO)->findUI("Button11")->isVisible()) << "the rest button instead";

    // The skills page lists the bag's books' skills; the second cell is Shell.
    tapOn(shown(screen->getMainUI()->findUI("PageButton4")));
    ASSERT_EQ(PETUI_PAGE_SKILL, screen->getCurPage());
    UI* cell = screen->getSkillCell(false, 1);
    ASSERT_NE(nullptr, cell);
    tapOn(shown(cell));
    EXPECT_EQ(1, screen->getSkillSelectIndex());
    tapOn(shown(screen->getPage(PETUI_PAGE_SKILL)->findUI("Button11")));
    yes();
    ASSERT_TRUE(serverSees("PetLearnSkill_Result id=905")) << events();
    EXPECT_TRUE(server.saw("PetLearnSkill id=904")) << events();
    EXPECT_TRUE(server.saw("skillId=702")) << events();
    ASSERT_TRUE(runUntil([&] {
        const PlayerPetData* p = CHeroPet::instance()->FindPlayerPetData(kSprout);
        return p && std::any_of(p->skills.begin(), p->skills.end(),
                                [](const PetSkillData& s) { return s.skillId == kShellSkill; });
    })) << "the pet has the skill";
    EXPECT_TRUE(runUntil([&] { return bagCount(3102) == 0; })) << "the book was used";
    UI* slot = screen->getSkillTree(false)->getAllItemList()[1];
    EXPECT_EQ(kShellSkill, slot->getParam64()) << "the second slot holds the new skill";
    EXPECT_FALSE(slot->findUI("Lock")->isVisible());
}

// The fusion page: the left frame's list gives the main pet, the right frame's the material
// pet, with the preview of the two; the fuse button asks first, and yes sends the pets the
// frames hold then (none after a change of the list, which empties them) to the server,
// whose answer takes the material pet and empties the page.
TEST_F(PetPlay, TwoPetsChosenOnTheFusionPageAreFusedAtTheServer)
{
    menuEntry("Pet");
    CPetUI* screen = CPetUI::instance();
    ASSERT_TRUE(runUntil([&] { return screen->getMainUI()->isVisible(); }));
    CHeroPet* pets = CHeroPet::instance();
    ASSERT_EQ(3u, pets->getPetList().size());
    const long long pip = pets->getPetList()[2].petId;
    tapOn(shown(screen->getMainUI()->findUI("PageButton7")));
    ASSERT_EQ(PETUI_PAGE_FUSE, screen->getCurPage());
    UI* page = screen->getPage(PETUI_PAGE_FUSE);
    UI* list = screen->getFuseSelectUI();
    UI* fuse = page->findUI("Button11");
    EXPECT_FALSE(fuse->isVisible()) << "hidden until both pets are chosen";

    // The main pet, Sprout, from the left frame's list; the material, Pip, from the right's.
    const struct {
        const char* frame;
        long long pet;
        const char* name;
    } picks[] = {{"FrameBase1", kSprout, "PetName1"}, {"FrameBase2", pip, "PetName2"}};
    auto cellOf = [&](long long pet) {
        for (int i = 0; UI* cell = screen->getFuseCell(i); ++i)
            if (cell->getParam64() == pet)
                return cell;
        return static_cast<UI*>(nullptr);
    };
    auto pick = [&] {
        for (const auto& p : picks) {
            tapOn(shown(page->findUI(p.frame)));
            ASSERT_TRUE(runUntil([&] { return list->isVisible(); })) << p.frame << " opens the list";
            tapOn(shown(cellOf(p.pet)));
            ASSERT_TRUE(runUntil([&] { return !list->isVisible(); })) << "a pick closes the list";
            EXPECT_FALSE(page->findUI(p.name)->getText().empty()) << p.name;
        }
    };

    // Asked, then the list changes before yes (Ember leaves): the frames are empty, nothing is sent.
    pick();
    tapOn(shown(fuse));
    ASSERT_TRUE(runUntil([] { return !MessageBoxUI::getBoxes().empty(); })) << "a question";
    pk::DelPet gone{};
    gone.petId = pets->getPetList()[1].petId;
    pets->onPlayerDelPet(&gone);
    EXPECT_EQ(0, screen->getFuseMainPetId()) << "the page entered again";
    yes();
    ASSERT_TRUE(runUntil([&] { return lastTip() == text(308); })) << lastTip();
    ASSERT_TRUE(runUntil([] { return MessageBoxUI::getBoxes().empty(); })) << "the box closed";

    pick();
    EXPECT_EQ(kSprout, screen->getFuseMainPetId());
    EXPECT_EQ(pip, screen->getFuseMaterialPetId());
    EXPECT_EQ("Pip", page->findUI("PetName2")->getText());
    EXPECT_TRUE(fuse->isVisible());
    // The preview: the larger level (Sprout's 10) and soul level (Sprout's 2).
    EXPECT_EQ(text(14) + " 10", page->findUI("Ab1")->getText());
    EXPECT_EQ(text(607) + " 2", page->findUI("Ab2")->getText());
    EXPECT_EQ(page->findUI("PetName1")->getText(), page->findUI("PetName")->getText()) << "the main pet's name";

    tapOn(shown(fuse));
    yes();
    ASSERT_TRUE(serverSees("PetFuse_Result id=898")) << events();
    EXPECT_EQ(1, received("PetFuse", "firstPetId=" + std::to_string(kSprout))) << events();
    EXPECT_EQ(1, received("PetFuse", "secondPetId=" + std::to_string(pip))) << events();
    EXPECT_EQ(1, received("PetFuse", "")) << "once, for the second question" << events();
    ASSERT_TRUE(runUntil([&] { return pets->getPetList().size() == 1 && !pets->FindPlayerPetData(pip); }))
        << "the material pet is gone";
    ASSERT_TRUE(runUntil([&] { return lastTip() == text(293); })) << lastTip();
    EXPECT_EQ(0, screen->getFuseMainPetId());
    EXPECT_EQ(0, screen->getFuseMaterialPetId());
    EXPECT_FALSE(fuse->isVisible());
    EXPECT_EQ("", page->findUI("PetName1")->getText());
    EXPECT_EQ("", page->findUI("PetName2")->getText());
    tapOn(shown(screen->getMainUI()->findUI("CloseButton1")));
}

TEST_F(PetPlay, AMountEquippedOnTheMountScreenIsRiddenAndDrawnUnderTheHero)
{
    const std::vector<uint8_t> onFoot = view->readPixels();
    menuEntry("Mount");
    CMountUI* screen = CMountUI::instance();
    ASSERT_TRUE(runUntil([&] { return screen->getWindow()->isVisible(); })) << "the menu opened the mount screen";
    tapOn(shown(screen->getWindow()->findUI("mountUI_but_6")));
    ASSERT_EQ(0, screen->getCurPage());
    EXPECT_EQ(1, screen->selectedMountId()) << "the first mount is selected";
    tapOn(shown(below(screen->getPageLayout(0), "mountUI_but_5")));
    ASSERT_TRUE(serverSees("GS2U_MountOPResult id=605")) << events();
    EXPECT_TRUE(server.saw("U2GS_MountEquipRequest id=606")) << events();
    ASSERT_TRUE(runUntil([&] {
        const PlayerMountData* m = CHeroMount::instance()->getEquipMountData();
        return m && m->mountId == 1;
    })) << "the horse is equipped";
    EXPECT_EQ(499, CHeroMount::instance()->getEquipMountData()->fightPoint);
    tapOn(shown(screen->getWindow()->findUI("btnQuit")));

    tapOn(shown(in("Main_mountUI.ui", "RideButton")));
    ASSERT_TRUE(serverSees("GS2U_MountUp id=609")) << events();
    ASSERT_TRUE(runUntil([&] { return hero()->IsInMount(); })) << "the hero rides";
    testsupport::finishResourceLoads();
    for (int i = 0; i < 10; ++i)
        frame();
    const std::vector<uint8_t> riding = view->readPixels();
    // The horse's coat (b07840) and mane (8a5a30) under the hero.
    EXPECT_GT(pixelsLike(riding, 0xb0, 0x78, 0x40), pixelsLike(onFoot, 0xb0, 0x78, 0x40) + 100) << "the horse is drawn";

    tapOn(shown(in("Main_mountUI.ui", "RideButton")));
    ASSERT_TRUE(serverSees("GS2U_MountDown id=611")) << events();
    ASSERT_TRUE(runUntil([&] { return !hero()->IsInMount(); }));
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_LT(pixelsLike(view->readPixels(), 0xb0, 0x78, 0x40), pixelsLike(onFoot, 0xb0, 0x78, 0x40) + 20)
        << "on foot again: no horse";
}

TEST_F(PetPlay, AnAnswerActsOnThePetItAskedAboutAndTheWashGainsRiseInSteps)
{
    menuEntry("Pet");
    CPetUI* screen = CPetUI::instance();
    ASSERT_TRUE(runUntil([&] { return screen->getMainUI()->isVisible(); }));
    CHeroPet* pets = CHeroPet::instance();
    ASSERT_EQ(3u, pets->getPetList().size());
    const long long second = pets->getPetList()[1].petId, third = pets->getPetList()[2].petId;
    UI* release = screen->getPage(PETUI_PAGE_BASE_INFO)->findUI("Button12");

    // Asked about the pet of the second row; the first leaves before yes and the row now shows
    // another pet: the pet asked about is released.
    tapOn(shown(screen->getPetHead(1)->findUI("PetHead1")));
    ASSERT_EQ(second, screen->GetNonceSelectPet()->petId);
    tapOn(shown(release));
    pk::DelPet gone{};
    gone.petId = kSprout;
    pets->onPlayerDelPet(&gone);
    ASSERT_NE(nullptr, screen->GetNonceSelectPet());
    EXPECT_EQ(third, screen->GetNonceSelectPet()->petId) << "the row shows another pet now";
    yes();
    ASSERT_TRUE(serverSees("PetFreeCaptiveAnimals_Result id=886")) << events();
    EXPECT_EQ(1, received("PetFreeCaptiveAnimals", std::to_string(second))) << events();
    EXPECT_EQ(1, received("PetFreeCaptiveAnimals", "")) << events();
    ASSERT_TRUE(runUntil([&] { return pets->getPetList().size() == 1; })) << "the released pet left";

    // Asked to teach the last pet a skill; it leaves before yes: nothing is sent.
    ASSERT_TRUE(runUntil([] { return MessageBoxUI::getBoxes().empty(); })) << "the box closed";
    tapOn(shown(screen->getPetHead(0)->findUI("PetHead1")));
    ASSERT_EQ(third, screen->GetNonceSelectPet()->petId);
    tapOn(shown(screen->getMainUI()->findUI("PageButton4")));
    ASSERT_EQ(PETUI_PAGE_SKILL, screen->getCurPage());
    tapOn(shown(screen->getSkillCell(false, 1)));
    tapOn(shown(screen->getPage(PETUI_PAGE_SKILL)->findUI("Button11")));
    gone.petId = third;
    pets->onPlayerDelPet(&gone);
    yes();
    EXPECT_TRUE(runUntil(
        [&] { return logCount("CPetUI learn skill: pet[" + std::to_string(third) + "] is gone, nothing sent") == 1; }));
    EXPECT_EQ(0, received("PetLearnSkill", "")) << events();

    // The gains of a super wash rise beside the grow-up values: 0.75 s still, then 0.25 s drifting
    // right at 40 and up at 50 a second, then gone. Stepped here without frames.
    tapOn(shown(screen->getMainUI()->findUI("PageButton2")));
    ASSERT_EQ(PETUI_PAGE_RESET_GROW_UP, screen->getCurPage());
    struct Run {
        float dt;
        // The label's offset after each step; a negative x: removed.
        std::vector<eng::Point> offsets;
    };
    const Run runs[] = {
        {0.25f, {{0, 0}, {0, 0}, {10, 12.5f}, {-1, 0}}},
        {0.125f, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {5, 6.25f}, {10, 12.5f}, {-1, 0}}},
    };
    for (const Run& run : runs) {
        screen->ShowSuperWashValue(12, 3, 40);
        UI* labels[3];
        eng::Point starts[3];
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(1u, screen->getSuperWashLabels(i).size()) << run.dt;
            labels[i] = screen->getSuperWashLabels(i).front().label;
            ASSERT_NE(nullptr, labels[i]);
            ASSERT_NE(nullptr, labels[i]->getParent()) << "on the page";
            starts[i] = labels[i]->getPosition();
        }
        for (size_t step = 0; step < run.offsets.size(); ++step) {
            screen->UpdateSuperWashLabels(run.dt);
            const eng::Point want = run.offsets[step];
            for (int i = 0; i < 3; ++i) {
                if (want.x < 0) {
                    EXPECT_TRUE(screen->getSuperWashLabels(i).empty()) << run.dt << " step " << step;
                    continue;
                }
                ASSERT_EQ(1u, screen->getSuperWashLabels(i).size()) << run.dt << " step " << step;
                EXPECT_EQ(starts[i].x + want.x, labels[i]->getPositionX()) << run.dt << " step " << step;
                EXPECT_EQ(starts[i].y + want.y, labels[i]->getPositionY()) << run.dt << " step " << step;
            }
        }
    }
    tapOn(shown(screen->getMainUI()->findUI("CloseButton1")));
}

// Every other question of the two screens: the pet or mount it asked about leaves before yes,
// and yes sends nothing but a log line.
TEST_F(PetPlay, AQuestionWhosePetOrMountLeftBeforeYesSendsNothing)
{
    menuEntry("Pet");
    CPetUI* screen = CPetUI::instance();
    ASSERT_TRUE(runUntil([&] { return screen->getMainUI()->isVisible(); }));
    CHeroPet* pets = CHeroPet::instance();
    const long long second = pets->getPetList()[1].petId;
    auto refill = [&] { listPetsKnowingBite({kSprout, second}); };
    struct Case {
        const char* what;  // as the log line names it
        const char* page;
        std::function<void()> ask;
        const char* request;
    };
    const Case cases[] = {
        {"forget skill", "PageButton4", [&] { screen->AskDelPetSkill(0); }, "PetDelSkill"},
        {"open slot", "PageButton4", [&] { screen->AskUnLockSkillCell(); }, "PetUnLockSkillCell"},
        {"seal skill", "PageButton5", [&] { screen->AskSealAhsSkill(0); }, "PetSkillSealAhs"},
        {"learn stored skill", "PageButton5",
         [&] {
             tapOn(shown(screen->getSkillCell(true, 0)));
             screen->AskLearnStoreSkill();
         },
         "PetlearnSealAhsSkill"},
        {"one-key soul", "PageButton3", [&] { screen->AskOneKeyIntensifySoul(); }, "PetOneKeyIntensifySoul"},
    };
    for (const Case& c : cases) {
        refill();
        tapOn(shown(screen->getPetHead(0)->findUI("PetHead1")));
        tapOn(shown(screen->getMainUI()->findUI(c.page)));
        ASSERT_EQ(kSprout, screen->GetNonceSelectPet()->petId) << c.what;
        c.ask();
        ASSERT_FALSE(MessageBoxUI::getBoxes().empty()) << c.what << ": a question";
        pk::DelPet gone{};
        gone.petId = kSprout;
        pets->onPlayerDelPet(&gone);
        yes();
        EXPECT_TRUE(runUntil([&] {
            return logCount(std::string("CPetUI ") + c.what + ": pet[3000000001] is gone, nothing sent") == 1;
        })) << c.what;
        EXPECT_EQ(0, received(c.request, "")) << c.what << "\n" << events();
        ASSERT_TRUE(runUntil([] { return MessageBoxUI::getBoxes().empty(); })) << c.what;
    }
    tapOn(shown(screen->getMainUI()->findUI("CloseButton1")));

    menuEntry("Mount");
    CMountUI* mounts = CMountUI::instance();
    ASSERT_TRUE(runUntil([&] { return mounts->getWindow()->isVisible(); }));
    const struct {
        const char* what;
        std::function<void()> ask;
        const char* request;
    } mountCases[] = {
        {"release", [&] { mounts->onFreeMount(); }, "U2GS_HorseSetFree"},
        {"feed", [&] { mounts->askOneKeyFeed(); }, "U2GS_LevelUpRequest"},
    };
    for (const auto& c : mountCases) {
        pk::GS2U_QueryMyMountInfoResult all;
        all.mounts = {pk::mountInfo{1, 1, 0, 0, 0, 0, 0}, pk::mountInfo{2, 1, 0, 0, 0, 0, 0}};
        CHeroMount::instance()->OnQueryMyMountInfo(&all);
        tapOn(shown(mounts->getWindow()->findUI("mountUI_but_6")));
        ASSERT_EQ(1, mounts->selectedMountId()) << c.what;
        c.ask();
        ASSERT_FALSE(MessageBoxUI::getBoxes().empty()) << c.what << ": a question";
        all.mounts = {pk::mountInfo{2, 1, 0, 0, 0, 0, 0}};
        CHeroMount::instance()->OnQueryMyMountInfo(&all);
        yes();
        EXPECT_TRUE(runUntil([&] {
            return logCount(std::string("CMountUI ") + c.what + ": mount[1] is gone, nothing sent") == 1;
        })) << c.what;
        EXPECT_EQ(0, received(c.request, "")) << c.what << "\n" << events();
        ASSERT_TRUE(runUntil([] { return MessageBoxUI::getBoxes().empty(); })) << c.what;
    }
    tapOn(shown(mounts->getWindow()->findUI("btnQuit")));
}

// The fusion page: both slots filled from the choice window show the cost and the
// preview; yes sends the slots' ids, and the server's fused answer clears the page and
// leaves one mount at the higher level. The ids go as the slots hold them at the answer:
// a mount that left the list since is named all the same, and the server refuses it.
// The sealing question names the scroll it uses; one the server named shows as the characters
// it holds.
TEST_F(PetPlay, TheSealingQuestionShowsAServerItemNameAsItsCharacters)
{
    menuEntry("Pet");
    CPetUI* screen = CPetUI::instance();
    ASSERT_TRUE(runUntil([&] { return screen->getMainUI()->isVisible(); }));
    listPetsKnowingBite({kSprout});
    tapOn(shown(screen->getPetHead(0)->findUI("PetHead1")));
    tapOn(shown(screen->getMainUI()->findUI("PageButton5")));
    const std::string name = uitest::markedName(14);
    itemtest::ServerItems items;
    items.define(3201, name);
    uitest::MarkerWatch watch;
    screen->AskSealAhsSkill(0);
    EXPECT_EQ("Seal Bite using " + name + " x1?", uitest::shownBoxText());
    uitest::expectNoneParsed(watch);
    while (!MessageBoxUI::getBoxes().empty())
        MessageBoxUI::OnBtnNo(MessageBoxUI::getBoxes().back()->getWindow()->findUI("NO"), nullptr);
    tapOn(shown(screen->getMainUI()->findUI("CloseButton1")));
}

TEST_F(PetPlay, TheFusionPageSendsTheSlotsIdsAndTheFusedAnswerClearsIt)
{
    ASSERT_TRUE(server.ok("guild-funds game 5000")) << "money for the fusion";
    menuEntry("Mount");
    CMountUI* screen = CMountUI::instance();
    ASSERT_TRUE(runUntil([&] { return screen->getWindow()->isVisible(); }));
    tapOn(shown(screen->getWindow()->findUI("mountUI_but_8")));
    ASSERT_EQ(2, screen->getCurPage());
    UI* merge = screen->getPageLayout(4);
    // A slot's frame, then the choice row of the mount at that place of the list.
    auto choose = [&](const char* frame, size_t row) {
        tapOn(shown(below(merge, frame)));
        UI* list = screen->getFuseListWindow();
        ASSERT_TRUE(runUntil([&] { return list->isVisible(); })) << frame;
        UI* scroll = list->findUI("scroll");
        ASSERT_GT(scroll->getChildrenCount(), row) << "the hero's mounts are listed";
        tapOn(shown(below(static_cast<UI*>(scroll->getChildren()[row]), "select")));
        ASSERT_TRUE(runUntil([&] { return !list->isVisible(); })) << "a choice closes the window";
    };
    // Until the server has received that many fusion requests naming both mounts.
    auto fusionsSent = [&](int count) {
        return runUntil([&] {
            std::string line;
            while (server.process.readLine(line, 5))
                ;
            return received("U2GS_MountFuse", "firstMountId=1 secondMountId=2") == count;
        });
    };
    choose("FrameBase1", 0);
    choose("FrameBase2", 1);
    ASSERT_EQ(1, screen->getFuseFirstMountId());
    ASSERT_EQ(2, screen->getFuseSecondMountId());
    EXPECT_EQ("Brown horse", merge->findUI("PetName1")->getText());
    EXPECT_EQ("White tiger", merge->findUI("PetName2")->getText());
    EXPECT_EQ("2000", merge->findUI("PlayerAttribut11")->getText()) << "levels 1 and 3: the row of difference 2";
    UI* preview = static_cast<UI*>(merge->findUI("FrameBase3")->getChildren().at(0));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ("<O=11>+3</O>", preview->getText()) << "the higher of the two levels";

    tapOn(shown(below(merge, "Button11")));
    yes();
    ASSERT_TRUE(fusionsSent(1)) << events();
    ASSERT_TRUE(runUntil([&] { return lastTip() == "t1024"; })) << events();
    EXPECT_EQ(0, screen->getFuseFirstMountId()) << "the fused answer clears the page";
    EXPECT_EQ(0, screen->getFuseSecondMountId());
    for (const char* hidden : {"PetName1", "PetName2"})
        EXPECT_FALSE(merge->findUI(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ("2000", merge->findUI("PlayerAttribut11")->getText()) << "the cost keeps its last text";
    ASSERT_TRUE(runUntil([&] { return CHeroMount::instance()->getMounts().size() == 1; })) << events();
    const PlayerMountData* fused = CHeroMount::instance()->getMountData(1);
    ASSERT_NE(nullptr, fused);
    EXPECT_EQ(3, fused->level) << "the first mount at the higher level";

    // A list that still holds the tiger fills the slots; the server's own list comes
    // before yes: the request still names the tiger, and the server refuses it.
    pk::GS2U_QueryMyMountInfoResult old;
    old.mounts = {pk::mountInfo{1, 3, 0, 0, 0, 0, 2}, pk::mountInfo{2, 3, 0, 1, 30, 0, 0}};
    CHeroMount::instance()->OnQueryMyMountInfo(&old);
    choose("FrameBase1", 0);
    choose("FrameBase2", 1);
    tapOn(shown(below(merge, "Button11")));
    pk::GS2U_QueryMyMountInfoResult now;
    now.mounts = {pk::mountInfo{1, 3, 0, 0, 0, 0, 2}};
    CHeroMount::instance()->OnQueryMyMountInfo(&now);
    yes();
    ASSERT_TRUE(fusionsSent(2)) << events();
    ASSERT_TRUE(runUntil([&] { return lastTip() == "t1030"; })) << "the server's code for a mount it lacks";
    EXPECT_EQ(2, screen->getFuseSecondMountId()) << "a refusal leaves the slots";
    tapOn(shown(screen->getWindow()->findUI("btnQuit")));
}
