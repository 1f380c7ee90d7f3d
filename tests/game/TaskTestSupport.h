// Support of the quest tests: task-module messages delivered through the
// task dispatcher as the network delivers them, the accepted-list message,
// and the Java part's music calls recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/bridge/JavaBridge.h"
#include "protocol/Codec.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_task.h"

namespace tasktest {

// Frames the message with its generated writer and hands it to the task
// module's dispatcher.
template <class T>
void deliverTask(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::vector<char> bytes(2 + size(msg));
    char* out = bytes.data();
    pk::Put(out, static_cast<uint16_t>(id));
    write(out, msg);
    ASSERT_EQ(bytes.data() + bytes.size(), out);
    ASSERT_TRUE(DoMessage_task(bytes.data(), static_cast<int>(bytes.size()))) << id;
}

// The accepted list of (quest id, progress of each aim).
inline void deliverAcceptedList(const std::vector<std::pair<int, std::vector<int>>>& quests)
{
    pk::GS2U_AcceptedTaskList msg;
    for (const auto& [id, progress] : quests) {
        pk::AcceptTask entry;
        entry.questId = static_cast<int16_t>(id);
        for (int p : progress)
            entry.aims.push_back(pk::TaskProgess{p});
        msg.quests.push_back(entry);
    }
    deliverTask(pk::MSG_GS2U_AcceptedTaskList, msg, pk::SizeOfGS2U_AcceptedTaskList, pk::WriteGS2U_AcceptedTaskList);
}

// The music the client asks the Java part to play and to stop.
struct MusicCalls {
    std::vector<std::string> played;
    int stops = 0;

    void install()
    {
        bridge::registerHandler("com/velqomart/quorvel/C2Java2", "playMusic", "(Ljava/lang/String;)V",
                                [this](const std::vector<bridge::Arg>& a) {
                                    played.push_back(std::get<std::string>(a[0]));
                                    return bridge::Value{};
                                });
        bridge::registerHandler("com/velqomart/quorvel/C2Java2", "stopPlayMusic", "()V",
                                [this](const std::vector<bridge::Arg>&) {
                                    ++stops;
                                    return bridge::Value{};
                                });
    }
};

}  // namespace tasktest
