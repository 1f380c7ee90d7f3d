// The fashion wardrobe.
#pragma once

namespace pk {
struct GS2U_AllFashion;
struct PlayerFashion;
struct GS2U_DelFashion;
struct GS2U_EquipFashion_Result;
struct GS2U_USEFashionItem_Result;
struct GS2U_UpdateFashion;
}  // namespace pk

class CFashionUI {
public:
    // The one CFashionUI, created on first use.
    static CFashionUI* instance();

    // Drops the window.
    void unInit();
    // Replaces the fashion list.
    void OnGS2U_AllFashion(pk::GS2U_AllFashion*);
    // Updates or adds one fashion.
    void OnGS2U_UpdateFashion(pk::GS2U_UpdateFashion*);
    // Removes one fashion.
    void OnGS2U_DelFashion(pk::GS2U_DelFashion*);
    // The answer to wearing a fashion.
    void OnGS2U_EquipFashion_Result(pk::GS2U_EquipFashion_Result*);
    // The answer to using a fashion item.
    void OnGS2U_USEFashionItem_Result(pk::GS2U_USEFashionItem_Result*);
    // Opens the wardrobe with the worn appearance selected.
    void Open();
    // The player's fashion marked equipped, or null.
    const pk::PlayerFashion* GetEquipFashion() const;
};
