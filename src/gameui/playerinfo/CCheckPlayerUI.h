// The window that shows another player.
#pragma once

#include <vector>

namespace pk {
struct CharPropertyData;
struct PetProperty;
struct PlayerEquipNetData;
struct diamondSlot;
struct RequestLookPlayer_Result;
}  // namespace pk

class CCheckPlayerUI {
public:
    // The one CCheckPlayerUI, created on first use.
    static CCheckPlayerUI* instance();

    // Drops the window.
    void unInit();
    // Builds and opens the window.
    void openCheckPlayerMainUI(pk::RequestLookPlayer_Result*);
    // Shows one page of the window.
    void updateCheckPlayer(int);
    void setPropertyValue(std::vector<pk::CharPropertyData>);
    void setPetProperty(std::vector<pk::PetProperty>);
    void setEquipProperty(std::vector<pk::PlayerEquipNetData>);
    void setdiamondSlot(std::vector<pk::diamondSlot>);
};
