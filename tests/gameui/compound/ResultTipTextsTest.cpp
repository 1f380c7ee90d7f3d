// The floating tips that the answers of make run's servers bring up, read
// from the text table of the sample resource set: a text id the table lacks
// reads as a blank, and the tip shows its strip with nothing on it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/tables/CText.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/compound/CompoundSystem.h"

namespace {

class ResultTipTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(std::string(QV_RUN_RESOURCES) + "/Data/Config/gameUTF8.text", std::ios::binary);
        ASSERT_TRUE(in) << "the sample text table";
        const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(data);
    }
    void TearDown() override { CText::Instance()->Uninit(); }
};

TEST_F(ResultTipTexts, TheAnswersOfTheItemPlayHaveTheirWords)
{
    struct Case {
        const char* answer;
        int text;
    };
    // The answers the test server gives to the bag, the sort and the compound.
    const std::vector<Case> cases = {
        {"item used", useItemResultText(1)},
        {"no such item to use", useItemResultText(-1)},
        {"bag sorted", bagOrderResultText(0)},
        {"no such recipe", compoundResultText(1)},
        {"materials short", compoundResultText(2)},
        {"money short", compoundResultText(3)},
        {"crafting experience at world entry", compoundInfoText(0)},
        {"crafting experience after a compound", compoundInfoText(10)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.text, 0) << c.answer << " has a tip";
        const std::string text = CText::Instance()->GetText(c.text);
        EXPECT_NE(text.find_first_not_of(" \t\n"), std::string::npos) << c.answer << ": text " << c.text << " is blank";
    }
}

}  // namespace
