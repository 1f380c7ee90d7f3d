/*
 * Turns raw numbers, codes and texts into what the character information screens show, and builds
 * the profile message from an edited record. The functions keep no state between calls; beyond
 * their arguments they read only the constant attribute table and names from CText. An attribute
 * runs from propertyValue through attributeText to lineText, and ownValueColoured wraps that text
 * in a colour after comparing two players' lists. A profile answer becomes a PPIBStruct in
 * decodeProfile and leaves through encodeProfile, with bloodTypeOf and bloodTypeText as opposite
 * steps. The result-code functions return text numbers, which the caller looks up and shows.
 */
#include "gameui/playerinfo/PlayerInfoRules.h"

#include <cstdio>
#include <cstdlib>

#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/IntRange.h"
#include "protocol/pk_player_playerinfo.h"

namespace playerinfo {

int propertyValue(const std::vector<pk::CharPropertyData>& list, int type)
{
    for (const pk::CharPropertyData& p : list)
        if (static_cast<int8_t>(p.type) == static_cast<int8_t>(type))
            return p.value;
    // A stored value of -1 looks the same to callers as a missing entry.
    return -1;
}

const std::vector<AttributeLine>& attributeLines()
{
    using F = LineFormat;
    // The order of the rows is the order of writing. A rateType of -1 makes ownValueColoured
    // compare the value itself, while BlockDamageValue names type 23 twice and so prints one value
    // both as a number and as a percentage.
    static const std::vector<AttributeLine> lines = {
        {"AtkValue", "AtkValue2", 0, -1, F::Number},
        {"DefValue", "DefValue2", 1, -1, F::Number},
        {"HitValue", "HitValue2", 15, 42, F::NumberRate},
        {"DodgeValue", "DodgeValue2", 16, 43, F::NumberRate},
        {"CritValue", "CritValue2", 18, 45, F::NumberRate},
        {"CritDamageValue", "CritDamageValue2", 22, -1, F::Percent},
        {"BlockValue", "BlockValue2", 17, 44, F::NumberRate},
        {"toughnessValue", "toughnessValue2", 21, 48, F::NumberRate},
        {"BlockDamageValue", "BlockDamageValue2", 23, 23, F::NumberRate},
        {"AtkSpeedValue", "AtkSpeedValue2", 20, 47, F::Speed},
        {"pierceValue", "pierceValue2", 19, 46, F::NumberRate},
        {"FireDefValue", "FireDefValue2", 3, -1, F::Number},
        {"PhyDefValue", "PhyDefValue2", 2, -1, F::Number},
        {"stunValue", "stunValue2", 38, -1, F::Percent, true},
        {"IceDefValue", "IceDefValue2", 4, -1, F::Number},
        {"FixedDefValue", "FixedDefValue2", 39, -1, F::Percent, true},
        {"LightDefValue", "LightDefValue2", 5, -1, F::Number},
        {"silentLabel", "silentLabel2", 40, -1, F::Percent, true},
        {"poisonValue", "poisonValue2", 6, -1, F::Number},
        {"SlowDefLabel", "SlowDefLabel2", 41, -1, F::Percent, true},
    };
    return lines;
}

namespace {

// 10000 stands for the whole, so 1234 gives 12.34.
float percentOf(int value) { return static_cast<float>(value) / 10000.f * 100.f; }

// The percentage the page shows of a value in hundredths of a percent.
float percentOn(AttributePage page, const AttributeLine& line, int value)
{
    // Both rules turn 1234 into 12.34; they part only in single-precision rounding, which can tip
    // the one decimal that is printed.
    if (page == AttributePage::Ability && line.hundredthsOnOwnPage)
        return static_cast<float>(value) / 100.f;
    return percentOf(value);
}

// Attacks a second: a speed of 0 reads as a missing one (-1), as no attack is that fast.
float attacksPerSecond(int speed) { return 1000.f / static_cast<float>(speed != 0 ? speed : -1); }

std::string lineText(AttributePage page, const AttributeLine& line, int value, int rate)
{
    // The longest result is a negative ten-digit number with its percentage, about 25 characters,
    // so 64 leaves room.
    char text[64];
    switch (line.format) {
    case LineFormat::Number: std::snprintf(text, sizeof text, "%d", value); break;
    case LineFormat::NumberRate:
        std::snprintf(text, sizeof text, "%d(%.1f%%)", value, static_cast<double>(percentOf(rate)));
        break;
    case LineFormat::Percent:
        std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(percentOn(page, line, value)));
        break;
    case LineFormat::Speed:
        std::snprintf(text, sizeof text, "%.2f(%.1f%%)", static_cast<double>(attacksPerSecond(value)),
                      static_cast<double>(percentOf(rate)));
        break;
    }
    return text;
}

}  // namespace

