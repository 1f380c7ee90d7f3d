#include "host/EngineDriver.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/KeypadDispatcher.h"
#include "engine/NullGLView.h"
#include "engine/OffscreenGLView.h"
#include "engine/PNGCodec.h"
#include "host/HostJniEnv.h"
#include "platform/bridge/JavaBridge.h"

#include <jni.h>

#include <cstdio>

// The renderer's native initialisation, exported by libquorvel.so.
extern "C" void Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(JNIEnv*, jobject, jint, jint, jstring);

namespace host {

EngineDriver::EngineDriver() = default;

EngineDriver::~EngineDriver() {
    eng::Director* director = eng::Director::getInstanceIfCreated();
    if (started_ && director) {
        director->end();
        director->mainLoop(0.f);   // the end takes effect in a frame step
        director->setOpenGLView(nullptr);
    }
    if (offscreen_) eng::GLRenderer::uninstall();
    if (eng::GLView::getShared() == view_.get()) eng::GLView::setShared(nullptr);
}

bool EngineDriver::start(int width, int height, const std::string& sdcard, const std::string& resources) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!resources.empty()) files->addSearchPath(resources, true);
    files->setWritablePath(writableFolder(sdcard));

    // The Java renderer's surface: the shared GL view at the surface size
    // (drawn off-screen, or a null view where no GL ES 2 context can be made),
    // then the renderer's initialisation, which starts the game.
    auto offscreen = std::make_unique<eng::OffscreenGLView>();
    if (offscreen->init(width, height)) {
        offscreen_ = offscreen.get();
        view_ = std::move(offscreen);
    } else {
        std::fprintf(stderr, "host: no GL ES 2 context, frames are not drawn\n");
        view_ = std::make_unique<eng::NullGLView>(static_cast<float>(width), static_cast<float>(height));
    }
    eng::GLView::setShared(view_.get());
    JNIEnv* env = hostJniEnv();
    jstring path = bridge::toJString(env, sdcard);
    Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(env, nullptr, width, height, path);
    env->DeleteLocalRef(path);
    // The renderer draws into the view the launch gave the director.
    if (offscreen_ && !eng::GLRenderer::install(offscreen_)) {
        std::fprintf(stderr, "host: the GL renderer did not start\n");
        return false;
    }

    eng::Director* director = eng::Director::getInstance();
    started_ = director->getOpenGLView() == view_.get() && (director->getNextScene() || director->getRunningScene());
    return started_;
}

bool EngineDriver::saveScreenshot(const std::string& path) const {
    return offscreen_ && offscreen_->saveScreenshot(path);
}

std::vector<uint8_t> EngineDriver::capture() const {
    return offscreen_ ? offscreen_->readPixels() : std::vector<uint8_t>();
}

bool EngineDriver::savePixels(const std::string& path, const std::vector<uint8_t>& pixels) const {
    if (!offscreen_ || pixels.empty()) return false;
    const eng::Size size = offscreen_->getFrameSize();
    return eng::writePNGFile(path, pixels.data(), uint32_t(size.width), uint32_t(size.height));
}

std::string EngineDriver::writableFolder(const std::string& sdcard) { return sdcard + "/data"; }

double EngineDriver::animationInterval() const { return eng::Director::getInstance()->getAnimationInterval(); }

void EngineDriver::frame() { eng::Director::getInstance()->mainLoop(); }

unsigned long EngineDriver::framesRun() const { return eng::Director::getInstance()->getTotalFrames(); }

bool EngineDriver::backKey() {
    return eng::Director::getInstance()->getKeypadDispatcher()->dispatchKey(eng::KeypadDispatcher::Key::Back);
}

} // namespace host
