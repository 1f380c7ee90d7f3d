// What the three forge panels and the fast quality-up dialog share: their
// overlays, count texts, effects, item-tooltip toggles and hero look-ups.
#pragma once

#include <cstdio>
#include <string>

class UI;
struct SPlayerEquipmentItem;

class EquipForgeKit {
public:
    using Callback = void (*)(UI*, void*);

    // printf into a string; the formats are literals, table texts go in as %s.
    template <class... Args>
    static std::string format(const char* fmt, Args... args)
    {
        const int n = std::snprintf(nullptr, 0, fmt, args...);
        if (n <= 0)
            return std::string();
        std::string out(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(out.data(), out.size(), fmt, args...);
        out.resize(static_cast<size_t>(n));
        return out;
    }
    // The count of an item in the bag page (the storage does not count).
    static int bagCount(int itemId);
    // "need/have", red while short.
    static std::string countText(int need, int have);
    // The activated record worn in a slot, or null.
    static SPlayerEquipmentItem* wornRecord(int slot);
    // The panel layout as a child of `parent`, loaded once (found again after a reload).
    static UI* loadPanel(UI* parent, const char* layout);
    // A click callback with the touch sound of kind 0 on the named child; the child or null.
    static UI* wire(UI* root, const char* name, Callback callback, bool sound);
    // A plain element (alignment 4, image "Null.png") of that size centred on
    // `over` and added to the root after its own children, ignoring touches.
    // Found again (not made twice) when the root already has it.
    static UI* overlay(UI* root, UI* over, const char* name, int size);
    // Plays an effect of the shared effect sprite in front of the UI, centred
    // on the element (moved down by `down`), for the length of its animation.
    static void effect(UI* at, int anim, float scaleX, float scaleY, float down);
    // Shows the item tooltip of the element's tag beside it, or hides the
    // tooltip when it is open or the tag is 0.
    static void toggleItemTips(UI* element);
    // The quick-buy dialog for a short material, rewriting the count element after a purchase.
    static void quickBuy(UI* count, int itemId, int need);
};
