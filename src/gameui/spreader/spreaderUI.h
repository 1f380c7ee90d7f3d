// The invitation feature, model and window in one: the hero's invite code, the
// players the hero invited (sorted online first, then by level and fight
// score), the invite awards with their progress and the be-invited awards.
// "SpreadMain.ui" holds three pages: the be-invited page with the inviter's code
// box, the invite page with the own code and the invite awards, and the
// invited players, whose rows open the pop-up button menu.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "UI/UIHandle.h"
#include "protocol/pk_player_welfare.h"

class UI;

// The three looks of an award row.
enum class SpreaderAwardState { InProgress, Claimable, Claimed };

class spreaderUI {
public:
    static constexpr const char* kWindow = "SpreadMain.ui";
    static constexpr const char* kInviteRowLayout = "SpreadInviteViewList.ui";
    static constexpr size_t kTextBuffer = 128;
    // Points between the invited players' rows.
    static constexpr float kInviteRowStep = 55.f;

    spreaderUI() = default;
    virtual ~spreaderUI() = default;
    static spreaderUI* Instance();

    // ---- model ----
    std::string getInviteCode() const;
    void setInviteCode(long long code);
    long long getInviteCodeValue() const { return m_nInviteCode; }
    int getInviteedCount() const { return m_nInviteedCount; }
    void setInviteedCount(int n);
    // Appends a player not held yet; a held player's entry takes the new record.
    void insertInvitePlayer(pk::inviteList player);
    void setSpreaderInviteState(int state, long long id);
    void setSpreaderInviteState(long long id, int state, int level, int fight, int job, std::string name);
    int getInvitePlayerCountOfLevel(int level) const;
    const pk::inviteList* getInvitePlayerInfo(long long id) const;
    const std::vector<pk::inviteList>& getInvitePlayers() const { return m_invitePlayers; }
    void sort();
    bool isGetInviteAward(int id) const { return m_takenInviteAwards.count(id) != 0; }
    void insertInviteAward(int id) { m_takenInviteAwards[id] = id; }
    void setSpreaderInviteNoGetAwardState();
    void refreshInviteUI(int id, int count);
    void setSpreaderInviteAwardSucc(int id);
    void setSpreaderInviteedAwardSucc(int id);
    void hideOKButton(long long code);
    void clearVector();
    void uninit();

    // ---- window ----
    void init();
    void open(bool show);
    UI* getSpreaderMainWindow() const { return m_pMainWindow; }
    UI* getInvitePage() const { return m_pInvitePage; }
    UI* getInviteedPage() const { return m_pInviteedPage; }
    UI* getInviteListPage() const { return m_pInviteListPage; }
    void openSpreaderInviteMainWindow(bool show);
    void openSpreaderInviteedMainWindow(bool show);
    void openSpreaderInviteListMainWindow(bool show);
    void loadSpreaderInviteList();
    void loadSpreaderInviteedList();
    void loadSpreaderInviteItemImage(int item, int count, int highlight, UI* cell);
    void loadSpreaderInviteedItemImage(int item, int count, int highlight, UI* cell);
    // Orders the invited players and makes the rows of those the list shows; the rows are
    // filled anew as the list scrolls (showInviteRows).
    void loadSpreaderInviteFriendList();
    // Fills the rows with the players at the list's scroll offset, when that moved them.
    void showInviteRows(UI* list);
    void showSelectItem(long long id);
    void hideSelectItem();
    UI* getInviteAwardRow(int id) const;
    UI* getInviteedAwardRow(int id) const;
    // The row that shows the player, while the list shows it.
    UI* getInviteRow(long long id) const;
    UI* getSelectedMark() const { return m_pSelectedMark; }

    // Puts an award row in one of its three looks.
    static void setAwardState(UI* row, SpreaderAwardState state);
    // "(%d/%d)" with the count capped at `number`.
    static std::string progressText(int count, int number);

private:
    void fillInviteRow(UI* row, const pk::inviteList& player);
    pk::inviteList* heldPlayer(long long id);
    // Where the n'th invited player's row stands in the list.
    static float inviteRowY(UI* list, size_t n);

    int32_t m_nInviteedCount = 0;
    UIHandle m_pMainWindow = nullptr;
    UI* m_pInvitePage = nullptr;
    UI* m_pInviteedPage = nullptr;
    UI* m_pInviteListPage = nullptr;
    UI* m_pSelectedMark = nullptr;
    int64_t m_nInviteCode = 0;
    UI* m_pInviteAwardList = nullptr;
    UI* m_pInviteedAwardList = nullptr;
    std::map<int32_t, UI*> m_inviteAwardRows;
    std::map<int32_t, UI*> m_inviteedAwardRows;
    std::map<int64_t, UI*> m_selectMarks;
    std::map<int64_t, UI*> m_inviteRows;
    std::map<int32_t, int32_t> m_takenInviteAwards;
    std::vector<pk::inviteList> m_invitePlayers;
    // Each held player's place in m_invitePlayers.
    std::unordered_map<int64_t, size_t> m_playerPlaces;
    // The invited players' list, its rows and the first player they show (the list's
    // length while none is shown); the player whose highlight is shown, 0 for none.
    UI* m_pInviteList = nullptr;
    std::vector<UI*> m_rowPool;
    size_t m_firstShown = 0;
    int64_t m_selectedPlayer = 0;
};

void OnBtnCloseSpreader(UI* ui, void* data);
void OnBtnInviteed(UI* ui, void* data);
void OnBtnInvite(UI* ui, void* data);
void OnBtnInviteList(UI* ui, void* data);
void OnBtnInviteedOk(UI* ui, void* data);
void OnBtnSendInviteCode(UI* ui, void* data);
void onSpreaderInviteGetAwardWindow(UI* ui, void* data);
void onSpreaderInviteedGetAwardWindow(UI* ui, void* data);
void onSpreaderInviteClickItemWindow(UI* ui, void* data);
void onSpreaderInviteedClickItemWindow(UI* ui, void* data);
void onClickWindow(UI* ui, void* data);
void onClickButton(void* kind, long long id);
