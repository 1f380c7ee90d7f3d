/*
 * Decides whether the hero may take a quest, tracks how far its aims have come, and decodes quest
 * records from the quest file's bytes. CTaskMgr uses both halves: it calls Reader::next until the
 * data ends and later asks the filled CTask about acceptance and completion. CanAccept depends on
 * the live hero, the variants and the manager's accepted list, so its answer can change between
 * calls. isTaskFinish updates item aims while it checks them, whereas getAimIndex just reads the
 * stored progress.
 */
#include "game/task/CTask.h"

#include <algorithm>

#include "app/RootScene.h"
#include "app/Variant.h"
#include "common/util/ByteReader.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/task/CTaskMgr.h"
#include "gameui/bag/ItemBag.h"

namespace {

bool inRange(int id, int low, int high) { return id >= low && id <= high; }

}  // namespace

// Quests with a rule of their own (6500 to 6549, 7500, 6000 and 6001) return from their branch, so
// the camp, faction, previous-quest and list-size checks further down don't apply to them and they
// never answer 2. Without a hero nothing is acceptable.
int CTask::CanAccept() const
{
    CPlayer* hero = game::heroPlayer();
    if (!hero)
        return 1;
    const int level = hero->getLevel();
    const Variant& variant = Variant::instance();
    if (inRange(id, 6500, 6549)) {
        const int daily = CTaskMgr::Instance()->getCurrentTeaTask()->questId;
        return (id == daily && level > 30 && m_state == TASKSTATE_NONE) ? 0 : 1;
    }
    if (id == 7500) {
        const bool ok = (variant.getWorldVariant(1) & 4) && (variant.getPlayerVariant(3) & 2) && level > 30 &&
                        m_state == TASKSTATE_NONE;
        return ok ? 0 : 1;
    }
    // Both level bounds are compared as they stand here: a maxLevel of 0 refuses a hero of level
    // 1, whereas the general check below reads 0 as no bound.
    if (id == 6000 || id == 6001) {
        const int v = variant.getPlayerVariant(id == 6000 ? 4 : 5);
        return (v > 0 && level >= minLevel && level <= maxLevel && m_state == TASKSTATE_NONE) ? 0 : 1;
    }
    CTaskMgr* mgr = CTaskMgr::Instance();
    if ((id == 1 && mgr->getTaskIsDone(100)) || (id == 100 && mgr->getTaskIsDone(1)))
        return 1;
    switch (firstAimKind()) {
    case 11:
    case 13:
    case 14:
    case 15:
    case 23:
    case 24: return 1;
    default: break;
    }
    if (m_state != TASKSTATE_NONE)
        return 1;
    // The quest's camp is one above the hero's: camp 1 admits a hero whose getCamp() is 0.
    if (camp != 0 && camp != hero->getCamp() + 1)
        return 1;
    if ((minLevel > 0 && level < minLevel) || (maxLevel > 0 && level > maxLevel))
        return 1;
    if (offerLock > 0)
        return 1;
    if (faction != -1 && faction != hero->getFaction())
        return 1;
    if (previousTask > 0) {
        // A previous quest that the table doesn't hold blocks nothing; one it holds must be
        // delivered, not merely finished.
        const CTask* previous = mgr->GetTask(previousTask);
        if (previous && previous->getTaskState() != TASKSTATE_DONE)
            return 1;
    }
    // An accepted count of 19 still gives 0; 20 gives 2.
    return mgr->GetAcceptTaskCount() > 19 ? 2 : 0;
}

// Item aims take their progress from the bag on each call, capped at the requirement: 7 held of 5
// needed stores 5. A map aim goes by progress above 0 instead of reached(), and one that is met
// returns true at once, whatever the other aims say. A quest without aims counts as finished.
bool CTask::isTaskFinish()
{
    bool finished = true;
    for (CTaskAim& aim : aims) {
        if (aim.kind == AIM_COLLECT_OBJECT || aim.kind == AIM_COLLECT_DROP)
            aim.progress = std::min(ItemBag::instance()->getItemCountInBag(aim.targetId), aim.requiredCount);
        if (aim.kind == AIM_REACH_MAP) {
            if (aim.progress > 0)
                return true;
            finished = false;
            continue;
        }
        if (!aim.reached())
            finished = false;
    }
    return finished;
}

// Stops at the first unreached aim: reached, unreached, reached gives 1. When all are reached the
// result equals aims.size(), which is no valid index.
int CTask::getAimIndex() const
{
    int index = 0;
    while (index < static_cast<int>(aims.size()) && aims[index].reached())
        ++index;
    return index;
}

void CTask::initAim()
{
    for (CTaskAim& aim : aims)
        aim.progress = 0;
}

