// The equipment tree window.
#pragma once

class EquipTreeUI {
public:
    // The one EquipTreeUI, created on first use.
    static EquipTreeUI* instance();

    // Drops the window.
    void UnInitialize();
};
