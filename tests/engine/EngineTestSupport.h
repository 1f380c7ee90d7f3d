#pragma once
// Shared helpers of the engine tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace enginetest {

// Starts and ends every test with a fresh director and an empty pool.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::getInstance()->reset(); }
    void TearDown() override { eng::Director::getInstance()->reset(); }
    eng::Director* director() { return eng::Director::getInstance(); }
    // Outlives the nodes that the tear-down releases.
    std::vector<std::string> journal;
};

// Collects console lines while alive.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        eng::Console::setSink([this](eng::Console::Channel ch, const std::string& tag, const std::string& text) {
            lines.push_back((ch == eng::Console::Channel::Debug ? "D " : "E " + tag + " ") + text);
        });
    }
    ~ConsoleCapture() { eng::Console::setSink(nullptr); }
    bool contains(const std::string& part) const
    {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

// A node that writes its life-cycle events into a shared journal.
class JournalNode : public eng::Node {
public:
    JournalNode(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}
    ~JournalNode() override { note("destroy"); }
    static JournalNode* make(const std::string& name, std::vector<std::string>* journal)
    {
        auto* n = new JournalNode(name, journal);
        n->autorelease();
        return n;
    }
    void onEnter() override
    {
        note("enter");
        eng::Node::onEnter();
    }
    void onExit() override
    {
        eng::Node::onExit();
        note("exit");
    }
    void draw() override { note("draw"); }
    void update(float) override { note("update"); }
    void note(const std::string& what)
    {
        if (m_journal)
            m_journal->push_back(m_name + ":" + what);
    }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

}  // namespace enginetest
