// Edit boxes with the engine's text-input field and input method: character
// counts and cuts in multi-byte UTF-8, the character limit, digits only,
// vetoes, asterisks, keeping the typing end in view, attaching through a
// touch, and the self-contained edit layer's taps and keyboard avoidance.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "UI/UIEdit.h"
#include "UI/UIEditNew.h"
#include "UITestSupport.h"
#include "engine/InputMethod.h"
#include "engine/LabelBMFont.h"

using namespace uitest;

namespace {

// These tests type into edit boxes through the engine's shared input method, which passes
// insertions and deletions to the field attached to it. On the way, UIEditNew applies its digit
// rule, the screen's veto callbacks and the character limit, while setText bypasses them. The
// fixture builds boxes inside a window registered with the UI manager, so that touches and frame
// updates reach them. Display text and scrolling are brought up to date by a frame, so tests run
// one before checking them. The last two tests cover UIEdit, a layer that handles its own taps,
// keyboard avoidance and password display.
const std::string kZhong = "\xE4\xB8\xAD";  // 中, three bytes
const std::string kWen = "\xE6\x96\x87";    // 文

// Counts the calls of vetoAll over a test. SetUp sets it back to 0.
int vetoes = 0;
bool vetoAll(eng::TextInputField*, const char*, int)
{
    ++vetoes;
    // True refuses the change. The same function therefore serves as the veto for insertions and
    // for deletions.
    return true;
}

class EditTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        // The input method is one shared instance, reset before and after each test so that none
        // starts with what another left in it.
        eng::InputMethod::instance().reset();
        vetoes = 0;
    }
    void TearDown() override
    {
        eng::InputMethod::instance().reset();
        WindowSceneTest::TearDown();
    }
    // An edit box as the layout loader makes one: sized, aligned, its
    // placeholder set, then init.
    UIEditNew* edit(int w = 120, int h = 30, int alignCode = 3, const std::string& placeholder = "name")
    {
        auto* box = new UIEditNew();
        box->setName("Edit");
        box->setSize(w, h);
        box->setContentSize(eng::Size(float(w), float(h)));
        box->setAlign(UIAlignFlagsFromCode(alignCode));
        // The order matters: text set before init becomes the placeholder, while text set
        // afterwards is the content.
        box->setText(placeholder);
        box->init();
        box->setPosition(20, 200);
        // In a window of the UI manager, which updates it and walks it for touches.
        UI* window = UIManager::Instance()->findUI("EditWindow");
        if (!window) {
            window = element(UIManager::uiRoot(), "EditWindow", 0, 0, kWidth, kHeight);
            // The window was not made by loadUI, so it is entered in the manager's map by hand
            // under the name the look-up above uses.
            UIManager::Instance()->GetUIMap()["EditWindow"] = window;
        }
        window->addChild(box);
        // The parent holds its own reference after addChild, so the one from new is given back.
        // The returned pointer is good for as long as the box stays in the window.
        box->release();
        return box;
    }
    eng::InputMethod& ime() { return eng::InputMethod::instance(); }
};

}  // namespace

TEST(EditText, CharactersAreCountedAndCutInUtf8)
{
    EXPECT_EQ(3, __calcCharCount("abc"));
    EXPECT_EQ(2, __calcCharCount((kZhong + kWen).c_str()));
    EXPECT_EQ(0, __calcCharCount(""));
    EXPECT_EQ(0, __calcCharCount(nullptr));
    struct Case {
        std::string text;
        int count;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{"abcdef", 4, "abcd"},
                                           {kZhong + kWen + "ab", 1, kZhong},
                                           {kZhong + kWen + "ab", 3, kZhong + kWen + "a"},
                                           {"ab", 5, "ab"},
                                           {"ab", 2, "ab"},
                                           {"ab", 0, ""}}) {
        // cutCharByCount shortens the text in place, so it needs a writable copy with its own
        // terminating zero. Cutting the 8 bytes of two three-byte characters and "ab" to 3
        // characters keeps 3 + 3 + 1 = 7 bytes.
        std::vector<char> buffer(c.text.begin(), c.text.end());
        buffer.push_back('\0');
        cutCharByCount(buffer.data(), c.count);
        EXPECT_EQ(c.expected, std::string(buffer.data())) << c.text << " to " << c.count;
    }
}

