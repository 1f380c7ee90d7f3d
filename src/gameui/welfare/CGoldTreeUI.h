// The money tree: planted with money, harvested for bound gold once every
// interval, a limited number of times; fourteen coins sway on its branches.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

class UI;
class QVUIAnimation;

namespace pk {
struct GS2U_playerGoldTreeInfo;
struct GS2U_resultGetBindedGoldFromTree;
struct GS2U_resultPlantGoldTree;
}  // namespace pk

// One swaying coin.
class GoldTreeGoldAnim {
public:
    // A non-negative 31-bit random number; lrand48 unless a test sets another.
    using Random = long (*)();
    static void setRandom(Random random);

    void Init(QVUIAnimation* element);
    void ResetRotData(bool resetRotation);
    void ResetRotData2();
    void Update(float dt);

    float getRotation() const { return m_rotation; }
    float getSpeed() const { return m_speed; }
    float getTopSpeed() const { return m_topSpeed; }
    float getBottomSpeed() const { return m_bottomSpeed; }
    float getMaxAngle() const { return m_maxAngle; }
    float getTimeLeft() const { return m_timeLeft; }

private:
    void setRotation(float degrees);

    QVUIAnimation* m_element = nullptr;
    float m_rotation = 0.f;
    float m_speed = 0.f;
    float m_topSpeed = 0.f;
    float m_bottomSpeed = 0.f;
    float m_acceleration = 30.f;
    bool m_speedingUp = false;
    bool m_forward = false;
    float m_maxAngle = 0.f;
    float m_timeLeft = 0.f;
};

class CGoldTreeUI {
public:
    static constexpr int kCoins = 14;
    static constexpr int kCards = 5;
    static constexpr int kStars = 12;

    static CGoldTreeUI* instance();
    virtual ~CGoldTreeUI() = default;

    bool isInit() const { return m_bIsInit; }
    void init();
    void unInit();
    void Open();
    void Close();
    void update(float dt);
    void OnChickTree();
    void OnGS2U_playerGoldTreeInfo(pk::GS2U_playerGoldTreeInfo* msg);
    void OnGS2U_resultPlantGoldTree(pk::GS2U_resultPlantGoldTree* msg);
    void OnGS2U_resultGetBindedGoldFromTree(pk::GS2U_resultGetBindedGoldFromTree* msg);
    void askPlant();

    // A harvest is due: planted, harvests left and the interval gone by.
    bool isHarvestDue() const;
    // The waiting time text; 0h0m0s once the harvest is due.
    std::string waitText() const;
    bool isHarvestReady() const { return m_harvestReady; }
    bool isPlanted() const { return m_planted; }
    int getHarvestCount() const { return m_harvestCount; }
    int getLastHarvestTime() const { return m_lastHarvest; }
    UI* getWindow() const { return m_window; }
    const GoldTreeGoldAnim& getCoin(int i) const { return m_coins[i]; }

    static bool m_bIsInit;

private:
    void loadArt(bool load);
    // Lets go of the window's elements (the window goes with the world).
    void dropElements();
    int now() const;

    UIHandle m_window = nullptr;
    UI* m_cards[kCards] = {};
    QVUIAnimation* m_stars[kStars] = {};
    GoldTreeGoldAnim m_coins[kCoins];
    QVUIAnimation* m_effect = nullptr;
    float m_effectTimer = -1.f;
    UI* m_status = nullptr;
    UI* m_time = nullptr;
    UI* m_allGet = nullptr;
    UI* m_putIn = nullptr;
    UI* m_income = nullptr;
    UI* m_dis3 = nullptr;
    UI* m_do = nullptr;
    UI* m_money = nullptr;
    UI* m_bindMoney = nullptr;
    UI* m_gold = nullptr;  // "buttonY"
    UI* m_moneys[kCoins] = {};
    int m_lastHarvest = 0;
    int m_harvestCount = 0;
    bool m_planted = false;
    int m_interval = 0;
    int m_harvestLimit = 0;
    int m_amount = 0;
    int m_baseYield = 0;
    int m_yieldStep = 0;
    bool m_harvestReady = false;
};

bool OnGlodTreeUIUpdate(UI* window, float dt);
void OnGoldTreeUICloseBtnUP(UI*, void*);
void OnGoldTreeChickTree(UI*, void*);
void OnGoldTreeChickGold(UI*, void*);
void OnGoldCropBtnUP(UI*, void*);
void CropGoldAsk(enMSG answer, void*, void*);
