#include "UI/UIBatchRenderer.h"

UIBatchRenderer* UIBatchRenderer::instance()
{
    static UIBatchRenderer object;
    return &object;
}

void UIBatchRenderer::initilize()
{
    // TODO: filled in with the UI toolkit.
}

void UIBatchRenderer::unintilize()
{
    // TODO: filled in with the UI toolkit.
}

void UIBatchRenderer::flush()
{
    // TODO: filled in with the UI toolkit.
}