// The limit refuses an insertion once the field holds as many characters, and
// otherwise cuts the inserted text alone to the limit, whatever the field holds.
TEST_F(EditTest, TheLimitRefusesAFullFieldAndCutsTheInsertedTextAlone)
{
    UIEditNew* box = edit();
    ASSERT_NE(nullptr, box->getTextField()) << "the fixture font loads";
    ASSERT_TRUE(box->attachWithIME());
    box->setMaxCharCount(5);
    struct Step {
        const char* what;
        std::string held;  // the field's text before
        std::string inserted;
        std::string after;
    };
    const std::string zw = kZhong + kWen;
    // With a limit of 5, three held characters are still below it, so all five inserted ones are
    // taken and the field ends with eight. In the last step one is held and six are inserted: the
    // six are cut to five, which leaves six characters in 18 bytes.
    const Step steps[] = {
        {"three held, five inserted: all taken", "abc", "defgh", "abcdefgh"},
        {"eight held: refused", "abcdefgh", "x", "abcdefgh"},
        {"four held, three inserted: all taken", "abcd", "xyz", "abcdxyz"},
        {"five held: refused", "abcde", "x", "abcde"},
        {"empty, seven inserted: cut to five", "", "abcdefg", "abcde"},
        {"empty, five inserted: taken", "", "vwxyz", "vwxyz"},
        {"characters, not bytes, are counted and cut", kZhong, zw + zw + zw, kZhong + zw + zw + kZhong},
    };
    for (const Step& s : steps) {
        // setText is not subject to the limit, which is how the field can start with eight
        // characters.
        box->setText(s.held);
        ime().insertText(s.inserted);
        EXPECT_EQ(s.after, box->getText()) << s.what;
    }
    box->setText(zw + zw);
    // Each deletion removes one three-byte character, so two of them turn four characters into
    // two.
    ime().deleteBackward();
    ime().deleteBackward();
    EXPECT_EQ(zw, box->getText()) << "deleting takes whole characters";

    for (int unlimited : {0, -1}) {
        box->setText("");
        box->setMaxCharCount(unlimited);
        ime().insertText(std::string(40, 'a'));
        EXPECT_EQ(40, box->getCharCount()) << "maximum " << unlimited << ": no limit";
    }
}

TEST_F(EditTest, DigitsOnlyAndScreenVetoes)
{
    UIEditNew* box = edit();
    ASSERT_TRUE(box->attachWithIME());
    box->setOnlyNumber(true);
    ime().insertText("12a");
    EXPECT_EQ("", box->getText()) << "one stray byte refuses the whole text";
    ime().insertText("007");
    EXPECT_EQ("007", box->getText());
    // Deleting the only digit puts "0" in its place, and deleting that "0" gives "0" again.
    box->setText("7");
    ime().deleteBackward();
    EXPECT_EQ("0", box->getText()) << "a number box never becomes empty";
    ime().deleteBackward();
    EXPECT_EQ("0", box->getText());

    // A number box would keep its "0" against a deletion anyway, so the mode is switched off to
    // let the veto alone explain the result.
    box->setOnlyNumber(false);
    box->setInsertTextCallBack(vetoAll);
    ime().insertText("9");
    EXPECT_EQ("0", box->getText());
    box->setDelTextCallBack(vetoAll);
    ime().deleteBackward();
    EXPECT_EQ("0", box->getText());
    // One call came from the insertion and one from the deletion, so each callback is asked once
    // per change.
    EXPECT_EQ(2, vetoes);
    box->setInsertTextCallBack(nullptr);
    box->setMaxCharCount(1);
    // The deletion veto is still installed, yet the text is emptied: setText asks neither
    // callback.
    box->setText("");
    ime().insertText("ab");
    EXPECT_EQ("a", box->getText()) << "the screen's veto comes before the cut";
}

TEST_F(EditTest, HiddenTextShowsOneAsteriskPerByte)
{
    UIEditNew* box = edit();
    box->setHideChar(true);
    EXPECT_TRUE(box->isPassword());
    box->setText("ab");
    frame();
    EXPECT_EQ("**", box->getTextField()->getDisplayString());
    EXPECT_EQ("ab", box->getText());
    // Two characters of three bytes each show as six asterisks, because the mask counts bytes
    // while the limit counts characters.
    box->setText(kZhong + kWen);
    frame();
    EXPECT_EQ("******", box->getTextField()->getDisplayString());
    box->setText("");
    frame();
    EXPECT_EQ("name", box->getTextField()->getDisplayString()) << "without text the placeholder shows";
}

