#pragma once
// A scene: the root of a node tree that the director runs. It fills the
// design area: anchor in the middle, content size the window size, and its
// position places its origin.

#include "engine/Node.h"

namespace eng {

class Scene : public Node {
public:
    QV_CREATE_FUNC(Scene)
    Scene();
    bool init() override;
};

}  // namespace eng
