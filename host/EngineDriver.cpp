#include "host/EngineDriver.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/KeypadDispatcher.h"
#include "engine/NullGLView.h"
#include "engine/OffscreenGLView.h"
#include "engine/PNGCodec.h"
#include "engine/window/WindowGLView.h"
#include "host/HostJniEnv.h"
#include "platform/bridge/JavaBridge.h"

#include <jni.h>

#include <cstdio>

// The renderer's native initialisation, exported by libquorvel.so.
extern "C" void Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(JNIEnv*, jobject, jint, jint, jstring);

namespace host {

EngineDriver::EngineDriver() = default;

EngineDriver::~EngineDriver()
{
    eng::Director* director = eng::Director::getInstanceIfCreated();
    if (started_ && director) {
        director->end();
        director->mainLoop(0.f);  // the end takes effect in a frame step
        director->setOpenGLView(nullptr);
    }
    if (drawing_)
        eng::GLRenderer::uninstall();
    if (eng::GLView::getShared() == view_.get())
        eng::GLView::setShared(nullptr);
}

bool EngineDriver::start(int width, int height, const std::string& sdcard, const std::string& resources)
{
    // The Java renderer's surface: the view at the surface size, drawn
    // off-screen, or a null view where no GL ES 2 context can be made.
    auto offscreen = std::make_unique<eng::OffscreenGLView>();
    if (offscreen->init(width, height))
        return launch(std::move(offscreen), true, sdcard, resources);
    std::fprintf(stderr, "host: no GL ES 2 context, frames are not drawn\n");
    return launch(std::make_unique<eng::NullGLView>(static_cast<float>(width), static_cast<float>(height)), false,
                  sdcard, resources);
}

bool EngineDriver::start(std::unique_ptr<eng::GLView> view, const std::string& sdcard, const std::string& resources)
{
    if (!view)
        return false;
    const bool draws = view->isOpenGLReady();
    return launch(std::move(view), draws, sdcard, resources);
}

bool EngineDriver::launch(std::unique_ptr<eng::GLView> view, bool draws, const std::string& sdcard,
                          const std::string& resources)
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!resources.empty())
        files->addSearchPath(resources, true);
    files->setWritablePath(writableFolder(sdcard));

    // The shared GL view at the surface size, then the renderer's
    // initialisation, which starts the game.
    view_ = std::move(view);
    eng::GLView::setShared(view_.get());
    const eng::Size surface = view_->getFrameSize();
    JNIEnv* env = hostJniEnv();
    jstring path = bridge::toJString(env, sdcard);
    Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(env, nullptr, static_cast<jint>(surface.width),
                                                          static_cast<jint>(surface.height), path);
    env->DeleteLocalRef(path);
    // The renderer draws into the view the launch gave the director.
    if (draws) {
        if (!eng::GLRenderer::install(view_.get())) {
            std::fprintf(stderr, "host: the GL renderer did not start\n");
            return false;
        }
        drawing_ = true;
    }

    eng::Director* director = eng::Director::getInstance();
    started_ = director->getOpenGLView() == view_.get() && (director->getNextScene() || director->getRunningScene());
    return started_;
}

bool EngineDriver::saveScreenshot(const std::string& path) const { return drawing_ && view_->saveScreenshot(path); }

// The off-screen view's frame; nothing in a window, whose back buffer is gone after its swap.
static const eng::OffscreenGLView* offscreenOf(const std::unique_ptr<eng::GLView>& view, bool drawing)
{
    return drawing ? dynamic_cast<const eng::OffscreenGLView*>(view.get()) : nullptr;
}

std::vector<uint8_t> EngineDriver::capture() const
{
    if (const eng::OffscreenGLView* offscreen = offscreenOf(view_, drawing_))
        return offscreen->readPixels();
    // A window's frame is read as it is presented (when the host keeps frames).
    const auto* window = drawing_ ? dynamic_cast<const eng::WindowGLView*>(view_.get()) : nullptr;
    return window ? window->lastFrame() : std::vector<uint8_t>();
}

bool EngineDriver::savePixels(const std::string& path, const std::vector<uint8_t>& pixels) const
{
    if (!drawing_ || pixels.empty())
        return false;
    const eng::Size size = view_->getFrameSize();
    return eng::writePNGFile(path, pixels.data(), uint32_t(size.width), uint32_t(size.height));
}

std::string EngineDriver::writableFolder(const std::string& sdcard) { return sdcard + "/data"; }

double EngineDriver::animationInterval() const { return eng::Director::getInstance()->getAnimationInterval(); }

void EngineDriver::frame() { eng::Director::getInstance()->mainLoop(); }

unsigned long EngineDriver::framesRun() const { return eng::Director::getInstance()->getTotalFrames(); }

bool EngineDriver::backKey()
{
    return eng::Director::getInstance()->getKeypadDispatcher()->dispatchKey(eng::KeypadDispatcher::Key::Back);
}

}  // namespace host
