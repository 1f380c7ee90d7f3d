// The variant message: fills the variant store and runs the reactions of the
// few numbers the client acts on at once.

#include <cstdint>

#include "MagicSystem/CMagicSystemUI.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/convoy/ConvoyUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/playingcard/CPlayingCardUI.h"
#include "gameui/spreader/spreaderUI.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr int kPlayerVariants = 1;
constexpr int kWorldVariants = 2;

// Runs right after the record is stored, so it sees the records before it in
// the same message and none after it.
void reactToPlayerVariant(int number, int value)
{
    const Variant& variants = Variant::instance();
    switch (number) {
    case 22:
        if (GameScene* scene = GameScene::GetScene())
            scene->setServerTimeStamp(value);
        break;
    case 33: CMagicSystemUI::instance()->playerVariant_Trump_Exp_MaxChanged(); break;
    case 35: CPlayingCardUI::instance()->request_state(); break;
    case 48:
        if (CHero* h = game::hero())
            h->refreshMagicWeaponFollow();
        break;
    case 41:
        if (CHero* h = game::hero()) {
            const auto expiry = static_cast<std::int64_t>(variants.getPlayerVariant(41));
            const auto now = static_cast<std::int64_t>(GameScene::GetScene()->getServerTimeStamp());
            h->setOneYearTitle(expiry > now ? 1 : 0);
            h->updateOneYearTitle();
        }
        break;
    default: break;
    }
}

// Runs once the whole list is stored.
void afterPlayerVariants()
{
    const Variant& variants = Variant::instance();
    CGameMainUI::instance()->updateRechargeGift();
    if (variants.getPlayerVariant(4) == 2 && variants.getPlayerVariant(5) == 1) {
        if (ConvoyUI* convoy = ConvoyUI::Instance())
            convoy->resetConvoyInfo();
    }
    CHero* h = game::hero();
    if (!h)
        return;
    const int master = variants.getPlayerVariant(38);
    if (master >= 0 && static_cast<signed char>(master) != h->getMasterTitle()) {
        h->setMasterTitle(static_cast<signed char>(master));
        h->updateTheTitleOfMaster();
    }
    if (spreaderUI* invitation = spreaderUI::Instance()) {
        invitation->setInviteCode(static_cast<long long>(variants.getPlayerVariant(39)));
        if (const int inviter = variants.getPlayerVariant(40); inviter != 0)
            invitation->hideOKButton(static_cast<long long>(inviter));
    }
}

}  // namespace

void pk::OnGS2U_VariantDataSet(pk::GS2U_VariantDataSet* msg)
{
    if (!msg)
        return;
    Variant& variants = Variant::instance();
    if (msg->set == kPlayerVariants) {
        for (const pk::VariantData& record : msg->variants) {
            // The setter drops a number outside 1..99; the reaction still looks at it.
            variants.setPlayerVariant(record.index, record.value);
            reactToPlayerVariant(record.index, record.value);
        }
        afterPlayerVariants();
    } else if (msg->set == kWorldVariants) {
        for (const pk::VariantData& record : msg->variants)
            variants.setWorldVariant(record.index, record.value);
    }
}
