/*
 * Holds the player's equipment pieces, tells which one is worn in each slot, and computes fight
 * power from them. Server messages enter through the pk handlers, are turned into pieces by
 * initFromNetData, and end in m_actived, keyed by dbID, or in the per-slot m_queried. m_equiped
 * stores only dbIDs, so reading a worn piece takes a second lookup in m_actived. The handlers
 * change the model first and refresh the panels afterwards. The fight power methods read the same
 * state together with the configuration tables, and the leaving step resets it all.
 */
#include "game/item/CPlayerEquipment.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/WingCfg.h"
#include "common/util/IntRange.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "protocol/pk_player_items.h"

namespace {
// Checks a type before it indexes the per-slot arrays. The official type 12 fails, so such a piece
// has no entry in them.
bool isSlot(int type) { return type >= 0 && type < kEquipSlotCount; }

// The worn slot of a piece: its table record's type when that is 0-11, else -1.
int slotOf(const SPlayerEquipmentItem& piece)
{
    return piece.pEquip && isSlot(piece.pEquip->type) ? piece.pEquip->type : -1;
}

// Whether a record of the wire names an equipment type there is (0-11 or
// the official 12); another is logged and dropped.
bool knownType(const pk::PlayerEquipNetData& net, const char* handler)
{
    if (isSlot(net.enhanceType) || net.enhanceType == kOfficialEquipType)
        return true;
    Log::GetInstance()->error_out("%s dbID[%d] error type[%d]", handler, net.equipId, net.enhanceType);
    return false;
}

int32_t wrapMultiply(int32_t a, int32_t b)
{
    // Multiplying as unsigned wraps modulo 2^32, where a signed overflow would be undefined: 50000
    // * 50000 becomes -1794967296.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int truncateToInt(float value)
{
    // The negated comparison is also true for NaN, which becomes 0. Casting a float outside the
    // int range is undefined, so both ends are caught before the cast.
    if (!(value > -2147483648.f))
        return value != value ? 0 : INT32_MIN;
    if (value >= 2147483648.f)
        return INT32_MAX;
    return static_cast<int>(value);
}
}  // namespace

// ---- one piece ------------------------------------------------------------------

void SPlayerEquipmentItem::fillFromNetData(const pk::PlayerEquipNetData* net)
{
    // A null record leaves the piece as it was. The five property lines arrive as separate fields
    // and are gathered into the array, keeping their order, which matters to equipFight when it
    // stops at an empty line.
    if (!net)
        return;
    dbID = net->equipId;
    equip = net->equipDataId;
    Quality = net->quality;
    isEquiped = net->worn != 0;
    Level = net->enhanceLevel;
    const int8_t kinds[5] = {net->kind1, net->kind2, net->kind3, net->kind4, net->kind5};
    const int8_t forms[5] = {net->form1, net->form2, net->form3, net->form4, net->form5};
    const int32_t values[5] = {net->value1, net->value2, net->value3, net->value4, net->value5};
    for (int i = 0; i < 5; ++i)
        property[i] = {kinds[i], forms[i], values[i]};
    // The table record is looked up from the id just copied. It may be null, so users of pEquip
    // test it first.
    pEquip = CEquipmentCfg::GetInstance()->GetById(equip);
}

void SPlayerEquipmentItem::initFromNetData(const pk::PlayerEquipNetData* net)
{
    if (!net)
        return;
    // The fields must be filled first, because the calls below read Level, isEquiped, pEquip and
    // dbID from the piece.
    fillFromNetData(net);
    // The level is also kept per type in the model; type 12 is ignored there because it has no
    // slot.
    CPlayerEquipment::instance()->setEnhanceLevelByType(net->enhanceType, Level);
    if (isEquiped && pEquip && pEquip->type == kOfficialEquipType)
        TerritoryUI::ShareInstance()->EquipBandsUpdate(dbID, net->officialValue);
}

const char* SPlayerEquipmentItem::getLogString(bool) const
{
    // The text lives in one static buffer shared by all pieces, so the returned pointer holds only
    // until the next call. Use it at once, and not twice in the same log call.
    static std::string buffer;
    if (!pEquip) {
        buffer = "PlayerEquip[0]";
        return buffer.c_str();
    }
    char line[256];
    std::snprintf(line, sizeof line, "PlayerEquip dbID[%d] equip[%d %s] Quality[%d] isEquiped[%d] Level[%d]", dbID,
                  equip, pEquip->name.c_str(), Quality, isEquiped ? 1 : 0, Level);
    buffer = line;
    return buffer.c_str();
}

// ---- the model --------------------------------------------------------------------

CPlayerEquipment* CPlayerEquipment::instance() { return &Singleton<CPlayerEquipment>::instance(); }

SPlayerEquipmentItem* CPlayerEquipment::findPlayerEquip(int dbId)
{
    // The pointer refers to the stored piece itself, so a change made through it changes the
    // model.
    auto it = m_actived.find(dbId);
    return it == m_actived.end() ? nullptr : &it->second;
}

const SPlayerEquipmentItem* CPlayerEquipment::findPlayerEquip(int dbId) const
{
    auto it = m_actived.find(dbId);
    return it == m_actived.end() ? nullptr : &it->second;
}

// 0 stands for an empty slot and is also the answer for a slot out of range.
int CPlayerEquipment::getEquipedItem(int slot) const { return isSlot(slot) ? m_equiped[slot] : 0; }

int CPlayerEquipment::getEquipedDataID(int slot) const
{
    // Goes from slot to dbID to piece, and returns the table id, not the dbID. The result is 0
    // when no held piece has that dbID.
    const SPlayerEquipmentItem* piece = findPlayerEquip(getEquipedItem(slot));
    return piece ? piece->equip : 0;
}

int CPlayerEquipment::getEnhanceLevelByType(int type) const { return isSlot(type) ? m_enhanceLevels[type] : 0; }

void CPlayerEquipment::setEnhanceLevelByType(int type, int level)
{
    if (isSlot(type))
        m_enhanceLevels[type] = level;
}

void CPlayerEquipment::getEquiped(std::vector<const SPlayerEquipmentItem*>& out, bool fromActivated) const
{
    // The list is in slot order but skips empty slots, so a position in it is not a slot number.
    // The pointers lead into the model and must not be kept past Uninitialize.
    out.clear();
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        if (fromActivated) {
            if (m_equiped[slot] > 0)
                if (const SPlayerEquipmentItem* piece = findPlayerEquip(m_equiped[slot]))
                    out.push_back(piece);
        } else if (m_queried[slot].pEquip) {
            out.push_back(&m_queried[slot]);
        }
    }
}

