/*
 * Fills a map keyed by id from the table when the instance is first requested, then answers
 * lookups from that map without reading the table again.
 */
#include "gameui/chat/FastReplyCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

FastReplyCfg* FastReplyCfg::instance() { return loadCfgOnce(Singleton<FastReplyCfg>::instance(), "Fastreply"); }

bool FastReplyCfg::init(const char* groupName)
{
    using F = FastReplyData;
    static const CfgColumn<F> kColumns[] = {{"id", &F::id}, {"text", &F::text}};
    return loadRecords(m_map, groupName, "FastReply", OldRecords::Drop, kColumns, &F::id);
}

const FastReplyData* FastReplyCfg::getFastReplyCfgData(int id) const { return findRecord(m_map, id); }
