// The engine's input method as the platform drives it: one client attached at
// a time, the platform's text and deletions reaching it, the keyboard told
// when to open and close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/InputMethod.h"
#include "engine/Utf8.h"

namespace {

using eng::InputMethod;

// Journals an insertion as "+" and its text and a deletion as "-", so one list shows both what
// arrived and in what order. The text is built from the pointer and the length, without relying on
// a terminator.
struct Client : eng::InputMethodClient {
    void insertText(const char* text, size_t length) override { journal.push_back("+" + std::string(text, length)); }
    void deleteBackward() override { journal.push_back("-"); }
    std::vector<std::string> journal;
};

class InputMethodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The input method is one shared object, so a client or keyboard state carried over from
        // another test would distort the calls counted here.
        InputMethod::instance().reset();
        InputMethod::instance().setKeyboardSwitch([this](bool open) { keyboard.push_back(open); });
    }
    void TearDown() override { InputMethod::instance().reset(); }
    std::vector<bool> keyboard;
};

TEST_F(InputMethodTest, TextAndDeletionsReachTheAttachedClient)
{
    InputMethod& method = InputMethod::instance();
    Client a, b;
    method.insertText("x");  // nobody attached
    method.deleteBackward();

    ASSERT_TRUE(a.attachWithIME());
    method.insertText("ab");
    method.insertText("\xE4\xB8\xAD\xE6\x96\x87");  // two Chinese characters from the input method
    method.insertText("");                          // nothing to insert
    method.deleteBackward();
    // No detach comes first. The keyboard list at the end still holds a single open, so a takeover
    // neither closes nor reopens the keyboard.
    ASSERT_TRUE(b.attachWithIME());  // b takes the input over
    EXPECT_FALSE(a.isAttachedWithIME());
    method.insertText("c");
    // A client that lost the input cannot close it for the new holder: the call returns false and
    // b stays attached.
    EXPECT_FALSE(a.detachWithIME()) << "a no longer holds it";
    EXPECT_EQ(&b, method.getAttached());
    ASSERT_TRUE(b.detachWithIME());
    EXPECT_EQ(nullptr, method.getAttached());
    method.insertText("d");

    EXPECT_EQ((std::vector<std::string>{"+ab", "+\xE4\xB8\xAD\xE6\x96\x87", "-"}), a.journal);
    EXPECT_EQ((std::vector<std::string>{"+c"}), b.journal);
    EXPECT_EQ((std::vector<bool>{true, false}), keyboard) << "one open while a client holds it, one close at the end";
}

TEST_F(InputMethodTest, AClientThatGoesAwayClosesTheKeyboard)
{
    auto c = std::make_unique<Client>();
    ASSERT_TRUE(c->attachWithIME());
    // Destroying the holder has to detach it, or the insertion below would go through a dangling
    // pointer.
    c.reset();
    EXPECT_EQ(nullptr, InputMethod::instance().getAttached());
    EXPECT_FALSE(InputMethod::instance().isKeyboardShown());
    InputMethod::instance().insertText("x");  // reaches nobody
    EXPECT_EQ((std::vector<bool>{true, false}), keyboard);
}

TEST(Utf8Validity, WellFormedTextOnly)
{
    // The accepted rows come first, the empty text among them. Among the refused ones are the
    // third row cut one byte short and a good letter followed by one bad byte, which spoils the
    // whole text.
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {Case{"", true},
                          {"plain", true},
                          {"\xE4\xB8\xAD", true},
                          {"\xF0\x9F\x98\x80", true},
                          {"\xF4\x8F\xBF\xBF", true},
                          {"\xC0\x80", false},
                          {"\xE0\x80\x80", false},
                          {"\xED\xA0\x80", false},
                          {"\xF4\x90\x80\x80", false},
                          {"\xE4\xB8", false},
                          {"\x80", false},
                          {"a\xFE", false}})
        EXPECT_EQ(c.valid, eng::isValidUtf8(c.text)) << c.text;
}

}  // namespace
