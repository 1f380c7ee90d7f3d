#include "host/EngineDriver.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeypadDispatcher.h"
#include "engine/NullGLView.h"
#include "engine/Scene.h"

namespace host {

EngineDriver::EngineDriver() = default;

EngineDriver::~EngineDriver() {
    eng::Director* director = eng::Director::getInstanceIfCreated();
    if (started_ && director) {
        director->end();
        director->mainLoop(0.f);   // the end takes effect in a frame step
        director->setOpenGLView(nullptr);
    }
    if (eng::GLView::getShared() == view_.get()) eng::GLView::setShared(nullptr);
    if (searchPathsSet_) eng::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
}

bool EngineDriver::start(int width, int height, const std::string& sdcard, const std::string& resources) {
    // Resource names resolve below the resource root first, as they do below the
    // package's assets on the device.
    eng::FileUtils* files = eng::FileUtils::getInstance();
    savedSearchPaths_ = files->getSearchPaths();
    if (!resources.empty()) files->addSearchPath(resources, true);
    searchPathsSet_ = true;
    // The Java renderer's surface: the shared GL view at the surface size.
    view_ = std::make_unique<eng::NullGLView>(static_cast<float>(width), static_cast<float>(height));
    eng::GLView::setShared(view_.get());

    // TODO: call the renderer's native initialisation here once the app core exports it:
    //   JNIEnv* env = hostJniEnv();
    //   jstring path = bridge::toJString(env, sdcard);
    //   Java_com_velqomart_quorvel_QuorvelRenderer_nativeInit(env, nullptr, width, height, path);
    //   env->DeleteLocalRef(path);
    // and drop the director set-up below, which stands in for the application start until then.
    (void)sdcard;
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(view_.get());
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(eng::Scene::create());

    started_ = true;
    return true;
}

double EngineDriver::animationInterval() const { return eng::Director::getInstance()->getAnimationInterval(); }

void EngineDriver::frame() { eng::Director::getInstance()->mainLoop(); }

unsigned long EngineDriver::framesRun() const { return eng::Director::getInstance()->getTotalFrames(); }

bool EngineDriver::backKey() {
    return eng::Director::getInstance()->getKeypadDispatcher()->dispatchKey(eng::KeypadDispatcher::Key::Back);
}

} // namespace host
