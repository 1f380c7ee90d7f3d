/*
 * Builds the customer-service address for the current login and passes pages and documents to a
 * replaceable platform part. The address built here goes straight to that part, while one handed
 * in by a caller must first pass isAllowedUrl. The platform number selects the shape of the
 * service address, and client settings can override its base and the list of hosts. URLEncode and
 * URLDecode stand apart and work on buffers of the caller.
 */
#include "CustomerCenter/CustomerCenter.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "CustomerCenter/CustomerCenterImpl.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/HttpClient/UrlEscape.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Node.h"
#include "engine/SettingsStore.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "update/updateGlobal.h"

namespace {

std::string setting(const char* key, const char* fallback)
{
    return eng::SettingsStore::getInstance()->getStringForKey(key, fallback);
}

// name=value pairs joined by "&", each value URL-encoded.
std::string query(const std::vector<std::pair<const char*, std::string>>& pairs)
{
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty())
            out += "&";
        // Names are written as they are, so they must need no escaping.
        out += name;
        out += "=";
        out += net::urlEscape(value);
    }
    return out;
}

std::string lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char can have for bytes above 127;
    // hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives 11 for "b" or "B", and -1 for anything that is not a hex digit, which URLDecode uses to
// detect a bad pair.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

CustomerCenter* CustomerCenter::instance() { return &Singleton<CustomerCenter>::instance(); }

CustomerCenter::CustomerCenter() : m_impl(std::make_unique<CustomerCenter_impl_Android>()) {}

CustomerCenter::~CustomerCenter() = default;

void CustomerCenter::setImpl(std::unique_ptr<CustomerCenterImpl> impl) { m_impl = std::move(impl); }

std::string CustomerCenter::buildServiceAddress() const
{
    // Without a scene there is no login to describe; open() takes the empty result as nothing to
    // open.
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return std::string();
    // Stays empty while there is no hero, and the address is built all the same.
    std::string heroName;
    if (CPlayer* hero = game::heroPlayer())
        heroName = hero->GetName();
    const unsigned loginServer = scene->getLoginServerID();
    const unsigned gameServer = scene->getGameServerID();
    const long long userId = scene->getUserID();
    const int platform = scene->getPlatformID();

    switch (platform) {
    case 338:
    case 339:
    case 340:
    case 1761:
    case 1771:
    case 1651:
        // A bare query that the Java part completes with the uid.
        return query({{"lsid", std::to_string(loginServer)},
                      {"gsid", std::to_string(gameServer)},
                      {"playerid", std::to_string(userId)},
                      {"playername", scene->getUserName()},
                      {"servername", updateGlobal::getInstance()->getServerName()},
                      {"gametype", platform == 1651 ? "qvfkk" : "qv"}}) +
               "&uid=";
    case 337:
    case 3370:
        // The "?" is added here, so the address kept in the setting must not bring a query of its
        // own.
        return setting(kRegionalAddressKey, kDefaultRegionalAddress) + "?" +
               query({{"game", "quorvel"},
                      {"userName", heroName},
                      {"platform", "taiwan"},
                      {"player", heroName},
                      {"gameServer", scene->getGameServerName()},
                      {"agentName", platform == 3370 ? "118" : "114"}});
    default: {
        // Hero "Ann" with user id 7 gives the role "Ann,7".
        const std::string role = heroName + "," + std::to_string(userId);
        return setting(kServiceAddressKey, kDefaultServiceAddress) + "?" +
               query({{"account", scene->getAccountName()},
                      {"platform", std::to_string(scene->getOperationPlatform())},
                      {"server", std::to_string(loginServer)},
                      {"role", role},
                      {"game", std::to_string(kGameNumber)}});
    }
    }
}

void CustomerCenter::open()
{
    if (!m_impl)
        return;
    const std::string address = buildServiceAddress();
    if (!address.empty())
        m_impl->open(address.c_str());
}

