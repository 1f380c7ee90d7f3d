// Layout files and the UI string pools.
//
// A layout file ("UI/<name>", little-endian) is a flat list of element
// records, all children of the window root in file order:
//   int32 N (record count), int32 root alignment flags, then per record:
//   string name, int32 x, y, width, height (x right and y down from the
//   window origin, y of the top edge), int32 type (low 16 bits), int32 text
//   type (low 16 bits), int16 alignment code 0-8, int16 radio group, string
//   image, string text, int16 enlarge (bit 0), int16 keep size (bit 0).
// A string is an int32 byte length n (0 to 1023) and n bytes.
//
// While a UI string pool is loaded (common/tables/UIStringPool.h), every
// layout text is a decimal number into it.
//
// The records and their reader (UIData.cpp) are what the layout tools read
// too; making elements and windows of them is the toolkit's (UIDataGroup.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/tables/UIStringPool.h"

class UI;

// One element record.
class UIData {
public:
    UIData() = default;

    // Makes the element of the record (the class follows the type), autoreleased.
    UI* createUI() const;

    // The maker of an element type the toolkit leaves to the game: the
    // animation view (type 7, game/sprite/QVUIAnimation.h), which the root
    // scene registers. A new element, not autoreleased. Without a maker the
    // type gives a plain element.
    using ElementMaker = UI* (*)();
    static constexpr int16_t kMakerTypes = 16;
    static void setElementMaker(int16_t type, ElementMaker maker);

    std::string m_strName;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int16_t m_type = 0;
    int16_t m_radioGroup = 0;
    int16_t m_enlarge = 0;
    int16_t m_keepSize = 1;
    int16_t m_textType = 0;
    int32_t m_align = 0;
    std::string m_strImage;
    std::string m_strText;
};

// One loaded layout file.
class UIDataGroup {
public:
    // Limits a layout file may reach.
    static constexpr int32_t kMaxRecords = 10000;
    static constexpr int32_t kMaxString = 1023;
    static constexpr size_t kMaxNameLength = 252;
    // A record without its three strings.
    static constexpr size_t kRecordFixedBytes = 44;

    UIDataGroup() = default;
    UIDataGroup(const UIDataGroup&) = delete;
    UIDataGroup& operator=(const UIDataGroup&) = delete;
    ~UIDataGroup() { free(); }

    // Reads "UI/<name>". False, with a log line and no records, for a
    // missing, empty or damaged file.
    bool Load(const std::string& name);
    // The same from bytes already read; texts are looked up in the current
    // UI string pool. Never reads outside [data, data + size).
    bool LoadFromMemory(const std::string& name, const uint8_t* data, size_t size);

    // A plain root named like the group, with the root flags and one child
    // per record (in file order); then the root's init.
    UI* createUIBase() const;
    // createUIBase, added to the scene's UI root node with the z-order; null
    // without a running scene.
    UI* createUI(int zOrder) const;
    void free();

    const std::string& getName() const { return m_strName; }
    int32_t getCount() const { return m_count; }
    int32_t getRootFlags() const { return m_rootFlags; }
    const std::vector<UIData>& getRecords() const { return m_records; }
    // Why the last load failed (empty after a success).
    const std::string& getError() const { return m_error; }

private:
    std::string m_strName;
    int32_t m_count = 0;
    int32_t m_rootFlags = 0;
    std::vector<UIData> m_records;
    std::string m_error;
};

// Reads the records of a layout file without any pool look-up. False with
// the reason in `error` for a file shorter than it announces, a record count
// outside 0-10000 or a string longer than 1023 bytes (or of negative length).
bool ParseUILayout(const uint8_t* data, size_t size, int32_t& rootFlags, std::vector<UIData>& records,
                   std::string& error);