namespace taskfile {

namespace {

// A cut-scene text holds at most 31 bytes.
constexpr int kMaxCutSceneText = 31;

// Reads a signed 16-bit byte length, then that many bytes. The sign is checked before the cast to
// size_t, which would turn -1 into a huge length.
bool readString(ByteReader& in, std::string& out, const char* what, std::string& error)
{
    int16_t length = 0;
    if (!in.i16(length)) {
        error = std::string("cut short before the length of ") + what;
        return false;
    }
    if (length < 0) {
        error = std::string("negative length of ") + what;
        return false;
    }
    const uint8_t* bytes = in.take(static_cast<size_t>(length));
    if (!bytes) {
        error = std::string("cut short inside ") + what;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return true;
}

bool readStories(ByteReader& in, std::vector<CTaskStoryDesc>& out, const char* what, std::string& error)
{
    int16_t count = 0;
    if (!in.i16(count)) {
        error = std::string("cut short before the count of ") + what;
        return false;
    }
    if (count < 0) {
        error = std::string("negative count of ") + what;
        return false;
    }
    out.resize(static_cast<size_t>(count));
    for (CTaskStoryDesc& story : out)
        if (!readString(in, story.text, what, error) || !readString(in, story.button, what, error))
            return false;
    return true;
}

int16_t take16(const uint8_t* at) { return static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8)); }

int32_t take32(const uint8_t* at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

}  // namespace

// Moves m_pos only after the whole record has been read, so a failure leaves the reader at the
// start of the bad record and `task` partly filled. Another call would read the same record again,
// so a caller must stop on false.
bool Reader::next(CTask& task, std::string& error)
{
    task = CTask();
    ByteReader in(m_data + m_pos, m_size - m_pos);
    // Nine 16-bit values take bytes 0 to 17, the category is the single byte 18, and six more
    // 16-bit values fill 19 to 30. They sit on odd offsets, which take16 handles by reading byte
    // by byte.
    const uint8_t* head = in.take(31);
    if (!head) {
        error = "cut short inside the record head";
        return false;
    }
    int16_t h[9];
    for (int i = 0; i < 9; ++i)
        h[i] = take16(head + 2 * i);
    task.id = h[0];
    task.acceptNpc = h[1];
    task.acceptMap = h[2];
    task.acceptX = h[3];
    task.acceptY = h[4];
    task.deliverNpc = h[5];
    task.deliverMap = h[6];
    task.deliverX = h[7];
    task.deliverY = h[8];
    task.category = static_cast<int8_t>(head[18]);
    task.camp = take16(head + 19);
    task.minLevel = take16(head + 21);
    task.maxLevel = take16(head + 23);
    task.offerLock = take16(head + 25);
    task.faction = take16(head + 27);
    task.previousTask = take16(head + 29);
    if (!readString(in, task.name, "the name", error) || !readString(in, task.acceptText, "the accept text", error) ||
        !readString(in, task.deliverText, "the deliver text", error))
        return false;

    const uint8_t* count = in.take(1);
    if (!count) {
        error = "cut short before the aim count";
        return false;
    }
    task.aims.resize(count[0]);
    for (CTaskAim& aim : task.aims) {
        const uint8_t* a = in.take(24);
        if (!a) {
            error = "cut short inside an aim";
            return false;
        }
        // talkNpc is stored before the map, unlike the member order in CTaskAim. Progress isn't in
        // the record and stays 0 from the fresh aim.
        aim.kind = take16(a);
        aim.targetId = take16(a + 2);
        aim.requiredCount = take32(a + 4);
        aim.objectId = take16(a + 8);
        aim.reserved1 = take16(a + 10);
        aim.reserved2 = take16(a + 12);
        aim.talkNpc = take16(a + 14);
        aim.mapId = take16(a + 16);
        aim.x = take16(a + 18);
        aim.y = take16(a + 20);
        aim.walkToNpc = take16(a + 22);
    }
    count = in.take(1);
    if (!count) {
        error = "cut short before the bonus count";
        return false;
    }
    task.bonuses.resize(count[0]);
    for (CTaskBouns& bonus : task.bonuses) {
        const uint8_t* b = in.take(6);
        if (!b) {
            error = "cut short inside a bonus";
            return false;
        }
        bonus.kind = take16(b);
        bonus.amount = take32(b + 2);
    }
    if (!readStories(in, task.acceptStories, "the accept stories", error) ||
        !readStories(in, task.completeStories, "the complete stories", error))
        return false;
    int16_t spare = 0;
    if (!in.i16(spare)) {
        error = "cut short before the spare value";
        return false;
    }
    std::string ids, triggers;
    if (!readString(in, ids, "the cut-scene ids", error) || !readString(in, triggers, "the cut-scene triggers", error))
        return false;
    if (ids.size() > kMaxCutSceneText || triggers.size() > kMaxCutSceneText) {
        error = "cut-scene text of 32 bytes or more";
        return false;
    }
    // getAnimAction leaves a slot without a piece untouched; it is 0 then because the task was
    // made afresh at the top.
    CTaskMgr::getAnimAction(ids, task.cutSceneIds);
    CTaskMgr::getAnimAction(triggers, task.cutSceneTriggers);
    int16_t triggerMap = 0;
    if (!in.i16(triggerMap)) {
        error = "cut short before the trigger map";
        return false;
    }
    task.triggerMap = triggerMap;
    m_pos += in.offset();
    return true;
}

}  // namespace taskfile
