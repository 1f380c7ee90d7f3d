// Test support of the updaters: the loopback update server serving an
// update set built by the asset tool, an SD card and an application package
// in the test's folders, and a resource updater on them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "netsupport/ChildProcess.h"
#include "support/TestFiles.h"
#include "update/CupdateProcess.h"
#include "update/updateGlobal.h"

namespace updatetest {

namespace fs = std::filesystem;

// The update server of tools/updateserver on a root folder.
class UpdateServer {
public:
    bool start(const std::string& root, const std::string& login = "127.0.0.1:4444")
    {
        if (!m_process.start({QV_PYTHON, QV_UPDATE_SERVER, root, "--login", login}))
            return false;
        port = netsupport::readListeningPort(m_process);
        m_http.port = port;
        return port > 0;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::string url(const std::string& path) const { return base() + path; }
    // A fault on one path ("mode" and "&key=value" options, as the server takes them).
    void fault(const std::string& path, const std::string& mode, const std::string& options = "")
    {
        m_http.fetch("/_control?path=" + path + "&mode=" + mode + options);
    }
    std::string log() const { return m_http.fetch("/_log"); }
    void reset() { m_http.fetch("/_reset"); }
    std::string fetch(const std::string& path) const { return m_http.fetch(path); }
    void stop() { m_process.stop(); }

    int port = 0;

private:
    netsupport::ChildProcess m_process;
    netsupport::HttpServer m_http;  // only its fetch: the process is ours
};

// Requests of the server log for a path, in order.
inline std::vector<std::string> requestsFor(const std::string& log, const std::string& path)
{
    std::vector<std::string> found;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(at, end - at);
        if (line.find(" " + path + " ") != std::string::npos)
            found.push_back(line);
        at = end + 1;
    }
    return found;
}

inline std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Builds an update set with the asset tool; the path of its output folder.
inline std::string buildSet(const std::string& source, const std::string& out)
{
    const std::string command = std::string(QV_PYTHON) + " " + QV_UPDPACK + " build " + source + " " + out;
    return std::system(command.c_str()) == 0 ? out : std::string();
}

// Copies the step folders of the sample source into dir, with update.txt
// replaced by the given text.
inline void writeSource(const std::string& dir, const std::string& updateTxt)
{
    std::error_code ec;
    fs::copy(QV_UPDATE_SAMPLE_SOURCE, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    testsupport::writeFile(dir + "/update.txt", updateTxt);
}

// An SD card, an application package and the update server on an update
// set; the resource updater is made by makeProcess().
class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        sdcard = testsupport::freshDir("sdcard");
        package = testsupport::freshDir("package");
        writable = testsupport::freshDir("writable");
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setWritablePath(writable);
        files->setSearchPaths({package + "/"});
        files->setReadFromPackage(false);
        eng::SettingsStore::destroyInstance();
        updateGlobal* global = updateGlobal::getInstance();
        global->set_sdCardPath_android(sdcard);
        global->m_channelSuffix = "_Zyq";
        global->m_platformId = 2;
        global->m_usedSdcardSpace = 4096;
        global->m_spaceQueried = true;
        global->m_repairMode = false;
        global->m_resourcesReplaced = false;
        documents = sdcard + "/quorvel_Zyq/";
    }

    void TearDown() override
    {
        m_process.reset();
        eng::FileUtils::getInstance()->setSearchPaths({});
        eng::SettingsStore::destroyInstance();
        updateGlobal::getInstance()->set_sdCardPath_android("");
    }

    // Starts the server on an update set (the sample when none is given) and
    // puts the set's package files into the package folder.
    void serve(const std::string& set = QV_UPDATE_SAMPLE, const std::string& hasCopyRes = "yes")
    {
        ASSERT_TRUE(server.start(set + "/server"));
        std::string local = testsupport::readFile(set + "/package/localVersion.xml.in");
        ASSERT_FALSE(local.empty());
        local = replaceAll(local, "{BASE_URL}", server.base());
        local = replaceAll(local, "<has_copy_res>no<", "<has_copy_res>" + hasCopyRes + "<");
        testsupport::writeFile(package + "/localVersion.xml", local);
        testsupport::writeFile(package + "/appVersion.xml", testsupport::readFile(set + "/package/appVersion.xml"));
    }

    CupdateProcess* makeProcess()
    {
        m_process = std::make_unique<CupdateProcess>();
        m_process->m_stallSeconds = 2;
        m_process->m_pollMs = 5;
        m_process->m_threadStartDelayMs = 0;
        return m_process.get();
    }

    std::string docFile(const std::string& name) const { return testsupport::readFile(documents + name); }
    std::string resFile(const std::string& rel) const { return docFile("Release_Res/" + rel); }
    static std::string sampleFile(const std::string& rel)
    {
        return testsupport::readFile(std::string(QV_UPDATE_SAMPLE_SOURCE) + "/" + rel);
    }
    // The text of one element of the documents' localVersion.xml.
    std::string localElement(const std::string& name) const
    {
        const std::string text = docFile("localVersion.xml");
        const size_t open = text.find("<" + name + ">");
        const size_t close = text.find("</" + name + ">");
        if (open == std::string::npos || close == std::string::npos)
            return "?";
        return text.substr(open + name.size() + 2, close - open - name.size() - 2);
    }

    UpdateServer server;
    std::string sdcard, package, writable, documents;

private:
    std::unique_ptr<CupdateProcess> m_process;
};

// Waits for the condition with a generous deadline.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = netsupport::kWaitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace updatetest
