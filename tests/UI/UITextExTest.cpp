// The extended label: the small-screen scale, line heights of icons and
// voice runs, wrapping, voice keys, a voice run's text shown as written, the run callback from real touches and
// the not-used check with its own counter.
#include <gtest/gtest.h>

#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "UITestSupport.h"
#include "engine/LabelBMFont.h"

using namespace uitest;

namespace {

// The button font: no small-screen scale, so sizes are the font's own.
constexpr const char* kFont = "Font/button_font.fnt";

// Lays out extended labels from markup and checks the resulting lines and runs: their type, id,
// text, size and position. The parse fills the lines when a label is made, and voice buttons with
// them; the labels of text runs come with the first drawing, so tests that tap runs or look at
// those objects run a frame first. Labels hang in one window at the origin, and onNode appends the
// runs reported by clicks to touched, which each test starts empty.
class TextExTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        window = element(UIManager::uiRoot(), "Chat", 0, 0, 0, 0);
        UIManager::Instance()->GetUIMap()["Chat"] = window;
        touched.clear();
    }
    void TearDown() override
    {
        // Has to come before the base TearDown, which deletes the view and clears the pointer.
        view->setFrameSize(float(kWidth), float(kHeight));
        WindowSceneTest::TearDown();
    }
    UITextEx* label(const std::string& text, float w, float h, int align = 34, const char* font = kFont)
    {
        // The 18 passed as size does not show in the results: unscaled text measures 24. A box
        // width of 0 means no wrapping, so lines end at line breaks alone. The factory's label
        // belongs to the autorelease pool, hence no release after addChild.
        UITextEx* l = UITextEx::initUITextWithString(text, 18.f, eng::Size(w, h), font, align, 0, 0);
        window->addChild(l);
        return l;
    }
    static float width(const std::string& text) { return calculateBmTextWidth(text, kFont); }
    static void onNode(TextLineEx::TextNode* node, void* user)
    {
        static_cast<std::vector<std::pair<int, long long>>*>(user)->emplace_back(node->type, node->id);
    }
    UI* window = nullptr;
    std::vector<std::pair<int, long long>> touched;
};

}  // namespace

TEST_F(TextExTest, SmallScreensScaleTheDefaultFontOnly)
{
    // Set before the label is made, since the scale is read right after. At 540 high it is 640 /
    // 540, about 1.19, and 24 becomes about 28.4.
    view->setFrameSize(960, 540);
    UITextEx* scaled = label("abc", 0, 0, 34, "Font/ms_font.fnt");
    const float scale = 640.f / 540.f;
    EXPECT_TRUE(scaled->isFontScaled());
    EXPECT_FLOAT_EQ(24.f * scale, scaled->getTextSize());
    const TextLineEx::TextNode& run = scaled->getTextLines()[0].nodes[0];
    EXPECT_FLOAT_EQ(calculateBmTextWidth("abc", "Font/ms_font.fnt") * scale, run.width);
    EXPECT_FLOAT_EQ(24.f * scale, run.height);

    UITextEx* other = label("abc", 0, 0, 34, kFont);
    EXPECT_FALSE(other->isFontScaled()) << "another font file";
    EXPECT_EQ(24.f, other->getTextSize());

    // The same formula would give 640 / 720 here and shrink the text; the label must keep the
    // font's own 24 instead.
    view->setFrameSize(1280, 720);
    UITextEx* large = label("abc", 0, 0, 34, "Font/ms_font.fnt");
    EXPECT_FALSE(large->isFontScaled());
    EXPECT_EQ(24.f, large->getTextSize());
}

TEST_F(TextExTest, LinesTakeTheHeightOfTheirTallestRun)
{
    UITextEx* l = label("x@V3y\nplain", 0, 0);
    ASSERT_EQ(2u, l->getTextLines().size());
    EXPECT_EQ(34.f, l->getTextLines()[0].height) << "a VIP mark is 34 high";
    EXPECT_EQ(24.f, l->getTextLines()[1].height);
    EXPECT_EQ(58, l->getHeight()) << "the block is the sum of the lines";
    // The icon splits its line into three runs, x, the mark and y, so it is the second. Its y is
    // the block's 58 less the line's 34, which leaves 24 for the line below.
    const TextLineEx::TextNode& icon = l->getTextLines()[0].nodes[1];
    EXPECT_EQ(NODE_ICON, icon.type);
    EXPECT_EQ("V3", icon.text);
    EXPECT_EQ(34.f, icon.width);
    EXPECT_EQ(int(width("x") + 34 + width("y")), l->getMaxLineWidth());
    // Top alignment: the first line's lower edge lies one line height down.
    EXPECT_EQ(58.f - 34.f, icon.position.y);
    EXPECT_EQ(0.f, l->getTextLines()[1].nodes[0].position.y);

    UITextEx* empty = label("\n\nx", 0, 0);
    ASSERT_EQ(3u, empty->getTextLines().size());
    EXPECT_EQ(0.f, empty->getTextLines()[0].height) << "before any wrap a line without runs is 0 high";
    EXPECT_EQ(24.f, empty->getTextLines()[1].height) << "an empty run is one text line";
}

