#pragma once
// Key-value settings that outlive the process: bool, int, float, double and
// string values by key, kept in memory and written to a file in the writable
// folder by flush(). A key that is missing, or holds text that is not a value
// of the asked type, gives the caller's default.
//
// File format: UTF-8 text, one "key=value" per line, with "\\", "=", line
// breaks and other control bytes escaped ("\\\\", "\\=", "\\n", "\\r",
// "\\xHH", and a "#" that starts a key as "\\x23"); lines starting with "#"
// are comments. flush() replaces the file atomically (temporary file, then
// rename). Thread-safe.

#include <map>
#include <mutex>
#include <string>

namespace eng {

class SettingsStore {
public:
    static constexpr const char* kFileName = "UserSettings.txt";

    // The store in FileUtils' writable folder, loaded on first use (set the
    // writable folder before); not destroyed at exit, so threads still
    // running then may use it.
    static SettingsStore* getInstance();
    // Forgets the shared store (unsaved values are lost); the next
    // getInstance() loads the file again.
    static void destroyInstance();

    // A store kept in the given file, loaded now (a missing file is an empty store).
    explicit SettingsStore(std::string filePath);

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key) const;
    void removeKey(const char* key);

    // Writes every value to the file; false (with a console line) when it cannot.
    bool flush();
    const std::string& getFilePath() const { return m_path; }

    static std::string escape(const std::string& text);
    // False for a malformed escape.
    static bool unescape(const std::string& text, std::string& out);

private:
    void load();
    bool lookup(const char* key, std::string& out) const;
    void store(const char* key, std::string value);

    mutable std::mutex m_mutex;
    std::mutex m_flushMutex;  // one flush at a time: they share the temporary file
    std::string m_path;
    std::map<std::string, std::string> m_values;
};

}  // namespace eng
