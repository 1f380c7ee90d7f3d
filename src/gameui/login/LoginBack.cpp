/*
 * Keeps one background window that is built on demand. Callers go through instance(), which
 * compares the stored root with the window the UI manager knows and runs init when they differ or
 * nothing is built yet. Show then only switches visibility, and unInit returns the object to its
 * unbuilt state.
 */
#include "gameui/login/LoginBack.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"

LoginBack* LoginBack::instance()
{
    LoginBack& object = Singleton<LoginBack>::instance();
    // A window the UI manager dropped (UIManager::clear) is built again.
    if (object.m_bInit && UIManager::Instance()->findUI(kLayout) != object.m_pRoot)
        object.m_bInit = false;
    if (!object.m_bInit)
        object.init();
    return &object;
}

void LoginBack::init()
{
    ImageCenter::instance().LoadResource(kPicture);
    m_pRoot = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!m_pRoot)
        return;
    m_pRoot->setIgnoreTouch(true);
    // The window stays hidden until Show(true).
    m_pRoot->setVisible(false);
    m_pBack = m_pRoot->findUI("LoginBackImage1");
    m_pMiddle = m_pRoot->findUI("LoginMiddleImage1");
    m_pFront = m_pRoot->findUI("LoginFrontImage1");
    // A layer missing from the layout is null and is skipped; it does not make init fail.
    for (UI* layer : {m_pBack, m_pMiddle, m_pFront})
        if (layer)
            layer->setIgnoreTouch(true);
    m_bInit = true;
}

void LoginBack::Show(bool show)
{
    if (m_pRoot)
        m_pRoot->setVisible(show);
}

void LoginBack::unInit()
{
    // The pointers are cleared before removeUI, so no member refers to the window once it is
    // removed.
    m_bInit = false;
    m_pRoot = nullptr;
    m_pBack = m_pMiddle = m_pFront = nullptr;
    if (UIManager* ui = UIManager::Instance())
        ui->removeUI(kLayout);
    ImageCenter::instance().UnLoadResource(kPicture);
}

void LoginBack::Update(float) {}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Chosen, "LoginBack::unInit", [] { LoginBack::instance()->unInit(); }),
};

}  // namespace
