/*
 * Drives the equipment model with the server's messages and checks what it keeps: the piece worn
 * in each slot, enhance levels, fight power, log texts and the level labels on the screens. Apart
 * from the label test, a test builds records with piece(), sends them through init, activate or
 * putOn, and reads the result back from CPlayerEquipment. That model is one shared instance, so
 * the fixture empties it before and after each test. The expected numbers rest on the sample
 * tables and change with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/item/CPlayerEquipment.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "protocol/pk_player_items.h"

namespace {
// One property line of a piece; form 0 is a fixed value, form 1 a percent.
struct Line {
    int kind, form, value;
};

// Type, quality, kind and form are narrowed to int8_t, so they must stay within -128 to 127; the
// bad types 40 and -1 used below pass through unchanged.
pk::PlayerEquipNetData piece(int dbId, int equip, int type, int quality, int level, bool worn,
                             std::vector<Line> lines = {})
{
    pk::PlayerEquipNetData net{};
    net.equipId = dbId;
    net.equipDataId = equip;
    net.enhanceType = static_cast<int8_t>(type);
    net.quality = static_cast<int8_t>(quality);
    net.worn = worn ? 1 : 0;
    net.enhanceLevel = static_cast<int16_t>(level);
    // Missing lines become zeros and those past the fifth are cut, so the loop below can index
    // five whatever was passed.
    lines.resize(5, Line{0, 0, 0});
    // The message has numbered members instead of arrays; these pointer tables let one loop fill
    // them.
    int8_t* kinds[5] = {&net.kind1, &net.kind2, &net.kind3, &net.kind4, &net.kind5};
    int8_t* forms[5] = {&net.form1, &net.form2, &net.form3, &net.form4, &net.form5};
    int32_t* values[5] = {&net.value1, &net.value2, &net.value3, &net.value4, &net.value5};
    for (int i = 0; i < 5; ++i) {
        *kinds[i] = static_cast<int8_t>(lines[i].kind);
        *forms[i] = static_cast<int8_t>(lines[i].form);
        *values[i] = lines[i].value;
    }
    return net;
}

class PlayerEquipment : public itemtest::ItemWorld {
protected:
    void SetUp() override
    {
        ItemWorld::SetUp();
        model()->Uninitialize();
    }
    void TearDown() override
    {
        // Emptied first, while the world the base class takes down is still there.
        model()->Uninitialize();
        ItemWorld::TearDown();
    }
    static CPlayerEquipment* model() { return CPlayerEquipment::instance(); }
    void init(const std::vector<pk::PlayerEquipNetData>& equips)
    {
        pk::PlayerEquipInit msg;
        msg.equips = equips;
        deliver(pk::MSG_PlayerEquipInit, msg, pk::SizeOfPlayerEquipInit, pk::WritePlayerEquipInit);
    }
    void activate(const pk::PlayerEquipNetData& equip)
    {
        pk::PlayerEquipActiveResult msg{};
        msg.equip = equip;
        deliver(pk::MSG_PlayerEquipActiveResult, msg, pk::SizeOfPlayerEquipActiveResult,
                pk::WritePlayerEquipActiveResult);
    }
    void putOn(int dbId, bool worn)
    {
        pk::PlayerEquipPutOnResult msg{};
        msg.equipId = dbId;
        msg.worn = worn ? 1 : 0;
        deliver(pk::MSG_PlayerEquipPutOnResult, msg, pk::SizeOfPlayerEquipPutOnResult, pk::WritePlayerEquipPutOnResult);
    }
    // The piece stays in the model after the call, so a caller can look up the same dbId again for
    // the sum by pointer.
    int fightById(const pk::PlayerEquipNetData& net)
    {
        init({net});
        return model()->calculateEquipFight(net.equipId);
    }
};
}  // namespace

TEST_F(PlayerEquipment, FightPowerOfOnePiece)
{
    // Sword (id 1): Base_point 1000, activeLevel 35 (bracket 3). Enhance
    // level 1: factor 11000; quality 1: factor 12500; so the base part is
    // 1000 * 11000 / 10000 * 12500 / 10000 = 1375. Bracket 3: kind 0 fixed
    // ranges to 100 for 40 points, kind 53 percent (cell 107) to 50 for 20,
    // kind 2 fixed to 3 for 99.
    struct Case {
        const char* what;
        int quality, level;
        std::vector<Line> lines;
        int byId, byPointer;
    };
    // A line adds value / top * points to the base part: 50 / 100 * 40 = 20 makes 1395. The ratio
    // is not capped at 1, as 7 of 3 shows; that row's 230 is the line alone, so level 3 gives no
    // base part. A missing enhance or quality row makes the whole result 0. Where the two columns
    // differ, the sum by pointer counts nothing after a zero or negative line, while the sum by id
    // goes on to the next.
    const std::vector<Case> cases = {
        {"the base alone", 1, 1, {}, 1375, 1375},
        {"one line: 50 / 100 * 40", 1, 1, {{0, 0, 50}}, 1395, 1395},
        {"an empty first line: by id counts the second, by pointer neither", 1, 1, {{0, 0, 0}, {0, 0, 50}}, 1395, 1375},
        {"kind 53 percent is cell 107", 1, 1, {{53, 1, 25}}, 1385, 1385},
        {"kind 54 is past the cells", 1, 1, {{54, 0, 25}}, 1375, 1375},
        {"a line whose range top is 0 adds nothing", 1, 1, {{5, 0, 25}}, 1375, 1375},
        {"a negative line is skipped", 1, 1, {{0, 0, -50}, {0, 0, 50}}, 1395, 1375},
        {"single precision: 7 / 3 * 99 falls short of 231", 1, 3, {{2, 0, 7}}, 230, 230},
        {"no enhance row", 1, 5, {{0, 0, 50}}, 0, 0},
        {"no quality row", 4, 1, {{0, 0, 50}}, 0, 0},
        {"a quality without line factors counts no lines", 0, 1, {{0, 0, 50}}, 1100, 1100},
    };
    // Each case takes a new id, from 101 on, so none reads the record of another.
    int dbId = 100;
    for (const Case& c : cases) {
        const pk::PlayerEquipNetData net = piece(++dbId, 1, 1, c.quality, c.level, false, c.lines);
        EXPECT_EQ(fightById(net), c.byId) << c.what;
        EXPECT_EQ(model()->calculateEquipFightByPoiner(model()->findPlayerEquip(dbId)), c.byPointer) << c.what;
    }
    EXPECT_EQ(model()->calculateEquipFight(99999), 0);
    EXPECT_EQ(model()->calculateEquipFightByPoiner(nullptr), 0);
    // A piece the table does not know.
    EXPECT_EQ(fightById(piece(900, 777, 1, 1, 1, false, {{0, 0, 50}})), 0);
}

TEST_F(PlayerEquipment, HeroFightPower)
{
    // Worn sword (1395) and coat, activation bonus of every activated piece
    // of quality 1-5 (sword 1 at quality 1: 5), the wing of level 2 (80).
    init({piece(1, 1, 1, 1, 1, true, {{0, 0, 50}}), piece(2, 1001, 6, 0, 0, true), piece(3, 1, 1, 5, 7, false)});
    // The coat's power is read from the model, not written out. At quality 0 it brings no
    // activation bonus, so only the two swords add their 5 and 25.
    const int worn = model()->calculateEquipFight(1) + model()->calculateEquipFight(2);
    EXPECT_EQ(model()->calculateEquipFight(1), 1395);
    // The unworn sword of quality 5 still adds its red bonus (25).
    EXPECT_EQ(model()->calculateHeroEquipFight(), worn + 5 + 25);
    hero->setWingLevel(2);
    EXPECT_EQ(model()->calculateHeroEquipFight(), worn + 5 + 25 + 80);
    hero->setWingLevel(3);  // no row
    EXPECT_EQ(model()->calculateHeroEquipFight(), worn + 5 + 25);
    // Without a hero there is no wing level to ask for, and the pieces must still be summed.
    GameScene::GetActorManager()->SetHero(nullptr);
    EXPECT_EQ(model()->calculateHeroEquipFight(), worn + 5 + 25);
}

TEST_F(PlayerEquipment, MessagesFillTheSlots)
{
    // Piece 1 is worn, 2 and 3 are only activated, and 4 is marked worn but names equipment 777,
    // which the table lacks.
    init({piece(1, 1, 1, 1, 4, true), piece(2, 2, 1, 0, 2, false), piece(3, 1001, 6, 0, 9, false),
          piece(4, 777, 3, 0, 0, true)});
    EXPECT_EQ(model()->getEquipedItem(1), 1);
    EXPECT_EQ(model()->getEquipedDataID(1), 1);
    EXPECT_EQ(model()->getEquipedItem(6), 0);
    EXPECT_EQ(model()->getEquipedItem(3), 0) << "a piece without a table record is never worn";
    EXPECT_NE(model()->findPlayerEquip(4), nullptr);
    // The coat is not worn, yet its level 9 counts: the level is kept by type, whether or not a
    // piece is in the slot.
    EXPECT_EQ(model()->getEnhanceLevelByType(6), 9);
    EXPECT_EQ(model()->getEquipedItem(12), 0);
    EXPECT_EQ(model()->getEquipedItem(-1), 0);
    EXPECT_TRUE(model()->isActivedByItemId(1001));
    EXPECT_FALSE(model()->isActivedByItemId(1002));
    std::vector<const SPlayerEquipmentItem*> weapons;
    model()->getActived(1, weapons);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0]->dbID, 1);
    EXPECT_EQ(weapons[1]->dbID, 2);

    // Putting on and taking off.
    putOn(2, true);
    // Pieces 1 and 2 share type 1, so putting on 2 takes the slot from 1 without a message that
    // takes 1 off.
    EXPECT_EQ(model()->getEquipedItem(1), 2);
    EXPECT_TRUE(model()->findPlayerEquip(2)->isEquiped);
    EXPECT_TRUE(hero->getFightChangeFlag());
    putOn(3, true);
    EXPECT_EQ(model()->getEquipedItem(6), 3);
    putOn(3, false);
    EXPECT_EQ(model()->getEquipedItem(6), 0);
    EXPECT_FALSE(hero->getFightChangeFlag());
    putOn(55, true);  // unknown: nothing changes
    EXPECT_EQ(logCount("onMsgPlayerEquipPutOnResult unknown dbID[55]"), 1);
    // The argument true asks for the hero's own worn pieces, false for the queried ones. Piece 1
    // was replaced and 3 taken off, so 2 is left.
    std::vector<const SPlayerEquipmentItem*> worn;
    model()->getEquiped(worn, true);
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0]->dbID, 2);

    // Activation adds a piece once; a repeat is logged and ignored.
    activate(piece(5, 3, 1, 2, 0, false));
    ASSERT_NE(model()->findPlayerEquip(5), nullptr);
    activate(piece(5, 3, 1, 4, 0, false));
    // The repeat carried quality 4; a 2 here shows that the first record was not overwritten.
    EXPECT_EQ(model()->findPlayerEquip(5)->Quality, 2);
    EXPECT_EQ(logCount("onMsgPlayerEquipActiveResult find exist [PlayerEquip dbID[5] equip[3 Great sword]"), 1);

    // The query fills the queried records of its types only.
    pk::QueryPlayerEquipResult query;
    // Piece 71 has no table record, so it is left out of the queried pieces although it is marked
    // worn.
    query.equips = {piece(70, 1001, 6, 3, 1, true), piece(71, 777, 2, 0, 0, true)};
    deliver(pk::MSG_QueryPlayerEquipResult, query, pk::SizeOfQueryPlayerEquipResult, pk::WriteQueryPlayerEquipResult);
    std::vector<const SPlayerEquipmentItem*> queried;
    model()->getEquiped(queried, false);
    ASSERT_EQ(queried.size(), 1u);
    EXPECT_EQ(queried[0]->dbID, 70);
    // Queried records are held apart from the hero's own, so a lookup among the own pieces does
    // not find them.
    EXPECT_EQ(model()->findPlayerEquip(70), nullptr);

    model()->Uninitialize();
    EXPECT_EQ(model()->getEquipedItem(1), 0);
    EXPECT_TRUE(model()->getAllActivedEquipments()->empty());
    // The list still has its entry from the earlier call, so this also shows that getEquiped
    // empties what it is given.
    model()->getEquiped(queried, false);
    EXPECT_TRUE(queried.empty());
    EXPECT_EQ(model()->getEnhanceLevelByType(6), 0);
}

TEST_F(PlayerEquipment, RecordsOfAnUnknownTypeAreDropped)
{
    // Both records name equipment 1, so the message's type 40 alone decides. The bad record is
    // dropped by itself and the next one still fills slot 1.
    init({piece(1, 1, 40, 1, 1, true), piece(2, 1, 1, 1, 1, true)});
    EXPECT_EQ(model()->findPlayerEquip(1), nullptr);
    EXPECT_EQ(logCount("onMsgPlayerEquipInit dbID[1] error type[40]"), 1);
    EXPECT_EQ(model()->getEquipedItem(1), 2);
    activate(piece(3, 2, -1, 0, 0, false));
    EXPECT_EQ(model()->findPlayerEquip(3), nullptr);
    // The official equipment (type 12) is kept but has no slot.
    init({piece(9, 500, 12, 0, 3, true)});
    ASSERT_NE(model()->findPlayerEquip(9), nullptr);
    // The slots run from 0 to 11, so type 12 lies one past the last and must not land in any of
    // them.
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_NE(model()->getEquipedItem(slot), 9) << slot;
    // Taking the piece off has to clear the mark on its record even with no slot to empty.
    putOn(9, false);
    EXPECT_FALSE(model()->findPlayerEquip(9)->isEquiped);
}

TEST_F(PlayerEquipment, LogStrings)
{
    init({piece(1, 1, 1, 2, 3, true), piece(2, 777, 1, 0, 0, false)});
    EXPECT_EQ(std::string(model()->findPlayerEquip(1)->getLogString(false)),
              "PlayerEquip dbID[1] equip[1 Sword] Quality[2] isEquiped[1] Level[3]");
    // Both the piece, whose equipment 777 is not in the table, and the argument differ from the
    // check above, so this pins the two together.
    EXPECT_EQ(std::string(model()->findPlayerEquip(2)->getLogString(true)), "PlayerEquip[0]");
}

TEST_F(PlayerEquipment, MinimumLevelOnTheEquipmentScreens)
{
    UI* base = addWindow("EquipBase.ui", {"minLevelShow"});
    UI* info = addWindow("Player_InfoBase.ui");
    // The second label has the same name but sits one level deeper, in a page inside the
    // information window, so the message has to reach each label under its own window.
    UI* page = UI::node();
    page->setName("PlayerEquip2.ui");
    UI* label = UI::node();
    label->setName("minLevelShow");
    page->addChild(label);
    info->addChild(page);
    pk::PlayerEquipMinLevelChange msg{};
    // The message names the player it is for; with the hero's own id it must change the hero's
    // stored level as well as the labels.
    msg.playerId = hero->getActorID();
    msg.minEquipLevel = 4;
    deliver(pk::MSG_PlayerEquipMinLevelChange, msg, pk::SizeOfPlayerEquipMinLevelChange,
            pk::WritePlayerEquipMinLevelChange);
    EXPECT_EQ(base->findUI("minLevelShow")->getText(), "<O=11>+4</O>");
    EXPECT_EQ(label->getText(), "<O=11>+4</O>");
    EXPECT_EQ(hero->getMinEquipLevel(), 4);
}
