// Stand-ins for the localised sets of the UI toolkit and the quest module,
// used by the language switch until those modules bring their own (a strong
// definition elsewhere replaces these).
#include "common/DataFile.h"
#include "common/base.h"

__attribute__((weak)) bool _IsLanguageEnable_LocaledUI(Language type) {
    return datafile::Exists(MakeLocaledName("UI/UI_utf8str", ".bin", GetLanguageTypeString(type)));
}

__attribute__((weak)) bool _ReloadLocaledUI() {
    // TODO: the UI toolkit reloads its string pool here.
    return true;
}

__attribute__((weak)) bool _IsLanguageEnable_LocaledTask(Language type) {
    return datafile::Exists(MakeLocaledName("Data/task", ".bin", GetLanguageTypeString(type)));
}

__attribute__((weak)) bool _ReloadLocaledTask() {
    // TODO: the quest module unloads and reloads its quests here.
    return true;
}
