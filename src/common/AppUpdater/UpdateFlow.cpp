#include "common/AppUpdater/UpdateFlow.h"

#include "common/util/Misc.h"

namespace UpdateTool {

namespace {

SystemSupport* support() { return SystemSupport::instance(); }

}  // namespace

Updater::Updater()
    : FlowMachine(FLOW_UPDATER),
      m_context(support()->getAppDir(), support()->getResDir(), support()->getDocumentsDir(), support()->getTempDir())
{
}

Updater::~Updater() = default;

void Translation::onEnter()
{
    Params params;
    if (!getParent()->getEnterStateData(params)) {
        Misc::trace("translation params not set");
        return;
    }
    m_params = params;
}

FlowId Translation::checkTrans_impl() const
{
    if (!m_params.m_askUser)
        return m_params.m_toId == FLOW_UPDATER ? FLOW_IDLE : m_params.m_toId;
    if (m_params.m_directId != FLOW_UPDATER)
        return m_params.m_directId;
    Updater* updater = dynamic_cast<Updater*>(const_cast<Translation*>(this)->getParent());
    const ConfirmValue answer = updater ? updater->m_context.waitConfirm(CONFIRM_RETRY) : CONFIRM_NO_ANSWER;
    switch (answer) {
    case CONFIRM_RETRY_STEP: return m_params.m_fromId;
    case CONFIRM_CONTINUE:
    case CONFIRM_ACCEPT:
    case CONFIRM_SKIP: return m_params.m_toId;
    default: return FLOW_IDLE;
    }
}

void Final::onEnter()
{
    Updater* updater = dynamic_cast<Updater*>(getParent());
    if (updater == nullptr)
        return;
    updater->m_context.setCurProgressId(PROGRESS_FINISHED);
    updater->m_context.setCurProgress(100);
}

}  // namespace UpdateTool
