/*
 * Builds a quest's goals text by walking its aims in stored order and growing one string, with a
 * line break ahead of each aim after the first. The aim's kind decides which table supplies the
 * name and which field is the key. Progress and required count come from the aim itself, and a
 * lookup that finds nothing skips the formatting.
 */
#include "game/task/TaskAimText.h"

#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/NpcCfg.h"
#include "game/actor/ObjectCfg.h"
#include "game/item/ItemCfg.h"
#include "game/map/MapSettingCfg.h"
#include "game/task/CTask.h"

std::string taskAimsText(const CTask& task, bool mapAims, bool* mapMark)
{
    std::string t;
    bool first = true;
    for (const CTaskAim& aim : task.aims) {
        if (!first)
            t += "\n";
        first = false;
        switch (aim.kind) {
        case AIM_TALK:
            // The name comes from the quest's deliverNpc, not from a field of the aim.
            if (const NpcData* npc = NpcCfg::instance()->getNpcCfgData(task.deliverNpc))
                t = checkedFormat("%s%s%s", text(59), npc->name, text(60));
            break;
        case AIM_KILL:
            // The text so far goes in as an argument, not as part of the format, so a percent sign
            // in it stays plain text. With progress 2 of 5 the new piece ends in "(2/5)".
            if (const MonsterData* m = MonsterCfg::instance()->getMonsterCfgData(aim.targetId))
                t = checkedFormat("%s%s  (%d/%d)", t, m->name, aim.progress, aim.requiredCount);
            break;
        case AIM_COLLECT_OBJECT:
            if (const ObjectData* o = ObjectCfg::instance()->findObjectDataByID(aim.objectId))
                t = checkedFormat("%s%s (%d/%d)", t, o->name, aim.progress, aim.requiredCount);
            break;
        case AIM_COLLECT_DROP: {
            const MonsterData* m = MonsterCfg::instance()->getMonsterCfgData(aim.objectId);
            const ItemData* item = ItemCfg::instance()->findItemDataByID(aim.targetId, "");
            // Text 397 has to use up the two names and the first requiredCount, so that progress
            // and the second requiredCount land in the appended "(%d/%d)".
            if (m && item)
                t = checkedFormat((text(397) + "  (%d/%d)").c_str(), m->name, MarkupEscape(item->name),
                                  aim.requiredCount, aim.progress, aim.requiredCount);
            break;
        }
        case AIM_USE_ITEM:
            if (const ItemData* item = ItemCfg::instance()->findItemDataByID(aim.targetId, ""))
                t = checkedFormat((text(37) + "<C=255,0,0>%s</C>  (%d/%d)").c_str(), MarkupEscape(item->name),
                                  aim.progress, aim.requiredCount);
            break;
        case AIM_SERVER_ITEM:
            if (const ItemData* item = ItemCfg::instance()->findItemDataByID(aim.targetId, ""))
                t = checkedFormat((text(739) + ": <C=255,0,0>%s</C>  (%d/%d)").c_str(), MarkupEscape(item->name),
                                  aim.progress, aim.requiredCount);
            break;
        case AIM_REACH_MAP:
            if (!mapAims)
                break;
            // Set before the lookup, so it reports the aim even when the map has no record. It is
            // never set to false here; the caller initialises it.
            if (mapMark)
                *mapMark = true;
            if (const MapSettingData* map = MapSettingCfg::instance()->getMapSettingCfgData(aim.targetId))
                t += checkedFormat("<C=0,255,0>%s</C>", map->name);
            break;
        default: break;
        }
    }
    return t;
}
