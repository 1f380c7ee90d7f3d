/*
 * Puts up a loading screen and produces its frames on demand. EnterLoading loads a picture, the
 * window and the hints, UpdateLoading can then be called repeatedly, and ExitLoading takes down
 * the window before it unloads the picture. The picture's path doubles as state: while it is not
 * empty a screen has been entered, and entering again keeps that picture.
 */
#include "UI/LoadingModule.h"

#include <cstdio>
#include <cstdlib>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIBatchRenderer.h"
#include "UI/UIManager.h"
#include "common/tables/TTable.h"
#include "common/util/Log.h"
#include "engine/AffineTransform.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/RenderBackend.h"
#include "engine/Time.h"

namespace {

constexpr const char* kPictureFormat = "Origin/LoadImage%d.wen";

}  // namespace

LoadingModule::~LoadingModule() { UnInitialize(); }

void LoadingModule::EnterLoading()
{
    ImageCenter& images = ImageCenter::instance();
    // Entered twice, the screen loads its picture once, which matches the single unload in
    // ExitLoading. The number runs from 1 to 4: a draw of 10 leaves 2, so picture 3.
    if (!m_szPicture[0]) {
        std::snprintf(m_szPicture, sizeof m_szPicture, kPictureFormat, int(lrand48() % 4) + 1);
        if (!images.LoadResource(m_szPicture)) {
            std::snprintf(m_szPicture, sizeof m_szPicture, kPictureFormat, 1);
            images.LoadResource(m_szPicture);
        }
    }
    Initialize();
    setLoadingText();
    images.UnLocalLoadResource("ImageCenter/Loading.bui");
    m_bInLoading = true;
}

void LoadingModule::Initialize()
{
    m_pWindow = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (m_pWindow)
        m_pWindow->setVisible(true);
    TTableGroup group;
    group.Load(kTable);
    const TTable* table = group.GetTable(kTable);
    if (!table) {
        Log::GetInstance()->error_out("LoadingModule::Initialize no table %s", kTable);
        return;
    }
    for (int row = 1; row <= table->GetRowCount(); ++row)
        m_texts[table->GetField(row, "ID")] = table->GetFieldString(row, "Description");
}

void LoadingModule::setLoadingText()
{
    srand48(long(eng::Time::currentSeconds()));
    // Without hints the hint is left empty.
    const long count = long(m_texts.size());
    // Relies on IDs that run from 1 without gaps: with IDs 1, 2 and 5, n is 1 to 3, and a 3 finds
    // no text and leaves the hint empty.
    const int n = count > 0 ? int(lrand48() % count) + 1 : 0;
    if (!m_pWindow)
        return;
    if (UI* hint = m_pWindow->findUI("Loading")) {
        auto it = m_texts.find(n);
        hint->setText(it == m_texts.end() ? std::string() : it->second);
    }
}

// Must be followed by EndDraw, which pops the transform and ends the frame opened here.
void LoadingModule::BeginDraw()
{
    eng::Director* director = eng::Director::getInstance();
    if (eng::RenderBackend* backend = director->getRenderBackend()) {
        backend->beginFrame();
        backend->pushTransform(eng::AffineTransform::identity());
    }
}

void LoadingModule::EndDraw()
{
    eng::Director* director = eng::Director::getInstance();
    // The window's pictures wait in the UI batch until it is drawn.
    UIBatchRenderer::instance()->flush();
    if (eng::RenderBackend* backend = director->getRenderBackend()) {
        backend->popTransform();
        backend->endFrame();
    }
    if (eng::GLView* view = director->getOpenGLView())
        view->swapBuffers();
}

void LoadingModule::UpdateLoading()
{
    BeginDraw();
    if (m_pWindow) {
        // The step is fixed, so the window advances with the number of calls, not with the time
        // that has passed.
        m_pWindow->update(kUpdateStep);
        m_pWindow->visit();
    }
    EndDraw();
}

void LoadingModule::ExitLoading()
{
    UnInitialize();
    ImageCenter::instance().UnLoadResource(m_szPicture);
    // The empty path lets the next EnterLoading draw a new picture.
    m_szPicture[0] = '\0';
    m_bInLoading = false;
}

// Also run by the destructor; a second call finds no window to remove. The hint texts stay in the
// map.
void LoadingModule::UnInitialize()
{
    // A window that went with the UI manager's windows (a cleared manager, a
    // destroyed scene) is no longer held.
    if (m_pWindow) {
        m_pWindow->setVisible(false);
        UIManager::Instance()->removeUI(kLayout);
    }
    m_pWindow = nullptr;
}
