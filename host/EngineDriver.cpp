#include "host/EngineDriver.h"

namespace host {

// TODO: drive the engine's director (null GL view, frame step, key dispatch) once it lands.
EngineDriver::~EngineDriver() = default;

bool EngineDriver::start(int, int, const std::string&, const std::string&) {
    started_ = true;
    return true;
}

double EngineDriver::animationInterval() const { return 1.0 / 60.0; }

void EngineDriver::frame() {}

bool EngineDriver::backKey() { return false; }

} // namespace host
