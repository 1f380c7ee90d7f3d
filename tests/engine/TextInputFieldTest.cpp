// The input method and the text-input field: one attached client at a time,
// refusals of every step by the client or the field's delegate, typed text
// cut short by the delegate, deletion by whole UTF-8 characters, the
// placeholder, and drawing that the delegate may take over (read back from
// a real GL frame).
#include "RenderTestSupport.h"
#include "support/TestFiles.h"

#include "engine/InputMethod.h"
#include "engine/LabelBMFont.h"
#include "engine/PNGCodec.h"
#include "engine/TextInputField.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using rendertest::Pixel;

// What a pixel reads as where nothing has been drawn over the cleared frame.
const Pixel kBlack{0, 0, 0, 255};

// A 32 x 32 page: every glyph is a white 8 x 10 block; 'A', 'B', '*', the
// space and U+4E2D (three UTF-8 bytes). Size 10, line height 12.
std::string writeFont()
{
    std::vector<uint8_t> px(32 * 32 * 4, 0);
    // Fills columns 2 to 9 and rows 2 to 11 and leaves the rest transparent. The x, y, width and
    // height in the char lines below must match this block.
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 10; ++x)
            std::memset(&px[(size_t(y) * 32 + x) * 4], 255, 4);
    std::vector<uint8_t> png;
    eng::encodePNG(px.data(), 32, 32, 32 * 4, png);
    rendertest::writeTempFile("Font/field_0.png", png);
    std::string fnt = "info face=\"F\" size=10\ncommon lineHeight=12 base=10 scaleW=32 scaleH=32 pages=1\n"
                      "page id=0 file=\"field_0.png\"\n";
    // All these characters share the one white block, so the picture shows where a glyph is but
    // not which one. An advance of 10 against a width of 8 leaves a gap of 2, or 4 at size 20.
    for (int code : {65, 66, 42, 0x4E2D})
        fnt += "char id=" + std::to_string(code) +
               " x=2 y=2 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0 chnl=15\n";
    fnt += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
    return rendertest::writeTempFile("Font/field.fnt", fnt);
}

// A delegate that records the reports and refuses what it is told to.
struct Recorder : eng::TextInputFieldDelegate {
    // The hooks return these flags as they are. In this interface true means that the delegate
    // refuses the step, or for onDraw that it has taken over the drawing.
    bool refuseAttach = false, refuseDetach = false, refuseInsert = false, refuseDelete = false, drawItself = false;
    size_t cutTo = std::string::npos;  // cuts the inserted copy after this many bytes
    std::vector<std::string> reports;

    bool onTextFieldAttachWithIME(eng::TextInputField*) override
    {
        reports.push_back("attach");
        return refuseAttach;
    }
    bool onTextFieldDetachWithIME(eng::TextInputField*) override
    {
        reports.push_back("detach");
        return refuseDetach;
    }
    bool onTextFieldInsertText(eng::TextInputField*, char* text, int length) override
    {
        // The report is made before the cut, so the list shows what was typed and not what the
        // field goes on to insert.
        reports.push_back("insert " + std::string(text) + " " + std::to_string(length));
        // The default npos is never below the length, so nothing is cut. With cutTo at 2, "ABBA"
        // gets its terminator at index 2 and becomes "AB".
        if (cutTo < size_t(length))
            text[cutTo] = '\0';
        return refuseInsert;
    }
    bool onTextFieldDeleteBackward(eng::TextInputField*, const char* text, int length) override
    {
        // The length is in bytes and bounds the copy, so deleting U+4E2D reports all three of its
        // bytes.
        reports.push_back("delete " + std::string(text, size_t(length)));
        return refuseDelete;
    }
    bool onDraw(eng::TextInputField*) override { return drawItself; }
};

class TextInput : public rendertest::SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        // The input method is shared by the whole process. A client left attached by an earlier
        // test would be asked to let go at the first attach here.
        eng::InputMethod::instance().reset();
        eng::InputMethod::instance().setKeyboardSwitch([this](bool open) { keyboard.push_back(open); });
        font = writeFont();
    }
    void TearDown() override
    {
        eng::InputMethod::instance().reset();
        // Each test writes the font files anew, so the cache is emptied between tests instead of
        // handing out an earlier load.
        eng::BMFontCache::purge();
        SceneRenderTest::TearDown();
    }
    // A field of the test font drawn at size 20 (twice the font's own).
    eng::TextInputField* field(const std::string& placeholder = "AB", int alignment = 0)
    {
        eng::TextInputField* f = eng::TextInputField::create(placeholder, eng::Size(100, 30), alignment, font, 20.f);
        EXPECT_NE(nullptr, f);
        // The delegate is a member of the fixture, so all fields made here report into one list in
        // the order of the calls.
        if (f)
            f->setDelegate(&recorder);
        return f;
    }
    eng::InputMethod& ime() { return eng::InputMethod::instance(); }

    std::string font;
    Recorder recorder;
    std::vector<bool> keyboard;
};

}  // namespace

