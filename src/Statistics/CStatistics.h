// Usage statistics.
#pragma once

class CStatistics {
public:
    // The one CStatistics, created on first use.
    static CStatistics* instance();

    // Prepares the reporter.
    void init();
    // Starts timing an entry of a main and sub type.
    void begin(int, int);
    // Stops timing an entry.
    void end(int, int);
    // Pumps the reporter's HTTP client.
    void update();
};
