// The customer-service web page.
#pragma once

class CustomerCenter {
public:
    // The one CustomerCenter, created on first use.
    static CustomerCenter* instance();

    // Closes the page.
    void close();
};
