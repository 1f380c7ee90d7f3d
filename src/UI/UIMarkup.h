// The rich-text markup that every label reads.
//
// A tag is "<", its content and the first ">" after it; tags do not nest and
// text outside tags shows as it stands. A parse runs four passes on a copy of
// the text:
//   1. substitution: keyword tags (playername, guildname, factionname, sex,
//      petname, matename) and the letter tags X (item), E (equipment),
//      A (place, extended labels only) and L (line feed) are replaced by what
//      they name (the hero's, guild's, pet's and item's names escaped);
//   2. at-sign escapes (extended labels only): "@dd" chat emoticons, "@Vd"
//      VIP marks and "@Sdd" game emoticons become icon tags;
//   3. runs: colour tags C and O (with /C and /O) and, in extended labels,
//      the link tags N (player), I (item), P, D (place), voice and the icon
//      tag T cut the text into runs of one look;
//   4. line split: runs are cut at line feeds into source lines.
//
// Peer text (names and chat lines of other players and of the servers'
// peers) goes into markup only through MarkupEscape: its "<", ">" and "@"
// become literal-character tags "<#HEX>", which every pass leaves alone and
// the run pass shows as the character they hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

struct ColorData;

// Run kinds of the extended label; no run has kind 5.
enum TextNodeType : int {
    NODE_TEXT = 0,
    NODE_PLAYER = 1,
    NODE_ITEM = 2,
    NODE_PLINK = 3,
    NODE_ICON = 4,
    NODE_PLACE = 6,
    NODE_VOICE = 7,
};

// One stretch of text with one look.
struct MarkupRun {
    std::string text;  // shown text; the icon name for NODE_ICON
    eng::Color3B color{255, 255, 255};
    TextNodeType type = NODE_TEXT;
    long long id = 0;
    int args[4] = {0, 0, 0, 0};  // a place link: map id, x, y, 0
};

// Source lines of runs, top line first; a parse has at least one line.
using MarkupLines = std::vector<std::vector<MarkupRun>>;

// What the substitutions and the at-sign escapes read. The game's own
// source (MarkupGameData) reads the hero, the guild, the pets and the
// tables; tests and the fuzz target give their own.
class MarkupData {
public:
    virtual ~MarkupData() = default;
    // False when there is no hero.
    virtual bool heroName(std::string& name) = 0;
    // False without a hero or when the hero's guild id is 0.
    virtual bool heroGuildName(std::string& name) = 0;
    virtual bool heroFaction(int& faction) = 0;
    virtual bool heroSex(int& sex) = 0;
    // False when the hero's fighting pet has no data.
    virtual bool fightPetName(std::string& name) = 0;
    // An item of the item table; a miss may ask the server for it, naming
    // the request key (empty: no request).
    virtual bool item(int id, const std::string& requestKey, std::string& name, int& quality) = 0;
    virtual bool equipmentName(int id, std::string& name) = 0;
    virtual bool mapName(int mapId, std::string& name) = 0;
    // The colour table's colour of a quality, or of an id.
    virtual bool qualityColor(int quality, eng::Color3B& color) = 0;
    virtual bool tableColor(int id, eng::Color3B& color) = 0;
    virtual std::string text(int id) = 0;
    // Whether chat emoticon `number` exists.
    virtual bool hasChatEmoticon(int number) = 0;
};

// The game's data: the hero of the running scene's actor registry, the guild
// and pet models, the item, equipment, map-setting and colour tables, the
// text table and the chat emoticons. The game registers it
// (SetMarkupGameData, gameui/chat/GameMarkupData.h); until then only the
// colour and text tables answer.
MarkupData& MarkupGameData();
void SetMarkupGameData(MarkupData* data);

// The colour of a colour-table row; false for no row.
bool MarkupTableColor(const ColorData* row, eng::Color3B& color);

enum class MarkupLevel {
    Basic,     // the rich-text label: substitutions and colour tags
    Extended,  // the extended label: the whole language
};

// Pass 1. `requestKey` names the label to the item table when an item is
// missing ("UIText,<number>").
std::string MarkupSubstitute(const std::string& text, MarkupLevel level, const std::string& requestKey,
                             MarkupData& data);
// Pass 2 (extended labels).
std::string MarkupAtSigns(const std::string& text, MarkupData& data);
// Pass 3. False, with no runs, when a "<" has no ">" after it.
bool MarkupRuns(const std::string& text, MarkupLevel level, MarkupData& data, std::vector<MarkupRun>& runs);
// Pass 4.
MarkupLines MarkupSplitLines(const std::vector<MarkupRun>& runs);
// All passes in order. False (no lines) when the run pass fails; true with
// no lines when the text has no runs.
bool ParseMarkup(const std::string& text, MarkupLevel level, const std::string& requestKey, MarkupData& data,
                 MarkupLines& lines);

// Peer text made safe for markup: shown as the characters it holds, it
// cannot open tags, links, icons or item requests, nor empty the label.
std::string MarkupEscape(std::string_view peerText);

// Chat text of a peer made safe for markup: as MarkupEscape, but the forms
// the chat input lets a player insert stay what they are: an item link
// "<C=r,g,b><I=id>[name]</I></C>", a place link
// "<O=4><D=map,x,y>[text]</D></O>" (their bracketed texts escaped), a chat
// emoticon "@dd" and an emoticon game "@Sgr" (g 0 to 2). A VIP mark and every
// other tag or at sign shows as written.
std::string MarkupEscapeChat(std::string_view peerText);

// Whether a tapped run's link names something it can act on: a player,
// voice message or item of a positive id (item ids are 32-bit), a place on a
// known map at non-negative coordinates. Runs that are no links pass.
bool MarkupLinkIsSound(TextNodeType type, long long id, const int args[4], MarkupData& data);

// The markup number rule: leading blanks, an optional sign, the leading
// digits; 0 without digits. Saturates at the 64-bit range.
long long MarkupNumber(std::string_view token);

// Bytes of the UTF-8 character that starts with `lead`: 1 for ASCII and for
// a byte that starts no sequence, else 2, 3 or 4.
size_t Utf8CharBytes(unsigned char lead);
