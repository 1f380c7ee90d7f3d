// The number keypad on the sample layout: keys pressed by real touches act
// on their touch-down in the next frame; leading zeros, the caller's bound
// and the overall bound; OK, reset and close; the keypad is modal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/CNumberInputBox.h"
#include "UITestSupport.h"

using namespace uitest;

namespace {

// The callback type is a plain function without a context argument, so its results have to reach
// the tests through shared state. SetUp empties the list before each test.
std::vector<int>& numbers()
{
    static std::vector<int> list;
    return list;
}
void take(UI*, int number) { numbers().push_back(number); }

class KeypadTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        numbers().clear();
        calls().clear();
        ASSERT_TRUE(loadAtlas("UI/Res/ui_widgets.bui"));
        // The keypad is a singleton and outlives a test; Uninitialize drops a window left by an
        // earlier one, so the next Open builds it in this test's scene.
        keypad = CNumberInputBox::instance();
        keypad->Uninitialize();
    }
    void TearDown() override
    {
        keypad->Uninitialize();
        WindowSceneTest::TearDown();
    }
    // Taps the key and runs the frame its callback waits for.
    void press(const std::string& key)
    {
        UI* element = keypad->getWindow()->findUI(key);
        ASSERT_NE(nullptr, element) << key;
        const eng::Point at = element->getRealPos();
        // Ten units in from the key's own position, so the touch lands on the key rather than on
        // its corner.
        tap(at.x + 10, at.y + 10);
        frame();
    }
    // Goes straight to insertNumber, past touches and frames; the bounds need the digit logic
    // alone.
    void keys(const std::vector<int>& digits)
    {
        for (int d : digits)
            keypad->insertNumber(d);
    }
    // Without a display the text is "?", which no expectation matches, so the test fails instead
    // of following a null pointer.
    std::string shown() const { return keypad->getDisplay() ? keypad->getDisplay()->getText() : "?"; }
    CNumberInputBox* keypad = nullptr;
};

}  // namespace

TEST_F(KeypadTest, KeysTypeANumberWithoutLeadingZerosAndOkHandsItOver)
{
    keypad->Open(-1, take);
    ASSERT_NE(nullptr, keypad->getWindow());
    EXPECT_TRUE(keypad->getWindow()->isVisible());
    EXPECT_TRUE(keypad->getWindow()->isMonopolizeTouch());
    EXPECT_EQ(eng::Point(240, 160), keypad->getWindow()->getPosition());
    EXPECT_EQ("0", shown());
    // The two zeros leave "0" and the 7 replaces it, giving "7" and not "007".
    for (const char* key : {"Button0", "Button0", "Button7"})
        press(key);
    EXPECT_EQ("7", shown());
    press("Button5");
    EXPECT_EQ("75", shown());
    press("ok");
    EXPECT_EQ((std::vector<int>{75}), numbers());
    EXPECT_FALSE(keypad->getWindow()->isVisible());
    EXPECT_EQ("0", keypad->getDigits());

    keypad->Open(9984, nullptr);
    EXPECT_EQ("0", shown()) << "opening again starts at 0";
    EXPECT_EQ(9984, keypad->getMaximum());
    press("ok");
    EXPECT_EQ(1u, numbers().size()) << "OK without a callback only hides";
    EXPECT_FALSE(keypad->getWindow()->isVisible());
}

TEST_F(KeypadTest, BoundsRefuseKeysSilently)
{
    keypad->Open(100, take);
    // 1, 10, 100: the bound itself is still accepted.
    keys({1, 0, 0});
    EXPECT_EQ("100", shown());
    keypad->resetNumber();
    EXPECT_EQ("0", shown());
    keys({1, 5, 0});
    EXPECT_EQ("15", shown()) << "150 exceeds 100";

    // The keypad is still open here; Open replaces the bound and starts at 0 again. Of the keys, 5
    // is above 3, 2 fits, and 21 is refused, leaving 2.
    keypad->Open(3, take);
    keys({5});
    EXPECT_EQ("0", shown());
    keys({0});
    EXPECT_EQ("0", keypad->getDigits());
    keys({2, 1});
    EXPECT_EQ("2", shown());
    press("ok");
    EXPECT_EQ((std::vector<int>{2}), numbers());

    keypad->Open(-1, take);
    keys({2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ("2000000000", shown()) << "no maximum of the caller's";
    keys({0});
    keys({1});
    EXPECT_EQ("2000000000", shown()) << "at most ten digits";
    keypad->resetNumber();
    // Nine digits give 200000000; the tenth would make 2000000001 and is dropped, although ten
    // digits are allowed and 2000000000 passed above.
    keys({2, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ("200000000", shown()) << "2000000001 exceeds the overall bound";
    press("ok");
    EXPECT_EQ(200000000, numbers().back());
}

TEST_F(KeypadTest, ResetAndCloseAndTheKeypadIsModal)
{
    // The window covers the point (20, 20) tapped below. The same tap after closing does reach it,
    // which shows that the keypad, not a missed target, held the first one back.
    UI* below = element(element(UIManager::uiRoot(), "BelowWindow", 0, 0, 60, 60), "Below", 0, 0, 60, 60);
    below->setEvent(TE_TOUCH_DOWN, record, const_cast<char*>("down"));
    keypad->Open(-1, take);
    press("Button4");
    press("Button2");
    EXPECT_EQ("42", shown());
    press("reset");
    EXPECT_EQ("0", shown());
    press("Button9");
    tap(20, 20);
    frame();
    EXPECT_TRUE(calls().empty()) << "no window below gets a touch while the keypad shows";
    UI* close = keypad->getWindow()->findUI("CloseButton1");
    EXPECT_EQ(UI_EFFECT_CLOSE, close->getUIEffectType());
    press("CloseButton1");
    EXPECT_FALSE(keypad->getWindow()->isVisible());
    EXPECT_TRUE(numbers().empty()) << "closing hands nothing over";
    EXPECT_EQ("9", keypad->getDigits()) << "the digits stay until the next Open";
    tap(20, 20);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Below:down"}), calls());

    keypad->Uninitialize();
    EXPECT_EQ(nullptr, keypad->getWindow());
    keypad->Close();  // before any Open: nothing
    keypad->Open(5, take);
    EXPECT_NE(nullptr, keypad->getWindow()) << "built again";
}
