// The mail writing screen.
#pragma once

#include <string>

class CMailWriteUI {
public:
    // The one screen.
    static CMailWriteUI* Instance();
    // Opens the writing window.
    static void Load();
    // Resets the form for a recipient (id and name); does not open the window.
    void initWithIDAndName(long long id, std::string name);
};
