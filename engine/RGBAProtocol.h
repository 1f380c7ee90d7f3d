#pragma once
// Colour and opacity of a node (what the fade actions change), and a plain
// node that keeps both.

#include <cstdint>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {

class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;
    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual uint8_t getOpacity() const = 0;
};

class NodeRGBA : public Node, public RGBAProtocol {
public:
    QV_CREATE_FUNC(NodeRGBA)
    void setColor(const Color3B& color) override { m_color = color; }
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    uint8_t getOpacity() const override { return m_opacity; }

protected:
    Color3B m_color;
    uint8_t m_opacity = 255;
};

}  // namespace eng