void CPlayerEquipment::getActived(int type, std::vector<const SPlayerEquipmentItem*>& out) const
{
    // Appends without clearing the list, unlike getEquiped; a caller that wants one type alone
    // passes an empty vector.
    for (const auto& [dbId, piece] : m_actived)
        if (piece.pEquip && piece.pEquip->type == type)
            out.push_back(&piece);
}

bool CPlayerEquipment::isActivedByItemId(int equipmentId) const
{
    // The map is keyed by dbID while the argument is a table id, so the pieces have to be searched
    // one by one.
    for (const auto& [dbId, piece] : m_actived)
        if (piece.equip == equipmentId)
            return true;
    return false;
}

void CPlayerEquipment::onMsgPlayerEquipInit(pk::PlayerEquipInit* msg)
{
    if (!msg)
        return;
    for (const pk::PlayerEquipNetData& net : msg->equips) {
        if (!knownType(net, "onMsgPlayerEquipInit"))
            continue;
        // A dbID already held is overwritten in place, and pieces the message does not name stay.
        SPlayerEquipmentItem& piece = m_actived[net.equipId];
        piece.initFromNetData(&net);
        // The slot comes from the table record, not from the type on the wire, so a piece without
        // a record is stored but takes no slot. If two worn pieces share a slot, the later one
        // holds it.
        const int slot = slotOf(piece);
        if (piece.isEquiped && slot >= 0)
            m_equiped[slot] = piece.dbID;
    }
}

void CPlayerEquipment::onMsgPlayerEquipActiveResult(pk::PlayerEquipActiveResult* msg)
{
    // Closed before the checks, so a rejected or repeated reply cannot leave the waiting window
    // open.
    CWaitingUI::instance()->Close();
    if (!msg || !knownType(msg->equip, "onMsgPlayerEquipActiveResult"))
        return;
    // Built as a local first, so a dbID that already exists is logged and its stored piece is not
    // overwritten.
    SPlayerEquipmentItem piece;
    piece.initFromNetData(&msg->equip);
    if (m_actived.count(piece.dbID)) {
        Log::GetInstance()->error_out("onMsgPlayerEquipActiveResult find exist [%s]", piece.getLogString(false));
        return;
    }
    m_actived[piece.dbID] = piece;
    // Refreshed only after the piece is stored, so the tree can find it.
    EquipTreeUI::instance()->updateUI();
}

