// The checks of DefinitionChecks.h over every definition of the schema, module by module.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/MessageDispatch.h"
#include "tests/protocol/DefinitionChecks.h"

using namespace protocheck;

namespace {

// Runs the checks that the schema's definitions carry, such as round trip, dispatch and send, with
// one test instance for each module. ModuleNames supplies the parameters, and DefinitionsOf turns
// a module name into pointers to its definitions in schema order, so the list behind
// AllDefinitions() must outlive them. The checks return an empty text on success and a description
// otherwise. Dispatcher tests count decoded messages through a tap held by a TapScope, with the
// counter set to 0 before a count is taken.
std::vector<const Definition*> DefinitionsOf(const std::string& module)
{
    std::vector<const Definition*> defs;
    for (const Definition& def : AllDefinitions())
        if (module == def.module)
            defs.push_back(&def);
    return defs;
}

// These names become the test parameters, the suffixes of the test names and the keys looked up in
// ExpectedReceived, so they must be unique and made of characters that a test name accepts.
std::vector<std::string> ModuleNames()
{
    std::vector<std::string> names;
    for (const Module& m : AllModules())
        names.push_back(m.name);
    return names;
}

// Received ids of each module as the game connection's dispatch tables list them; the
// player module's feature range (900 and up) is checked where those messages are defined.
const std::map<std::string, std::vector<int>>& ExpectedReceived()
{
    // Built once, on the first call, by a lambda that is run on the spot. Later calls return the
    // same map.
    static const std::map<std::string, std::vector<int>> ids = [] {
        // Both ends are included: 328 to 338 adds 11 ids.
        auto range = [](std::vector<int>& v, int a, int b) {
            for (int i = a; i <= b; ++i)
                v.push_back(i);
        };
        std::map<std::string, std::vector<int>> m;
        m["battle"] = {101};
        m["friend"] = {202, 204, 205, 207, 209, 211, 214, 215, 216, 219, 220, 221, 223};
        // References into a std::map stay valid while other keys are added. The ids go in
        // ascending order because the final comparison is of whole vectors, order included.
        auto& guild = m["guild"] = {316, 318, 320, 322, 326};
        range(guild, 328, 338);
        guild.insert(guild.end(), {340, 341, 343});
        m["login"] = {501, 503, 504, 509, 512, 514, 516, 518, 549, 551, 555, 565, 567};
        m["mount"] = {603, 604, 605, 609, 611};
        auto& player = m["player"] = {703, 706, 708, 710, 712, 714, 715, 719, 721};
        range(player, 723, 729);
        range(player, 732, 736);
        player.insert(player.end(), {738, 740, 742, 744});
        range(player, 746, 754);
        range(player, 756, 760);
        player.insert(player.end(), {764});
        range(player, 766, 769);
        player.insert(player.end(), {772, 773, 776, 778, 781, 782, 791, 793, 796, 798});
        player.insert(player.end(), {801, 804, 806, 808, 810, 812, 814, 815, 817, 819, 822, 825,
                                     827, 829, 832, 839, 840, 842, 843, 844, 846, 848, 850, 853});
        range(player, 857, 860);
        player.insert(player.end(), {862, 863, 865, 866, 868, 869, 871, 872, 875, 878, 879,
                                     880, 882, 884, 886, 888, 890, 892, 894, 896, 898, 899});
        m["task"] = {1502, 1503, 1506, 1507, 1509, 1510, 1512, 1515, 1517, 1518, 1519, 1520};
        m["team"] = {1602, 1603, 1606, 1607, 1609, 1611, 1613, 1616, 1618, 1620, 1621, 1623, 1625};
        auto& toplist = m["toplist"] = {};
        range(toplist, 1709, 1715);
        range(toplist, 1724, 1727);
        toplist.insert(toplist.end(), {1729, 1731, 1732, 1737, 1739});
        return m;
    }();
    return ids;
}

// Holds no state; it exists to carry the module name as the test parameter.
class ModuleDefinitions : public testing::TestWithParam<std::string> {};

TEST_P(ModuleDefinitions, EveryDefinitionRoundTripsAndRefusesEveryTruncation)
{
    for (const Definition* def : DefinitionsOf(GetParam())) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            // The seed comes from the definition's id, so a failure repeats on the next run. Id
            // 101 gets 8020, 15939 and 23858; ids below 7919 share no seed with one another.
            Filler filler(seed * 7919 + static_cast<std::uint64_t>(def->id));
            EXPECT_EQ(def->roundTrip(filler), "") << def->name << " (" << def->id << ")";
        }
    }
}

