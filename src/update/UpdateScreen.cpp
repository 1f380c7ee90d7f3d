/*
 * Fills and animates what the update screens draw: text lines, a progress bar and a cycle of six
 * pictures. findTextsAndBar needs m_loadingBarHolder set beforehand, and showVersions writes only
 * to the elements it found. In the carousel, step moves the picture by frame time and calls change
 * when a phase ends; the next picture's number sits in one counter that all carousels share.
 */
#include "update/UpdateScreen.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "update/updateGlobal.h"

namespace updatescreen {

namespace {

int g_pictureCounter = 0;  // 0 to 5

std::string carouselPicture(int index)
{
    char name[64];
    std::snprintf(name, sizeof name, "Origin/updateImage%d.wen", index);
    return name;
}

}  // namespace

std::string titlePicture()
{
    return updateGlobal::getInstance()->m_platformId == 1651 ? "Origin/GameNamePelmo.png" : "Origin/GameName.png";
}

void ScreenParts::findTextsAndBar(UI* window)
{
    auto find = [window](const char* name) { return uiparts::part(window, name); };
    m_verNow = find("VerNow");
    m_verNew = find("VerNew");
    m_text2 = find("Text2");
    m_text1 = find("Text1");
    // A second call looks the texts up again but keeps the bar, so the holder does not get two.
    if (!m_progressBar)
        m_progressBar = addBar(m_loadingBarHolder);
}

void ScreenParts::showVersions(const std::string& from, const std::string& to)
{
    if (m_verNow && !from.empty())
        m_verNow->setText(formatted(561, from), 20);
    if (m_verNew && !to.empty())
        m_verNew->setText(formatted(562, to), 20);
}

std::string formatted(int textId, const std::string& value)
{
    const std::string format = CText::Instance()->GetText(textId);
    const size_t at = format.find("%s");
    // Only the first %s is replaced; a format without one is returned as it is and the value is
    // dropped.
    const std::string out = at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
    return out.size() > 1023 ? out.substr(0, 1023) : out;
}

eng::ProgressTimer* addBar(UI* holder)
{
    if (holder == nullptr)
        return nullptr;
    eng::ProgressTimer* bar =
        eng::ProgressTimer::create(eng::Sprite::create(_fixPathByLanguage("Origin/LoadingUInow.pvr.ccz")));
    if (bar == nullptr)
        return nullptr;
    bar->setType(eng::ProgressTimerType::Bar);
    // A midpoint at x 0 and a change rate on x alone pin the left edge, so the bar grows
    // rightwards at full height.
    bar->setMidpoint(eng::Point(0.f, 0.5f));
    bar->setBarChangeRate(eng::Point(1.f, 0.f));
    const eng::Size size = bar->getContentSize();
    bar->setPosition(size.width / 2 + 10, size.height / 2);
    bar->setPercentage(0);
    holder->addChild(bar);
    return bar;
}

void releasePictures(bool windowLoaded)
{
    ImageCenter& images = ImageCenter::instance();
    if (windowLoaded) {
        images.UnLoadResource("Origin/LoadingUInow.bui");
        images.UnLoadResource("Origin/Button1.bui");
    }
    for (int i = 1; i <= 6; ++i)
        images.UnLoadResource(carouselPicture(i).c_str());
    images.UnLoadResource(titlePicture().c_str());
}

void Carousel::change(UI* image, int state)
{
    if (image == nullptr)
        return;
    const float width = image->getContentSize().width;
    switch (state) {
    case 0:
        image->setPositionX(eng::Director::getInstance()->getWinSize().width / 2);
        // The counter runs from 0 and the files from 1: counter 5 loads updateImage6.wen and then
        // wraps to 0.
        image->setImageByFullPath(carouselPicture(g_pictureCounter + 1), false);
        phase = 0;
        speed = 1000.f;
        if (++g_pictureCounter > 5)
            g_pictureCounter = 0;
        break;
    case 1:
        image->setPositionX(-(width / 2));
        phase = 1;
        holdTime = 0.f;
        break;
    case 2:
        image->setPositionX(-(width / 2));
        phase = 2;
        speed = 1000.f;
        break;
    default: break;
    }
}

void Carousel::step(UI* image, float dt)
{
    if (image == nullptr)
        return;
    const float width = image->getContentSize().width;
    const float screenWidth = eng::Director::getInstance()->getWinSize().width;
    switch (phase) {
    case 0:
        image->setPositionX(image->getPositionX() - speed * dt);
        // The width is halved as a whole number here: 801 ends the slide at -400, and change then
        // snaps the picture to -400.5.
        if (image->getPositionX() <= -static_cast<float>(static_cast<int>(width) / 2))
            change(image, 1);
        // Also runs on the frame that entered phase 1, where it has no effect: the hold ignores
        // speed and phase 2 sets it anew.
        speed -= 500.f * dt;
        break;
    case 1:
        holdTime += dt;
        if (holdTime >= 10.f)
            change(image, 2);
        break;
    case 2:
        image->setPositionX(image->getPositionX() - speed * dt);
        // Half a screen, the picture's width and 100 more: with both widths 800 the next picture
        // comes at -1300.
        if (image->getPositionX() <= -(screenWidth / 2 + width + 100))
            change(image, 0);
        speed += 500.f * dt;
        break;
    default: break;
    }
}

}  // namespace updatescreen
