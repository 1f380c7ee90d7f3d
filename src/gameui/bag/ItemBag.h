// The hero's item pages by location.
#pragma once

class ItemPage;

class ItemBag {
public:
    // The one ItemBag, created on first use.
    static ItemBag* instance();

    // The page of a valid location, null otherwise.
    ItemPage* getItemPage(int location);
    // The bag page.
    ItemPage* getBagPage();

    // Resets the pages' cells and enables the hero's bag and storage cells.
    void onHeroCreated();
};
