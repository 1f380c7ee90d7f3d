// The UI string pools of the layouts, one per language
// ("UI/UI_utf8str[_<tag>].bin"): a sequence of records to the end of the
// file, each an int32 length n and n bytes (n <= 0: an empty string of 4
// bytes). While a pool is loaded, every layout text is a decimal number into
// it. One of the localised sets the language choice asks for (base.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/tables/base.h"

// Reads a UI string pool; a record running past the end ends the pool there
// (false, with the records before it kept).
bool ParseUIStringPool(const uint8_t* data, size_t size, std::vector<std::string>& pool);

// The pool text of a layout text: its leading decimal number, when inside
// the pool; else the text as it stands.
std::string UILocaledText(const std::string& text, const std::vector<std::string>& pool);

// The UI string pool of the current language (loaded on first use).
const std::vector<std::string>& _GetLocaledUIStrings();
// Reads the pool of the current language again; true.
bool _ReloadLocaledUI();
// Drops the pool: the next use reads it from the resources then in use.
void _ForgetLocaledUI();
bool _IsLanguageEnable_LocaledUI(Language type);
std::string _GetLocaledUIPath(Language type);
