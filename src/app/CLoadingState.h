// Run state 9: between choosing a character and standing in the world. It
// shows a loading picture, the game's name and a random tip, keeps the
// heartbeat going, and stays until the player's base information switches
// to run state 8.
#pragma once

#include <string>

#include "UI/UIHandle.h"
#include "app/CRunState.h"

class TTable;
class UI;

class CLoadingState : public CRunState {
public:
    static constexpr const char* kLoadingUI = "LoadingUI.ui";

    CLoadingState();
    ~CLoadingState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // Picks a tip of the "Loading" table and shows it.
    void setLoadingText();
    // The tip of a random draw: the row whose "ID" is (draw mod entries) + 1,
    // empty when no row has that ID or the table has no rows.
    static std::string tipForDraw(const TTable& table, long draw);
    UI* getLoadingWindow() const { return m_pLoadingUI; }

    // The loading kind: 0 when the next map change is the entry into the
    // world, anything else (1) for map changes inside it; -1 at start.
    static int getLoadType() { return mType; }
    static void setLoadType(int type) { mType = type; }

    // The game-name picture of this platform.
    static const char* gameNamePicture();
    // Loads a random loading picture (named into image) and the game name,
    // and shows the loading window; null when the window is not there.
    static UI* openLoadingWindow(std::string& image);
    // Hides and removes the window (when there is one) and unloads both pictures.
    static void closeLoadingWindow(UIHandle& window, std::string& image);

private:
    UIHandle m_pLoadingUI = nullptr;
    std::string m_strLoadingImage;

    static int mType;
};

// True when the map data package is missing (its first map picture is not there).
bool CheckNeedUpdate();
bool CheckPeLmoNeedUpdate();
