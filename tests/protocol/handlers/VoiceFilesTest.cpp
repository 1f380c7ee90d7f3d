// Voice clips other players' messages leave in the voice folder: a chat clip only as
// the answer to a fetch of ours, written whole and played; private voice messages
// kept; the folder under its count and byte caps, the player's own recordings kept.
#include <algorithm>
#include <filesystem>
#include <set>

#include "gameui/friend/FriendAudioTalkUI.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_social.h"

namespace {

namespace fs = std::filesystem;

class VoiceFiles : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        if (HasFatalFailure())
            return;
        FriendAudioTalkUI::getInstance()->destory();
        folder = FriendAudioTalkUI::getInstance()->getAudioPath();
        ASSERT_FALSE(folder.empty());
        fs::remove_all(folder);
        fs::create_directories(folder);
        bridge::registerHandler("com/velqomart/quorvel/C2Java2", "playRecord", "(Ljava/lang/String;)V",
                                [this](const std::vector<bridge::Arg>& args) {
                                    played.push_back(args.empty() ? "" : std::get<std::string>(args[0]));
                                    return bridge::Value{};
                                });
    }
    void TearDown() override
    {
        FriendAudioTalkUI::getInstance()->destory();
        fs::remove_all(folder);
        HandlerWorld::TearDown();
    }
    static std::string answer(long long id, int status, const std::string& clip)
    {
        pk::GS2U_SuperChat_tips m;
        m.voiceId = id;
        m.status = int8_t(status);
        m.voiceData.size = int32_t(clip.size());
        m.voiceData.data = clip.data();
        return QV_FRAME(GS2U_SuperChat_tips, m);
    }
    static std::string privateVoice(const std::string& clip)
    {
        pk::GS2U_superChatMsg m;
        m.kind = 2;
        m.senderId = 42;
        m.senderName = "Ada";
        m.receiverName = "Hero";
        m.voiceData.size = int32_t(clip.size());
        m.voiceData.data = clip.data();
        m.seconds = 3;
        return QV_FRAME(GS2U_superChatMsg, m);
    }
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    uint64_t bytes() const
    {
        uint64_t sum = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            sum += entry.file_size();
        return sum;
    }

    std::string folder;
    std::vector<std::string> played;
};

// Each step: the fetches asked for first, then the answer that arrives.
TEST_F(VoiceFiles, AChatClipIsKeptOnlyAsTheAnswerToAFetch)
{
    struct Step {
        const char* what;
        std::vector<const char*> asked;
        long long id;
        int status;
        std::string clip;
        std::string file;  // what the clip's file holds after it; "-" none
        bool played;
        bool dropped;  // logged as asked for by no one
    };
    const Step steps[] = {
        {"a clip nobody asked for", {}, 77, 0, "peer", "-", false, true},
        {"the answer to a fetch", {"77"}, 77, 0, "abc", "abc", true, false},
        {"the same answer once more", {}, 77, 0, "xyz", "abc", false, true},
        {"a clip that is not there", {"78"}, 78, -1, "", "-", false, false},
        {"an answer to another fetch", {"79"}, 80, 0, "other", "-", false, true},
        {"the fetch still waiting", {}, 79, 0, "mine", "mine", true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (const char* id : s.asked)
            CChat::instance()->requestChatAudio(id);
        played.clear();
        const std::string line = "clip " + std::to_string(s.id) + " of " + std::to_string(s.clip.size()) +
                                 " bytes was not asked for, dropped";
        const int before = logCount(line);
        deliver(answer(s.id, s.status, s.clip));
        const std::string path = folder + std::to_string(s.id);
        if (s.file == "-") {
            EXPECT_FALSE(fs::exists(path));
        } else {
            EXPECT_EQ(s.file, testsupport::readFile(path));
        }
        EXPECT_EQ(s.played ? std::vector<std::string>{path} : std::vector<std::string>{}, played);
        EXPECT_EQ(before + (s.dropped ? 1 : 0), logCount(line));
    }
    EXPECT_EQ((std::set<std::string>{"77", "79"}), files()) << "no temporary file stays";
}

// Private voice messages are kept as they arrive, under the folder's count cap; chat
// clips under its byte cap as well; the oldest go first and the own recordings stay.
TEST_F(VoiceFiles, TheVoiceFolderKeepsToItsCaps)
{
    const std::set<std::string> own = {FriendAudioTalkUI::kPrivateRecording, FriendAudioTalkUI::kChatRecording};
    for (const std::string& name : own)
        testsupport::writeFile(folder + name, "own recording");
    const size_t extra = 15;
    std::string frames;
    for (size_t n = 0; n < FriendAudioTalkUI::kMaxVoiceFiles + extra; ++n)
        frames += privateVoice("clip " + std::to_string(n));
    deliver(frames);
    std::set<std::string> held = files();
    EXPECT_EQ(FriendAudioTalkUI::kMaxVoiceFiles + own.size(), held.size());
    for (const std::string& name : own)
        EXPECT_EQ("own recording", testsupport::readFile(folder + name));
    // The messages are numbered as they come: the first ones went.
    std::vector<long long> numbers;
    for (const std::string& name : held)
        if (!own.count(name))
            numbers.push_back(std::stoll(name));
    std::sort(numbers.begin(), numbers.end());
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back() - numbers.front() + 1, static_cast<long long>(numbers.size())) << "the newest are kept";
    EXPECT_EQ("clip " + std::to_string(FriendAudioTalkUI::kMaxVoiceFiles + extra - 1),
              testsupport::readFile(folder + std::to_string(numbers.back())));

    // Clips of 4 MiB, as a fetch's answer stores them: nine pass the byte cap, so the
    // oldest files go.
    const std::string large(4 << 20, 'v');
    for (long long id = 1000; id < 1009; ++id) {
        EXPECT_TRUE(FriendAudioTalkUI::getInstance()->storeClip(std::to_string(id), large.data(), large.size()));
        EXPECT_TRUE(fs::exists(folder + std::to_string(id))) << id;
    }
    EXPECT_LE(bytes() - own.size() * std::string("own recording").size(), FriendAudioTalkUI::kMaxVoiceBytes);
    EXPECT_FALSE(fs::exists(folder + "1000")) << "the oldest clip went";
    EXPECT_TRUE(fs::exists(folder + "1008"));
    for (const std::string& name : own)
        EXPECT_TRUE(fs::exists(folder + name));
}

}  // namespace
