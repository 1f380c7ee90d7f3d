// The tips of one of the wedding ring's two skills: its description at the
// current ring level and at the next one ("PlayerLoveSkillTips.ui").
#pragma once

class UI;
struct SWeddingRingInfo;

class CPlayerLoveSkillTipsUI {
public:
    static constexpr const char* kLayout = "PlayerLoveSkillTips.ui";

    // The one window, created on first use.
    static CPlayerLoveSkillTipsUI* instance();

    // Builds the window once.
    void init();
    // Shows skill 1 (the first) or any other value (the second) of the ring.
    void open(const SWeddingRingInfo* ring, int skill);
    void close();
    void unInit() { root = nullptr; }
    UI* getRoot() const { return root; }

private:
    UI* root = nullptr;
};

void onClick_closePlayerLoveSkillTipsUI(UI* ui, void* data);
