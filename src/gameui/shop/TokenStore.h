// The token shop.
#pragma once

class TokenStore {
public:
    // The one TokenStore, created on first use.
    static TokenStore* instance();

    // Drops the shop window.
    void release();
};
