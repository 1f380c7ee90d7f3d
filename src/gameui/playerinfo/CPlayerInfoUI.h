// The hero's information window ("Player_InfoBase.ui") with its five panel types:
// 0 ability (attributes, head, bars, fighting power), 1 skills (study and branches),
// 2 equipment (the equipment panel or the wing panel), 3 lover (only while married),
// 4 experience stars (only above hero level 28). The window keeps the hero's last
// attribute list, the marriage record, the last proposal and the wedding bursts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_social.h"

class UI;
class CPlayerExperienceUI;
class CHero;
struct SkillInfo;

// A branch activation waiting for its question's answer.
struct activeInfo {
    int32_t slot = 0;  // 1 to 3
    int32_t skillId = 0;
    int32_t branchId = 0;
    void reset() { *this = activeInfo{}; }
};

class CPlayerInfoUI {
public:
    CPlayerInfoUI();
    virtual int getCurPanelType() const { return m_curPanelType; }
    virtual void setCurPanelType(int type) { m_curPanelType = type; }
    virtual int getSelectedSkillID() const { return m_selectedSkillId; }
    virtual void setSelectedSkillID(int id) { m_selectedSkillId = id; }
    virtual bool getIsLearningAll() const { return m_learningAll; }
    virtual void setIsLearningAll(bool on) { m_learningAll = on; }
    virtual ~CPlayerInfoUI();

    static CPlayerInfoUI* instance();

    // ---- the window ------------------------------------------------------------------
    void load(int panelType);
    void show(bool open);
    void unInit();
    void setPanelLabel(int panelType);
    void updateBasePanel(int panelType);
    void setPage(int panelType);
    void updatePlayerEquipPanelUI() { setPage(2); }
    void updatePlayerPlayerExperienceUI();
    void showChangeNameBtn(bool show);
    void showEquipTree(int equipmentId);
    void showFightUI();
    void closeFightUI();
    UI* getSkillInfoUI() const { return m_skillInfo; }
    CPlayerExperienceUI* getExperienceUI() const { return m_experiencePage; }
    UI* getWindow() const;

    // ---- ability page ------------------------------------------------------------------
    void updatePlayerAbilityPanelUI();
    int getPropertyValueByType(int type) const;
    void setPropertyValue(const pk::GS2U_HeroPropertyResult* msg);
    UI* getAbilityPage() const { return m_abilityPage; }
    UI* getAttributeList() const { return m_attributeList; }
    UI* getFightUI() const { return m_fightUI; }
    // The share band shared last (0 for none): the dialog opens once per band.
    int getSharedBand() const { return m_sharedBand; }

    // ---- skill page --------------------------------------------------------------------
    void updatePlayerSkillPanelUI();
    void updatePlayerSkillUI();
    void getStudySkillList(std::vector<int>* out, bool withBranches) const;
    int getStudyState(int skillId) const;
    int getCanLearnedSkillID() const;
    void addStudyState(UI* row, int skillId);
    std::string addSkillDesc(int skillId, int level, int cost) const;
    void studySelectedSkill();
    void learnAllSkills();
    void onStudySkillResult(int skillId, int code);
    UI* getSkillPage() const { return m_skillPage; }

    // ---- branches ------------------------------------------------------------------------
    void updateSkillBranchUI(int skillId);
    void getSkillBranchList(int skillId, std::vector<int>* out) const;
    int getWhichBranch(int skillId, int branchSkillId) const;
    void askActiveBranch(int branchSkillId);
    void askAddBranch(int branchSkillId);
    void removeBranch();
    void onActiveBranchResult(int code, int skillId, int branchId);
    void onAddBranchResult(int code, int skillId, int branchId);
    void onRemoveBranchResult(int code, int skillId);
    const activeInfo& getPendingActivation() const { return m_pendingActivation; }

