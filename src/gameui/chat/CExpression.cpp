/*
 * Builds the animated elements that the extended labels show for emoticons and emoticon games.
 * Both factories go through make, which wraps an Animation in a 32 by 32 element, and a game then
 * adds a start time and a result that update later switches to. Two file-level sprite references
 * are kept between holdSprites and dropSprites, apart from the elements. A start-up step hands the
 * factories to UITextEx, so labels can create emoticons without naming this class.
 */
#include "gameui/chat/CExpression.h"

#include "UI/UIBatchRenderer.h"
#include "UI/UITextEx.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/sprite/ASprite.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"

namespace {

constexpr int kEmoticonResource = 8;
constexpr int kGameResource = 10;

// The sprites held for the chat's stay: emoticons, then games.
ASprite* g_held[2] = {nullptr, nullptr};

// Without a scene the clock reads 0, so a roll started and updated that way ends by frame time
// alone.
double serverNow()
{
    const GameScene* scene = GameScene::GetScene();
    return scene ? scene->getServerTimeStamp() : 0.0;
}

}  // namespace

CExpression::CExpression() = default;

CExpression::~CExpression() = default;

// Only checkedAnim is tested against the sprite, and only once its data is loaded: with 5
// animations, 4 passes and 5 gives null. A game passes its result here, so its roll animation is
// not checked.
CExpression* CExpression::make(int resource, int checkedAnim, int playedAnim)
{
    auto* animation = new Animation();
    animation->init();
    animation->LoadASprite(resource, 0, 0, 1, false, false);
    const ASprite* body = animation->GetSprite(0);
    // Data still on its way: the animation shows once it arrives.
    if (!body || checkedAnim < 0 || (body->IsDataLoaded() && body->GetAnimNumber() < checkedAnim + 1)) {
        animation->release();
        return nullptr;
    }
    auto* element = new CExpression();
    element->init();
    element->autorelease();
    element->setSize(32, 32);
    element->setContentSize(eng::Size(32.f, 32.f));
    animation->setPosition(0.f, 28.f);
    element->addChild(animation);
    // Drops the creation reference; the element's child list now keeps the animation alive, and
    // m_pAnimation is a plain pointer to it.
    animation->release();
    element->m_pAnimation = animation;
    animation->setAnim(playedAnim, 0, -1, 0);
    return element;
}

// Filled slots are skipped, so repeated calls take no second reference, and a slot left null is
// tried again.
void CExpression::holdSprites()
{
    const int resources[2] = {kEmoticonResource, kGameResource};
    for (int i = 0; i < 2; ++i)
        if (!g_held[i])
            g_held[i] = AspriteManager::instance().LoadSprite(SpriteInfo{0, resources[i], 0, 1}, true, true);
}

void CExpression::dropSprites()
{
    for (ASprite*& sprite : g_held) {
        if (sprite)
            sprite->release();
        // Clearing the slot lets holdSprites load again and makes a second drop harmless.
        sprite = nullptr;
    }
}

bool CExpression::spritesLoaded() { return g_held[0] && g_held[0]->IsDataLoaded(); }

CExpression* CExpression::intExpressionAnimation(int number)
{
    CExpression* element = make(kEmoticonResource, number, number);
    if (element)
        element->m_expressionId = number;
    return element;
}

CExpression* CExpression::intExpressionGame(int rollAnim, int resultAnim)
{
    CExpression* element = make(kGameResource, resultAnim, rollAnim);
    if (!element)
        return nullptr;
    element->m_expressionId = resultAnim;
    element->m_isGame = 1;
    element->m_resultAnim = resultAnim;
    element->m_startTime = serverNow();
    return element;
}

void CExpression::update(float dt)
{
    UI::update(dt);
    // The animation is no element: the UI's walk does not reach it.
    if (m_pAnimation)
        m_pAnimation->update(dt);
    if (m_isGame != 1)
        return;
    const bool timeUp = m_startTime + kGameSeconds <= serverNow();
    // Elapsed time grows after this test, so with steps of 0.5 the seventh update switches, not
    // the sixth. When roll and result are the same animation, only server time ends the game.
    const bool framesUp = m_elapsed >= kGameSeconds && m_pAnimation && m_pAnimation->getAnim() != m_resultAnim;
    if (timeUp || framesUp) {
        if (m_pAnimation)
            m_pAnimation->setAnim(m_resultAnim, 0, -1, 0);
        // From here isGame answers false, while the result stays readable and its animation loops.
        m_isGame = 0;
        m_elapsed = 0.f;
        return;
    }
    m_elapsed += dt;
}

void CExpression::draw()
{
    UI::draw();
    UIBatchRenderer::instance()->flush();
}

void CExpression::setColor(const eng::Color4B& color)
{
    m_color.a = color.a;
    if (m_pAnimation)
        m_pAnimation->setOpacity(color.a);
}

namespace {

// The chat emoticons of the extended labels.
UI* chatEmoticon(int number) { return CExpression::intExpressionAnimation(number); }
UI* gameEmoticon(int animation, int index) { return CExpression::intExpressionGame(animation, index); }
bool isEmoticon(const UI* element) { return dynamic_cast<const CExpression*>(element) != nullptr; }

// Registered during static initialisation, but the hooks are set only when the SceneMade phase
// runs.
const core::Steps coreSteps{
    core::step(core::Phase::SceneMade, "UITextEx::setEmoticons",
               [] {
                   UITextEx::setEmoticons({chatEmoticon, gameEmoticon, isEmoticon});
               }),
};

}  // namespace
