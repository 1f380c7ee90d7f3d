#include "RenderTestSupport.h"

#include <filesystem>

namespace rendertest {

std::string tempPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(QV_TEST_TMP_DIR) / "render";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

} // namespace rendertest
