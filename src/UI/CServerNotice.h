// The server notice of the login screen: the notice lines in the scroll
// view "text" of the window "ServerNotice.ui".
#pragma once

#include <list>
#include <string>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;
class UIText;

class CServerNotice {
public:
    static constexpr const char* kLayout = "ServerNotice.ui";

    static CServerNotice* instance();

    // Loads the window (once) and shows the lines, each followed by a line
    // break ("Welcome" in English); nothing when "text" is not a scroll view.
    void init(const std::list<std::string*>& lines);
    // Forgets the window and removes it from the UI manager.
    void unInit();

    UI* getWindow() const { return m_pWindow; }
    UIText* getLabel() const { return m_pLabel; }
    // The text init shows for the lines.
    static std::string noticeText(const std::list<std::string*>& lines);

private:
    CServerNotice() = default;
    friend class Singleton<CServerNotice>;

    UIHandle m_pWindow = nullptr;
    UIText* m_pLabel = nullptr;
};
