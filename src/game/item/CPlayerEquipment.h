// The hero's equipment: every activated piece by database id, the piece
// worn in each of the twelve slots, the enhance level per equipment type,
// the twelve records of the last equipment query, and the fight power the
// equipment adds to the hero.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct SEquipmentItem;
namespace pk {
struct PlayerEquipNetData;
struct PlayerEquipInit;
struct PlayerEquipActiveResult;
struct PlayerEquipPutOnResult;
struct QueryPlayerEquipResult;
}  // namespace pk

// One property line of a piece.
struct SEquipPropertyLine {
    int8_t propertyType = 0;
    int8_t fixOrPercent = 0;
    int32_t value = 0;
};

// One piece of equipment the hero has activated.
struct SPlayerEquipmentItem {
    int32_t dbID = 0;
    int32_t equip = 0;  // row of the equipment table
    int32_t Quality = 0;
    bool isEquiped = false;
    int32_t Level = 0;               // enhance level
    SEquipPropertyLine property[6];  // the network fills the first five
    const SEquipmentItem* pEquip = nullptr;

    // Fills the record from the wire (recording the enhance level of its
    // type and telling the territory campaign of a worn official piece).
    void initFromNetData(const pk::PlayerEquipNetData* net);
    // Only fills the record: another player's piece, which touches nothing of the hero's.
    void fillFromNetData(const pk::PlayerEquipNetData* net);
    // A log line in one shared buffer that the next call overwrites.
    const char* getLogString(bool detailed) const;
};

class CPlayerEquipment {
public:
    static CPlayerEquipment* instance();

    SPlayerEquipmentItem* findPlayerEquip(int dbId);
    const SPlayerEquipmentItem* findPlayerEquip(int dbId) const;
    // The database id worn in slot 0-11; 0 for an empty slot or another slot.
    int getEquipedItem(int slot) const;
    // The equipment id of the piece worn in the slot, or 0.
    int getEquipedDataID(int slot) const;
    int getEnhanceLevelByType(int type) const;
    void setEnhanceLevelByType(int type, int level);
    std::map<int, SPlayerEquipmentItem>* getAllActivedEquipments() { return &m_actived; }
    // Slot by slot: the worn pieces (fromActivated) or the queried records with a table record.
    void getEquiped(std::vector<const SPlayerEquipmentItem*>& out, bool fromActivated) const;
    // Appends every activated piece of that equipment type, by database id.
    void getActived(int type, std::vector<const SPlayerEquipmentItem*>& out) const;
    bool isActivedByItemId(int equipmentId) const;

    void onMsgPlayerEquipInit(pk::PlayerEquipInit* msg);
    void onMsgPlayerEquipActiveResult(pk::PlayerEquipActiveResult* msg);
    void onMsgPlayerEquipPutOnResult(pk::PlayerEquipPutOnResult* msg);
    void onMsgQueryPlayerEquipResult(pk::QueryPlayerEquipResult* msg);

    // Shows a put-on piece on the hero and the equipment pages.
    void updateHeroProByEquip(const SPlayerEquipmentItem* piece, bool on);
    // The fight power equipment adds: the worn pieces, the activation
    // bonus of every activated piece and the wing bonus.
    int calculateHeroEquipFight() const;
    // The fight power of one piece; lines of value 0 or less are skipped.
    int calculateEquipFight(int dbId) const;
    // The same for any record; the lines end at the first of value 0 or less.
    int calculateEquipFightByPoiner(const SPlayerEquipmentItem* piece) const;
    // Shows a change of the minimum equipment level on the equipment screens.
    void updateAllEquipMinLevelChange(int level);

    // Forgets every piece, slot, level and queried record.
    void Uninitialize();

private:
    int equipFight(const SPlayerEquipmentItem* piece, bool stopAtEmptyLine) const;

    int32_t m_equiped[12] = {};
    SPlayerEquipmentItem m_queried[12];
    std::map<int, SPlayerEquipmentItem> m_actived;
    int32_t m_enhanceLevels[12] = {};
};
