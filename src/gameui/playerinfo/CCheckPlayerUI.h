// The view of another player ("PlayerCheckBase.ui"), read only, built from the server's
// look answer: the ability page (attributes beside the viewer's own, coloured, head,
// level, guild, the dressed model and the twelve equipment slots), the pets, the
// artifact and the acupoints, and the tips window the pages share. A new answer
// replaces the pages; closing removes the window and forgets its elements.
#pragma once

#include <map>
#include <vector>

#include "gameui/acupoint/CAcupointCfg.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_playerinfo.h"

class UI;
class UIScrollView;
class QVUIAnimation;
struct SkillInfo;
struct CMagicCardData;

class CCheckPlayerUI {
public:
    virtual ~CCheckPlayerUI() = default;
    static CCheckPlayerUI* instance();

    // ---- the window (Part of the view) ------------------------------------------------------
    void setPropertyValue(std::vector<pk::CharPropertyData> list);
    void openCheckPlayerMainUI(pk::RequestLookPlayer_Result* msg);
    void updateCheckPlayer(int tab);
    int getPropertyValueByType(int type) const;
    int getOwnPropertyValueByType(int type) const;
    void SetOwnPlayerInfoValue(const pk::GS2U_HeroPropertyResult* msg);
    void ShowOwnPlayerInfo();
    void GetColorString(std::string& out, int type, int rateType) const;
    void ShowOwnInfo(bool);
    void clearInfoUI() { m_pOwnInfoList = nullptr; }
    void show(bool visible);
    void unInit();
    // Closes the window: the equipment tooltip hidden, the window removed.
    void close();
    // The shared tips window, loaded on first use; null when it cannot be had.
    UI* tipsWindow();
    void openTips(UI* tips);

    // ---- pets ------------------------------------------------------------------------------
    void setPetProperty(std::vector<pk::PetProperty> pets);
    void PetList(std::vector<pk::PetProperty> pets);
    void btnPetHead(int row);
    void openPetSkillTips(int skillId);

    // ---- equipment, artifact, acupoints ------------------------------------------------------
    void setEquipProperty(std::vector<pk::PlayerEquipNetData> equips);
    void setdiamondSlot(std::vector<pk::diamondSlot> slots);
    void calculatePropetry();
    void BeginPlayerEquipHead(int);
    void btnPlayerEquipHead(int slot, UI* element);
    void CloseEquipedSelUI();
    void initArtifact(pk::RequestLookPlayer_Result* msg);
    int getTrumplevel() const { return m_nTrumpLevel; }
    void openMagicTips(const SkillInfo* skill);
    void openMagicTips(const CMagicCardData* card);
    void initAcupoint(pk::RequestLookPlayer_Result* msg);
    void btnOnIconCheck(int icon);

    // ---- what the tests read ------------------------------------------------------------------
    UI* getAbilityPage() const { return m_pAbilityPage; }
    UI* getOwnInfoList() const { return m_pOwnInfoList; }
    UI* getPetPanel() const { return m_pPetPanel; }
    UI* getPetListPage() const { return m_pPetListPage; }
    UI* getArtifactPage() const { return m_pArtifactPage; }
    UI* getAcupointPage() const { return m_pAcupointPage; }
    UI* getPetRow(int i) const { return i >= 0 && i < 12 ? m_pPetRows[i] : nullptr; }
    UI* getEquipSlot(int i) const { return i >= 0 && i < 12 ? m_pEquipSlots[i] : nullptr; }
    UI* getPointIcon(int i) const { return i >= 0 && i < 13 ? m_pPointIcons[i] : nullptr; }
    UI* getJewelImage(int i) const { return i >= 0 && i < 13 ? m_pJewelImages[i] : nullptr; }
    QVUIAnimation* getModel() const { return m_pPlayerAnimation; }
    const std::vector<pk::PetProperty>& getPets() const { return m_vecPet; }
    const std::vector<pk::PlayerEquipNetData>& getEquips() const { return m_vecEquip; }
    const std::map<int, PlayerAcpointPropetry>& getPointProperty() const { return m_mapPointProperty; }
    int getTotalJewelLevel() const { return m_nTotalJewelLevel; }
    int getSelectedPet() const { return m_nSelectedPet; }
    long long getViewedId() const { return m_viewedId; }
    // The fighting power the detail panel shows for a pet.
    static int petFightPower(const pk::PetProperty& pet);

private:
    void forgetElements();
    void buildModel(const pk::RequestLookPlayer_Result& msg);
    void setupEquipSlots();

    UI* m_pAbilityPage = nullptr;
    UI* m_pPetPanel = nullptr;
    UI* m_pAcupointPage = nullptr;
    UI* m_pArtifactPage = nullptr;
    UI* m_pPetListPage = nullptr;
    UIScrollView* m_pPetList = nullptr;
    UI* m_pOwnInfoList = nullptr;
    QVUIAnimation* m_pPlayerAnimation = nullptr;
    UI* m_pPetRows[12] = {};
    UI* m_pPetHeadIcons[12] = {};
    UI* m_pPetSkillSlots[6] = {};
    UI* m_pEquipSlots[12] = {};
    UI* m_pPointIcons[13] = {};
    UI* m_pJewelImages[13] = {};
    std::vector<pk::CharPropertyData> m_vecProperty;
    std::vector<pk::PetProperty> m_vecPet;
    std::vector<pk::PlayerEquipNetData> m_vecEquip;
    std::map<int, PlayerAcupointData> m_mapDiamondSlot;
    std::map<int, PlayerAcpointPropetry> m_mapPointProperty;
    int m_nSelectedPet = 0;
    int m_nTotalJewelLevel = 0;
    int m_nTrumpLevel = 0;
    std::vector<pk::CharPropertyData> m_vecOwnProperty;
    long long m_viewedId = 0;
};
