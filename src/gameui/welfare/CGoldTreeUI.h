// The gold tree window.
#pragma once

namespace pk {
struct GS2U_playerGoldTreeInfo;
struct GS2U_resultGetBindedGoldFromTree;
struct GS2U_resultPlantGoldTree;
}  // namespace pk

class CGoldTreeUI {
public:
    // Opens the money-tree window.
    void Open();
    // The one CGoldTreeUI, created on first use.
    static CGoldTreeUI* instance();

    // Drops the window.
    void unInit();
    // A planting result.
    void OnGS2U_resultPlantGoldTree(pk::GS2U_resultPlantGoldTree*);
    // A harvest result.
    void OnGS2U_resultGetBindedGoldFromTree(pk::GS2U_resultGetBindedGoldFromTree*);
    // The hero's gold tree.
    void OnGS2U_playerGoldTreeInfo(pk::GS2U_playerGoldTreeInfo*);
};
