// The target frame: the actor the hero has selected.
#pragma once

class Target {
public:
    // The one Target, created on first use.
    static Target* instance();

    // The id of the current target, 0 for none.
    long long getTargetID() const { return m_targetID; }
    int getTargetType() const { return m_targetType; }
    // A registered actor of that id becomes the target; otherwise the old
    // target stays.
    void SetCurTargetID(long long id);
    // Refreshes the frame from the target and moves the target mark to it;
    // a target that is no longer registered is dropped.
    void update();
    // Detaches the mark and forgets the target.
    void HideTargetInfo();

private:
    long long m_targetID = 0;
    int m_targetType = 0;
};
