// The rename dialog of the character lobby: a new name for a character that
// the server marks as renamable, checked with the creation rules before the
// request goes out; the server's answer is a floating tip.
#pragma once

#include <string>

#include "common/util/Singleton.h"

class UI;

class CPlayerChangeName {
public:
    static constexpr const char* kLayout = "Player_ChangeName.ui";

    static CPlayerChangeName* instance();

    // Shows the dialog for one character; nothing for id 0 or an empty name.
    void Open(long long playerID, const std::string& name, int sex);
    void Close();
    // A generated name into the input.
    void ChangeRandName();
    // Checks the typed name and sends the request.
    void confirm();

    long long getPlayerID() const { return playerID; }
    const std::string& getOldName() const { return oldName; }
    int getSex() const { return sex; }

    // The localised name font, "Font/ms_font.fnt" with the language's folder.
    static std::string nameFont();

private:
    CPlayerChangeName() = default;
    friend class Singleton<CPlayerChangeName>;

    long long playerID = 0;
    std::string oldName;
    int sex = 0;
};

void onPlayerChangeNameBtnUP(UI* ui, void* data);
void onPlayerChangeNameCloseBtnUP(UI* ui, void* data);
void onPlayerChangeRandBtnUP(UI* ui, void* data);