TEST_F(TextInput, OneClientHoldsTheInputMethodAndTheKeyboardFollowsIt)
{
    eng::TextInputField* a = field();
    eng::TextInputField* b = field();
    ASSERT_TRUE(a && b);
    // This refused detach never reaches the delegate: the list below begins with "attach".
    EXPECT_FALSE(a->detachWithIME()) << "not attached";
    EXPECT_TRUE(a->attachWithIME());
    EXPECT_TRUE(a->isAttachedWithIME());
    EXPECT_TRUE(ime().isKeyboardShown());
    EXPECT_TRUE(b->attachWithIME()) << "the holder is detached first";
    EXPECT_FALSE(a->isAttachedWithIME());
    EXPECT_EQ(b, ime().getAttached());
    EXPECT_EQ((std::vector<std::string>{"attach", "attach", "detach"}), recorder.reports)
        << "the newcomer is asked first, then the holder lets go";
    EXPECT_EQ((std::vector<bool>{true}), keyboard) << "the keyboard stays up between two clients";

    // Both fields are alive but only the holder receives the text, so "A" must turn up in b alone.
    ime().insertText("A");
    EXPECT_EQ("", a->getText());
    EXPECT_EQ("A", b->getText());
    EXPECT_TRUE(b->detachWithIME());
    EXPECT_EQ((std::vector<bool>{true, false}), keyboard);
    ime().insertText("B");
    EXPECT_EQ("A", b->getText()) << "typing without a client goes nowhere";
}

TEST_F(TextInput, EveryStepCanBeRefused)
{
    eng::TextInputField* f = field();
    ASSERT_TRUE(f);
    // A refused attach stops before the keyboard is touched, so no open request is seen.
    recorder.refuseAttach = true;
    EXPECT_FALSE(f->attachWithIME());
    EXPECT_FALSE(f->isAttachedWithIME());
    EXPECT_TRUE(keyboard.empty());

    recorder.refuseAttach = false;
    ASSERT_TRUE(f->attachWithIME());
    eng::TextInputField* other = field();
    ASSERT_TRUE(other);
    // Both fields share the recorder, so this flag makes the holder refuse twice: once when asked
    // directly, and once when another field wants its place. It stays attached both times.
    recorder.refuseDetach = true;
    EXPECT_FALSE(f->detachWithIME());
    EXPECT_FALSE(other->attachWithIME()) << "the holder refuses to let go";
    EXPECT_EQ(f, ime().getAttached());
    recorder.refuseDetach = false;

    // A refused insertion must leave both the text and the character count alone. The same text
    // then goes in once the flag is cleared.
    recorder.refuseInsert = true;
    ime().insertText("AB");
    EXPECT_EQ("", f->getText());
    EXPECT_EQ(0, f->getCharCount());
    recorder.refuseInsert = false;
    ime().insertText("AB");
    recorder.refuseDelete = true;
    ime().deleteBackward();
    EXPECT_EQ("AB", f->getText());
    recorder.refuseDelete = false;
    ime().deleteBackward();
    EXPECT_EQ("A", f->getText());
}

TEST_F(TextInput, TheDelegateCutsTypedTextAndALineBreakEndsTyping)
{
    eng::TextInputField* f = field();
    ASSERT_TRUE(f && f->attachWithIME());
    // Drops the "attach" report so that the list at the end holds only what typing causes.
    recorder.reports.clear();
    recorder.cutTo = 2;
    ime().insertText("ABBA");
    EXPECT_EQ("AB", f->getText()) << "the field inserts what the delegate left";
    recorder.cutTo = 0;
    ime().insertText("A");
    EXPECT_EQ("AB", f->getText()) << "cut to nothing inserts nothing";
    // The cut has to be lifted first, or the "B" typed next would be emptied as well.
    recorder.cutTo = std::string::npos;
    // The text is split at the line break. Only "B" is offered to the delegate, the field then
    // detaches, and the "AAA" after the break is dropped.
    ime().insertText("B\nAAA");
    EXPECT_EQ("ABB", f->getText());
    EXPECT_FALSE(f->isAttachedWithIME()) << "return closes the keyboard";
    EXPECT_EQ((std::vector<std::string>{"insert ABBA 4", "insert A 1", "insert B 1", "detach"}), recorder.reports);
}

// Characters and bytes differ here: the text typed below is 1 + 3 + 3 = 7 bytes but counts as 3
// characters. Removing a single byte would leave broken UTF-8 behind.
TEST_F(TextInput, DeletingTakesOneWholeCharacter)
{
    eng::TextInputField* f = field();
    ASSERT_TRUE(f && f->attachWithIME());
    ime().insertText("A\xE4\xB8\xAD\xE4\xB8\xAD");
    EXPECT_EQ(3, f->getCharCount());
    recorder.reports.clear();
    ime().deleteBackward();
    EXPECT_EQ("A\xE4\xB8\xAD", f->getText());
    EXPECT_EQ(2, f->getCharCount());
    // Three more deletions follow for the two characters that are left, so the last one meets an
    // empty field.
    ime().deleteBackward();
    ime().deleteBackward();
    ime().deleteBackward();
    EXPECT_EQ("", f->getText());
    EXPECT_EQ((std::vector<std::string>{"delete \xE4\xB8\xAD", "delete \xE4\xB8\xAD", "delete A"}), recorder.reports)
        << "an empty field reports no deletion";
}

