/*
 * Reads the Godanimal sheet into rows keyed by row number, with one gift column kept apart as a
 * plain list. Callers go through instance(), which loads while loaded is false. getCfgData() then
 * hands out copies, and clearData() makes the next instance() read the table again.
 */
#include "gameui/guild/GuildFeedCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"

namespace {

using D = GuildFeedData;
const CfgColumn<D> kColumns[] = {
    {"level", &D::level},
    {"model", &D::model},
    {"play_num", &D::playNum},
    {"feed_num", &D::feedNum},
    {"growth_value", &D::growthValue},
    {"challenge_num", &D::challengeNum},
    {"teamboss_id", &D::teambossID},
    {"play_value", &D::playValue},
    {"feed_value", &D::feedValue},
    {"contribute_value", &D::contributeValue},
};

}  // namespace

GuildFeedCfg* GuildFeedCfg::instance()
{
    GuildFeedCfg* cfg = &Singleton<GuildFeedCfg>::instance();
    if (!cfg->loaded)
        cfg->loadData();
    return cfg;
}

void GuildFeedCfg::loadData()
{
    const bool found = withPrivateTable("Godanimal", "Sheet1", [this](const TTable& t) {
        // Both are emptied first, since push_back would otherwise append the gifts a second time
        // on a repeated load.
        rows.clear();
        giftItems.clear();
        forEachRow(t, [this](const TTable& table, int r) {
            giftItems.push_back(table.GetField(r, "teamboss_gift1"));
            readCfgRow(table, r, rows[r], kColumns);
        });
    });
    if (found) {
        loaded = true;
        return;
    }
    // Retried on the next use; said once.
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::GetInstance()->error_out("GuildFeedCfg: no table Sheet1 in group Godanimal");
    }
}

GuildFeedData GuildFeedCfg::getCfgData(int n) const
{
    // Looked up with find, as rows[n] would insert a blank row and is not allowed in a const
    // method.
    const auto it = rows.find(n);
    return it == rows.end() ? GuildFeedData{} : it->second;
}

void GuildFeedCfg::clearData()
{
    rows.clear();
    giftItems.clear();
    loaded = false;
}
