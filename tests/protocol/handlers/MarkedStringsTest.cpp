// Every received message kind, filled by the schema's walker with a numbered
// item-tag marker in each of its strings, reaches the client from the
// loopback peer; no label may parse a marker, as no escape lets one through.
// A label that does looks the marker's item up under its request key, and
// the case names the kind, the field and the label's place in the windows.
// The sample resources are on the search path as the world is entered, so
// the main HUD loads with its windows and the handlers open what they open
// for a player.
#include "protocol/handlers/HandlerTestSupport.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "UI/MarkupMarker.h"
#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "protocol/pk_player_social.h"
#include "tests/protocol/DefinitionChecks.h"
#include "tools/protodump/DumpPrinter.h"

namespace {

using handlertest::HandlerWorld;

// Each kind is filled once per integer value: a kind's handler often shows a
// text only for one result or kind code, 0 or a small one.
constexpr std::uint64_t kIntegerFills[] = {0, 1, 2};

struct Kind {
    const char* name;
    int id;
    std::string (*encode)(protocheck::Filler&);
};

// The received kinds with a string (or blob) somewhere in them.
std::vector<Kind> receivedKinds()
{
    std::vector<Kind> out;
    for (const protocheck::Definition& d : protocheck::AllDefinitions()) {
        if (!d.received || d.isRecord)
            continue;
        int strings = 0;
        protocheck::Filler counter(1);
        counter.setLimits(1, 1, 1);
        counter.setStrings([&strings] {
            ++strings;
            return std::string();
        });
        d.encode(counter);
        if (strings > 0)
            out.push_back({d.name, d.id, d.encode});
    }
    return out;
}

// The field that holds a marker, from the dump of the body: the key before it.
std::string fieldOf(int id, const std::string& body, const std::string& marker)
{
    for (const protodump::MessageKind& kind : protodump::MessageKinds()) {
        if (kind.id != id || !kind.decode)
            continue;
        pk::Reader in(body.data(), body.data() + body.size());
        protodump::DumpPrinter printer;
        if (!kind.decode(in, printer))
            return "?";
        const std::string& text = printer.text();
        const size_t at = text.find("=\"" + marker + "\"");
        if (at == std::string::npos)
            return "a blob";
        const size_t start = text.find_last_of(" {[,", at);
        return text.substr(start == std::string::npos ? 0 : start + 1,
                           at - (start == std::string::npos ? 0 : start + 1));
    }
    return "?";
}

// Where a label stands: the names of the elements above it.
std::string placeOf(const std::string& request)
{
    const size_t comma = request.find(',');
    if (comma == std::string::npos)
        return request;
    const int number = std::atoi(request.c_str() + comma + 1);
    const eng::Node* label = nullptr;
    if (request.compare(0, comma, "UIText") == 0)
        label = UIText::m_UITexts.find(number);
    else if (request.compare(0, comma, "UITextEx") == 0)
        label = UITextEx::m_UITextExs.find(number);
    if (!label)
        return request + " (gone)";
    std::string place;
    for (const eng::Node* n = label->getParent(); n; n = n->getParent()) {
        const UI* element = dynamic_cast<const UI*>(n);
        if (element && !element->getName().empty())
            place = element->getName() + (place.empty() ? "" : "/" + place);
    }
    return request + " in " + (place.empty() ? "no window" : place);
}

class MarkedStrings : public HandlerWorld, public testing::WithParamInterface<Kind> {
protected:
    // The world enters with the main HUD and the windows it makes.
    void beforeWorld() override
    {
        std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
        paths.push_back(std::string(QV_RUN_RESOURCES) + "/");
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        // The sample texts, so that the names the handlers format into them
        // reach the labels; the texts they leave blank are "t<id>".
        std::ifstream file(std::string(QV_RUN_RESOURCES) + "/Data/Config/gameUTF8.text", std::ios::binary);
        const std::string sample((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(sample.empty());
        std::string texts;
        size_t start = 0;
        for (int id = 0; id <= 2000; ++id) {
            const size_t end = start < sample.size() ? sample.find('^', start) : std::string::npos;
            const std::string entry = end == std::string::npos ? "" : sample.substr(start, end - start);
            start = end == std::string::npos ? sample.size() : end + 1;
            texts += (entry.empty() || entry == " " ? "t" + std::to_string(id) : entry) + "^";
        }
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(texts);
    }

    // Sends the frame and the peer's marker message after it, and runs frames
    // until the marker has been handled or the connection is gone (a kind may
    // end the session); then one frame draws what the handler left.
    void send(const std::string& bytes)
    {
        pk::SysMessage done;
        done.kind = 99;
        const std::string line = "OnSysMessage presentation[99] dropped";
        const int before = logCount(line);
        ASSERT_TRUE(server.sendAll(bytes + QV_FRAME(SysMessage, done)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (logCount(line) == before && g_Net.IsConnected() && std::chrono::steady_clock::now() < deadline)
            frame(0.f);
        frame(0.f);
    }
};

TEST_P(MarkedStrings, NoLabelParsesAMarker)
{
    const Kind& kind = GetParam();
    uitest::MarkerWatch watch;
    struct Sent {
        std::uint64_t integers;
        std::string body;
    };
    std::map<int, Sent> sentOf;  // marker number -> its body
    int next = 0;
    for (const std::uint64_t integers : kIntegerFills) {
        if (!g_Net.IsConnected())
            break;
        const int first = next;
        protocheck::Filler filler(1);
        filler.setLimits(1, 1, 1);
        filler.setIntegers(integers);
        filler.setStrings([&next] { return uitest::markupMarker(next++); });
        const std::string body = kind.encode(filler);
        for (int m = first; m < next; ++m)
            sentOf[m] = {integers, body};
        send(handlertest::rawFrame(kind.id, body));
        // Tips and banner lines still waiting for their turn are parsed when they show.
        MarkupLines lines;
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            ParseMarkup(tip.text, MarkupLevel::Basic, "a waiting tip", watch, lines);
        for (const std::string& line : CSystemMessageUI::instance()->getQueue())
            ParseMarkup(line, MarkupLevel::Basic, "a waiting banner line", watch, lines);
    }
    std::set<std::pair<int, std::string>> reported;
    for (const uitest::MarkerWatch::Parse& p : watch.parses()) {
        if (!reported.insert({p.marker, p.request}).second)
            continue;
        const auto it = sentOf.find(p.marker);
        ASSERT_NE(sentOf.end(), it) << "marker " << p.marker << " was never sent";
        ADD_FAILURE() << kind.name << " with integers " << it->second.integers << ": field "
                      << fieldOf(kind.id, it->second.body, uitest::markupMarker(p.marker)) << " parsed by "
                      << placeOf(p.request);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReceivedKind, MarkedStrings, testing::ValuesIn(receivedKinds()),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