TEST_F(EditTest, ALeftAlignedBoxKeepsTheTypingEndInView)
{
    // Alignment code 3 is the left column of the middle row, which the box turns into mode 0. The
    // field is anchored at its left edge, halfway up the 30-point height.
    UIEditNew* box = edit(120, 30, 3);
    ASSERT_EQ(0, box->getAlignMode());
    eng::TextInputField* field = box->getTextField();
    EXPECT_EQ(eng::Point(0, 0.5f), field->getAnchorPoint());
    EXPECT_EQ(eng::Point(0, 15), field->getPosition());
    ASSERT_NE(nullptr, box->getClip());
    EXPECT_EQ(eng::Rect(0, 0, 120, 30), *box->getClip()) << "text beyond the box is cut off";
    box->setText(std::string(30, 'W'));
    frame();
    // The field moves left by as much as the text is wider than the box, so that its right end
    // meets the box's edge. A text 200 points wide would sit at 120 - 200 = -80.
    const float overflow = 120.f - field->getContentSize().width;
    ASSERT_LT(overflow, 0.f);
    EXPECT_FLOAT_EQ(overflow, field->getPositionX());
    // Once the text fits again, the field has to return to 0 and not keep its old offset.
    box->setText("W");
    frame();
    EXPECT_FLOAT_EQ(0.f, field->getPositionX());

    UIEditNew* centred = edit(120, 30, 4);
    EXPECT_EQ(1, centred->getAlignMode());
    EXPECT_EQ(eng::Point(60, 15), centred->getTextField()->getPosition());
    centred->setText(std::string(30, 'W'));
    frame();
    EXPECT_FLOAT_EQ(60.f, centred->getTextField()->getPositionX()) << "a centred box does not slide";
}

TEST_F(EditTest, BeforeInitTheTextIsThePlaceholderAndRebuildingKeepsOneField)
{
    auto* box = new UIEditNew();
    box->autorelease();
    EXPECT_EQ("", box->getText());
    EXPECT_FALSE(box->attachWithIME()) << "no field yet";
    box->setText("hint");
    box->setSize(100, 30);
    box->init();
    ASSERT_NE(nullptr, box->getTextField());
    EXPECT_EQ("hint", box->getTextField()->getPlaceholder());
    EXPECT_EQ("", box->getText());
    // The second initialisation replaces the field and its placeholder but leaves the element's
    // size at 100. The field's x is therefore 100 / 2 = 50 and not half of the 200 passed here.
    box->userDefinedInit(200, 40, 30.f, "other", 2, true);
    EXPECT_EQ(2, box->getAlignMode());
    EXPECT_EQ("other", box->getTextField()->getPlaceholder());
    EXPECT_EQ(30.f, box->getTextField()->getFontSize());
    EXPECT_EQ(50.f, box->getTextField()->getPositionX()) << "half the element's own width";
    // Counting the text fields among the children shows that the first one was removed and not
    // merely hidden behind the new one.
    int fields = 0;
    for (eng::Node* child : box->getChildren())
        fields += dynamic_cast<eng::TextInputField*>(child) ? 1 : 0;
    EXPECT_EQ(1, fields);
    box->setColor(eng::Color4B{1, 2, 3, 4});
    EXPECT_EQ((eng::Color4B{255, 255, 255, 255}), box->getColor()) << "the box keeps the field's colours";
}

