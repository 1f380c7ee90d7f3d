// One quest of the quest file with its aims, rewards and story pages, and the
// reader of the quest file's records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum TASKSTATE {
    TASKSTATE_NONE = 0,      // not accepted
    TASKSTATE_FINISHED = 1,  // every aim reached: ready to deliver
    TASKSTATE_DONE = 3,      // delivered
    TASKSTATE_ACCEPTED = 4,  // accepted, in progress
};

// Aim kinds the client handles by itself.
enum TaskAimKind {
    AIM_TALK = 1,
    AIM_KILL = 2,
    AIM_COLLECT_OBJECT = 3,
    AIM_COLLECT_DROP = 4,
    AIM_USE_ITEM = 5,
    AIM_ESCORT = 8,
    AIM_ESCORT2 = 9,
    AIM_NPC_SHOP = 11,
    AIM_DUNGEON = 15,
    AIM_SHOP_VISIT = 18,
    AIM_SERVER_ITEM = 21,
    AIM_REACH_MAP = 36,
};

struct CTaskAim {
    int kind = 0;
    int targetId = 0;
    int requiredCount = 0;
    int progress = 0;
    int objectId = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    int mapId = 0;
    int x = 0;
    int y = 0;
    int walkToNpc = 0;
    int talkNpc = 0;

    bool reached() const { return progress >= requiredCount; }
};

// One reward: kind 1 experience, 2 money, otherwise the item id.
struct CTaskBouns {
    int kind = 0;
    int amount = 0;
};

struct CTaskStoryDesc {
    std::string text;
    std::string button;
};

class CTask {
public:
    int id = 0;
    int acceptNpc = 0;
    int acceptMap = 0, acceptX = 0, acceptY = 0;
    int deliverNpc = 0;
    int deliverMap = 0, deliverX = 0, deliverY = 0;
    int category = 0;  // 4 repeatable, 5 an NPC function
    std::string name;
    std::string acceptText;
    std::string deliverText;
    int camp = 0;  // 0 any, else the hero's camp + 1
    int minLevel = 0, maxLevel = 0;
    int offerLock = 0;
    int faction = -1;  // -1 any
    int previousTask = 0;
    bool cutSceneFound = false;
    std::vector<CTaskStoryDesc> completeStories;
    std::vector<CTaskStoryDesc> acceptStories;
    int cutSceneIds[2] = {0, 0};
    int cutSceneTriggers[2] = {0, 0};  // 1 after accepting, 3 after delivering, 2 entering the trigger map
    int triggerMap = 0;
    std::vector<CTaskAim> aims;
    std::vector<CTaskBouns> bonuses;

    TASKSTATE getTaskState() const { return m_state; }
    void setTaskState(TASKSTATE state) { m_state = state; }

    // Kind of the first aim; 0 (no listed kind) for a quest without aims.
    int firstAimKind() const { return aims.empty() ? 0 : aims[0].kind; }

    // 0 acceptable, 1 not acceptable, 2 acceptable but the accepted list is full.
    int CanAccept() const;
    // Whether every aim is reached; item aims are recounted from the bag first.
    bool isTaskFinish();
    // Number of leading aims that are reached.
    int getAimIndex() const;
    // Every aim's progress back to 0.
    void initAim();

    // The aim index last reported to the dialogue.
    int storedAimIndex = 0;

private:
    TASKSTATE m_state = TASKSTATE_NONE;
};

// The reader of the quest file: records back to back, no header.
namespace taskfile {

// Reads the record at the reader's position into `task` (its state fresh).
// False, with the reason in `error`, when the record is cut short, holds a
// negative length or count, or a cut-scene text of 32 bytes or more.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}
    bool atEnd() const { return m_pos >= m_size; }
    size_t offset() const { return m_pos; }
    bool next(CTask& task, std::string& error);

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace taskfile
