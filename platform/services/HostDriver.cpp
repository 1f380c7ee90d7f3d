#include "platform/services/HostDriver.h"

#include <map>

#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "common/CText.h"
#include "common/GameScene.h"

namespace hostdriver {

int currentRunState()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? static_cast<int>(scene->getGameState()) : 0;
}

bool enterRunState(int state)
{
    GameScene* scene = GameScene::GetScene();
    if (scene == nullptr)
        return false;
    // TODO: the start-up screens (language, notice, intro) lead to the update
    // state once they are built, with the text table of the chosen language
    // loaded; until then the host does both.
    _ReloadLocaledText();
    scene->ChangeState(static_cast<GAME_STATE>(state));
    return true;
}

int openMessageBoxes() { return static_cast<int>(MessageBoxUI::getBoxes().size()); }

int confirmMessageBoxes(int afterFrames)
{
    // Frames each box (by its counter) has been seen open.
    static std::map<int, int> seen;
    int pressed = 0;
    const std::vector<MessageBoxUI*> boxes = MessageBoxUI::getBoxes();
    std::map<int, int> still;
    for (MessageBoxUI* box : boxes) {
        const int index = box->GetIndex();  // the tap below deletes the box
        const int frames = ++seen[index];
        still[index] = frames;
        if (frames < afterFrames || box->getWindow() == nullptr)
            continue;
        UI* yes = box->getWindow()->findUI("YES");
        if (yes == nullptr || !yes->isVisible())
            continue;
        const EventFunData& click = yes->getEvent(TE_CLICK);
        if (click.fun == nullptr)
            continue;
        click.fun(yes, click.data);  // a tap on YES (the box goes)
        still.erase(index);
        ++pressed;
        break;  // the list changed
    }
    seen.swap(still);
    return pressed;
}

} // namespace hostdriver