TEST_F(TextExTest, IconsAndVoiceRunsThatDoNotFitStartTheirOwnLine)
{
    // Grows the text to just under 150 points. It fits the box of 200 by itself, but not together
    // with the 102-point voice button, which has to move down.
    std::string text = "a";
    while (width(text + "a") < 150)
        text += "a";
    UITextEx* voice = label(text + "<voice=9>5</voice>", 200, 0);
    ASSERT_EQ(2u, voice->getTextLines().size());
    const TextLineEx& second = voice->getTextLines()[1];
    EXPECT_EQ(102.f, second.width);
    EXPECT_EQ(34.f, second.height);
    ASSERT_EQ(1u, second.nodes.size());
    EXPECT_EQ(NODE_VOICE, second.nodes[0].type);
    EXPECT_EQ(9, second.nodes[0].id);
    ASSERT_NE(nullptr, second.nodes[0].object) << "voice buttons are made by the parse";
    EXPECT_NE(nullptr, second.nodes[0].object->getChildByTag(1)) << "with their unplayed marker";

    // After a wrapped icon line the next source line starts 34 high.
    UITextEx* icon = label("abc@V3\nx", width("abc") + 10, 0);
    // The third line holds just x, 24 high by itself, so its 34 comes from the wrapped icon line
    // before it. After an icon that did not wrap, the next line is 24 high again.
    ASSERT_EQ(3u, icon->getTextLines().size());
    EXPECT_EQ(34.f, icon->getTextLines()[1].width);
    EXPECT_EQ(34.f, icon->getTextLines()[2].height);
}

