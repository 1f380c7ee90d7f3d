// Protection of stored secrets with the key of the platform's key store, and
// the desktop key store that answers the bridge call.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "LogTestSupport.h"
#include "common/util/SecureKeyStore.h"
#include "platform/bridge/HostKeyStore.h"
#include "platform/bridge/JavaBridge.h"

namespace {

// Bridge handlers are global, so they are cleared before and after each test. Registering the host
// key store on a fresh folder gives each test a key of its own, which is written only when first
// needed.
class SecureKeyStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bridge::clearHandlers();
        folder = testsupport::freshDir("keys");
        bridge::registerHostKeyStore(folder);
    }
    void TearDown() override { bridge::clearHandlers(); }
    std::string keyPath() const { return folder + "/" + bridge::kHostKeyFile; }

    std::string folder;
};

TEST_F(SecureKeyStoreTest, RoundTripsWithoutTheClearTextInTheRecord)
{
    // The bytes above 0x7F check that a secret is handled as raw bytes and not as plain ASCII.
    const std::string secret = "hunter2-\xE4\xBD\xA0\xE5\xA5\xBD";
    std::string a, b, back;
    ASSERT_TRUE(SecureKeyStore::protect(secret, a));
    ASSERT_TRUE(SecureKeyStore::protect(secret, b));
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(0u, a.rfind("sb1:", 0));
    EXPECT_EQ(std::string::npos, a.find("hunter2"));
    EXPECT_NE(a, b) << "each record has a nonce of its own";
    ASSERT_TRUE(SecureKeyStore::unprotect(a, back));
    EXPECT_EQ(secret, back);

    std::string empty;
    ASSERT_TRUE(SecureKeyStore::protect("", empty));
    // Filled beforehand, so that an empty result proves unprotect wrote to it.
    back = "x";
    ASSERT_TRUE(SecureKeyStore::unprotect(empty, back));
    EXPECT_EQ("", back);
}

TEST_F(SecureKeyStoreTest, KeyFileIsCreatedOnceAndOnlyTheUserMayReadIt)
{
    struct stat st {};
    ASSERT_NE(0, ::stat(keyPath().c_str(), &st)) << "nothing before first use";
    std::string sealed;
    ASSERT_TRUE(SecureKeyStore::protect("pw", sealed));
    ASSERT_EQ(0, ::stat(keyPath().c_str(), &st));
    // The mask keeps the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ(32, st.st_size);

    // A later run (handler registered again) opens what the first one sealed.
    bridge::clearHandlers();
    bridge::registerHostKeyStore(folder);
    std::string back;
    ASSERT_TRUE(SecureKeyStore::unprotect(sealed, back));
    EXPECT_EQ("pw", back);
}

TEST_F(SecureKeyStoreTest, RefusesChangedRecordsAndOtherKeys)
{
    std::string sealed, back = "untouched";
    ASSERT_TRUE(SecureKeyStore::protect("secret", sealed));

    std::string flipped = sealed;
    // Writes B over an A and A over anything else, so the character is certain to change.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const std::string cases[] = {flipped,  sealed.substr(0, sealed.size() - 4), "sb1:", "sb1:!!!!",
                                 "secret", "sb2:" + sealed.substr(4),           ""};
    for (const std::string& c : cases) {
        EXPECT_FALSE(SecureKeyStore::unprotect(c, back)) << c;
        // A refused record must leave the caller's output alone, so the text set at the start has
        // to survive each case.
        EXPECT_EQ("untouched", back);
    }

    bridge::clearHandlers();
    // Another folder means another key file, so the intact record no longer opens.
    bridge::registerHostKeyStore(testsupport::freshDir("other"));
    EXPECT_FALSE(SecureKeyStore::unprotect(sealed, back)) << "another device's key";
}

TEST_F(SecureKeyStoreTest, NoKeyNoProtection)
{
    bridge::clearHandlers();
    std::string out = "untouched";
    EXPECT_FALSE(SecureKeyStore::protect("pw", out));
    EXPECT_EQ("untouched", out);

    // A key file that others may read is not trusted.
    bridge::registerHostKeyStore(folder);
    ASSERT_TRUE(SecureKeyStore::protect("pw", out));
    ASSERT_EQ(0, ::chmod(keyPath().c_str(), 0644));
    std::string again = "untouched";
    // The same call worked just before the mode changed, so the key file is examined on each use
    // and not only when it is created.
    EXPECT_FALSE(SecureKeyStore::protect("pw", again));
    EXPECT_EQ("untouched", again);

    // Nor one of the wrong size.
    ASSERT_EQ(0, ::chmod(keyPath().c_str(), 0600));
    // The mode is 0600 again, leaving the length, 5 bytes instead of 32, as the only reason to
    // refuse. The temporary stream closes at the end of the statement, so the file is complete
    // before protect reads it.
    std::ofstream(keyPath(), std::ios::binary | std::ios::trunc) << "short";
    EXPECT_FALSE(SecureKeyStore::protect("pw", again));

    // Nor an answer that is not a key.
    bridge::clearHandlers();
    // Registered under the same class, method and signature, this handler answers in place of the
    // host key store, so the reply reaches protect without a key file being involved.
    bridge::registerHandler(SecureKeyStore::kClass, SecureKeyStore::kMethod, SecureKeyStore::kSignature,
                            [](const std::vector<bridge::Arg>&) -> bridge::Value { return std::string("c2hvcnQ="); });
    EXPECT_FALSE(SecureKeyStore::protect("pw", again));
}

}  // namespace
