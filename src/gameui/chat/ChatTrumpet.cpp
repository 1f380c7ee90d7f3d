// The loudspeaker banner above the chat: one line at a time, 15 seconds
// alone, 1 second while more wait. The per-frame step also runs the chat's
// recording countdown.
#include <cstdio>

#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "engine/Time.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"

namespace {

// Queues loudspeaker lines and shows them one at a time in the small and middle panes.
// AddTrumpetChat builds a hidden label for each pane that has a banner and appends both as one
// entry; onTrumpetUpdate reveals the front entry, stamps its time and later drops its labels
// before removing it. Time comes from g_clock when one is set, otherwise from the engine. The same
// step counts down a running recording and sends it when the time is up.
CChat::Clock g_clock = nullptr;

int32_t nowMs()
{
    const int64_t now = g_clock ? g_clock() : eng::Time::currentMillis();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(now)));
}

// Unsigned subtraction stays right when the 32-bit time wraps: from 0xFFFFFF00 to 0x00000100 gives
// 512 ms.
uint32_t since(int32_t now, int32_t then) { return static_cast<uint32_t>(now) - static_cast<uint32_t>(then); }

}  // namespace

void CChat::setClock(Clock clock) { g_clock = clock; }

void CChat::AddTrumpetChat(const ChatText& line)
{
    UI* smallBack = chat::part(m_pSmallChatUI, "LabaBack", "AddTrumpetChat");
    UI* middleBack = chat::part(m_pMiddleChatUI, "LabaBack", "AddTrumpetChat");
    TrumpetChatText entry;
    entry.m_senderId = line.m_senderId;
    entry.m_senderName = line.m_senderName;
    entry.m_content = line.m_content;
    const std::string markup = "<O=7>" + text(796) + "@V" + std::to_string(line.m_vipLevel) + "[" +
                               MarkupEscape(line.m_senderName) + "] : " + MarkupEscapeChat(line.m_content) + "</O>";
    if (smallBack) {
        UITextEx* label =
            UITextEx::initUITextWithString(markup, 20.f, eng::Size(float(smallBack->getWidth()) - 10.f, 0.f), 18, 0, 0);
        if (label) {
            smallBack->addChild(label);
            label->setIgnoreTouch(true);
            label->setVisible(false);
            const int h = smallBack->getHeight();
            const int t = label->getHeight();
            // Text that fits is centred, taller text is pushed down instead: in a banner 40 high,
            // a label of 20 sits at y 10 and one of 60 at -25.
            label->setPosition(5.f, float(t > h ? h - t - 5 : (h - t) / 2));
            entry.m_pSmallText = label;
        }
    }
    if (middleBack) {
        UITextEx* label = UITextEx::initUITextWithString(
            markup, 20.f, eng::Size(float(middleBack->getWidth()), float(middleBack->getHeight())), 18, 0, 0);
        if (label) {
            middleBack->addChild(label);
            label->setNodeFunc(onMiddleChatNameUp, label);
            label->setVisible(false);
            label->setPosition(0.f, 0.f);
            entry.m_pMiddleText = label;
        }
    }
    // The entry is queued even when a pane or label is missing; its pointer for that pane is then
    // simply not set.
    m_trumpetTexts.push_back(entry);
}

void CChat::onTrumpetUpdate(float dt)
{
    const int32_t now = nowMs();
    UI* middleBack = chat::part(m_pMiddleChatUI, "LabaBack");
    auto showBanner = [&](bool shown) {
        for (UI* element :
             {m_pSmallTrumpetIcon, m_pMiddleTrumpetIcon, m_pSmallTrumpetBack, m_pMiddleTrumpetBack, middleBack})
            chat::show(element, shown);
    };
    auto retire = [&]() {
        TrumpetChatText& front = m_trumpetTexts.front();
        dropLabel(front.m_pSmallText);
        dropLabel(front.m_pMiddleText);
        m_trumpetTexts.pop_front();
    };
    if (m_trumpetTexts.empty()) {
        showBanner(false);
    } else {
        TrumpetChatText& front = m_trumpetTexts.front();
        // Zero means not shown yet. The stamp is taken when the line reaches the front, so time
        // spent waiting does not count.
        if (front.m_shownAt == 0) {
            front.m_shownAt = now;
            chat::show(front.m_pSmallText, true);
            chat::show(front.m_pMiddleText, true);
            showBanner(true);
        }
        // A line alone for 5 seconds goes on the next step after a second one arrives, since 5000
        // > 999. The banner stays up then, and the following step reveals the new front.
        if (m_trumpetTexts.size() == 1 && since(now, front.m_shownAt) > 14999) {
            retire();
            showBanner(false);
        } else if (m_trumpetTexts.size() >= 2 && since(now, front.m_shownAt) > 999) {
            retire();
        }
    }

    // The recording countdown of the chat's voice messages; it runs without
    // the indicator too (the layout may leave it out).
    if (m_recordState == 1) {
        if (m_pVoiceIndicatorUI && !m_pVoiceIndicatorUI->isVisible())
            showVoiceIndicator(true, true);
        m_recordTimeLeft -= dt;
        if (m_recordTimeLeft <= 0.f) {
            // sendChatAudio works out the clip's length from m_recordTimeLeft, so the value is set
            // to 0 only after the call.
            m_recordState = 4;
            sendChatAudio();
            showVoiceIndicator(false, true);
            m_recordTimeLeft = 0.f;
        }
        char seconds[48];
        std::snprintf(seconds, sizeof seconds, "<C=255,0,0>%d</C>", int(m_recordTimeLeft));
        if (m_pVoiceTimeLabel)
            m_pVoiceTimeLabel->setText(seconds);
        chat::show(m_pBroadcastAnim, false);
        chat::show(m_pRecordingAnim, true);
    } else {
        // Refilled on steps without a recording, so the next one starts with the full time.
        m_recordTimeLeft = kRecordSeconds;
    }
}
