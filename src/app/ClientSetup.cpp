/*
 * Keeps the client's settings and three character slots in one global object, filled from the
 * settings store or, as long as nothing has been saved, from an XML seed. The seed's SAX callbacks
 * fill a scratch copy, which replaces the live values only after the whole document has parsed.
 * Saving writes the key names that loading reads and sets the mark that makes later starts skip
 * the seed. Between the object and the store the password passes through SecureKeyStore. Each
 * change to a character slot is saved at once.
 */
#include "app/ClientSetup.h"

#include <cstdlib>
#include <cstring>

#include "app/RootScene.h"
#include "common/util/Log.h"
#include "common/util/SecureKeyStore.h"
#include "engine/SettingsStore.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"

// Holds the built-in values from its constructor until loadAtStart fills it.
ClientSetup g_ClientSetup;

namespace {

// The keys in store order; the seed file uses the same names.
enum class Kind { Text, Int };
// The kind decides how the seed text is stored: Int goes through toInt, Text stays a string.
struct KeyInfo {
    const char* name;
    Kind kind;
};
// A new setting also needs a line in assignFrom, loadFromStore, applySeedValue and saveToFile. If
// it is missing from assignFrom, its seed value is lost when the scratch copy is taken over.
constexpr KeyInfo kKeys[] = {
    {"LoginIP", Kind::Text},           {"LoginPort", Kind::Int},      {"RememberPassword", Kind::Int},
    {"EnteredInstance", Kind::Int},    {"OldUser", Kind::Text},       {"OldPassword", Kind::Text},
    {"OldServerID", Kind::Text},       {"OldPlayerName", Kind::Text}, {"SidSavaZyq", Kind::Text},
    {"Operation_Platform", Kind::Int}, {"PlayerName_1", Kind::Text},  {"PlayerName_2", Kind::Text},
    {"PlayerName_3", Kind::Text},      {"PlayerNotice_1", Kind::Int}, {"PlayerNotice_2", Kind::Int},
    {"PlayerNotice_3", Kind::Int},     {"SkipCG", Kind::Int},         {"DefaultLanguage", Kind::Int},
};

// Exact, case-sensitive match; a null or unknown name gives null. The result points into the
// constant table, so it stays valid.
const KeyInfo* findKey(const char* name)
{
    if (!name)
        return nullptr;
    for (const KeyInfo& key : kKeys)
        if (std::strcmp(key.name, name) == 0)
            return &key;
    return nullptr;
}

// Decimal, as atoi reads it: leading blanks and sign, then digits; 0 for no number.
int toInt(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

ClientSetup::ClientSetup()
    : m_LoginIP(kDefaultLoginIP), m_LoginPort(kDefaultLoginPort), m_RememberPassword(0), m_EnteredInstance(0),
      m_Operation_Platform(0), m_PlayerNotice{0, 0, 0}, m_SkipCG(0), m_DefaultLanguage(0)
{
}

ClientSetup::~ClientSetup() = default;

void ClientSetup::assignFrom(const ClientSetup& o)
{
    m_LoginIP = o.m_LoginIP;
    m_LoginPort = o.m_LoginPort;
    m_RememberPassword = o.m_RememberPassword;
    m_EnteredInstance = o.m_EnteredInstance;
    m_OldUser = o.m_OldUser;
    m_OldPassword = o.m_OldPassword;
    m_OldServerID = o.m_OldServerID;
    m_OldPlayerName = o.m_OldPlayerName;
    m_SidSavaZyq = o.m_SidSavaZyq;
    m_Operation_Platform = o.m_Operation_Platform;
    for (int i = 0; i < 3; ++i) {
        m_PlayerName[i] = o.m_PlayerName[i];
        m_PlayerNotice[i] = o.m_PlayerNotice[i];
    }
    m_SkipCG = o.m_SkipCG;
    m_DefaultLanguage = o.m_DefaultLanguage;
    // This is the position within a parse, not a setting, so it is reset and not copied.
    m_currentElement.clear();
}

// ---- loading ---------------------------------------------------------------------------

void ClientSetup::loadAtStart()
{
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // The mark is set by saveToFile. Until the first save, each start goes through the seed again.
    if (store->getBoolForKey(kSavedKey, false)) {
        g_ClientSetup.loadFromStore();
        return;
    }
    // Back to the built-in values first, so a key that the seed lacks, or a seed that does not
    // parse, leaves a defined value.
    g_ClientSetup.assignFrom(ClientSetup());
    g_ClientSetup.initWithTMXFile(kSeedFile);
    // Whatever the seed says, a first run starts without an account or characters.
    g_ClientSetup.m_OldUser.clear();
    g_ClientSetup.m_OldPassword.clear();
    g_ClientSetup.m_OldPlayerName.clear();
    for (std::string& name : g_ClientSetup.m_PlayerName)
        name.clear();
    // Assigned after the parse, so these two values win over the seed's.
    g_ClientSetup.m_SidSavaZyq = "$";
    g_ClientSetup.m_SkipCG = 0;
}

void ClientSetup::loadFromStore()
{
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // A missing key reads as empty text or 0, not as the built-in value. This fits saveToFile,
    // which writes the login address and port together with the mark.
    auto text = [store](const char* key) { return store->getStringForKey(key, ""); };
    auto number = [store](const char* key) { return store->getIntegerForKey(key, 0); };
    m_LoginIP = text("LoginIP");
    m_LoginPort = number("LoginPort");
    m_RememberPassword = number("RememberPassword");
    m_EnteredInstance = number("EnteredInstance");
    m_OldUser = text("OldUser");
    // Only a record sealed with this device's key opens; anything else reads as no password.
    m_OldPassword.clear();
    const std::string sealed = text("OldPassword");
    // An empty record just means that no password is stored, so only a record that fails to open
    // is logged. Loading goes on with the remaining settings.
    if (!sealed.empty() && !SecureKeyStore::unprotect(sealed, m_OldPassword))
        Log::GetInstance()->error_out("ClientSetup: the stored password record cannot be opened; it is ignored");
    m_OldPlayerName = text("OldPlayerName");
    m_PlayerName[0] = text("PlayerName_1");
    m_PlayerName[1] = text("PlayerName_2");
    m_PlayerName[2] = text("PlayerName_3");
    m_PlayerNotice[0] = number("PlayerNotice_1");
    m_PlayerNotice[1] = number("PlayerNotice_2");
    m_PlayerNotice[2] = number("PlayerNotice_3");
    m_OldServerID = text("OldServerID");
    m_SidSavaZyq = text("SidSavaZyq");
    m_Operation_Platform = number("Operation_Platform");
    m_SkipCG = number("SkipCG");
    m_DefaultLanguage = number("DefaultLanguage");
}

// ---- seed file -----------------------------------------------------------------------

bool ClientSetup::initWithTMXFile(const char* file) { return parseSeed(file, nullptr, 0); }

bool ClientSetup::initWithData(const char* data, size_t length) { return parseSeed(nullptr, data, length); }

bool ClientSetup::parseSeed(const char* file, const char* data, size_t length)
{
    // Parse into a scratch copy so that a document that breaks off half-way
    // changes nothing.
    ClientSetup scratch;
    // Starts from the present values, so settings that the document does not mention keep them.
    scratch.assignFrom(*this);
    eng::SAXParser parser;
    if (!parser.init("UTF-8"))
        return false;
    // The callbacks go to the scratch object, so this object stays unchanged until the parse has
    // succeeded.
    parser.setDelegator(&scratch);
    // A non-null file name selects the file; otherwise the memory block is parsed.
    if (!(file ? parser.parse(file) : parser.parse(data, length))) {
        Log::GetInstance()->error_out("ClientSetup: %s is missing or not well-formed XML; the built-in settings stay",
                                      file ? file : "the seed");
        return false;
    }
    assignFrom(scratch);
    return true;
}

void ClientSetup::startElement(void*, const char* name, const char**)
{
    // Only names from the key table are remembered. An enclosing or unknown element leaves the
    // current name as it is.
    if (findKey(name))
        m_currentElement = name;
}

// Nothing is reset here: textHandler clears the name when it takes the text. An empty element
// therefore takes the text that follows its end tag, usually the line break.
void ClientSetup::endElement(void*, const char*) {}

void ClientSetup::textHandler(void*, const char* text, int len)
{
    if (m_currentElement.empty())
        return;
    std::string value = text && len > 0 ? std::string(text, static_cast<size_t>(len)) : std::string();
    std::string key;
    // The swap fetches the name and clears it in one step, so only the first piece of text after a
    // start tag counts and later pieces are ignored.
    key.swap(m_currentElement);
    applySeedValue(key, value);
}

void ClientSetup::applySeedValue(const std::string& key, const std::string& value)
{
    const KeyInfo* info = findKey(key.c_str());
    if (!info)
        return;
    if (info->kind == Kind::Int) {
        // Text without a number, such as the line break read for an empty element, gives 0.
        const int n = toInt(value);
        if (key == "LoginPort")
            m_LoginPort = n;
        else if (key == "RememberPassword")
            m_RememberPassword = n;
        else if (key == "EnteredInstance")
            m_EnteredInstance = n;
        else if (key == "Operation_Platform")
            m_Operation_Platform = n;
        else if (key == "PlayerNotice_1")
            m_PlayerNotice[0] = n;
        else if (key == "PlayerNotice_2")
            m_PlayerNotice[1] = n;
        else if (key == "PlayerNotice_3")
            m_PlayerNotice[2] = n;
        else if (key == "SkipCG")
            m_SkipCG = n;
        else if (key == "DefaultLanguage")
            m_DefaultLanguage = n;
        return;
    }
    // The character names find their slot by the key's last digit: for PlayerName_3, '3' - '1' is
    // slot 2.
    if (key == "LoginIP")
        m_LoginIP = value;
    else if (key == "OldUser")
        m_OldUser = value;
    else if (key == "OldPassword")
        m_OldPassword = value;
    else if (key == "OldServerID")
        m_OldServerID = value;
    else if (key == "OldPlayerName")
        m_OldPlayerName = value;
    else if (key == "SidSavaZyq")
        m_SidSavaZyq = value;
    else if (key == "PlayerName_1" || key == "PlayerName_2" || key == "PlayerName_3") {
        // An empty element reads the line break after it: a free slot.
        m_PlayerName[key.back() - '1'] = value == "\n" ? std::string() : value;
    }
}

// ---- saving ------------------------------------------------------------------------------

bool ClientSetup::saveToFile(const char*)
{
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // From now on loadAtStart reads the store and no longer the seed, so the other values have to
    // be written along with it.
    store->setBoolForKey(kSavedKey, true);
    store->setStringForKey("LoginIP", m_LoginIP);
    store->setIntegerForKey("LoginPort", m_LoginPort);
    store->setIntegerForKey("RememberPassword", m_RememberPassword);
    store->setIntegerForKey("EnteredInstance", m_EnteredInstance);
    store->setStringForKey("OldUser", m_OldUser);
    if (m_RememberPassword != 0) {
        // Only the sealed form is written. If sealing fails, the password is left out and the
        // other settings are still saved.
        std::string sealed;
        if (SecureKeyStore::protect(m_OldPassword, sealed))
            store->setStringForKey("OldPassword", sealed);
        else
            Log::GetInstance()->error_out("ClientSetup: no key from the key store; the password is not remembered");
    }
    store->setStringForKey("OldServerID", m_OldServerID);
    store->setStringForKey("OldPlayerName", m_OldPlayerName);
    store->setStringForKey("PlayerName_1", m_PlayerName[0]);
    store->setStringForKey("PlayerName_2", m_PlayerName[1]);
    store->setStringForKey("PlayerName_3", m_PlayerName[2]);
    store->setIntegerForKey("PlayerNotice_1", m_PlayerNotice[0]);
    store->setIntegerForKey("PlayerNotice_2", m_PlayerNotice[1]);
    store->setIntegerForKey("PlayerNotice_3", m_PlayerNotice[2]);
    store->setIntegerForKey("Operation_Platform", m_Operation_Platform);
    store->setStringForKey("SidSavaZyq", m_SidSavaZyq);
    store->setIntegerForKey("SkipCG", m_SkipCG);
    store->setIntegerForKey("DefaultLanguage", m_DefaultLanguage);
    // Comes after the last value, so one flush covers the whole set.
    store->flush();
    return true;
}

// ---- character slots ------------------------------------------------------------------

int ClientSetup::getNoticeInfo()
{
    CPlayer* hero = game::heroPlayer();
    // -1 stands both for no hero and for a hero whose name is in no slot, which keeps it apart
    // from a stored notice of 0.
    if (!hero)
        return -1;
    const std::string& name = hero->GetName();
    for (int i = 0; i < 3; ++i)
        if (m_PlayerName[i] == name)
            return m_PlayerNotice[i];
    return -1;
}

void ClientSetup::setNoticeInfo(int value, const char* name, TYPE op)
{
    // A null or empty name gives -1. Without that test an empty name would match a free slot,
    // because free slots are the ones with an empty name.
    auto slotOf = [this](const char* n) {
        for (int i = 0; n && *n && i < 3; ++i)
            if (m_PlayerName[i] == n)
                return i;
        return -1;
    };
    switch (op) {
    case TYPE_ADD:
        // Takes the first free slot and starts its notice at 0, whatever value was passed. With
        // all three slots taken, or without a name, nothing is added.
        for (int i = 0; name && *name && i < 3; ++i) {
            if (m_PlayerName[i].empty()) {
                m_PlayerName[i] = name;
                m_PlayerNotice[i] = 0;
                break;
            }
        }
        break;
    case TYPE_REMOVE:
        // Clearing the name frees the slot. The passed value stays behind as its notice until a
        // later add sets it to 0.
        if (int i = slotOf(name); i >= 0) {
            m_PlayerName[i].clear();
            m_PlayerNotice[i] = value;
        }
        break;
    case TYPE_SET:
        // A name that is in no slot changes nothing.
        if (int i = slotOf(name); i >= 0)
            m_PlayerNotice[i] = value;
        break;
    case TYPE_CLEAR:
        // Frees all three slots; the name and value arguments play no part.
        for (int i = 0; i < 3; ++i) {
            m_PlayerName[i].clear();
            m_PlayerNotice[i] = 0;
        }
        break;
    }
    // Runs after each operation, also when no slot matched, and saves all settings, not just the
    // slots.
    saveToFile(kSeedFile);
}