    // ---- lover panel and marriage ----------------------------------------------------------
    void updatePlayerVirtualSpouseUI();
    void updateRingUpProcess();
    void updateVirtualSpouseState();
    void onRecvFriendInfo(long long playerId);
    void onMarriaged(int);
    void onGiveGiftSuccessed() {}
    pk::GS2U_MarriageInfo& getMarriageInfo() { return *m_marriage; }
    const pk::GS2U_RequestMarriage& getMarriageRequest() const { return m_request; }
    void setMarriageRequest(const pk::GS2U_RequestMarriage& request) { m_request = request; }
    bool isSpouseOnline() const { return m_spouseOnline; }
    void setSpouseOnline(bool online) { m_spouseOnline = online; }
    std::string getSpouseName() const;
    int getRingPictureNumber() const { return m_ringPicture; }
    UI* getLoverPage() const { return m_loverPage; }
    // The wedding bursts: five fireworks 0.7 s apart.
    void startWeddingBursts();
    void update(float dt);
    int getBurstsPlayed() const { return m_burstsPlayed; }
    int getBurstsPlanned() const { return m_burstsPlanned; }

    // ---- wing panel -------------------------------------------------------------------------
    void showWingUI(bool show);
    void updateWingUI();
    bool isWingUIShow();
    void showWingStarAni(int level);
    UI* getWingPanel() const { return m_wingPanel; }

    // ---- the hero's head picture (the profile answers) ---------------------------------------
    void onRequestBaseInfo(pk::GS2U_SendSpecialData* msg);
    void onPicDataReturn(pk::GS2U_SendSpecialDataPic* msg);
    const std::string& getCustomHeadName() const { return m_customHeadName; }

private:
    void buildAbilityPage(UI* area);
    void buildSkillPage(UI* area);
    void buildLoverPage(UI* area);
    void buildWingPanel();
    void hideEquipment();
    void hideTreeInfo();
    void showHeadPicture();
    void writeAbilityBars();
    UI* addSkillRow(UI* list, int id, int n, int firstY);
    // The next step of a learn-all run after a learned answer; false when the money
    // ran short (the run ends with its message box and no result tip).
    bool continueLearningAll(CHero* h);

    int m_curPanelType = 0;
    int m_selectedSkillId = 0;
    bool m_learningAll = false;
    activeInfo m_pendingActivation;
    UI* m_fightPointLabel = nullptr;
    std::unique_ptr<pk::GS2U_MarriageInfo> m_marriage;
    pk::GS2U_RequestMarriage m_request{};
    bool m_spouseOnline = false;
    int m_ringPicture = 0;
    int m_burstsPlayed = 0;
    int m_burstsPlanned = 0;
    float m_burstWait = 0.f;
    int m_secondBarWidth = 0;
    UI* m_abilityPage = nullptr;
    UI* m_attributeList = nullptr;
    UI* m_skillPage = nullptr;
    UI* m_skillInfo = nullptr;
    UI* m_loverPage = nullptr;
    CPlayerExperienceUI* m_experiencePage = nullptr;
    UI* m_fightUI = nullptr;
    UI* m_renameButton = nullptr;
    std::vector<pk::CharPropertyData> m_heroProperties;
    bool m_havePropertyList = false;
    int m_firstBarWidth = 0;
    std::string m_customHeadName;
    int m_sharedBand = 0;
    // The wing panel.
    UI* m_wingPanel = nullptr;
    UI* m_wingStars[10] = {};
    UI* m_wingBar = nullptr;
    UI* m_wingExp = nullptr;
    UI* m_wingLevel = nullptr;
    UI* m_wingSkillDis = nullptr;
    UI* m_wingSkillIcon = nullptr;
    UI* m_wingItemFrame = nullptr;
    UI* m_wingItemIcon = nullptr;
    int m_wingBarWidth = 0;
};

// The rename question; may be called with two nulls.
void OnPlayerChangeNameBtnUP(UI* ui, void* data);
// The item tooltip for a cell's item record (its user data) beside the cell.
void onPlayerInfoItemTips(UI* cell, void* data);
