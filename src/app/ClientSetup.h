// The client settings that outlive a run: the login server, the last
// account, server and character, the device's three characters with their
// sign-in reminder flags, the skip-intro and default-language choices.
//
// They live in the engine's settings store, one record per key under the
// key's own name, and "isHaveSaveFileXml" once saved. On the very first run
// they are seeded from the shipped file "ClientSetup.xml", whose elements
// named after the keys hold the values as text.
//
// The remembered password is written only while RememberPassword is not 0,
// and only sealed with the platform key store's key (SecureKeyStore); it is
// never written in clear and never logged.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Ref.h"
#include "engine/SAXParser.h"

class ClientSetup : public eng::Ref, public eng::SAXDelegator {
public:
    // Operations of setNoticeInfo. Any int is a value of the type; one that
    // names no operation only saves the file.
    enum TYPE : int {
        TYPE_ADD = 0,     // the name into the first free slot, flag 0
        TYPE_REMOVE = 1,  // the slot of the name becomes free, its flag the value
        TYPE_SET = 2,     // the slot of the name gets the flag
        TYPE_CLEAR = 3,   // all slots free, flags 0
    };

    static constexpr const char* kSeedFile = "ClientSetup.xml";
    static constexpr const char* kSavedKey = "isHaveSaveFileXml";
    static constexpr const char* kDefaultLoginIP = "127.0.0.1";
    static constexpr int kDefaultLoginPort = 44801;

    ClientSetup();
    ~ClientSetup() override;

    // At start: from the store when it was saved before, else from the seed file.
    static void loadAtStart();

    virtual std::string getLoginIP() const { return m_LoginIP; }
    virtual void setLoginIP(std::string v) { m_LoginIP = std::move(v); }
    virtual int getLoginPort() const { return m_LoginPort; }
    virtual void setLoginPort(int v) { m_LoginPort = v; }
    virtual int getRememberPassword() const { return m_RememberPassword; }
    virtual void setRememberPassword(int v) { m_RememberPassword = v; }
    virtual int getEnteredInstance() const { return m_EnteredInstance; }
    virtual void setEnteredInstance(int v) { m_EnteredInstance = v; }
    virtual std::string getOldUser() const { return m_OldUser; }
    virtual void setOldUser(std::string v) { m_OldUser = std::move(v); }
    virtual std::string getOldPassword() const { return m_OldPassword; }
    virtual void setOldPassword(std::string v) { m_OldPassword = std::move(v); }
    virtual std::string getOldServerID() const { return m_OldServerID; }
    virtual void setOldServerID(std::string v) { m_OldServerID = std::move(v); }
    virtual std::string getOldPlayerName() const { return m_OldPlayerName; }
    virtual void setOldPlayerName(std::string v) { m_OldPlayerName = std::move(v); }
    virtual std::string getSidSavaZyq() const { return m_SidSavaZyq; }
    virtual void setSidSavaZyq(std::string v) { m_SidSavaZyq = std::move(v); }
    virtual int getOperation_Platform() const { return m_Operation_Platform; }
    virtual void setOperation_Platform(int v) { m_Operation_Platform = v; }
    virtual std::string getPlayerName_1() const { return m_PlayerName[0]; }
    virtual void setPlayerName_1(std::string v) { m_PlayerName[0] = std::move(v); }
    virtual std::string getPlayerName_2() const { return m_PlayerName[1]; }
    virtual void setPlayerName_2(std::string v) { m_PlayerName[1] = std::move(v); }
    virtual std::string getPlayerName_3() const { return m_PlayerName[2]; }
    virtual void setPlayerName_3(std::string v) { m_PlayerName[2] = std::move(v); }
    virtual int getPlayerNotice_1() const { return m_PlayerNotice[0]; }
    virtual void setPlayerNotice_1(int v) { m_PlayerNotice[0] = v; }
    virtual int getPlayerNotice_2() const { return m_PlayerNotice[1]; }
    virtual void setPlayerNotice_2(int v) { m_PlayerNotice[1] = v; }
    virtual int getPlayerNotice_3() const { return m_PlayerNotice[2]; }
    virtual void setPlayerNotice_3(int v) { m_PlayerNotice[2] = v; }
    virtual int getSkipCG() const { return m_SkipCG; }
    virtual void setSkipCG(int v) { m_SkipCG = v; }
    virtual int getDefaultLanguage() const { return m_DefaultLanguage; }
    virtual void setDefaultLanguage(int v) { m_DefaultLanguage = v; }

    // Seed-file reading.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* text, int len) override;

    // Parses the seed file into this object; false when the parser cannot be
    // set up or the file cannot be read or parsed. Nothing is taken from a
    // file that does not parse whole.
    bool initWithTMXFile(const char* file);
    // The same for the bytes of a seed file.
    bool initWithData(const char* data, size_t length);
    // Writes every setting to the store and flushes it; always true. The
    // argument names the seed file and is not used.
    bool saveToFile(const char* file);

    // The reminder flag of the hero's slot; -1 without a hero or a slot.
    int getNoticeInfo();
    // Updates the slots by the operation, then saves.
    void setNoticeInfo(int value, const char* name, TYPE op);

private:
    // Copies every setting of another object.
    void assignFrom(const ClientSetup& other);
    void loadFromStore();
    bool parseSeed(const char* file, const char* data, size_t length);
    void applySeedValue(const std::string& key, const std::string& value);

    std::string m_LoginIP;
    int m_LoginPort;
    int m_RememberPassword;
    int m_EnteredInstance;
    std::string m_OldUser;
    std::string m_OldPassword;
    std::string m_OldServerID;
    std::string m_OldPlayerName;
    std::string m_SidSavaZyq;
    int m_Operation_Platform;
    std::string m_PlayerName[3];
    int m_PlayerNotice[3];
    int m_SkipCG;
    int m_DefaultLanguage;
    std::string m_currentElement;  // the key element being read, empty between them
};

extern ClientSetup g_ClientSetup;
