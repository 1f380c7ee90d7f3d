// Stand-ins for the localised set of the quest module, used by the language
// switch until that module brings its own (a strong definition elsewhere
// replaces these).
#include "common/DataFile.h"
#include "common/base.h"

__attribute__((weak)) bool _IsLanguageEnable_LocaledTask(Language type) {
    return datafile::Exists(MakeLocaledName("Data/task", ".bin", GetLanguageTypeString(type)));
}

__attribute__((weak)) bool _ReloadLocaledTask() {
    // TODO: the quest module unloads and reloads its quests here.
    return true;
}