// Gives DoMessage the signature of a module dispatcher so the same check can run from the root. It
// reports true whatever the message was, so its result says nothing about whether a module took
// it.
bool RootDispatcher(char* msg, int len)
{
    DoMessage(msg, len);
    return true;
}

TEST_P(ModuleDefinitions, ReceivedMessagesAreDecodedByTheirDispatcherAndCutOnesDropped)
{
    for (const Definition* def : DefinitionsOf(GetParam())) {
        // Definitions that are not received have no dispatcher case to exercise here;
        // OnlyReceivedIdsHaveADispatcherCase covers them.
        if (!def->received)
            continue;
        Filler filler(static_cast<std::uint64_t>(def->id));
        EXPECT_EQ(def->dispatch(filler, def->id, def->dispatcher), "") << def->name << " (" << def->id << ")";
        // The root gets a different seed, so its pass runs on other field values than the module's
        // own pass.
        Filler again(static_cast<std::uint64_t>(def->id) + 1);
        EXPECT_EQ(def->dispatch(again, def->id, RootDispatcher), "")
            << def->name << " (" << def->id << ") from the root";
    }
}

TEST_P(ModuleDefinitions, RequestsLeaveAsTheFrameTheirWriterGives)
{
    for (const Definition* def : DefinitionsOf(GetParam())) {
        // Definitions the client does not send are left out.
        if (!def->sent)
            continue;
        Filler filler(static_cast<std::uint64_t>(def->id) + 17);
        EXPECT_EQ(def->send(filler, def->id), "") << def->name << " (" << def->id << ")";
    }
}

// Record numbers and ids the client only sends have no case in any dispatcher; every
// received id has a case in exactly one, its own module's.
TEST_P(ModuleDefinitions, OnlyReceivedIdsHaveADispatcherCase)
{
    // Static, so that the lambda can count in it without a capture.
    static int taps = 0;
    TapScope scope([](int, const char*, const void*) { ++taps; });
    // The bytes need not form a valid body: a two-byte string length read from them is 0x0101, or
    // 257, more than the 64 bytes hold. The expected counts depend on the id alone.
    const std::string body(64, '\x01');
    for (const Definition* def : DefinitionsOf(GetParam())) {
        std::string msg = Message(def->id, body.data(), body.size());
        for (const Module& m : AllModules()) {
            taps = 0;
            // Ownership is decided by comparing dispatcher functions. Any other module that takes
            // the id fails the check, as does the owner when the id is not a received one.
            const bool own = m.dispatcher == def->dispatcher;
            const bool taken = m.dispatcher(msg.data(), static_cast<int>(msg.size()));
            EXPECT_EQ(taken, own && def->received) << def->name << " (" << def->id << ") in " << m.name;
            EXPECT_EQ(taps, taken ? 1 : 0) << def->name;
        }
        taps = 0;
        // The root must lead to one tap for a received id, so a message that two modules handled
        // would show as 2.
        DoMessage(msg.data(), static_cast<int>(msg.size()));
        EXPECT_EQ(taps, def->received ? 1 : 0) << def->name << " (" << def->id << ") from the root";
    }
}

// Compares the schema with the hand-written list in both directions, so an id missing from either
// side fails. A new module needs an entry in that list, since at() throws for an unknown name.
TEST_P(ModuleDefinitions, DispatchedIdsAreTheModulesReceivedIds)
{
    std::vector<int> dispatched;
    for (const Definition* def : DefinitionsOf(GetParam()))
        if (def->received && !(GetParam() == "player" && def->id >= 900))
            dispatched.push_back(def->id);
    EXPECT_EQ(dispatched, ExpectedReceived().at(GetParam()));
}

// The generator names each instance after its module in place of a running number, so a failure
// shows the module at once.
INSTANTIATE_TEST_SUITE_P(Schema, ModuleDefinitions, testing::ValuesIn(ModuleNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Dispatchers, ShortOrUnknownMessagesAreNotTaken)
{
    static int taps = 0;
    TapScope scope([](int, const char*, const void*) { ++taps; });
    // One byte is too short to hold the two-byte id, so a dispatcher has to check the length
    // before it reads the id.
    char one[1] = {0};
    // The id is stored low byte first: 0xD0, 0x07 is 0x07D0.
    char unknown[4] = {'\xD0', '\x07', 0, 0};  // 2000: no module's
    for (const Module& m : AllModules()) {
        EXPECT_FALSE(m.dispatcher(one, 1)) << m.name;
        EXPECT_FALSE(m.dispatcher(unknown, 4)) << m.name;
    }
    EXPECT_EQ(taps, 0);
}

}  // namespace
