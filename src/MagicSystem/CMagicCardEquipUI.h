// The artifact card equip window.
#pragma once

class CMagicCardEquipUI {
public:
    // The one CMagicCardEquipUI, created on first use.
    static CMagicCardEquipUI* instance();
    // Asks whether to go on to level up the card.
    void cardLvelUpMsg();
};
