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
    // Sets the value text of an entry (null changes nothing).
    void setValue(int, int, const char*);
    // Pumps the reporter's HTTP client.
    void update();
};