void CPlayerEquipment::onMsgPlayerEquipPutOnResult(pk::PlayerEquipPutOnResult* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    SPlayerEquipmentItem* piece = findPlayerEquip(msg->equipId);
    if (!piece) {
        Log::GetInstance()->debug_out("onMsgPlayerEquipPutOnResult unknown dbID[%d]", msg->equipId);
        return;
    }
    // Set before anything else, since the hero update, the slot and the log line below all read
    // this flag.
    piece->isEquiped = msg->worn != 0;
    if (piece->pEquip) {
        updateHeroProByEquip(piece, piece->isEquiped);
        const int slot = slotOf(*piece);
        // Putting on dbID 57 of type 3 writes 57 to m_equiped[3]; taking it off writes 0.
        if (slot >= 0)
            m_equiped[slot] = piece->isEquiped ? piece->dbID : 0;
        if (piece->pEquip->type == kOfficialEquipType) {
            // This reply is not used for an official value, so -1 is passed where initFromNetData
            // passes the one from the wire. The return skips the fight flag and the panel refresh
            // for official pieces.
            TerritoryUI::ShareInstance()->EquipBandsUpdate(piece->dbID, -1);
            return;
        }
    }
    // Without a hero the model is already up to date, and only the fight flag, the panels and the
    // log are skipped.
    CHero* h = game::hero();
    if (!h)
        return;
    h->setFightChangeFlag(piece->isEquiped);
    PlayerEquipUI::instance()->updateEquipedUI();
    PlayerInfoEquipUI::instance()->updateEquipedUI();
    OnEquipTipsCloseUp(nullptr, nullptr);
    Log::GetInstance()->debug_out("onMsgPlayerEquipPutOnResult [%s] equiped[%d]", piece->getLogString(false),
                                  piece->isEquiped ? 1 : 0);
}

void CPlayerEquipment::onMsgQueryPlayerEquipResult(pk::QueryPlayerEquipResult* msg)
{
    if (!msg)
        return;
    for (const pk::PlayerEquipNetData& net : msg->equips) {
        if (!knownType(net, "onMsgQueryPlayerEquipResult"))
            continue;
        SPlayerEquipmentItem piece;
        piece.initFromNetData(&net);
        // Queried pieces are copied whole into their slot and do not enter m_actived. One of type
        // 12, or without a table record, has no slot and is dropped.
        const int slot = slotOf(piece);
        if (slot >= 0)
            m_queried[slot] = piece;
    }
    PlayerEquipUI::instance()->updateEquipedUI();
    PlayerInfoEquipUI::instance()->updateEquipedUI();
}

void CPlayerEquipment::updateHeroProByEquip(const SPlayerEquipmentItem* piece, bool on)
{
    // Acts only when a piece is put on; with on false it returns without touching the hero or the
    // panels.
    CHero* h = game::hero();
    if (!piece || !h || !piece->pEquip || !on)
        return;
    const int type = piece->pEquip->type;
    h->ChangeEquipment(type, piece->equip);
    PlayerEquipUI::instance()->ChangeEquipment(type, piece->equip);
    PlayerInfoEquipUI::instance()->ChangeEquipment(type, piece->equip);
}

// ---- fight power --------------------------------------------------------------------

int CPlayerEquipment::equipFight(const SPlayerEquipmentItem* piece, bool stopAtEmptyLine) const
{
    // Adds a scaled base to a share for each property line. A Base_point of 200 with an enhance
    // factor of 15000 gives 300, and a quality factor of 12000 makes that 360. A line of value 50
    // against a top of 200 and 80 points adds 20, for a result of 380. The factors are thus in
    // ten-thousandths. Without a piece or one of its three records the result is 0.
    const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
    const SEquipmentItem* record = piece ? cfg->GetById(piece->equip) : nullptr;
    const SEquipmentEnhance* enhance = piece ? cfg->getEnhanceInfobyLevel(piece->Level) : nullptr;
    const SEquipmentquality* quality = piece ? cfg->getQualityUPInfobyQualityLevel(piece->Quality) : nullptr;
    if (!record || !enhance || !quality)
        return 0;
    // Single precision throughout, the base product in 32 bits.
    float base = static_cast<float>(wrapMultiply(record->Base_point, enhance->Point_factor)) / 10000;
    base = base * static_cast<float>(quality->Point_factor) / 10000;

    float lines = 0;
    // Active levels are grouped by tens, the fraction being cut off: 45 uses the sizes of level 4.
    const int level = static_cast<int>(static_cast<float>(record->activeLevel) / 10.f);
    const SEquipmentPropertyValueSize* sizes = cfg->getPropertyValueSizeByActiveLevel(level);
    const bool qualityKnown = cfg->getPropertyUPByQualityLevel(piece->Quality) != nullptr;
    for (const SEquipPropertyLine& line : piece->property) {
        // The two public variants differ here. With values 30, 0, 20 the one taking a dbID counts
        // the first and third lines, while the one taking a pointer stops after the first.
        if (line.value <= 0) {
            if (stopAtEmptyLine)
                break;
            continue;
        }
        // Missing size or quality data drops only the lines; the base still counts.
        if (!sizes || !qualityKnown)
            continue;
        // Each property type owns two neighbouring cells, chosen by fixOrPercent: type 3 with 1
        // gives cell 7. Both numbers come from the wire, so the index is checked before use.
        const int cell = line.propertyType * 2 + line.fixOrPercent;
        if (cell < 0 || cell >= kEquipPropertyCells)
            continue;
        // A line whose range has no top adds nothing.
        if (sizes->maxVale[cell] == 0)
            continue;
        lines = lines + static_cast<float>(line.value) / static_cast<float>(sizes->maxVale[cell]) *
                            static_cast<float>(sizes->Base_point[cell]);
    }
    return truncateToInt(base + lines);
}

