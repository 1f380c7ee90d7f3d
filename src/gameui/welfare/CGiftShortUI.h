// The gift shortcut bar.
#pragma once

class CGiftShortUI {
public:
    // The one CGiftShortUI, created on first use.
    static CGiftShortUI* instance();

    // Drops the bar.
    void unInit();
    // Whether the store-comment reward is offered.
    bool IsCanGetCommentGift();
    // Whether the fan-page reward is offered.
    bool IsCanFBAgree();
    // Checks the bar's buttons.
    void OnShortBtnCheck();
};
