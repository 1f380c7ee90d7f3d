// The floating tips.
#pragma once

#include <string>

class MessageTips {
public:
    // The one MessageTips, created on first use.
    static MessageTips* instance();

    // Shows one floating tip.
    void showMessageTips(const std::string&);
    // Advances the tips by the frame time.
    void update(float);
    // Drops the tips.
    void unInit();
};
