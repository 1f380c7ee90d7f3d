// The application updater as a step machine: the steps check, copy, download
// or install one thing each and report success, failure or that they are
// still working. Success leads to a step's fixed successor, failure to
// Translation, which asks the user whether to retry, go on or give up; the
// flow ends in Final and then Idle.
#pragma once

#include <cassert>
#include <cstdint>

#include "common/AppUpdater/SystemSupport.h"
#include "common/AppUpdater/TFSMachine.h"
#include "common/AppUpdater/UpdateContext.h"

namespace UpdateTool {

enum FlowId : int32_t {
    FLOW_UPDATER = 0,
    FLOW_CHECK_SDCARD = 1,
    FLOW_COPY_APP_VERSION = 2,
    FLOW_COPY_LOCAL_VERSION = 3,
    FLOW_VERSION_CHECK = 4,
    FLOW_COPY_RES = 5,
    FLOW_START_CONFIRM = 6,
    FLOW_UPDATE_APP = 7,
    FLOW_UPDATE_PATCH = 8,
    FLOW_UPDATE_BASE = 9,
    FLOW_IDLE = 10,
    FLOW_FINAL = 11,
    FLOW_TRANSLATION = 12,
};

using FlowState = TFSMState<FlowId, float, void>;
using FlowMachine = TFSMachine<FlowId, float, void>;

class Updater : public FlowMachine {
public:
    // The context on the platform's folders (application, resources, documents, downloads).
    Updater();
    ~Updater() override;

    Context m_context;
};

template <FlowId Id>
class UpdateStep : public FlowState {
public:
    static constexpr FlowId ID = Id;

    // A successor of 0 means Idle.
    explicit UpdateStep(const FlowId& next) : FlowState(Id), m_nextId(next == 0 ? FLOW_IDLE : next) {}

    Context* getContext()
    {
        if (m_context == nullptr) {
            Updater* updater = dynamic_cast<Updater*>(getParent());
            assert(updater != nullptr && "an update step belongs to an Updater");
            if (updater)
                m_context = &updater->m_context;
        }
        return m_context;
    }

protected:
    bool onInit() override { return getContext() != nullptr; }
    FlowId checkTrans_impl() const override;

    Context* m_context = nullptr;
    FlowId m_nextId;
    int m_result = 0;  // 0 failed, 1 done, 2 working
};

class Translation : public FlowState {
public:
    // What a failed step hands over.
    struct Params {
        FlowId m_fromId = FLOW_UPDATER;
        FlowId m_toId = FLOW_UPDATER;
        FlowId m_directId = FLOW_UPDATER;
        bool m_askUser = false;
    };

    Translation() : FlowState(FLOW_TRANSLATION) {}

protected:
    void onEnter() override;
    FlowId checkTrans_impl() const override;

private:
    Params m_params;
};

class Idle : public FlowState {
public:
    Idle() : FlowState(FLOW_IDLE) {}
};

class Final : public FlowState {
public:
    Final() : FlowState(FLOW_FINAL) {}

protected:
    void onEnter() override;
    FlowId checkTrans_impl() const override { return FLOW_IDLE; }
};

template <FlowId Id>
FlowId UpdateStep<Id>::checkTrans_impl() const
{
    if (m_result == 1)
        return m_nextId;
    if (m_result != 0)
        return Id;
    Translation::Params params;
    params.m_fromId = Id;
    params.m_toId = m_nextId;
    params.m_directId = FLOW_UPDATER;
    params.m_askUser = true;
    // The machine holds the hand-over; the step itself is unchanged.
    const_cast<UpdateStep*>(this)->getParent()->setEnterStateData(params);
    return FLOW_TRANSLATION;
}

}  // namespace UpdateTool
