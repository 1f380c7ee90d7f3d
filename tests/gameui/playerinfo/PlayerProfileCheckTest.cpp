// Another player's profile window filled from the server's answer: the name,
// birthday and age lines for profiles with and without a saved birth date.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "UI/UI.h"
#include "common/AppCoreTestSupport.h"
#include "engine/FileUtils.h"
#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

int thisYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

class ProfileCheckTest : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
        paths.push_back(std::string(QV_RUN_RESOURCES) + "/");
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        PlayerPersonalInfoCheck::getInstance()->destory();
    }
    void TearDown() override
    {
        PlayerPersonalInfoCheck::getInstance()->destory();
        CoreFixture::TearDown();
    }
    // The text of the window element `name`.
    static std::string shown(UI* window, const char* name)
    {
        UI* element = window ? window->findUI(name) : nullptr;
        return element ? element->getText() : std::string("<no ") + name + ">";
    }
};

}  // namespace

TEST_F(ProfileCheckTest, NameBirthdayAndAgeLines)
{
    const int year = thisYear();
    const std::string last = std::to_string(year - 1);
    const std::string next = std::to_string(year + 1);
    struct Case {
        const char* what;
        std::string name, birthday;
        std::string nameLine, birthdayLine, ageLine;
    };
    const Case cases[] = {
        {"nothing saved", "", "", "", "", std::to_string(year)},
        {"a birth year", "Ann", "2000-3-4", "Ann", "3-4", std::to_string(year - 2000)},
        // The age counts years: a birthday later in the year does not lower it.
        {"a birth date late in the year", "Ann", last + "-12-31", "Ann", "12-31", "1"},
        {"born this year", "Ann", std::to_string(year) + "-1-1", "Ann", "1-1", "0"},
        {"a year in the future", "Ann", next + "-1-1", "Ann", "1-1", "-1"},
        {"a year that is not a number", "Ann", "x1990-1-1", "Ann", "1-1", std::to_string(year)},
        {"digits then letters", "Ann", "1990abc-1-1", "Ann", "1-1", std::to_string(year - 1990)},
        {"a name in markup", "<b>", "", "<#3C>b<#3E>", "", std::to_string(year)},
    };
    PlayerPersonalInfoCheck* check = PlayerPersonalInfoCheck::getInstance();
    ASSERT_NE(check->getWindow(), nullptr) << "PlayCheck_Infor.ui";
    check->setPlayerId(7);
    // A first answer with every line filled, so each case shows it replaces them.
    check->show(true);
    pk::GS2U_SendSpecialData full;
    full.playerId = 7;
    full.name = "Bo";
    full.birthday = "1990-5-6";
    check->onGS2U_PersonalBaseInfo(&full);
    ASSERT_EQ(shown(check->getWindow(), "Name1"), "Bo");
    for (const Case& c : cases) {
        check->show(true);
        ASSERT_TRUE(check->isWaiting()) << c.what;
        pk::GS2U_SendSpecialData answer;
        answer.playerId = 7;
        answer.name = c.name;
        answer.birthday = c.birthday;
        check->onGS2U_PersonalBaseInfo(&answer);
        EXPECT_FALSE(check->isWaiting()) << c.what;
        UI* window = check->getWindow();
        EXPECT_EQ(shown(window, "Name1"), c.nameLine) << c.what;
        EXPECT_EQ(shown(window, "Birthday"), c.birthdayLine) << c.what;
        EXPECT_EQ(shown(window, "Old"), c.ageLine) << c.what;
        // Restore the filled lines before the next case.
        check->show(true);
        check->onGS2U_PersonalBaseInfo(&full);
    }
}
