// Receivers decode a message that carries strings or vectors into a record kept from one
// message of its kind to the next: each message must show exactly its own fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/MessageDispatch.h"
#include "protocol/ReceiverTable.h"
#include "protocol/pk_all.h"

namespace {

// The number n runs through most fields, so mails with different numbers encode differently, and
// text sets how long the strings are.
pk::MailInfo Mail(int n, const std::string& text)
{
    pk::MailInfo mail;
    mail.mailId = 1000 + n;
    mail.kind = n;
    mail.read = n & 1;
    mail.sender = "sender " + std::to_string(n);
    mail.title = text;
    mail.content = text + text;
    mail.gold = 10 * n;
    return mail;
}

std::string Body(const pk::RequestMailListAck& v)
{
    std::string out(pk::SizeOfRequestMailListAck(v), '\0');
    char* p = out.data();
    pk::WriteRequestMailListAck(p, v);
    return out;
}

// DoMessage takes a message without the frame's length: two bytes of id, then the body.
std::string Message(const std::string& body)
{
    const auto id = static_cast<std::uint16_t>(pk::MSG_RequestMailListAck);
    return std::string(reinterpret_cast<const char*>(&id), 2) + body;
}

// What the tap saw, encoded again: equal to the body sent when nothing of an earlier
// message is left in the record.
std::vector<std::string> g_seen;
// Addresses only, for telling records apart; the records themselves are reused, so do not read
// through these later.
std::vector<const void*> g_records;
void (*g_inside)() = nullptr;

void Tap(int, const char*, const void* record)
{
    ASSERT_NE(record, nullptr);
    g_records.push_back(record);
    // The hook is cleared before it runs because it dispatches another message, which enters this
    // function again; left set, it would call itself without end.
    if (void (*inside)() = g_inside) {
        g_inside = nullptr;
        inside();
    }
    // Encoded only after the hook has returned, so damage done by the nested message would show.
    // This also puts the inner message first in g_seen, while g_records has the outer one first.
    g_seen.push_back(Body(*static_cast<const pk::RequestMailListAck*>(record)));
}

class KeptRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen.clear();
        g_records.clear();
        g_inside = nullptr;
        pk::SetDispatchTap(Tap);
    }
    // The tap is global and would otherwise stay in place for tests that follow.
    void TearDown() override { pk::SetDispatchTap(nullptr); }

    static void Dispatch(const pk::RequestMailListAck& v)
    {
        std::string msg = Message(Body(v));
        DoMessage(msg.data(), static_cast<int>(msg.size()));
    }
};

TEST_F(KeptRecords, AShorterMessageShowsNothingOfTheLongerOneBefore)
{
    pk::RequestMailListAck longer, shorter, empty;
    for (int i = 0; i < 3; ++i)
        longer.mails.push_back(Mail(i + 1, std::string(300, char('a' + i))));
    shorter.mails.push_back(Mail(7, ""));
    shorter.mails[0].sender.clear();

    // The order is the point: three long mails, one with empty strings, none at all, then the long
    // ones again, so the kept record must shrink, empty and grow.
    for (const pk::RequestMailListAck* v : {&longer, &shorter, &empty, &longer}) {
        const std::size_t before = g_seen.size();
        Dispatch(*v);
        ASSERT_EQ(g_seen.size(), before + 1);
        EXPECT_EQ(g_seen.back(), Body(*v));
    }
}

TEST_F(KeptRecords, AMessageReceivedWhileItsKindIsHandledGetsARecordOfItsOwn)
{
    // Static, because the hook is a plain function pointer and its lambda can capture nothing.
    static pk::RequestMailListAck outer, inner;
    outer.mails = {Mail(1, "outer"), Mail(2, "outer too")};
    inner.mails = {Mail(3, std::string(100, 'i'))};
    g_inside = [] { Dispatch(inner); };

    Dispatch(outer);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0], Body(inner));
    EXPECT_EQ(g_seen[1], Body(outer));  // the outer record is untouched by the inner one
    // Both records are in use at the same moment, so equal addresses would mean the inner message
    // was decoded over the outer one.
    EXPECT_NE(g_records[0], g_records[1]);
}

TEST_F(KeptRecords, ABodyThatDoesNotDecodeIsNotHandedOnAndTheNextOneDecodesWhole)
{
    pk::RequestMailListAck v;
    v.mails = {Mail(1, std::string(40, 'x')), Mail(2, std::string(40, 'y'))};
    std::string msg = Message(Body(v));
    // Tap refuses a null record, which is just what is expected here, so a simpler one notes the
    // pointer.
    pk::SetDispatchTap([](int, const char*, const void* record) { g_records.push_back(record); });
    std::string cut = msg.substr(0, msg.size() - 30);  // the second mail ends early
    DoMessage(cut.data(), static_cast<int>(cut.size()));
    ASSERT_EQ(g_records.size(), 1u);
    EXPECT_EQ(g_records[0], nullptr);

    // The failed decode may have left the first mail in the kept record; the next message must
    // show its single mail and nothing else.
    pk::SetDispatchTap(Tap);
    pk::RequestMailListAck next;
    next.mails = {Mail(5, "z")};
    Dispatch(next);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], Body(next));
}

}  // namespace
