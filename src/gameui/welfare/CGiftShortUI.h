// The gift shortcut bar.
#pragma once

class CGiftShortUI {
public:
    // The comment gift's and the like gift's pages.
    void OnComment();
    void OnFBAgree();
    // The one CGiftShortUI, created on first use.
    static CGiftShortUI* instance();

    // Drops the bar.
    void unInit();
    // Whether the store-comment reward is offered.
    bool IsCanGetCommentGift();
    // Whether the fan-page reward is offered.
    bool IsCanFBAgree();
    // Opens or closes the welfare hub.
    void show(bool show);
    // Checks the bar's buttons.
    void OnShortBtnCheck();
    // Sets the animation switch of one entry (pages 0 to 2) and refreshes the shortcut.
    void SetShortShowAnimation(int page, int entry, bool on);
    bool getShortShowAnimation(int page, int entry) const;
    // Sets the level an entry needs (pages 0 to 2).
    void SetShortNeedLevel(int page, int entry, int level);
    int getShortNeedLevel(int page, int entry) const;

private:
    bool m_animations[3][14] = {};
    int m_needLevels[3][14] = {};
};