TEST_F(TextInput, PlaceholderShowsUntilTextIsEnteredAndTheSizeFollowsTheShownText)
{
    eng::TextInputField* f = field("AB");
    ASSERT_TRUE(f);
    // The two colours differ so that the label's colour tells whether the placeholder or the
    // entered text is showing.
    f->setPlaceholderColor(eng::Color3B{10, 20, 30});
    f->setColor(eng::Color3B{200, 100, 0});
    EXPECT_EQ("AB", f->getDisplayString());
    EXPECT_EQ(eng::Color3B({10, 20, 30}), f->getLabel()->getColor());
    EXPECT_EQ(eng::Size(40, 30), f->getContentSize()) << "two glyphs of 10 at size 20, the box's height";
    EXPECT_EQ("", f->getText());

    // Seven glyphs advance 10 each and are doubled by size 20, which makes 140 against a box width
    // of 100.
    f->setText("AAAAAAA");
    EXPECT_EQ("AAAAAAA", f->getDisplayString());
    EXPECT_EQ(eng::Color3B({200, 100, 0}), f->getLabel()->getColor());
    EXPECT_EQ(140.f, f->getContentSize().width) << "wider than the box: the text's own width";
    EXPECT_EQ(7, f->getCharCount());
    // The size follows the shown string, so two glyphs bring the width back to 40 while the seven
    // typed characters stay stored.
    f->setDisplayString("**");
    EXPECT_EQ("AAAAAAA", f->getText()) << "the shown string alone changes";
    EXPECT_EQ(40.f, f->getContentSize().width);
    EXPECT_FALSE(f->isHaveUnKnowChar());
    f->setText("AxB");
    EXPECT_TRUE(f->isHaveUnKnowChar()) << "the font has no x";
    // Clearing the text brings the placeholder back, as if nothing had been entered.
    f->setText("");
    EXPECT_EQ("AB", f->getDisplayString());
}

TEST_F(TextInput, ADelegateThatDrawsTheFieldKeepsItsOwnDrawingAway)
{
    eng::TextInputField* f = field("");
    ASSERT_TRUE(f);
    // With the anchor in the corner, the position is the field's left edge, and the sampled x
    // values can be counted from 10.
    f->setAnchorPoint(eng::Point(0, 0));
    f->setPosition(10, 40);
    f->setText("AB");
    scene->addChild(f);
    std::vector<uint8_t> px = frame();
    // The first glyph: 8 x 10 at size 10, drawn twice as large, at x 10..26.
    EXPECT_TRUE(rendertest::near(Pixel{255, 255, 255, 255}, at(px, 15, 50), 2)) << at(px, 15, 50);
    // The first glyph ends at x 26. The second starts one doubled advance further on, at 10 + 20 =
    // 30, so x 28 lies in the gap.
    EXPECT_EQ(kBlack, at(px, 28, 50)) << "between the glyphs";

    // From here onDraw returns true, which makes the field skip its own drawing. The same pixel
    // that was white must now be black.
    recorder.drawItself = true;
    px = frame();
    EXPECT_EQ(kBlack, at(px, 15, 50)) << "the delegate drew nothing, so nothing shows";
}

TEST_F(TextInput, AFieldWhoseFontDoesNotLoadStillTakesText)
{
    // Created directly, since the fixture's helper always passes the font that loads.
    eng::TextInputField* f = eng::TextInputField::create("AB", eng::Size(100, 30), 0, "Font/missing.fnt", 20.f);
    ASSERT_TRUE(f);
    EXPECT_EQ(nullptr, f->getLabel());
    f->setDelegate(&recorder);
    f->setPosition(60, 40);
    scene->addChild(f);
    EXPECT_EQ("AB", f->getDisplayString());
    // Without a label there is nothing to measure, so the width is 0. The height still comes from
    // the box.
    EXPECT_EQ(eng::Size(0, 30), f->getContentSize());

    ASSERT_TRUE(f->attachWithIME());
    // Editing doesn't depend on the font: the deletion still removes the whole three-byte
    // character, and "B" then follows "A".
    ime().insertText("A\xE4\xB8\xAD");
    ime().deleteBackward();
    ime().insertText("B");
    EXPECT_EQ("AB", f->getText());
    EXPECT_EQ(2, f->getCharCount());
    EXPECT_TRUE(f->isHaveUnKnowChar()) << "no font draws any character";
    // Both colour setters and the frame below must cope with a field that has no label.
    f->setColor(eng::Color3B{200, 100, 0});
    f->setPlaceholderColor(eng::Color3B{10, 20, 30});
    EXPECT_EQ(kBlack, at(frame(), 60, 40)) << "nothing drawn, nothing broken";
}