TEST_F(EditTest, ATouchAttachesTheBoxAndTypingGoesIntoIt)
{
    UIEditNew* box = edit();
    UI* other = element(UIManager::uiRoot(), "Other", 300, 10, 50, 50);
    other->setEvent(TE_CLICK, record, nullptr);
    std::vector<bool> keyboard;
    ime().setKeyboardSwitch([&keyboard](bool open) { keyboard.push_back(open); });
    // The box lies at (20, 200) and measures 120 by 30, so this point is inside it.
    tap(30, 210);
    EXPECT_EQ(box, UIManager::Instance()->getTextInputUI());
    EXPECT_TRUE(box->isAttachedWithIME());
    ime().insertText("hero" + kZhong);
    EXPECT_EQ("hero" + kZhong, box->getText());
    // This point is inside Other, which has a click handler. The touch is spent on detaching the
    // box, so no click is recorded.
    tap(310, 20);
    frame();
    EXPECT_FALSE(box->isAttachedWithIME());
    EXPECT_TRUE(calls().empty()) << "that touch only closed the keyboard";
    EXPECT_EQ((std::vector<bool>{true, false}), keyboard);
    // Nothing is attached any more, so the inserted text has nowhere to go and the box keeps its
    // content.
    ime().insertText("x");
    EXPECT_EQ("hero" + kZhong, box->getText());
}

TEST_F(EditTest, TheEditLayerTellsTapsFromDragsAndMovesAboveTheKeyboard)
{
    auto* layer = new UIEdit();
    layer->autorelease();
    UIManager::uiRoot()->addChild(layer);
    layer->Create(200, 40);
    ASSERT_NE(nullptr, layer->getTextField());
    EXPECT_EQ(std::string(UIEdit::kPlaceholder), layer->getTextField()->getPlaceholder());
    EXPECT_EQ(eng::Point(240, 210), layer->getTextField()->getPosition()) << "the window's centre, 50 points up";

    touchDown(240, 210);
    // The finger ends 5 points to the right and 2 up, which is still a tap. The next touch moves 6
    // points along one axis and is a drag, which neither attaches nor detaches.
    touchMove(245, 212);
    touchUp(245, 212);
    EXPECT_TRUE(layer->getTextField()->isAttachedWithIME()) << "5 points still make a tap";
    touchDown(20, 20);
    touchUp(26, 20);
    EXPECT_TRUE(layer->getTextField()->isAttachedWithIME()) << "6 points make a drag: nothing changes";
    // The start position goes back to (-1, -1) when a touch ends.
    EXPECT_EQ(eng::Point(-1, -1), layer->m_beginPos);
    touchDown(20, 20);
    touchUp(20, 20);
    EXPECT_FALSE(layer->getTextField()->isAttachedWithIME()) << "a tap elsewhere closes the keyboard";

    layer->m_nMaxLength = 3;
    ASSERT_TRUE(layer->getTextField()->attachWithIME());
    ime().insertText("abcdef");
    EXPECT_EQ("abc", layer->GetText());

    eng::KeyboardInfo info;
    info.end = eng::Rect(0, 0, 480, 220);
    // The field's position is its centre, so half the size is subtracted to get its rectangle. It
    // has to be computed before the keyboard call, which moves the field.
    const eng::Rect field(layer->getTextField()->getPosition() -
                              eng::Point(layer->getTextField()->getContentSize().width / 2,
                                         layer->getTextField()->getContentSize().height / 2),
                          layer->getTextField()->getContentSize());
    ime().keyboardWillShow(info);
    // The field rises by the distance from its lower edge to the keyboard's top at 220. With a
    // height of 24, for example, the lower edge is at 198, so the field moves 22 points up to 232
    // and its lower edge is at 220.
    EXPECT_FLOAT_EQ(210.f + (220.f - field.getMinY()), layer->getTextField()->getPositionY())
        << "moved up to just above the keyboard";
    const float y = layer->getTextField()->getPositionY();
    // This keyboard ends at 10, below the raised field. The field stays where it is and does not
    // drop back to its first position either.
    info.end = eng::Rect(0, 0, 480, 10);
    ime().keyboardWillShow(info);
    EXPECT_FLOAT_EQ(y, layer->getTextField()->getPositionY()) << "a keyboard that covers nothing moves nothing";
}

TEST_F(EditTest, TheEditLayerDrawsAsterisksForAPassword)
{
    auto* layer = new UIEdit();
    layer->autorelease();
    UIManager::uiRoot()->addChild(layer);
    layer->Create(200, 40, 24.f, "pw", 0);
    layer->m_bPassword = true;
    layer->setText(kZhong + "a");
    frame();
    // One three-byte character and "a" make four bytes, hence four asterisks, while GetText still
    // returns the real text.
    EXPECT_EQ("****", layer->getTextField()->getDisplayString());
    EXPECT_EQ(kZhong + "a", layer->GetText());
}
