// The target frame: the actor the hero has selected.
#pragma once

class Target {
public:
    // The one Target, created on first use.
    static Target* instance();

    // The id of the current target, 0 for none.
    long long getTargetID() const;
};
