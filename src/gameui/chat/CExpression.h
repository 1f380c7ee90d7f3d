// A chat emoticon: an element of 32 by 32 units showing one looping
// animation of the emoticon sprite (sprite kind 0, resource 8), the animation
// 28 units up. An emoticon game (resource 10) rolls for 3 seconds of server
// time (or of frame time, whichever ends first) and then stays on its result.
// The sprites' data arrives on the loader's worker: while it is on its way an
// element is made and shows once it is there; the chat holds both sprites,
// their pictures asked for even while memory is short (they are small), for
// the stay in the world, so they are read once.
#pragma once

#include "UI/UI.h"

class Animation;

class CExpression : public UI {
public:
    static constexpr double kGameSeconds = 3.0;

    CExpression();
    ~CExpression() override;

    // Animation `number` of the emoticon sprite; null when the sprite is
    // missing or its data, once there, has `number` or fewer animations.
    // Autoreleased.
    static CExpression* intExpressionAnimation(int number);
    // The game sprite rolling `rollAnim` until it shows `resultAnim`; null
    // when the sprite lacks `resultAnim`. Autoreleased.
    static CExpression* intExpressionGame(int rollAnim, int resultAnim);

    // Keeps both sprites loaded (the chat's stay in the world) and lets them go.
    static void holdSprites();
    static void dropSprites();
    // Whether the emoticon sprite's data has arrived.
    static bool spritesLoaded();

    // Steps the animation's frames, and the game's roll.
    void update(float dt) override;
    // Flushes the UI batch after drawing: the animation draws outside it.
    void draw() override;
    // Only the alpha is kept: it becomes the animation's opacity.
    void setColor(const eng::Color4B& color) override;

    Animation* getAnimation() const { return m_pAnimation; }
    int getExpressionId() const { return m_expressionId; }
    bool isGame() const { return m_isGame == 1; }
    int getResultAnim() const { return m_resultAnim; }

private:
    static CExpression* make(int resource, int checkedAnim, int playedAnim);

    float m_elapsed = 0.f;
    int m_isGame = 0;
    int m_resultAnim = 0;
    double m_startTime = 0.0;
    Animation* m_pAnimation = nullptr;
    int m_expressionId = -1;
};
