// loadingshot: starts the game as the desktop host does (off-screen GL view,
// the renderer's initialisation, a few frames), then puts up the loading
// screen and does what a long blocking load does with it: it preloads the
// image atlases and bitmap fonts of the resource set one by one, moves the
// loading bar ("Progress") after each and draws the screen at once
// (LoadingModule::UpdateLoading). The frame with the bar at its share is
// kept as a PNG. The shared UI atlases ("UI/Res/") are loaded first, as the
// start-up has them before any loading screen.
//
//   loadingshot --resources DIR --sdcard DIR [--share 0..1] OUT.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/LoadingModule.h"
#include "UI/UI.h"
#include "engine/LabelBMFont.h"
#include "host/EngineDriver.h"
#include "host/HostJava.h"

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: loadingshot --resources DIR --sdcard DIR [--share 0..1] OUT.png\n");
    return 2;
}

// The work of the load: every atlas index and bitmap font under the root,
// as paths relative to it, in a fixed order.
std::vector<std::string> workOf(const fs::path& root)
{
    std::vector<std::string> items;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".bui" || p.extension() == ".fnt")
            items.push_back(fs::relative(p, root, ec).generic_string());
    }
    std::sort(items.begin(), items.end());
    return items;
}

// Shows the loading bar at the share of its width.
void showShare(float share)
{
    UI* window = LoadingModule::instance().getWindow();
    UI* bar = window ? window->findUI("Progress") : nullptr;
    if (bar)
        bar->SetClip(eng::Rect(0.f, 0.f, float(bar->getWidth()) * share, float(bar->getHeight())));
}

}  // namespace

int main(int argc, char** argv)
{
    std::string resources, sdcard, out;
    float keepAt = 0.6f;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--resources" && i + 1 < argc)
            resources = argv[++i];
        else if (a == "--sdcard" && i + 1 < argc)
            sdcard = argv[++i];
        else if (a == "--share" && i + 1 < argc)
            keepAt = std::strtof(argv[++i], nullptr);
        else if (!a.empty() && a[0] != '-' && out.empty())
            out = a;
        else
            return usage();
    }
    if (resources.empty() || sdcard.empty() || out.empty() || !(keepAt >= 0.f && keepAt <= 1.f))
        return usage();
    std::error_code ec;
    fs::create_directories(host::EngineDriver::writableFolder(sdcard), ec);

    host::HostJava java(
        host::HostJavaSettings{0, "02:00:00:00:00:01", sdcard + "/dump", "loadingshot", "", "", "", ""});
    java.install();
    host::EngineDriver engine;
    if (!engine.start(1280, 720, sdcard, resources)) {
        std::fprintf(stderr, "loadingshot: the game did not start\n");
        return 1;
    }
    for (int i = 0; i < 5; ++i)
        engine.frame();

    std::vector<std::string> work;
    for (const std::string& item : workOf(resources)) {
        if (item.rfind("UI/Res/", 0) == 0)
            ImageCenter::instance().LoadResource(item.c_str());
        else
            work.push_back(item);
    }
    LoadingModule& loading = LoadingModule::instance();
    loading.EnterLoading();
    if (!loading.getWindow()) {
        std::fprintf(stderr, "loadingshot: %s does not load from %s\n", LoadingModule::kLayout, resources.c_str());
        return 1;
    }
    bool kept = false;
    for (size_t done = 0; done <= work.size(); ++done) {
        const float share = work.empty() ? 1.f : float(done) / float(work.size());
        showShare(share);
        loading.UpdateLoading();
        if (!kept && share >= keepAt) {
            if (!engine.saveScreenshot(out)) {
                std::fprintf(stderr, "loadingshot: cannot write %s\n", out.c_str());
                return 1;
            }
            kept = true;
            std::fprintf(stderr, "loadingshot: %s (%s, %zu of %zu loaded)\n", out.c_str(), loading.getPicturePath(),
                         done, work.size());
        }
        if (done == work.size())
            break;
        const std::string& item = work[done];
        if (item.size() > 4 && item.compare(item.size() - 4, 4, ".fnt") == 0)
            eng::BMFontCache::get(item);
        else
            ImageCenter::instance().LoadResource(item.c_str());
    }
    loading.ExitLoading();
    return 0;
}
