// Web pages and local documents in the host app's web view: the
// customer-service page built from the current account, servers and hero,
// and any other address the game opens.
//
// Addresses that come from outside (the server's forum link, gift and event
// pages, short buttons) open only when they are https on a host that the
// client setting kAllowedHostsKey lists (a host or any of its subdomains).
#pragma once

#include <memory>
#include <string>

#include "common/util/Singleton.h"

class CustomerCenterImpl;

class CustomerCenter {
public:
    static constexpr int kOverlayTag = 123654;
    // Comma-separated hosts that outside addresses may name.
    static constexpr const char* kAllowedHostsKey = "WebPageHosts";
    static constexpr const char* kDefaultAllowedHosts = "velqomart.com";
    // The customer-service page and the regional edition's question form.
    static constexpr const char* kServiceAddressKey = "CustomerServiceURL";
    static constexpr const char* kDefaultServiceAddress = "https://service.velqomart.com/index.php";
    static constexpr const char* kRegionalAddressKey = "RegionalQuestionURL";
    static constexpr const char* kDefaultRegionalAddress =
        "http://support-tw.velqomart.com:8080/qvservice/customer/add-questionfortaiwan.do";
    static constexpr int kGameNumber = 162;

    static CustomerCenter* instance();
    ~CustomerCenter();

    // The customer-service page.
    void open();
    void open_url(const char* url);
    void openUrlWithSizeFactor(const char* url, float wFactor, float hFactor);
    void openLocalFile(const char* path);
    // Removes the page's overlay from the root scene and ends the platform part.
    void close();

    // The customer-service address for the current login (what open() opens).
    std::string buildServiceAddress() const;
    // True for an https address on an allowed host.
    static bool isAllowedUrl(const char* url);

    // Replaces the platform part (tests); null leaves none.
    void setImpl(std::unique_ptr<CustomerCenterImpl> impl);

private:
    CustomerCenter();
    friend class Singleton<CustomerCenter>;
    CustomerCenter(const CustomerCenter&) = delete;
    CustomerCenter& operator=(const CustomerCenter&) = delete;

    std::unique_ptr<CustomerCenterImpl> m_impl;
};

// Form encoding: letters, digits and "*-._" stay, a blank becomes "+", every
// other byte "%XX". Returns the length written, 0 for a null or non-positive
// argument or when an escape does not fit; output and terminator stay within dstLen.
int URLEncode(const char* src, int srcLen, char* dst, int dstLen);
// The reverse of URLEncode; a "%" pair holding another character is dropped.
int URLDecode(const char* src, int srcLen, char* dst, int dstLen);