std::string attributeText(AttributePage page, const AttributeLine& line, const std::vector<pk::CharPropertyData>& list)
{
    // A line without a rate type passes 0, but a rate type missing from the list passes -1: a
    // value of 120 then reads "120(-0.0%)".
    const int rate = line.rateType >= 0 ? propertyValue(list, line.rateType) : 0;
    return lineText(page, line, propertyValue(list, line.type), rate);
}

std::string ownValueColoured(const AttributeLine& line, const std::vector<pk::CharPropertyData>& own,
                             const std::vector<pk::CharPropertyData>& viewed)
{
    // A line with a rate is judged by the rate, the others by the value itself (as a
    // percentage for the percentage lines, which orders them the same).
    const int judged = line.rateType >= 0 ? line.rateType : line.type;
    // Equal values count as stronger, so two players who both lack the attribute (-1 against -1)
    // give green.
    const bool stronger = line.format == LineFormat::Number
                              ? propertyValue(own, judged) >= propertyValue(viewed, judged)
                              : percentOf(propertyValue(own, judged)) >= percentOf(propertyValue(viewed, judged));
    std::string out = stronger ? "<C=0,255,0>" : "<C=255,0,0>";
    out += attributeText(AttributePage::View, line, own);
    out += "</C>";
    return out;
}

bool isRateType(int type) { return (type >= 22 && type <= 48) || (type >= 51 && type <= 53); }

std::string bonusLine(int type, int value)
{
    const std::string name = CText::Instance()->GetText(447 + type);
    char line[256];
    // The division drops the hundredths: 1250 of a rate type reads "+12%". The sign is chosen
    // before dividing, so -50 takes the form without a plus and reads "0%".
    if (isRateType(type))
        checkedFormatTo(line, sizeof line, value >= 0 ? "%s +%d%%" : "%s %d%%", name, value / 100);
    else
        checkedFormatTo(line, sizeof line, value >= 0 ? "%s +%d" : "%s %d", name, value);
    return line;
}

std::string fixLine(int type, int fix)
{
    char line[256];
    checkedFormatTo(line, sizeof line, fix >= 0 ? "%s +%d%%" : "%s %d%%", CText::Instance()->GetText(447 + type),
                    fix / 100);
    return line;
}

// Ten levels make a grade: 9 is grade 1 and 10 is grade 2. At the top level the extra 1 is left
// out, so a top level of 100 stays at grade 10 with its stars full.
int wingGrade(int level, bool topLevel) { return topLevel ? level / 10 : level / 10 + 1; }

// Level 23 shows stars 1 to 3, and level 20 shows none, as a new grade starts empty.
bool wingStarShown(int k, int level, bool topLevel) { return topLevel || k <= level % 10; }

int wingBurstStar(int level, bool topLevel)
{
    // Counted from 0, unlike the k of wingStarShown: level 23 bursts on 2, the third star. Level
    // 20 gives -1, and the range test below also catches what a negative level leaves.
    const int star = topLevel ? 9 : level % 10 - 1;
    return star >= 0 && star <= 9 ? star : -1;
}

int shareBand(int power)
{
    // Without this test 50000 would still divide to 0, but 600000 would give a sixth band.
    if (power < 100000 || power > 599999)
        return 0;
    return power / 100000;
}

std::string bloodTypeText(int bloodType)
{
    static const char* const kTexts[] = {"A", "B", "O", "AB", "Other"};
    return bloodType >= 0 && bloodType <= 4 ? kTexts[bloodType] : "";
}

