// The steps of the application update flow: preparation (SD card, the two
// local version files, the remote version file, the resource copy, the
// question before the update) and the download-and-apply steps (the new
// application package, the base package, the chain of patches).
#pragma once

#include "common/AppUpdater/Downloader.h"
#include "common/AppUpdater/UpdateFlow.h"
#include "common/util/Misc.h"

namespace UpdateTool {

class CheckSDCard : public UpdateStep<FLOW_CHECK_SDCARD> {
public:
    explicit CheckSDCard(const FlowId& next);

protected:
    FlowId checkTrans_impl() const override;
};

class CopyAppVersionXmlToDoc : public UpdateStep<FLOW_COPY_APP_VERSION> {
public:
    explicit CopyAppVersionXmlToDoc(const FlowId& next) : UpdateStep(next) {}

protected:
    void onEnter() override;
};

class CopyLocalVersionXmlToDoc : public UpdateStep<FLOW_COPY_LOCAL_VERSION> {
public:
    explicit CopyLocalVersionXmlToDoc(const FlowId& next) : UpdateStep(next) {}

protected:
    void onEnter() override;

private:
    LocalResVersionInfo m_docInfo;
    bool m_docInfoRead = false;
};

class VersionCheckDownload : public UpdateStep<FLOW_VERSION_CHECK> {
public:
    explicit VersionCheckDownload(const FlowId& next) : UpdateStep(next) {}
    void _onFinal(const char* url, bool succeeded);

protected:
    void onEnter() override;
    void onUpdate(const float&) override;
    void onExit() override;

private:
    net::Downloader m_downloader;
};

class CopyResToDoc_Android : public UpdateStep<FLOW_COPY_RES> {
public:
    CopyResToDoc_Android(const FlowId& next, bool forceCopy) : UpdateStep(next), m_forceCopy(forceCopy) {}

protected:
    void onEnter() override;

private:
    bool m_forceCopy;
};

class StartUpdateConfirm : public UpdateStep<FLOW_START_CONFIRM> {
public:
    explicit StartUpdateConfirm(const FlowId& next) : UpdateStep(next) {}

protected:
    void onEnter() override;
    void onUpdate(const float&) override;
};

// What the three download steps share: the download of one package.
class PackageDownload {
public:
    explicit PackageDownload(net::Downloader& downloader) : m_downloader(downloader) {}
    // Posts and waits; false (the error in the context) when it cannot run.
    // The announced size comes back in *size.
    bool run(Context* context, const std::string& url, const std::string& localPath, bool restart, bool resourcePackage,
             const char* failText, net::DownloadProgressCallback progress, long* size);

private:
    net::Downloader& m_downloader;
};

// The base of the three download steps: their downloader, the progress
// report of its transfers and the clean-up when the step is left.
template <FlowId Id>
class PackageStep : public UpdateStep<Id> {
public:
    PackageStep(const FlowId& next, const char* traceFormat) : UpdateStep<Id>(next), m_traceFormat(traceFormat) {}
    // On the downloader's worker: a trace line, the progress, the speed.
    void progressCallback(const char* url, int percent, int bytes)
    {
        Misc::trace(m_traceFormat, percent, url ? url : "");
        this->getContext()->setCurProgress(percent);
        this->getContext()->updateDownloadSize(bytes, 0);
    }

protected:
    void onExit() override
    {
        m_downloader.close();
        this->getContext()->updateDownloadSize(-1, 0);
    }
    net::DownloadProgressCallback progress()
    {
        return net::DownloadProgressCallback(this, &PackageStep::progressCallback);
    }

    net::Downloader m_downloader;

private:
    const char* m_traceFormat;
};

class UpdateApp_Android : public PackageStep<FLOW_UPDATE_APP> {
public:
    explicit UpdateApp_Android(const FlowId& next) : PackageStep(next, "[%03d/100]: download %s\n") {}

protected:
    void onEnter() override {}
    void onUpdate(const float&) override;
};

// Reports the unpack's progress into the context.
class ContextUnpackReporter : public UnpackReporter {
public:
    explicit ContextUnpackReporter(Context* context) : m_context(context) {}
    void curProgress(const char* entryName, int entryBytes, int position, int packageSize) override;

private:
    Context* m_context;
};

class UpdateBaseRes : public PackageStep<FLOW_UPDATE_BASE> {
public:
    explicit UpdateBaseRes(const FlowId& next) : PackageStep(next, "[%03d/100]: download %s\n") {}
    using _UnpackReporter = ContextUnpackReporter;

protected:
    void onUpdate(const float&) override;
};

class UpdatePatchRes : public PackageStep<FLOW_UPDATE_PATCH> {
public:
    explicit UpdatePatchRes(const FlowId& next) : PackageStep(next, "[%03d/100]: download %s") {}
    using _UnpackReporter = ContextUnpackReporter;

protected:
    void onUpdate(const float&) override;
    // Settles the local version the first time the step is left without a patch.
    void onExit() override;

private:
    // One pass: 1 applied, 0 failed (the chain ends).
    int applyPatch(const VersionPatch& patch);

    bool m_patched = false;
};

}  // namespace UpdateTool
