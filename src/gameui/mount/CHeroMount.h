// The hero's mounts as the server reports them, with each mount's fighting
// point and its 36 property values at its level and at the next, computed
// from the mount tables; and the two riding requests.
#pragma once

#include "protocol/pk_mount.h"
#include <cstdint>
#include <vector>

namespace pk {
struct GS2U_MountInfoUpdate;
struct GS2U_QueryMyMountInfoResult;
struct mountInfo;
}  // namespace pk

// One mount the hero owns. Rates among the properties are in hundredths of a
// percent; the flat values (15 to 22) are whole numbers.
struct PlayerMountData {
    static constexpr int kProperties = 36;
    static constexpr int kMoveSpeed = 23;  // also the riding speed

    int8_t mountId = 0;  // row of the mount table
    int8_t level = 0;    // row of the level and feeding tables
    int8_t equipped = 0;
    int8_t enhanceTimes = 0;  // feeding steps done at this level
    int32_t fightPoint = 0;   // computed
    int32_t benison = 0;      // blessing gathered at this level
    int8_t compoundModelOn = 0;
    int32_t compoundModelMountId = 0;  // 0: no other model
    int32_t props[kProperties] = {};
    int32_t nextProps[kProperties] = {};
};

class CHeroMount {
public:
    // The one CHeroMount, created on first use.
    static CHeroMount* instance();

    std::vector<PlayerMountData>& getMounts() { return m_mounts; }
    // The first mount of that kind, or null.
    PlayerMountData* getMountData(int mountId);
    bool isEquipMount() const;
    // The first equipped mount, or null.
    const PlayerMountData* getEquipMountData() const;
    // The mount screen asks to take the equipped mount off: the next update
    // of a mount shows the change of the hero's fighting power.
    void setCancelEquipPending(bool on) { m_cancelEquipPending = on; }
    bool isCancelEquipPending() const { return m_cancelEquipPending; }

    // The record's fighting point and its properties now and at the next
    // level; a record whose mount or level row is missing keeps its values.
    static void calculateMountPropetry(PlayerMountData* mount);
    // One property (index 0 to 35) of a mount value and a level value.
    static int32_t combineProperty(int index, int32_t mountValue, int32_t levelValue);

    // The HUD's ride button: shown greyed while no mount is equipped.
    void showMianRideUI();
    // Asks to ride the equipped mount (nothing without a hero or an equipped
    // mount, or while riding); refused while an effect changes the hero's
    // look, with tip 1705 when showTip.
    void MountUpRequest(bool showTip);
    // Asks to dismount while the hero rides.
    void MountDownRequest();
    // Empties the list (the cancel flag stays).
    void unInit();

    void OnQueryMyMountInfo(pk::GS2U_QueryMyMountInfoResult* msg);
    void OnMountInfoUpdate(pk::GS2U_MountInfoUpdate* msg);

private:
    static PlayerMountData fromInfo(const pk::mountInfo& info);
    void changed();

    std::vector<PlayerMountData> m_mounts;
    bool m_cancelEquipPending = false;
};
