// The honour and credit shop.
#pragma once

namespace pk {
struct GetNPCHonorAndCreditStoreItemListAck;
}

class CNpcHonorAndCreditStore {
public:
    // The one CNpcHonorAndCreditStore, created on first use and initialised then.
    static CNpcHonorAndCreditStore* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the shop window.
    void uninit();
    // Fills the shop from the server's item list.
    void OnGetNPCHonorAndCreditStoreItemListAck(pk::GetNPCHonorAndCreditStoreItemListAck*);

private:
    bool m_bInit = false;
};
