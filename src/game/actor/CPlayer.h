// A player character in the world (another player, or the base of the
// hero): the layered body, weapon, weapon effect, wing and mount, the
// costume and wedding looks, the equipment-level glow, the artifact
// follower and the love effect, the swimming look, the escort carriage and
// the name label with its guild, faction, title, server and spouse lines.
#pragma once

#include <string>

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoPlayer;
}
class ASprite;
class CLoveEffect;
class CMagicWeaponFollow;

enum EquipType {
    EquipType_Weapon = 1,
    EquipType_Coat = 6,
};

class CPlayer : public Charactor {
public:
    // State flags that keep a player from moving.
    static constexpr unsigned kCannotMoveFlags = 0xA0308;

    CPlayer();
    ~CPlayer() override;

    // A new autoreleased player (kind 1).
    static CPlayer* node();

    void update(float dt) override;
    void draw() override;
    void resetNamePosition() override;
    void SetShowName(const std::string& text) override;
    std::string GetPkProctedAppendName() override;
    bool ChangeBuffBecauseBuff() override;
    void onStateEnter(int state, int param) override;
    float getStateAnimTime(CharactorState state) override;

    virtual int getEquipWeaponID() const { return m_weaponID; }
    virtual void setEquipWeaponID(int id) { m_weaponID = id; }
    virtual int getEquipCoatID() const { return m_coatID; }
    virtual void setEquipCoatID(int id) { m_coatID = id; }
    virtual int getWingLevel() const { return m_wingLevel; }
    virtual void setWingLevel(int level) { m_wingLevel = level; }
    virtual int getIconID() const { return m_iconID; }
    virtual void setIconID(int id) { m_iconID = id; }
    virtual long long getSpouseID() const { return m_spouseID; }
    virtual void setSpouseID(long long id) { m_spouseID = id; }
    virtual const std::string& getSpouseName() const { return m_spouseName; }
    virtual void setSpouseName(const std::string& name) { m_spouseName = name; }
    virtual int getpkFlags() const { return m_pkFlags; }
    virtual void setpkFlags(int flags) { m_pkFlags = flags; }
    virtual long long getGuildID() const { return m_guildID; }
    virtual void setGuildID(long long id) { m_guildID = id; }
    virtual const std::string& getguildName() const { return m_guildName; }
    virtual void setguildName(const std::string& name) { m_guildName = name; }
    virtual signed char getguildRank() const { return m_guildRank; }
    virtual void setguildRank(signed char rank) { m_guildRank = rank; }
    virtual signed char getVIPLevel() const { return m_vipLevel; }
    virtual void setVIPLevel(signed char level) { m_vipLevel = level; }
    virtual signed char getMasterTitle() const { return m_masterTitle; }
    virtual void setMasterTitle(signed char title) { m_masterTitle = title; }
    virtual signed char getpartnerFashionFlag() const { return m_partnerFashionFlag; }
    virtual void setpartnerFashionFlag(signed char flag) { m_partnerFashionFlag = flag; }
    virtual int getFashionID() const { return m_fashionID; }
    virtual void setFashionID(int id) { m_fashionID = id; }
    virtual int getItemFashionID() const { return m_itemFashionID; }
    virtual void setItemFashionID(int id) { m_itemFashionID = id; }
    virtual int getmarriageType() const { return m_marriageType; }
    virtual void setmarriageType(int type) { m_marriageType = type; }
    virtual signed char getOneYearTitle() const { return m_oneYearTitle; }
    virtual void setOneYearTitle(signed char title) { m_oneYearTitle = title; }
    virtual const std::string& getNameEx() const { return m_nameEx; }
    virtual void setNameEx(const std::string& text) { m_nameEx = text; }
    virtual bool canMove() const;
    virtual bool canTeleport() const;
    virtual void ChangeEquipment(int equipType, int equipId);
    virtual void ChangeWing(int wingLevel);
    // Whether a buff of the list protects the player from PK.
    virtual bool InPkProcted();
    // Composes the name label in a colour of the colour table.
    virtual void setNameColor(int colour);
    // The same with red, green and blue values.
    virtual void setNameColor(int r, int g, int b);
    // Builds the body, weapon and wing layers (wedding dress, fashion or
    // equipment look).
    virtual void setIsShowWeddingDress(bool show);

    // Applies a look record and registers the player.
    void onLookInfoPlayer(const pk::LookInfoPlayer* info);
    void update_magic_weapon(int level);
    bool IsEnemy() const { return getActorType() == ACTORTYPE_MONSTER; }
    void UseMagic(int, eng::Node*) {}
    void ChangeMount(int mountId);
    void setInMount(bool on);
    bool IsInMount() const { return m_inMount; }
    int getMountID() const { return m_mountID; }
    int getMountHeight() const { return m_mountHeight; }
    void onSpouseInSameMap(bool together, int mode);
    // Puts the escort carriage of that id on the map (0 deletes the old one).
    void setConvoyActorID(long long id);
    void realseConvoyActorID(long long id);
    long long getConvoyActorID() const { return m_convoyActorID; }
    void setConvoyQuality(int quality) { m_convoyQuality = static_cast<signed char>(quality); }
    int getConvoyQuality() const { return m_convoyQuality; }
    // Recolours every other player not in the hero's team.
    static void drawPkKillOtherName(int colour);
    void setMinEquipLevel(int level);
    int getMinEquipLevel() const { return m_minEquipLevel; }
    void updateVIPIcon();
    void updateTheTitleOfMaster();
    void updateOneYearTitle() {}
    CMagicWeaponFollow* getMagicFollow() const { return m_magicFollow; }
    CLoveEffect* getLoveEffect() const { return m_loveEffect; }
    void showInWaterAnimation();
    bool isInWater() const { return m_inWater; }
    // The label text of the last setNameColor.
    const std::string& getComposedName() const { return m_composedName; }

    // The process-wide carriage id counter (shared with the escort handler).
    static long long& convoyCounter();
    // The counter's next value that no actor in view holds: a carriage given the id of
    // the hero or another actor would replace it in the registry and free it.
    static long long newConvoyActorID();

protected:
    // The text of the name label (colour markup given as the open tag).
    std::string composeName(const std::string& nameOpen, const std::string& nameClose);
    // Shows the text as the name label's, unless the label holds it already.
    void showComposedName(std::string text);
    void loadCampEffect();
    void setWingLayer(bool forceLoad);

    int m_weaponID = 0;
    int m_coatID = 0;
    int m_wingLevel = 0;
    int m_iconID = 0;
    long long m_spouseID = 0;
    std::string m_spouseName;
    int m_pkFlags = 0;
    long long m_guildID = 0;
    std::string m_guildName;
    signed char m_guildRank = 0;
    signed char m_vipLevel = 0;
    signed char m_masterTitle = 0;
    signed char m_partnerFashionFlag = -1;
    int m_fashionID = 0;
    int m_itemFashionID = 0;
    int m_marriageType = -1;
    signed char m_oneYearTitle = 0;
    std::string m_nameEx;
    int m_minEquipLevel = 0;
    bool m_inMount = false;
    int m_mountID = 0;
    int m_mountHeight = 0;
    ASprite* m_campEffectSprite = nullptr;
    long long m_convoyActorID = 0;
    signed char m_convoyQuality = 0;
    CMagicWeaponFollow* m_magicFollow = nullptr;
    CLoveEffect* m_loveEffect = nullptr;
    bool m_inWater = false;
    std::string m_composedName;
};
