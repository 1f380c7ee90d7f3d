// The bridge's in-process back end: lookup by class, method and signature,
// conversion of arguments and results by the signature, and failures that
// leave the caller's value untouched.

#include "platform/bridge/JavaBridge.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
constexpr const char* kQuorvel = "com/velqomart/quorvel/Quorvel";
constexpr const char* kSdk = "com/velqomart/quorvel/ThirdPartSdk";

class BridgeHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        bridge::setJavaVM(nullptr);
        bridge::clearHandlers();
    }
    void TearDown() override { bridge::clearHandlers(); }
};

TEST_F(BridgeHost, MissingMethodIsNotFoundAndLeavesOutUntouched)
{
    int i = 7;
    bool b = true;
    long long l = 9;
    float f = 1.5f;
    std::string s = "keep";
    EXPECT_FALSE(bridge::callStaticVoid(kC2Java, "exitGame", "()V"));
    EXPECT_FALSE(bridge::callStaticInt(kQuorvel, "getPlatformID", "()I", i));
    EXPECT_FALSE(bridge::callStaticBool(kC2Java, "isThing", "()Z", b));
    EXPECT_FALSE(bridge::callStaticLong(kC2Java, "getBig", "()J", l));
    EXPECT_FALSE(bridge::callStaticFloat(kC2Java, "getRatio", "()F", f));
    EXPECT_FALSE(bridge::callStaticString(kC2Java, "getMacAddress", "()Ljava/lang/String;", s));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(b);
    EXPECT_EQ(l, 9);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(s, "keep");
}

TEST_F(BridgeHost, LookupNeedsClassMethodAndSignatureToMatch)
{
    bridge::registerHandler(kQuorvel, "getPlatformID", "()I", [](const auto&) { return bridge::Value(30); });
    int out = -1;
    EXPECT_TRUE(bridge::callStaticInt(kQuorvel, "getPlatformID", "()I", out));
    EXPECT_EQ(out, 30);
    out = -1;
    EXPECT_FALSE(bridge::callStaticInt(kC2Java, "getPlatformID", "()I", out));
    EXPECT_FALSE(bridge::callStaticInt(kQuorvel, "getPlatformId", "()I", out));
    EXPECT_FALSE(bridge::callStaticInt(kQuorvel, "getPlatformID", "(I)I", out, {1}));
    EXPECT_EQ(out, -1);
}

TEST_F(BridgeHost, ArgumentsArriveConvertedBySignature)
{
    std::vector<bridge::Arg> seen;
    bridge::registerHandler(kSdk, "doSdkPay", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJ)V",
                            [&](const std::vector<bridge::Arg>& a) {
                                seen = a;
                                return bridge::Value();
                            });
    ASSERT_TRUE(bridge::callStaticVoid(
        kSdk, "doSdkPay", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJ)V",
        {std::string("hero"), std::string("acc1"), std::string("acc2"), 600, 7, 33000, 9876543210LL}));
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(std::get<std::string>(seen[0]), "hero");
    EXPECT_EQ(std::get<std::string>(seen[2]), "acc2");
    EXPECT_EQ(std::get<int>(seen[3]), 600);
    EXPECT_EQ(std::get<int>(seen[4]), 7);
    EXPECT_EQ(std::get<int>(seen[5]), -32536);  // cut to a Java short
    EXPECT_EQ(std::get<long long>(seen[6]), 9876543210LL);

    // Widening and narrowing between the number kinds.
    bridge::registerHandler(kC2Java, "mix", "(JZFBC)V", [&](const std::vector<bridge::Arg>& a) {
        seen = a;
        return bridge::Value();
    });
    ASSERT_TRUE(bridge::callStaticVoid(kC2Java, "mix", "(JZFBC)V", {5, 2, 3, 200, -1}));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(std::get<long long>(seen[0]), 5);
    EXPECT_EQ(std::get<bool>(seen[1]), true);
    EXPECT_EQ(std::get<float>(seen[2]), 3.0f);
    EXPECT_EQ(std::get<int>(seen[3]), -56);
    EXPECT_EQ(std::get<int>(seen[4]), 0xFFFF);
}