// A voice run's button shows the run's text, which was escaped peer text:
// the button's own label must not read it as markup again.
TEST_F(TextExTest, AVoiceButtonShowsItsRunsCharacters)
{
    const struct {
        const char* what;
        std::string peerText;
    } cases[] = {
        {"an item tag", markupMarker(1)},
        {"a colour tag", "<C=255,0,0>red"},
        {"a tag left open", "a<b"},
        {"an emoticon", "@12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the label, so that it sees the lookups of the label's own parse and of the
        // button's.
        MarkerWatch watch;
        UITextEx* l = label("<voice=9>" + MarkupEscape(c.peerText) + "</voice>", 0, 0);
        ASSERT_EQ(1u, l->getTextLines().size());
        ASSERT_EQ(1u, l->getTextLines()[0].nodes.size());
        const TextLineEx::TextNode& voice = l->getTextLines()[0].nodes[0];
        ASSERT_EQ(NODE_VOICE, voice.type);
        EXPECT_EQ(c.peerText, voice.text);
        ASSERT_NE(nullptr, voice.object);
        // The button's label adds the closing quote itself; the run's text, checked above, has
        // none. A second parse would take a<b for the start of a tag and lose characters.
        EXPECT_EQ(c.peerText + "'", shownText(dynamic_cast<UI*>(voice.object)));
        EXPECT_TRUE(watch.parses().empty()) << "the button's label looked an item up";
    }
}

TEST_F(TextExTest, TextWrapsBetweenCharactersWithTheMargin)
{
    UITextEx* l = label("欢迎来到游戏世界，祝你玩得愉快！", 120, 0);
    ASSERT_GT(l->getTextLines().size(), 1u);
    std::string joined;
    for (size_t i = 0; i < l->getTextLines().size(); ++i) {
        const TextLineEx& line = l->getTextLines()[i];
        EXPECT_EQ(24.f, line.height);
        EXPECT_LE(line.width, 120.f);
        for (const TextLineEx::TextNode& n : line.nodes)
            joined += n.text;
    }
    // The runs joined in order give the source again: wrapping drops and adds nothing.
    EXPECT_EQ("欢迎来到游戏世界，祝你玩得愉快！", joined);
    EXPECT_EQ(24 * int(l->getTextLines().size()), l->getHeight());
}

// Blanks in chat lines and links keep their place and advance; a line that
// wraps at a blank keeps it at the end of the line.
TEST_F(TextExTest, BlanksKeepTheirAdvance)
{
    struct Case {
        const char* markup;
        float box;
        std::vector<std::string> lines;  // the runs of each line, joined
    };
    // The last case leaves 25 points after Mira, one more than this margin. The blank still goes
    // onto the first line, and Song starts the second without one.
    const float margin = 24.f;
    const Case cases[] = {
        {"Mira Song", 0, {"Mira Song"}},
        {"<N=5>Mira Song</N>  says hi ", 0, {"Mira Song  says hi "}},
        {" <C=255,0,0>Mira</C> Song", 0, {" Mira Song"}},
        {"Mira Song", width("Mira") + margin + 1, {"Mira ", "Song"}},
    };
    for (const Case& c : cases) {
        UITextEx* l = label(c.markup, c.box, 0);
        std::vector<std::string> lines;
        for (const TextLineEx& line : l->getTextLines()) {
            std::string text;
            // Follows the runs from the first one's position: each must begin exactly where the
            // one before it ends, so a dropped or narrowed blank shows up as a gap or an overlap.
            float x = line.nodes.empty() ? 0.f : line.nodes[0].position.x;
            for (const TextLineEx::TextNode& n : line.nodes) {
                EXPECT_EQ(x, n.position.x) << c.markup << ": run \"" << n.text << "\"";
                EXPECT_EQ(width(n.text), n.width) << c.markup;
                x += n.width;
                text += n.text;
            }
            EXPECT_EQ(width(text), line.width) << c.markup;
            lines.push_back(text);
        }
        EXPECT_EQ(c.lines, lines) << c.markup;
    }
}

TEST_F(TextExTest, LineLimitAndSpanDoNotChangeTheLayout)
{
    UITextEx* plain = label("<N=5>Bob</N>: hello\nworld", 100, 0);
    // The last two arguments are the line limit 1 and the span 5. The label keeps both values, yet
    // the text still fills the same lines, at least two because of the line break.
    UITextEx* limited =
        UITextEx::initUITextWithString("<N=5>Bob</N>: hello\nworld", 18.f, eng::Size(100, 0), kFont, 34, 1, 5);
    EXPECT_EQ(1, limited->getMaxLines());
    EXPECT_EQ(5, limited->getLineSpan());
    ASSERT_EQ(plain->getTextLines().size(), limited->getTextLines().size());
    for (size_t i = 0; i < plain->getTextLines().size(); ++i) {
        ASSERT_EQ(plain->getTextLines()[i].nodes.size(), limited->getTextLines()[i].nodes.size());
        for (size_t j = 0; j < plain->getTextLines()[i].nodes.size(); ++j)
            EXPECT_EQ(plain->getTextLines()[i].nodes[j].position, limited->getTextLines()[i].nodes[j].position);
    }
}

TEST_F(TextExTest, AClickReportsTheRunUnderTheTouch)
{
    UITextEx* l = label("<N=5>Bob</N> says <I=77>[Ring]</I>", 400, 30, 18);
    l->setPosition(20, 100);
    l->setNodeFunc(onNode, &touched);
    frame();  // drawing makes the run labels
    const std::vector<TextLineEx::TextNode>& runs = l->getTextLines()[0].nodes;
    ASSERT_EQ(3u, runs.size());
    // Run positions are relative to the label, so its own position (20, 100) is added; the window
    // stands at the origin and adds nothing.
    auto middleOf = [&](const TextLineEx::TextNode& n) {
        return eng::Point(20 + n.position.x + n.width / 2, 100 + n.position.y + n.height / 2);
    };
    const eng::Point bob = middleOf(runs[0]), says = middleOf(runs[1]), ring = middleOf(runs[2]);
    tap(bob.x, bob.y);
    tap(ring.x, ring.y);
    tap(says.x, says.y);
    tap(390, 110);  // inside the label, right of every run
    frame();
    EXPECT_EQ((std::vector<std::pair<int, long long>>{{NODE_PLAYER, 5}, {NODE_ITEM, 77}, {NODE_TEXT, 0}}), touched);

    l->setNodeFunc(nullptr, nullptr);
    tap(bob.x, bob.y);
    frame();
    EXPECT_EQ(3u, touched.size()) << "no callback: nothing";

    // A link that names nothing is not reported.
    UITextEx* forged = label("<N=0>Nobody</N><I=-4>[Gem]</I>", 400, 30, 18);
    // Placed clear of the first label, which ends at y = 130. The callback is set, so the silence
    // comes from the ids 0 and -4; plain text was reported above with id 0.
    forged->setPosition(20, 200);
    forged->setNodeFunc(onNode, &touched);
    frame();
    const std::vector<TextLineEx::TextNode>& bad = forged->getTextLines()[0].nodes;
    ASSERT_EQ(2u, bad.size());
    for (const TextLineEx::TextNode& n : bad)
        tap(20 + n.position.x + n.width / 2, 200 + n.position.y + n.height / 2);
    frame();
    EXPECT_EQ(3u, touched.size());
}

TEST_F(TextExTest, VoiceKeysGoToTheFirstVoiceButton)
{
    UITextEx* l = label("<voice=1>3</voice> and <voice=2>4</voice>", 0, 0);
    // These point into the label's own runs, so they show what setVoiceKey changes, but hold only
    // until the label is laid out anew.
    std::vector<const TextLineEx::TextNode*> voices;
    for (const TextLineEx::TextNode& n : l->getTextLines()[0].nodes)
        if (n.type == NODE_VOICE)
            voices.push_back(&n);
    ASSERT_EQ(2u, voices.size());
    l->setVoiceKey(77, false);
    EXPECT_EQ(77, l->getVoiceKey());
    EXPECT_EQ(77, voices[0]->voiceKey);
    EXPECT_FALSE(voices[0]->unplayed);
    EXPECT_FALSE(voices[0]->object->getChildByTag(1)->isVisible());
    EXPECT_TRUE(voices[1]->object->getChildByTag(1)->isVisible()) << "only the first";
    EXPECT_EQ(0, voices[1]->voiceKey);

    UITextEx* none = label("no voice", 0, 0);
    // Without a voice run the key has nowhere else to go, and the label itself still keeps it.
    none->setVoiceKey(5, true);
    EXPECT_EQ(5, none->getVoiceKey());
}

TEST_F(TextExTest, NotUsedLabelsGiveBackTheirObjectsAndGetThemAgain)
{
    UITextEx* shown = label("<C=255,0,0>shown</C>", 200, 30);
    UITextEx* hidden = label("<C=255,0,0>hidden</C><voice=1>3</voice>", 300, 40);
    frame();
    hidden->setVoiceKey(1, false);  // played: drawn again without its marker
    hidden->setVisible(false);
    // Both labels go through the same 301 frames; being drawn or not is what sets them apart. The
    // hidden one loses its objects but keeps its runs, from which the objects can be made again.
    for (int i = 0; i < 301; ++i)
        frame();
    for (const TextLineEx::TextNode& n : hidden->getTextLines()[0].nodes)
        EXPECT_EQ(nullptr, n.object) << n.text;
    EXPECT_EQ(0u, hidden->getChildrenCount());
    EXPECT_NE(nullptr, shown->getTextLines()[0].nodes[0].object) << "drawn every frame: kept";

    hidden->setVisible(true);
    frame();
    const std::vector<TextLineEx::TextNode>& runs = hidden->getTextLines()[0].nodes;
    ASSERT_EQ(2u, runs.size());
    auto* text = dynamic_cast<eng::LabelBMFont*>(runs[0].object);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("hidden", text->getString());
    EXPECT_EQ((eng::Color3B{255, 0, 0}), text->getColor());
    // The parse made this button the first time; now drawing makes it from the run. The played
    // state is kept in the run too, so the marker is left out and not just hidden.
    ASSERT_NE(nullptr, runs[1].object);
    EXPECT_EQ(runs[1].position, runs[1].object->getPosition());
    EXPECT_EQ(nullptr, runs[1].object->getChildByTag(1)) << "a played voice run gets no marker";
}

TEST_F(TextExTest, ItemRequestsNameTheLabelByItsNumber)
{
    UITextEx* a = label("x", 0, 0);
    UITextEx* b = label("y", 0, 0);
    EXPECT_NE(a->getRegistryNumber(), b->getRegistryNumber());
    EXPECT_EQ(a, UITextEx::m_UITextExs.at(a->getRegistryNumber()));
    // Read while b still exists, since the pointer is not to be used after the removal. A reply
    // that comes late carries this number, finds no entry and is ignored.
    const int number = b->getRegistryNumber();
    window->removeChild(b, true);
    frame();  // the frame's pool lets it go
    EXPECT_EQ(0u, UITextEx::m_UITextExs.count(number));
    UITextEx::OnServerReturnItemCfg(number);  // gone: nothing happens
    // The same call for a label still in the registry: after the reply its run must still read z,
    // without the colour tag.
    a->setText("<C=1,2,3>z");
    UITextEx::OnServerReturnItemCfg(a->getRegistryNumber());
    EXPECT_EQ("z", a->getTextLines()[0].nodes[0].text);
}
