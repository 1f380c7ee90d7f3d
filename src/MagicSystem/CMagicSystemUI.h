// The artifact window: the frame with its four pages, and the keeper of the
// artifact state the server sends (level, experience, held cards).
#pragma once

#include <map>
#include <memory>

#include "UI/UIHandle.h"
#include "protocol/pk_player_artifacts.h"

class UI;
struct CMagicWeaponData;

namespace pk {
struct GS2U_TrumpDetail;
struct GS2U_TrumpNewExp;
}  // namespace pk

class CMagicSystemUI {
public:
    static constexpr int kPages = 4;

    struct SCardInfo {
        bool active = false;
        int progress = 0;
    };

    static CMagicSystemUI* instance();

    // Opens the window on page 0 to 3, or on the page last shown for -1.
    void open(int page);
    void close();
    void setPage(int page);
    void initPage(int page);
    void updateTabStatus(int page);
    // Forgets the window, the pages and the artifact state.
    void unInit();

    void onRecv_MagicInfo(pk::GS2U_TrumpDetail* msg);
    void onRecv_TrumpNewExp(pk::GS2U_TrumpNewExp* msg);
    // Refreshes the base page when it is current.
    void playerVariant_Trump_Exp_MaxChanged();

    pk::GS2U_TrumpDetail* getMagicInfo() const { return m_magicInfo.get(); }
    const CMagicWeaponData* getCurMagicWeaponData() const { return m_weaponData; }
    int getMagicWeaponLevel() const;
    bool isActive(int cardId) const;
    // The held card's progress (one below what the server sent), 0 for a card not held.
    int getProgress(int cardId) const;

    UI* getRoot() const { return m_root; }
    int getCurrentPage() const { return m_currentPage; }
    bool isOpen() const { return m_isOpen; }
    UI* getPageRoot(int page) const { return page >= 0 && page < kPages ? m_pageRoots[page] : nullptr; }

    static void onClick(UI* ui, void* data);
    static void onBtnCloseClick(UI* ui, void* data);
    static void onBtnTabClick(UI* ui, void* data);

private:
    void init();
    void gatePageButtons();
    void refreshPage(int page);

    UIHandle m_root = nullptr;
    UI* m_pageRoots[kPages] = {};
    int m_currentPage = 0;
    bool m_isOpen = false;
    std::unique_ptr<pk::GS2U_TrumpDetail> m_magicInfo;
    const CMagicWeaponData* m_weaponData = nullptr;
    std::map<int, SCardInfo> m_cardInfo;
};
