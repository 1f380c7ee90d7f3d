#include "gameui/mount/CHeroMount.h"

#include "app/CoreSteps.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/mount/MountCfg.h"
#include "protocol/pk_mount.h"

namespace {

// The flat properties: the mount's value scaled by the level's factor in ten-thousandths.
bool isScaled(int index) { return index >= 15 && index <= 22; }

void fill(int32_t (&out)[PlayerMountData::kProperties], const MountData& mount, const MountPropertyFields& level)
{
    for (int i = 0; i < PlayerMountData::kProperties; ++i)
        out[i] = CHeroMount::combineProperty(i, mount.property(i), level.property(i));
}

}  // namespace

CHeroMount* CHeroMount::instance() { return &Singleton<CHeroMount>::instance(); }

PlayerMountData* CHeroMount::getMountData(int mountId)
{
    for (PlayerMountData& mount : m_mounts)
        if (mount.mountId == mountId)
            return &mount;
    return nullptr;
}

bool CHeroMount::isEquipMount() const { return getEquipMountData() != nullptr; }

const PlayerMountData* CHeroMount::getEquipMountData() const
{
    for (const PlayerMountData& mount : m_mounts)
        if (mount.equipped != 0)
            return &mount;
    return nullptr;
}

int32_t CHeroMount::combineProperty(int index, int32_t mountValue, int32_t levelValue)
{
    // In 64 bits: equal to the 32-bit result wherever that one does not overflow.
    const long long combined = isScaled(index) ? static_cast<long long>(mountValue) * levelValue / 10000
                                               : static_cast<long long>(mountValue) + levelValue;
    return static_cast<int32_t>(combined);
}

void CHeroMount::calculateMountPropetry(PlayerMountData* mount)
{
    if (!mount)
        return;
    const MountData* row = MountCfg::instance()->getMountCfgData(mount->mountId);
    const MountLevelPropertyData* level = MountLevelPropertyCfg::instance()->getMountEnhanceCfgData(mount->level);
    if (!row || !level)
        return;
    mount->fightPoint = static_cast<int32_t>(float(row->Point_factor) / 10000.f * float(level->Base_point));
    fill(mount->props, *row, *level);
    const MountLevelPropertyData* next = MountLevelPropertyCfg::instance()->getMountEnhanceCfgData(mount->level + 1);
    fill(mount->nextProps, *row, next ? *next : *level);
}

PlayerMountData CHeroMount::fromInfo(const pk::mountInfo& info)
{
    PlayerMountData mount;
    mount.mountId = info.mountId;
    mount.level = info.level;
    mount.equipped = info.equipped;
    mount.enhanceTimes = info.feedBars;
    mount.benison = info.feedExp;
    mount.compoundModelOn = info.modelFlag;
    mount.compoundModelMountId = info.modelMountId;
    calculateMountPropetry(&mount);
    return mount;
}

void CHeroMount::changed()
{
    CMountUI::instance()->updateListPage();
    showMianRideUI();
}

void CHeroMount::OnQueryMyMountInfo(pk::GS2U_QueryMyMountInfoResult* msg)
{
    if (!msg)
        return;
    m_mounts.clear();
    // Ids past 127 arrive negative and are kept as they are: a mount the tables do not
    // know, listed with no properties; only 0 names no mount.
    for (const pk::mountInfo& info : msg->mounts) {
        if (info.mountId == 0) {
            Log::GetInstance()->info_out("CHeroMount::OnQueryMyMountInfo mount[%d]: names no mount, dropped",
                                         info.mountId);
            continue;
        }
        m_mounts.push_back(fromInfo(info));
    }
    changed();
}

void CHeroMount::OnMountInfoUpdate(pk::GS2U_MountInfoUpdate* msg)
{
    if (!msg)
        return;
    const pk::mountInfo& info = msg->mount;
    if (info.mountId == 0) {
        Log::GetInstance()->info_out("CHeroMount::OnMountInfoUpdate mount[%d]: names no mount, dropped", info.mountId);
        return;
    }
    if (PlayerMountData* known = getMountData(info.mountId)) {
        CHero* h = game::hero();
        if (!h) {
            Log::GetInstance()->info_out("CHeroMount::OnMountInfoUpdate mount[%d]: no hero yet, dropped", info.mountId);
            return;
        }
        h->setFightChangeFlag(!(known->equipped != 0 && !m_cancelEquipPending));
        m_cancelEquipPending = false;
        known->level = info.level;
        known->equipped = info.equipped;
        known->enhanceTimes = info.feedBars;
        known->benison = info.feedExp;
        known->compoundModelOn = info.modelFlag;
        known->compoundModelMountId = info.modelMountId;
        calculateMountPropetry(known);
    } else {
        m_mounts.push_back(fromInfo(info));
    }
    changed();
}

void CHeroMount::showMianRideUI() { CGameMainUI::instance()->ShowRideUI(isEquipMount()); }

void CHeroMount::MountUpRequest(bool showTip)
{
    CHero* h = game::hero();
    if (!h || !isEquipMount() || h->IsInMount())
        return;
    if (h->getItemFashionFlag()) {
        if (showTip)
            game::showTextTip(1705);
        return;
    }
    pk::U2GS_MountUpRequest request{};
    request.Send();
}

void CHeroMount::MountDownRequest()
{
    CHero* h = game::hero();
    if (!h || !h->IsInMount())
        return;
    pk::U2GS_MountDownRequest request{};
    request.Send();
}

void CHeroMount::unInit() { m_mounts.clear(); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CHeroMount::unInit", [] { CHeroMount::instance()->unInit(); }),
};

}  // namespace
