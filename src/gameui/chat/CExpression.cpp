#include "gameui/chat/CExpression.h"

CExpression* CExpression::intExpressionAnimation(int)
{
    // TODO: filled in with the chat screens: emoticon sprite 8 through the sprite cache.
    return nullptr;
}

CExpression* CExpression::intExpressionGame(int, int)
{
    // TODO: filled in with the chat screens: game emoticon sprite 10 through the sprite cache.
    return nullptr;
}

void CExpression::setColor(const eng::Color4B& color)
{
    // TODO: filled in with the chat screens: the alpha becomes the animation's opacity.
    m_color.a = color.a;
}
