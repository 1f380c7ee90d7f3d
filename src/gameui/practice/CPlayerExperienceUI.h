// The experience-star page of the player information window: six pages of
// up to ten stars, each lit (active), ready or unlit; the selected star's
// details, the hero's points, the summed bonuses and the activate button.
#pragma once

#include <optional>
#include <string>

#include "UI/UI.h"
#include "protocol/pk_player_cultivation.h"

struct SStar;

class CPlayerExperienceUI : public UI {
public:
    static constexpr int kPages = 6;
    static constexpr int kSlots = 10;
    static constexpr int kBurstTag = 1234;
    static constexpr int kMarkTag = 1235;
    static constexpr int kDecorationTag = 1236;

    ~CPlayerExperienceUI() override;
    // A new page node, autoreleased, built.
    static CPlayerExperienceUI* Create();

    void draw() override;
    void visit() override;
    bool init() override;

    void setExpType(int page);
    void updateCurPagesStar();
    void onSelectStar(UI* element);
    void setSelectStarFlag(UI* element);
    // A bonus line into out (at most 511 characters); out stays when both are 0.
    static void getDescription(int type, int fix, int value, char* out);
    bool isActived(const SStar* star) const;
    bool isActivable(const SStar* star) const;
    void onActiveStar();
    void updateUI();

    // The information window opens or closes.
    void onOpen();
    void onClose();
    void onRecv_Experience(pk::GS2U_Experience* msg);
    void onRecv_ActiveExperience(pk::GS2U_ActiveExperience* msg);

    int getCurPage() const { return m_curPage; }
    UI* getPageElement(int page) const { return page >= 1 && page <= kPages ? m_pPages[page] : nullptr; }
    UI* getMainLayout() const { return m_pMain; }
    UI* getButtonBar() const { return m_pBar; }
    UI* getSelectedElement() const { return m_pSelected; }
    const SStar* getSelectedStar() const { return m_pSelectedStar; }

private:
    UI* decoration(int tag);

    int m_curPage = 0;
    UI* m_pPages[kPages + 1] = {};
    UI* m_pMain = nullptr;
    UI* m_pBar = nullptr;
    UI* m_pSelected = nullptr;
    UI* m_pPending = nullptr;
    const SStar* m_pSelectedStar = nullptr;
    std::string m_pageNames[kPages + 1];
    std::optional<pk::GS2U_Experience> m_record;
};

void onBtn_SubPage(UI* ui, void* page);
void onBtn_StarClick(UI* ui, void* page);
void onBtn_ActiveProperty(UI* ui, void* page);
