// The request of one usage-statistics report: an HTTP POST with an empty body
// whose URL carries name=value pairs. Values are URL-encoded (after each blank
// became "_"); names are written as they are.
#pragma once

#include <memory>
#include <string>

namespace net {
class HttpClient;
class HttpResponse;
}  // namespace net

// The Java part's text for a device item (getPhoneState of C2Java); empty,
// with an error line in the log, when the method is missing.
std::string getPhoneState(int item);

// The completion of a report (main thread): debug-console lines only.
void http_response(net::HttpClient* client, net::HttpResponse* response);

class CStatSynchroProtocol {
public:
    // The statistics collector's address, a client setting of this key.
    static constexpr const char* kBaseAddressKey = "StatisticsCollectorURL";
    static constexpr const char* kDefaultBaseAddress =
        "http://statistics.velqomart.com:8083/quorvel-Game-Statistics/statistics/add-statisticsinfo.do";

    explicit CStatSynchroProtocol(std::string baseAddress);
    virtual ~CStatSynchroProtocol();
    CStatSynchroProtocol(const CStatSynchroProtocol&) = delete;
    CStatSynchroProtocol& operator=(const CStatSynchroProtocol&) = delete;

    virtual std::string get_imei() = 0;
    virtual std::string get_app_version() = 0;
    virtual std::string get_platform() = 0;
    virtual std::string get_device_info() = 0;
    virtual std::string get_net_use() = 0;
    virtual std::string get_carrier() = 0;

    // Starts a URL at the base address.
    virtual void begin();
    // Appends one pair.
    virtual void setValue(const char* name, const char* value);
    virtual void setValue(const char* name, int value);
    virtual void setValue(const char* name, long long value);
    // Hands the request to the HTTP client.
    virtual void end_and_send();

    // Delivers a finished response (main thread).
    void update();

    const std::string& getUrl() const { return m_url; }

private:
    bool m_firstPair = true;
    std::string m_baseAddress;
    std::string m_url;
    std::unique_ptr<net::HttpClient> m_client;
};

class CStatSynchroProtocol_Android : public CStatSynchroProtocol {
public:
    using CStatSynchroProtocol::CStatSynchroProtocol;

    std::string get_imei() override;
    std::string get_app_version() override;
    std::string get_platform() override;
    std::string get_device_info() override;
    std::string get_net_use() override;
    std::string get_carrier() override;
};

class CStatSynchroProtocol_Win32 : public CStatSynchroProtocol {
public:
    using CStatSynchroProtocol::CStatSynchroProtocol;

    std::string get_imei() override;
    std::string get_app_version() override;
    std::string get_platform() override;
    std::string get_device_info() override;
    std::string get_net_use() override;
    std::string get_carrier() override;
};
