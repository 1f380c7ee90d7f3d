#include "gameui/servicefight/ServiceFightInfo.h"

#include "UI/CWaitingUI.h"
#include "common/util/Singleton.h"

ServiceFightInfo* ServiceFightInfo::instance() { return initOnce(Singleton<ServiceFightInfo>::instance()); }

void ServiceFightInfo::init()
{
    // TODO: filled in with the cross-server arena: build the window.
    m_bInit = true;
}

int ServiceFightInfo::statueNpcOf(const pk::sculptureTopFive& record)
{
    if (record.overall == 1)
        return 178;
    switch (record.job) {
    case 0: return 175;
    case 1: return 176;
    case 2: return 177;
    case 3: return 174;
    default: return 0;
    }
}

void ServiceFightInfo::OnGS2U_sculptureTopFive(pk::GS2U_sculptureTopFive* msg)
{
    if (!msg)
        return;
    m_kings.clear();
    for (const pk::sculptureTopFive& entry : msg->statues) {
        const int npc = statueNpcOf(entry);
        if (npc == 0)
            continue;
        Champion& king = m_kings[npc];
        king.record = entry;
        const std::int32_t size = entry.headData.data && entry.headData.size > 0 ? entry.headData.size : 0;
        king.headBytes.assign(entry.headData.data ? entry.headData.data : "", std::size_t(size));
        king.record.headData.size = size;
        king.record.headData.data = king.headBytes.data();
    }
    CWaitingUI::instance()->Close();
    // TODO: filled in with the cross-server arena: store the custom heads and redraw the window.
}

pk::sculptureTopFive ServiceFightInfo::getServiceFightKingsName(int npcId) const
{
    if (npcId < kFirstStatueNpc || npcId > kLastStatueNpc)
        return {};
    const auto it = m_kings.find(npcId);
    return it == m_kings.end() ? pk::sculptureTopFive{} : it->second.record;
}
