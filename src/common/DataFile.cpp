#include "common/DataFile.h"

#include <sys/stat.h>

#include <cstdio>

namespace datafile {

namespace {
std::string& root() {
    static std::string r;
    return r;
}
}  // namespace

void SetRoot(const std::string& r) { root() = r; }

const std::string& GetRoot() { return root(); }

// TODO: resolve through the engine's file access (search paths, package
// entries) once it is available; a plain folder stands in for it.
std::string FullPath(const std::string& name) {
    if (name.empty() || name[0] == '/' || root().empty()) return name;
    const std::string& r = root();
    return r.back() == '/' ? r + name : r + "/" + name;
}

bool Exists(const std::string& name) {
    struct stat st{};
    return stat(FullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadAll(const std::string& name, std::string& out) {
    out.clear();
    FILE* f = std::fopen(FullPath(name).c_str(), "rb");
    if (!f) return false;
    struct stat st{};
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    bool ok = true;
    char buf[65536];
    for (;;) {
        size_t n = std::fread(buf, 1, sizeof buf, f);
        out.append(buf, n);
        if (n < sizeof buf) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

}  // namespace datafile
