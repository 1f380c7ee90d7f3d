// The rich-text markup reader (server and peer text): all passes at both
// levels, with data that answers some ids and not others. Escaped text must
// come back as it stands, escaped chat text may hold item and place links and
// emoticons but nothing else and asks for no item, and breaking between characters must keep every
// byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "UI/UIMarkup.h"
#include "UI/UIText.h"

namespace {

class Data final : public MarkupData {
public:
    bool heroName(std::string& name) override
    {
        name = "<C=1,2,3>@12<X=2>";
        return true;
    }
    bool heroGuildName(std::string& name) override
    {
        name = "g>";
        return true;
    }
    bool heroFaction(int& faction) override
    {
        faction = 0;
        return true;
    }
    bool heroSex(int& sex) override
    {
        sex = 1;
        return true;
    }
    bool fightPetName(std::string& name) override
    {
        name = "<";
        return true;
    }
    int requests = 0;
    bool item(int id, const std::string&, std::string& name, int& quality) override
    {
        ++requests;
        name = "<O=" + std::to_string(id) + ">";
        quality = id;
        return id % 2 == 0;
    }
    bool equipmentName(int id, std::string& name) override
    {
        name = "e";
        return id % 3 == 0;
    }
    bool mapName(int mapId, std::string& name) override
    {
        name = "m<L>";
        return mapId % 2 == 1;
    }
    bool qualityColor(int quality, eng::Color3B& color) override { return tableColor(quality, color); }
    bool tableColor(int id, eng::Color3B& color) override
    {
        color = eng::Color3B{uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16)};
        return id % 5 != 0;
    }
    std::string text(int id) override { return "<T=" + std::to_string(id) + ">"; }
    bool hasChatEmoticon(int number) override { return number % 2 == 0; }
};

std::string joined(const MarkupLines& lines)
{
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l)
            out += '\n';
        for (const MarkupRun& run : lines[l])
            out += run.text;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    Data data;
    MarkupLines lines;
    for (MarkupLevel level : {MarkupLevel::Basic, MarkupLevel::Extended}) {
        ParseMarkup(text, level, "UIText,1", data, lines);
        for (const auto& line : lines)
            for (const MarkupRun& run : line)
                if (run.type == NODE_TEXT && run.id != 0)
                    __builtin_trap();
        // Peer text shows as the characters it holds.
        if (!ParseMarkup(MarkupEscape(text), level, "UIText,1", data, lines))
            __builtin_trap();
        if (joined(lines) != text)
            __builtin_trap();
        // Peer chat text: only the links and emoticons the chat input writes.
        data.requests = 0;
        if (!ParseMarkup(MarkupEscapeChat(text), level, "UIText,1", data, lines) || data.requests != 0)
            __builtin_trap();
        for (const auto& line : lines)
            for (const MarkupRun& run : line) {
                if (run.type != NODE_TEXT && run.type != NODE_ITEM && run.type != NODE_PLACE && run.type != NODE_ICON)
                    __builtin_trap();
                if (run.type == NODE_ICON && !run.text.empty() && run.text[0] == 'V')
                    __builtin_trap();
            }
    }
    std::string rebuilt;
    for (const TextPiece& piece :
         UIBreakByCharacters(text, 0.f, 3.f, 1.f, [](const std::string& t) { return float(t.size()); })) {
        if (piece.text.empty())
            __builtin_trap();
        rebuilt += piece.text;
    }
    if (rebuilt != text)
        __builtin_trap();
    return 0;
}