// An unknown dbID finds no piece and counts 0, which lets the hero total pass empty slots without
// a test.
int CPlayerEquipment::calculateEquipFight(int dbId) const { return equipFight(findPlayerEquip(dbId), false); }

int CPlayerEquipment::calculateEquipFightByPoiner(const SPlayerEquipmentItem* piece) const
{
    return equipFight(piece, true);
}

int CPlayerEquipment::calculateHeroEquipFight() const
{
    // Summed in 64 bits, so adding many int values cannot overflow before the result is narrowed
    // at the end.
    long long total = 0;
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        total += calculateEquipFight(m_equiped[slot]);
    const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
    // This bonus counts for every held piece, worn or not, that has an entry in the table, whereas
    // the loop above counts worn slots only.
    for (const auto& [dbId, piece] : m_actived)
        if (const SEquailtyUPAddedPropertyArray* bonus = cfg->getAddedPropertyArrayById(piece.equip))
            total += bonus->point(piece.Quality);
    if (const CHero* h = game::hero()) {
        // A negative wing level adds nothing and is not looked up.
        if (h->getWingLevel() >= 0)
            if (const WingData* wing = WingCfg::instance()->getWingCfgData(h->getWingLevel()))
                total += wing->base_point;
    }
    return clampToInt(total);
}

void CPlayerEquipment::updateAllEquipMinLevelChange(int level)
{
    char text[32];
    std::snprintf(text, sizeof text, "<O=11>+%d</O>", level);
    UIManager* manager = UIManager::Instance();
    UI* base = manager->findUI("EquipBase.ui");
    UI* label = uiparts::part(base, "minLevelShow");
    if (!label)
        return;
    // The size of the first label is used for both texts, so when that label is missing the second
    // one is not updated either.
    const eng::Size box(static_cast<float>(label->getWidth()), static_cast<float>(label->getHeight()));
    label->setText(text, 0, box, 65, "Font/8.fnt", false);
    UI* info = manager->findUI("Player_InfoBase.ui");
    UI* page = uiparts::part(info, "PlayerEquip2.ui");
    UI* second = uiparts::part(page, "minLevelShow");
    if (second)
        second->setText(text, 0, box, 65, "Font/8.fnt", false);
}

void CPlayerEquipment::Uninitialize()
{
    // Frees the pieces, so pointers obtained from findPlayerEquip, getActived or getEquiped on the
    // activated pieces are invalid from here on. The slots must be reset too, or they would keep
    // dbIDs of pieces that are gone.
    m_actived.clear();
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        m_equiped[slot] = 0;
        m_enhanceLevels[slot] = 0;
        m_queried[slot] = SPlayerEquipmentItem{};
    }
}

// ---- message handlers ---------------------------------------------------------------------

namespace pk {
void OnPlayerEquipInit(PlayerEquipInit* msg) { CPlayerEquipment::instance()->onMsgPlayerEquipInit(msg); }
void OnPlayerEquipActiveResult(PlayerEquipActiveResult* msg)
{
    CPlayerEquipment::instance()->onMsgPlayerEquipActiveResult(msg);
}
void OnPlayerEquipPutOnResult(PlayerEquipPutOnResult* msg)
{
    CPlayerEquipment::instance()->onMsgPlayerEquipPutOnResult(msg);
}
void OnQueryPlayerEquipResult(QueryPlayerEquipResult* msg)
{
    if (msg)
        CPlayerEquipment::instance()->onMsgQueryPlayerEquipResult(msg);
}

}  // namespace pk

namespace {

// Ties the reset to the Leaving phase, so the next session does not start with the pieces and
// levels of the last one.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CPlayerEquipment::Uninitialize",
               [] { CPlayerEquipment::instance()->Uninitialize(); }),
};

}  // namespace
