// One row of the guild skills page: a guild skill group (301 to 305) with the
// hero's level in it, the next level's costs and whether it can be learned now.
#pragma once

struct SkillInfo;
class UI;

class CGuildSkillItem {
public:
    static constexpr int kMaxLevel = 20;
    static constexpr int kLearnableTag = 12222;

    CGuildSkillItem();
    ~CGuildSkillItem() = default;
    CGuildSkillItem(const CGuildSkillItem&) = delete;
    CGuildSkillItem& operator=(const CGuildSkillItem&) = delete;

    // The group shown; without a row tree the engine's "Assert error" box says so first.
    void setData(int group);
    void initUI();
    // A free-standing element tree of the layout (autoreleased), null for none.
    static UI* getUI(const char* layout);
    // Refreshes the row from the skill table, the hero and the guild's level.
    void updateUI();
    void addStudyState();
    void setSelect(bool selected);
    bool isCanLearn() const { return canLearn; }
    bool isFull() const { return full; }
    const SkillInfo* getNextSkill() const { return nextSkill; }
    int getGroupID() const { return groupID; }
    UI* getRootUI() const { return rootUI; }
    UI* getBaseButton() const { return baseButton; }

    static void onBtn_Click(UI* ui, void* item);

private:
    int groupID = -1;
    UI* rootUI = nullptr;
    UI* baseButton = nullptr;
    UI* iconUI = nullptr;
    UI* nameUI = nullptr;
    UI* infoUI = nullptr;
    UI* levelUI = nullptr;
    UI* creditUI = nullptr;
    UI* moneyUI = nullptr;
    UI* selectUI = nullptr;
    bool canLearn = false;
    bool full = false;
    const SkillInfo* nextSkill = nullptr;
    const SkillInfo* curSkill = nullptr;
};
