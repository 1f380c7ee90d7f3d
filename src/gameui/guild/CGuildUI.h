// The guild window.
#pragma once

namespace pk {
struct GS2U_resultfightGuild;
}

class UI;

// Accepts the manager's guild quest (NPC actor id 0) when there is one.
void onGuildAcceptTask(UI* ui, void* user);

class CGuildUI {
public:
    // The one CGuildUI, created on first use.
    static CGuildUI* instance();

    // Drops the window.
    void Uninitialize();
    // Shows the result of a guild-fight request.
    void OnGS2U_resultfightGuild(pk::GS2U_resultfightGuild*);
    // Opens or closes the guild window.
    void show(bool show);
    // Whether the window is shown.
    bool isShow() const;
    void setCurPanelType(int panel);
    // Shows the panels for a hero in a guild and marks the current one.
    void updatePage();
    // Opens and fills the contribution panel.
    void resContributeUI();
    // Redraws the guild skill page.
    void updateSkillDisp();
};
