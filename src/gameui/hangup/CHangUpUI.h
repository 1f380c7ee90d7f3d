// The auto-play settings panel.
#pragma once

namespace pk {
struct GS2U_DestinySetResult;
}

class CHangUpUI {
public:
    // The one CHangUpUI, created on first use.
    static CHangUpUI* instance();

    // Drops the panel.
    void unInit();
    // Reports the destiny-setting result.
    void OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult*);

    // The skill chosen on the panel; the hero's common attack when none is chosen.
    int getHangUpDefaultSkill() const;
};