bool CustomerCenter::isAllowedUrl(const char* url)
{
    if (!url)
        return false;
    const std::string text(url);
    // A text shorter than eight characters yields a shorter piece and fails the comparison.
    // Lowering makes the scheme match in any case.
    if (lower(text.substr(0, 8)) != "https://")
        return false;
    // The search starts behind the scheme, whose own slashes would otherwise end the host at once.
    const std::size_t end = text.find_first_of("/?#", 8);
    std::string authority = text.substr(8, end == std::string::npos ? std::string::npos : end - 8);
    // What stands before "@" is a user name and not the host, and some browsers read a backslash
    // as a slash. Refusing both keeps the host compared here the same as the one the page loads
    // from.
    if (authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos)
        return false;
    // The port is cut off and not compared: "Shop.Example:8443" becomes "shop.example". With no
    // colon the whole authority is the host.
    const std::size_t colon = authority.find(':');
    std::string host = lower(authority.substr(0, colon));
    if (host.empty())
        return false;
    const std::string hosts = setting(kAllowedHostsKey, kDefaultAllowedHosts);
    std::size_t pos = 0;
    // Each pass takes one entry. For "a, b" they start at 0 and 2; the last one moves pos to 5,
    // past the size of 4, which ends the loop.
    while (pos <= hosts.size()) {
        std::size_t comma = hosts.find(',', pos);
        if (comma == std::string::npos)
            comma = hosts.size();
        std::string allowed = hosts.substr(pos, comma - pos);
        while (!allowed.empty() && allowed.front() == ' ')
            allowed.erase(allowed.begin());
        while (!allowed.empty() && allowed.back() == ' ')
            allowed.pop_back();
        allowed = lower(allowed);
        if (!allowed.empty() && (host == allowed || (host.size() > allowed.size() && host.ends_with("." + allowed))))
            return true;
        pos = comma + 1;
    }
    return false;
}

void CustomerCenter::open_url(const char* url)
{
    if (!m_impl)
        return;
    // This refuses null as well, so the platform part gets a real string.
    if (!isAllowedUrl(url)) {
        Log::GetInstance()->error_out("web page refused: not https on an allowed host");
        return;
    }
    m_impl->open(url);
}

void CustomerCenter::openUrlWithSizeFactor(const char* url, float wFactor, float hFactor)
{
    if (!m_impl)
        return;
    if (!isAllowedUrl(url)) {
        Log::GetInstance()->error_out("web page refused: not https on an allowed host");
        return;
    }
    m_impl->openWithSizeFactor(url, wFactor, hFactor);
}

void CustomerCenter::openLocalFile(const char* path)
{
    if (m_impl)
        m_impl->openLocalFile(path);
}

void CustomerCenter::close()
{
    if (!m_impl)
        return;
    // The overlay goes first, then the platform part is told; a missing root scene skips only the
    // first step.
    if (eng::Node* overlay = GameScene::GetUI())
        overlay->removeChildByTag(kOverlayTag, true);
    m_impl->onEnd();
}

int URLEncode(const char* src, int srcLen, char* dst, int dstLen)
{
    if (!src || !dst || srcLen <= 0 || dstLen <= 0)
        return 0;
    int out = 0;
    // One byte of dst is held back for the terminator. Plain characters that do not fit are cut
    // off, whereas an escape that does not fit makes the result 0.
    for (int i = 0; i < srcLen && src[i] != '\0' && out < dstLen - 1; ++i) {
        const unsigned char c = static_cast<unsigned char>(src[i]);
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            dst[out++] = static_cast<char>(c);
        } else if (c == ' ') {
            dst[out++] = '+';
        } else {
            // An escape takes three characters and the terminator a fourth, so a dst of 4 bytes
            // holds exactly one escape.
            if (out + 3 >= dstLen)
                return 0;
            std::snprintf(dst + out, 4, "%%%02X", c);
            out += 3;
        }
    }
    dst[out] = '\0';
    return out;
}

int URLDecode(const char* src, int srcLen, char* dst, int dstLen)
{
    if (!src || !dst || srcLen <= 0 || dstLen <= 0)
        return 0;
    int out = 0;
    for (int i = 0; i < srcLen && src[i] != '\0' && out < dstLen - 1; ++i) {
        // "%41+b" becomes "A b", since 4 * 16 + 1 is 65. A "%" without two characters behind it is
        // copied as it stands.
        if (src[i] == '+') {
            dst[out++] = ' ';
        } else if (src[i] == '%' && i + 2 < srcLen && src[i + 1] != '\0' && src[i + 2] != '\0') {
            const int high = hexValue(src[i + 1]);
            const int low = hexValue(src[i + 2]);
            if (high < 0 || low < 0)
                std::printf("unexpected char: %c\n", high < 0 ? src[i + 1] : src[i + 2]);
            else
                dst[out++] = static_cast<char>(high * 16 + low);
            // Skips both digits, also when the pair was bad, so "a%zzb" gives "ab".
            i += 2;
        } else {
            dst[out++] = src[i];
        }
    }
    dst[out] = '\0';
    return out;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CustomerCenter::close", [] { CustomerCenter::instance()->close(); }),
};

}  // namespace
