// The guild window.
#pragma once

namespace pk {
struct GS2U_resultfightGuild;
}

class CGuildUI {
public:
    // The one CGuildUI, created on first use.
    static CGuildUI* instance();

    // Drops the window.
    void Uninitialize();
    // Shows the result of a guild-fight request.
    void OnGS2U_resultfightGuild(pk::GS2U_resultfightGuild*);
};
