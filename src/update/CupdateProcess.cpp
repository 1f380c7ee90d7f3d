#include "update/CupdateProcess.h"

CupdateProcess::CupdateProcess(std::string, std::string, std::string)
{
    // TODO: filled in with the resource updater: read the local version files.
}

CupdateProcess::~CupdateProcess() = default;

std::string CupdateProcess::get_local_res_version() const { return m_localResVersion; }

std::string CupdateProcess::get_local_app_version() const { return m_localAppVersion; }

void CupdateProcess::update_next_base_res() { m_updateNextBaseRes = true; }
