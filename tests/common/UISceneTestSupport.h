// Test support of the game's windows: the root scene on the toolkit's
// off-screen view (UI/UITestSupport.h), with the application core's fixture.
#pragma once

#include "UI/UITestSupport.h"
#include "common/AppCoreTestSupport.h"

namespace uitest {

class UISceneTest : public OnView<testsupport::CoreFixture> {};

}  // namespace uitest