TEST_F(BridgeHost, ResultsAreConvertedToTheReturnKind)
{
    bridge::registerHandler(kC2Java, "s", "()S", [](const auto&) { return bridge::Value(33000); });
    bridge::registerHandler(kC2Java, "j", "()J", [](const auto&) { return bridge::Value(-4); });
    bridge::registerHandler(kC2Java, "z", "()Z", [](const auto&) { return bridge::Value(true); });
    bridge::registerHandler(kC2Java, "f", "()F", [](const auto&) { return bridge::Value(0.25f); });
    bridge::registerHandler(kC2Java, "str", "()Ljava/lang/String;",
                            [](const auto&) { return bridge::Value(std::string("02:00:00:00:00:01")); });
    bridge::registerHandler(kC2Java, "nullStr", "()Ljava/lang/String;", [](const auto&) { return bridge::Value(); });
    bridge::registerHandler(kC2Java, "intForVoid", "()I", [](const auto&) { return bridge::Value(3); });

    int i = 0;
    long long l = 0;
    bool b = false;
    float f = 0;
    std::string s = "x";
    EXPECT_TRUE(bridge::callStaticInt(kC2Java, "s", "()S", i));
    EXPECT_EQ(i, -32536);
    EXPECT_TRUE(bridge::callStaticLong(kC2Java, "j", "()J", l));
    EXPECT_EQ(l, -4);
    EXPECT_TRUE(bridge::callStaticBool(kC2Java, "z", "()Z", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(bridge::callStaticFloat(kC2Java, "f", "()F", f));
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(bridge::callStaticString(kC2Java, "str", "()Ljava/lang/String;", s));
    EXPECT_EQ(s, "02:00:00:00:00:01");
    EXPECT_TRUE(bridge::callStaticString(kC2Java, "nullStr", "()Ljava/lang/String;", s));
    EXPECT_EQ(s, "");
    // A void call may reach a method that returns something; the value is dropped.
    EXPECT_TRUE(bridge::callStaticVoid(kC2Java, "intForVoid", "()I"));
}

struct BadCall {
    const char* name;
    const char* sig;
    std::vector<bridge::Arg> args;
};

void PrintTo(const BadCall& c, std::ostream* os) { *os << c.name; }

class BridgeHostBadCall : public BridgeHost, public ::testing::WithParamInterface<BadCall> {};

TEST_P(BridgeHostBadCall, FailsWithoutCallingTheHandler)
{
    const BadCall& c = GetParam();
    int calls = 0;
    bridge::registerHandler(kC2Java, "m", c.sig, [&](const auto&) {
        ++calls;
        return bridge::Value(1);
    });
    int out = 99;
    EXPECT_FALSE(bridge::callStaticInt(kC2Java, "m", c.sig, out, c.args));
    EXPECT_EQ(out, 99);
    EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeHostBadCall,
    ::testing::Values(BadCall{"too_few_args", "(II)I", {1}}, BadCall{"too_many_args", "()I", {1}},
                      BadCall{"string_for_int", "(I)I", {std::string("1")}},
                      BadCall{"int_for_string", "(Ljava/lang/String;)I", {1}}, BadCall{"float_for_int", "(I)I", {1.5f}},
                      BadCall{"result_kind_long", "()J", {}}, BadCall{"result_kind_void", "()V", {}},
                      BadCall{"result_kind_string", "()Ljava/lang/String;", {}}, BadCall{"array_param", "([I)I", {1}},
                      BadCall{"object_param", "(Ljava/lang/Object;)I", {std::string("x")}},
                      BadCall{"void_param", "(V)I", {1}}, BadCall{"no_return", "()", {}},
                      BadCall{"unclosed", "(I", {1}}, BadCall{"trailing", "()II", {}}, BadCall{"no_parens", "I", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BridgeHost, HandlerFailuresAreReportedAsFailure)
{
    bridge::registerHandler(kC2Java, "throws", "()I",
                            [](const auto&) -> bridge::Value { throw std::runtime_error("boom"); });
    bridge::registerHandler(kC2Java, "wrongKind", "()I", [](const auto&) { return bridge::Value(std::string("7")); });
    bridge::registerHandler(kC2Java, "nothing", "()I", [](const auto&) { return bridge::Value(); });
    for (const char* m : {"throws", "wrongKind", "nothing"}) {
        int out = 5;
        EXPECT_FALSE(bridge::callStaticInt(kC2Java, m, "()I", out)) << m;
        EXPECT_EQ(out, 5) << m;
    }
}

TEST_F(BridgeHost, HandlersCanBeReplacedRemovedAndCleared)
{
    bridge::registerHandler(kQuorvel, "getPlatformID", "()I", [](const auto&) { return bridge::Value(1); });
    bridge::registerHandler(kQuorvel, "getPlatformID", "()I", [](const auto&) { return bridge::Value(2); });
    int out = 0;
    EXPECT_TRUE(bridge::callStaticInt(kQuorvel, "getPlatformID", "()I", out));
    EXPECT_EQ(out, 2);
    bridge::registerHandler(kQuorvel, "getPlatformID", "()I", nullptr);
    EXPECT_FALSE(bridge::callStaticInt(kQuorvel, "getPlatformID", "()I", out));

    bridge::registerHandler(kC2Java, "exitGame", "()V", [](const auto&) { return bridge::Value(); });
    EXPECT_TRUE(bridge::callStaticVoid(kC2Java, "exitGame", "()V"));
    bridge::clearHandlers();
    EXPECT_FALSE(bridge::callStaticVoid(kC2Java, "exitGame", "()V"));
}

TEST_F(BridgeHost, HandlerMayRegisterAnotherWhileRunning)
{
    bridge::registerHandler(kC2Java, "first", "()V", [](const auto&) {
        bridge::registerHandler(kC2Java, "second", "()V", [](const auto&) { return bridge::Value(); });
        return bridge::Value();
    });
    EXPECT_TRUE(bridge::callStaticVoid(kC2Java, "first", "()V"));
    EXPECT_TRUE(bridge::callStaticVoid(kC2Java, "second", "()V"));
}

TEST_F(BridgeHost, MismatchesAreLoggedButMissingMethodsAreNot)
{
    std::vector<std::string> lines;
    eng::Console::setSink([&](eng::Console::Channel ch, const std::string& tag, const std::string& text) {
        if (ch == eng::Console::Channel::AndroidError)
            lines.push_back(tag + ": " + text);
    });
    bridge::registerHandler(kC2Java, "sendMsg", "(Ljava/lang/String;Ljava/lang/String;)V",
                            [](const auto&) { return bridge::Value(); });
    EXPECT_FALSE(
        bridge::callStaticVoid(kC2Java, "sendMsg", "(Ljava/lang/String;Ljava/lang/String;)V", {std::string("id"), 5}));
    EXPECT_FALSE(bridge::callStaticVoid(kC2Java, "absent", "()V"));
    eng::Console::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("JavaBridge: com/velqomart/quorvel/C2Java.sendMsg"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("argument 2"), std::string::npos) << lines[0];
}

TEST_F(BridgeHost, NullNamesFail)
{
    EXPECT_FALSE(bridge::callStaticVoid(nullptr, "m", "()V"));
    EXPECT_FALSE(bridge::callStaticVoid(kC2Java, nullptr, "()V"));
    EXPECT_FALSE(bridge::callStaticVoid(kC2Java, "m", nullptr));
}

}  // namespace