int bloodTypeOf(const std::string& text)
{
    // Only the first four texts are compared; "Other", an empty text and a different letter case
    // all end at 4.
    for (int i = 0; i < 4; ++i)
        if (text == bloodTypeText(i))
            return i;
    return 4;
}

std::string trimL(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // A text of blanks alone has no first character to keep and becomes empty, which trimR then
    // accepts as it is.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimR(const std::string& text)
{
    const size_t last = text.find_last_not_of(" \t");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string trimEx(const std::string& text) { return trimR(trimL(text)); }

PPIBStruct decodeProfile(const pk::GS2U_SendSpecialData& msg)
{
    PPIBStruct r;
    const std::string& birthday = msg.birthday;
    const size_t first = birthday.find('-');
    // Without a dash the whole birthday is ignored and all three parts stay empty, even if the
    // text holds a year.
    if (!birthday.empty() && first != std::string::npos) {
        r.birthYear = birthday.substr(0, first);
        const size_t second = birthday.find('-', first + 1);
        if (second == std::string::npos) {
            r.birthMonth = birthday.substr(first + 1);
        } else {
            r.birthMonth = birthday.substr(first + 1, second - first - 1);
            // Everything after the second dash goes to the day, so "1990-5-12-3" gives the day
            // "12-3", which constellationIndex turns down for its dash.
            r.birthDay = birthday.substr(second + 1);
        }
    }
    r.location = msg.residence;
    r.signature = msg.signature;
    r.picName = msg.head;
    r.name = msg.name;
    r.sexType = static_cast<int8_t>(msg.sex);
    r.bloodType = bloodTypeOf(msg.bloodType);
    return r;
}

void encodeProfile(const PPIBStruct& record, long long playerId, pk::U2GS_setSpecialData& out)
{
    // The defaults are written into the message, not the record. A record with no birthday is
    // therefore sent as "1900-1-1", and decoding that text yields a filled birthday, no longer an
    // unset one.
    const std::string year = record.birthYear.empty() ? "1900" : record.birthYear;
    const std::string month = record.birthMonth.empty() ? "1" : record.birthMonth;
    const std::string day = record.birthDay.empty() ? "1" : record.birthDay;
    out.playerId = playerId;
    out.birthday = year + "-" + month + "-" + day;
    out.name = trimEx(record.name);
    out.residence = trimEx(record.location);
    out.signature = trimEx(record.signature);
    out.head = trimEx(record.picName);
    out.sex = static_cast<int8_t>(record.sexType & 0xff);
    out.bloodType = bloodTypeText(record.bloodType);
}

int constellationIndex(const std::string& month, const std::string& day)
{
    // Two characters at most keep the joined key at four, which the string comparison below relies
    // on.
    auto bad = [](const std::string& t) {
        return t.empty() || t.find('-') != std::string::npos || t.size() > 2 || t == "0";
    };
    if (bad(month) || bad(day))
        return -1;
    // Padding makes text order equal calendar order: month "5" and day "9" give "0509", which
    // falls in row 3. The day is not checked against its month, so "0231" still lands in row 1.
    const std::string key = (month.size() == 1 ? "0" + month : month) + (day.size() == 1 ? "0" + day : day);
    // A range of strings cannot wrap round the new year, so the span from 1222 to 0119 takes two
    // rows, 11 and 12. That is why there are 13 rows and 13 names.
    static const char* const kRanges[13][2] = {
        {"0120", "0219"}, {"0220", "0320"}, {"0321", "0419"}, {"0420", "0520"}, {"0521", "0621"},
        {"0622", "0722"}, {"0723", "0822"}, {"0823", "0922"}, {"0923", "1023"}, {"1024", "1122"},
        {"1123", "1221"}, {"1222", "1231"}, {"0101", "0119"},
    };
    for (int i = 0; i < 13; ++i)
        if (key >= kRanges[i][0] && key <= kRanges[i][1])
            return i;
    return -1;
}

std::vector<std::string> constellationNames(const std::string& text)
{
    std::vector<std::string> names;
    size_t start = 0;
    // The start may equal the size when the text is empty or ends in "#"; the part is then empty
    // and the loop stops.
    while (start <= text.size() && names.size() < 13) {
        const size_t end = text.find('#', start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            names.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Short lists are padded with empty names, so an index from 0 to 12 can be used without a size
    // check.
    names.resize(13);
    return names;
}

int birthYearOf(const std::string& birthYear)
{
    const long long year = std::strtoll(birthYear.c_str(), nullptr, 10);
    // strtoll stops at the ends of its own range for longer numbers, and the clamp then brings the
    // result into int.
    return clampToInt(year);
}

std::string ageText(const std::string& birthYear, int currentYear)
{
    // The subtraction is done in 64 bits, because a year clamped to the lowest int would overflow
    // an int difference.
    return checkedFormat("%lld", static_cast<long long>(currentYear) - birthYearOf(birthYear));
}

std::string birthdayText(const std::string& month, const std::string& day)
{
    // With only one part saved the dash stays: month "5" alone gives "5-".
    return month.empty() && day.empty() ? std::string() : month + "-" + day;
}

bool isStockPicName(const std::string& name)
{
    // The length comes first: it keeps the index and the size less 4 in range. "p7.png" has 6
    // characters and "p123.png" has 8.
    if (name.size() < 6 || name.size() > 8 || name[0] != 'p' || name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    for (size_t i = 1; i < name.size() - 4; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

bool isDigestPicName(const std::string& name)
{
    // Upper-case digits are refused, so a digest has one accepted spelling.
    if (name.size() != 32)
        return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

int petPower(bool haveRecords, int levelBase, int petFactor, int soulFactor, int atkGrowth, int defGrowth, int hpGrowth,
             int skillPoints)
{
    int power = 0;
    if (haveRecords) {
        const int growth = atkGrowth + (defGrowth + hpGrowth) / 2;
        // Multiplying as unsigned makes a large product wrap instead of being signed overflow,
        // which C++ leaves undefined.
        const auto product = static_cast<int32_t>(static_cast<uint32_t>(levelBase) * static_cast<uint32_t>(growth));
        float p = static_cast<float>(product);
        // With levelBase 1000 and growths 50, 30 and 41, growth is 50 + 35 = 85 and the product
        // 85000; both factors at 10000 leave 8.5, cut to 8. Regrouping the steps could change the
        // rounding and so the whole number.
        p = p / 10000.f * static_cast<float>(petFactor) / 10000.f * static_cast<float>(soulFactor) / 10000.f;
        power = static_cast<int>(p);
    }
    return power + skillPoints;
}

float growthRatio(int growth, int maximum)
{
    // This also keeps the division below from meeting a zero maximum.
    if (maximum <= 0 || growth <= 0)
        return 0.f;
    const float r = static_cast<float>(growth) / static_cast<float>(maximum);
    return r > 1.f ? 1.f : r;
}

int studyResultText(int code)
{
    // Code 0 has a tip as well, so the 0 returned by default, not the code, tells the caller to
    // show nothing.
    switch (code) {
    case 0: return 324;
    case -1: return 325;
    case -2: return 326;
    case -3: return 327;
    case -4: return 328;
    case -5: return 329;
    case -6: return 255;
    case -7: return 799;
    case -8: return 800;
    case -9: return 801;
    default: return 0;
    }
}

int marriageErrText(int code)
{
    if (code == 1)
        return 1484;
    // Subtracting a negative code counts upwards through the texts; -19 and -20 leave that run and
    // are handled on their own.
    if (code <= -1 && code >= -18)
        return 1418 - code;  // -1 1419 ... -18 1436
    if (code == -19)
        return 1481;
    if (code == -20)
        return 1485;
    return 0;
}

int profileSaveText(int result)
{
    switch (result) {
    case 2: return 1812;
    case 3: return 1814;
    case 4: return 1816;
    case 5: return 1811;
    case 6: return 1813;
    case 7: return 1815;
    // Unlisted results get a text too, so the caller has to rule out success before asking.
    default: return 1817;
    }
}

RemarkOutcome remarkOutcome(int checkNameResult)
{
    if (checkNameResult == -3)
        return RemarkOutcome::BadCharacter;
    if (checkNameResult == -1)
        return RemarkOutcome::TooLong;
    // Other codes, -2 among them, let the remark be sent.
    return RemarkOutcome::Send;
}

}  // namespace playerinfo
