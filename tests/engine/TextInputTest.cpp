// The engine's text input: one receiver at a time, the platform's text and
// deletions reaching it, the keyboard told when to show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/TextInput.h"
#include "engine/Utf8.h"

namespace {

using eng::TextInput;

// Keeps one journal entry per call, "+" with the text for an insertion and "-" for a deletion, so
// the order of the two can be compared.
struct Receiver : eng::TextInputReceiver {
    void insertText(std::string_view text) override { journal.push_back("+" + std::string(text)); }
    void deleteBackward() override { journal.push_back("-"); }
    std::vector<std::string> journal;
};

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextInput::instance().setKeyboardListener([this](bool show) { keyboard.push_back(show); });
    }
    void TearDown() override
    {
        // Only the current holder can close the input, so it is looked up first. This runs before
        // the listener is removed, while the fixture can still take the hide call.
        if (eng::TextInputReceiver* r = TextInput::instance().receiver())
            TextInput::instance().close(r);
        // The listener captures this fixture and would outlive it in the shared object.
        TextInput::instance().setKeyboardListener(nullptr);
    }
    std::vector<bool> keyboard;
};

TEST_F(TextInputTest, TextAndDeletionsReachTheReceiverThatHoldsTheInput)
{
    TextInput& input = TextInput::instance();
    Receiver a, b;
    // The return value tells the caller whether a receiver got the text.
    EXPECT_FALSE(input.insertText("x")) << "nobody holds the input";
    EXPECT_FALSE(input.deleteBackward());

    input.open(&a);
    EXPECT_TRUE(input.insertText("ab"));
    EXPECT_TRUE(input.insertText("\xE4\xB8\xAD\xE6\x96\x87"));   // two Chinese characters from the input method
    EXPECT_TRUE(input.deleteBackward());
    // No close is needed before the takeover. The input stays open throughout, so the keyboard
    // isn't told to show a second time.
    input.open(&b);   // b takes the input over
    EXPECT_TRUE(input.insertText("c"));
    input.close(&a);  // a no longer holds it: nothing changes
    EXPECT_EQ(&b, input.receiver());
    input.close(&b);
    EXPECT_FALSE(input.isOpen());
    EXPECT_FALSE(input.insertText("d"));

    EXPECT_EQ((std::vector<std::string>{"+ab", "+\xE4\xB8\xAD\xE6\x96\x87", "-"}), a.journal);
    EXPECT_EQ((std::vector<std::string>{"+c"}), b.journal);
    EXPECT_EQ((std::vector<bool>{true, false}), keyboard) << "one show while the input is open, one hide at the end";
}

TEST_F(TextInputTest, EmptyAndMalformedTextIsDropped)
{
    Receiver r;
    TextInput::instance().open(&r);
    // In order: empty text, an overlong zero, a surrogate, a sequence cut short, a byte that UTF-8
    // never uses, and a value above U+10FFFF. The text is dropped as a whole, so the "a" before
    // the cut sequence doesn't arrive either.
    for (const char* bad : {"", "\xC0\x80", "\xED\xA0\x80", "a\xE4\xB8", "\xFF", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(TextInput::instance().insertText(bad)) << bad;
    EXPECT_TRUE(r.journal.empty());
}

TEST_F(TextInputTest, AReceiverThatGoesAwayClosesTheInput)
{
    // Held on the heap so that the test can destroy the receiver while it still holds the input.
    auto r = std::make_unique<Receiver>();
    TextInput::instance().open(r.get());
    TextInput::instance().open(nullptr);   // refused
    EXPECT_EQ(r.get(), TextInput::instance().receiver());
    // Destroying the holder closes the input by itself. That sends the hide call and leaves no
    // pointer to the dead receiver.
    r.reset();
    EXPECT_FALSE(TextInput::instance().isOpen());
    EXPECT_FALSE(TextInput::instance().insertText("x"));
    EXPECT_EQ((std::vector<bool>{true, false}), keyboard);
}

TEST(Utf8Validity, WellFormedTextOnly)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // The pairs probe the limits: F4 8F BF BF is U+10FFFF, the last valid code point, and F4 90 80
    // 80 is one past it. A lone continuation byte and overlong forms fail too. Empty text is valid
    // here, although insertText drops it.
    for (const Case& c : {Case{"", true}, {"plain", true}, {"\xE4\xB8\xAD", true}, {"\xF0\x9F\x98\x80", true},
                          {"\xF4\x8F\xBF\xBF", true}, {"\xC0\x80", false}, {"\xE0\x80\x80", false},
                          {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE4\xB8", false},
                          {"\x80", false}, {"a\xFE", false}})
        EXPECT_EQ(c.valid, eng::isValidUtf8(c.text)) << c.text;
}

} // namespace
