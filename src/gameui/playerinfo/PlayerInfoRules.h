// The rules of the character information screens on their own: how an attribute list
// is written, how the viewer's own values are coloured against another player's, the
// wing's grade and stars, the profile record and its texts, the picture names that
// may become file names, the pets' power and growth bars, and the result-code texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/pk_player_playerinfo.h"

namespace pk {
struct CharPropertyData;
struct GS2U_SendSpecialData;
struct U2GS_setSpecialData;
}  // namespace pk

namespace playerinfo {

// ---- attributes ------------------------------------------------------------------

// The value of the first entry of the type (types compared as signed 8-bit numbers);
// -1 when no entry has it.
int propertyValue(const std::vector<pk::CharPropertyData>& list, int type);

// How one attribute line is written.
enum class LineFormat {
    Number,      // "%d" of the type
    NumberRate,  // "%d(%.1f%%)": the type, then the rate type as a percentage
    Percent,     // "%.1f%%" of the type as a percentage
    Speed,       // "%.2f(%.1f%%)": 1000 / the type (a 0 as -1), then the rate type as a percentage
};

// The screen a line is written on: each has its own percentage rule.
enum class AttributePage {
    Ability,  // the hero's own ability page
    View,     // the view of another player and its own-value list
};

struct AttributeLine {
    const char* element;     // on the ability page and the view
    const char* ownElement;  // the viewer's own value in the view's own-value list
    int type;
    int rateType;  // -1 for none
    LineFormat format;
    // The ability page shows this percentage as the value / 100; elsewhere, and for
    // the other lines, a percentage is the value / 10000 x 100.
    bool hundredthsOnOwnPage = false;
};

// The twenty lines of the ability page and of the view, in the order they are written.
const std::vector<AttributeLine>& attributeLines();

// The line's text from the list on that page, in single precision (see
// AttributeLine for the percentage); a missing type reads as -1.
std::string attributeText(AttributePage page, const AttributeLine& line, const std::vector<pk::CharPropertyData>& list);

// The viewer's own value of the line, coloured green ("<C=0,255,0>") where the viewer
// is at least as strong as the viewed player and red ("<C=255,0,0>") where weaker;
// attributes with a rate are judged by the rate.
std::string ownValueColoured(const AttributeLine& line, const std::vector<pk::CharPropertyData>& own,
                             const std::vector<pk::CharPropertyData>& viewed);

// Types 22 to 48 and 51 to 53 are shown as rates.
bool isRateType(int type);

// A bonus line: "%s +%d%%" (value / 100) for a rate type, "%s +%d" otherwise; a
// negative value drops the plus sign. The name is text 447 + type.
std::string bonusLine(int type, int value);
// A percentage bonus line of a fix part: "%s +%d%%" with fix / 100 ("%s %d%%" when
// negative).
std::string fixLine(int type, int fix);

// ---- wing ----------------------------------------------------------------------------

// The grade of a wing level: level / 10 + 1, or level / 10 at the top level.
int wingGrade(int level, bool topLevel);
// Whether star k (1 to 10) shows.
bool wingStarShown(int k, int level, bool topLevel);
// The star (0 to 9) the burst plays on for a new level; -1 for none (the first
// level of a grade).
int wingBurstStar(int level, bool topLevel);

// ---- the share-for-reward bands --------------------------------------------------------

// The band (1 to 5) of a total fighting power: 100000-199999, ... 500000-599999; 0
// outside them.
int shareBand(int power);

// ---- profile -----------------------------------------------------------------------------

// The profile record.
struct PPIBStruct {
    std::string name;
    int32_t sexType = 3;  // 0, 1, 2; 3 not set
    std::string birthYear, birthMonth, birthDay;
    int32_t bloodType = 4;  // 0 A, 1 B, 2 O, 3 AB, 4 Other
    std::string signature;
    std::string location;
    std::string picName;

    void clean() { *this = PPIBStruct{}; }
};

// The record of a profile answer (a cleaned record filled from the message).
PPIBStruct decodeProfile(const pk::GS2U_SendSpecialData& msg);
// The message that saves the record for the player: empty birth parts become 1900, 1
// and 1, texts are trimmed, the blood type becomes its text.
void encodeProfile(const PPIBStruct& record, long long playerId, pk::U2GS_setSpecialData& out);

// The blood type's text ("" outside 0 to 4) and number (4 for an unknown text).
std::string bloodTypeText(int bloodType);
int bloodTypeOf(const std::string& text);

// Blanks and tabs dropped at the left, the right, or both ends.
std::string trimL(const std::string& text);
std::string trimR(const std::string& text);
std::string trimEx(const std::string& text);

// The constellation index (0 to 12) of a birth month and day as the profile stores
// them, -1 for none.
int constellationIndex(const std::string& month, const std::string& day);
// The 13 names of text 1797 cut at "#" (empty parts skipped, at most 13).
std::vector<std::string> constellationNames(const std::string& text);
// A birth year text read as a decimal number: leading digits count ("1990abc" is
// 1990), a text that does not start with a number reads as 0, and a number past
// the int range reads as its nearest end.
int birthYearOf(const std::string& birthYear);
// The age shown for a birth year text: the current year less the birth year read
// by birthYearOf, so an empty year shows the current year and a year to come a
// negative age.
std::string ageText(const std::string& birthYear, int currentYear);
// The birthday shown for a month and a day as stored: "month-day"; empty when
// neither is saved.
std::string birthdayText(const std::string& month, const std::string& day);

// ---- picture names -----------------------------------------------------------------------

// A stock head: "p<n>.png" with a decimal number n of 1 to 3 digits.
bool isStockPicName(const std::string& name);
// A custom picture: its digest, 32 lower-case hexadecimal digits.
bool isDigestPicName(const std::string& name);

// ---- pets ----------------------------------------------------------------------------------

// A pet's fighting power: levelBase x (atk + (def + hp) / 2) in 32-bit integers, then in
// single precision / 10000 x petFactor / 10000 x soulFactor / 10000, truncated; 0 for that
// part when a record is missing (haveRecords false); plus the skills' points.
int petPower(bool haveRecords, int levelBase, int petFactor, int soulFactor, int atkGrowth, int defGrowth, int hpGrowth,
             int skillPoints);
// The filled part (0 to 1) of a growth bar; a maximum of 0 or less gives an empty bar.
float growthRatio(int growth, int maximum);

// ---- result codes ----------------------------------------------------------------------------

// The tip of a skill study answer; 0 for none.
int studyResultText(int code);
// The tip of a marriage result code; 0 for a code without one.
int marriageErrText(int code);
// The tip of a save answer's refusal.
int profileSaveText(int result);

// What the remark editor does with a remark CheckName measured.
enum class RemarkOutcome { Send, BadCharacter, TooLong };
RemarkOutcome remarkOutcome(int checkNameResult);

}  // namespace playerinfo
