/*
 * Takes the hero from signing up for the arena to standing on the arena server. The window loads
 * the hero's record, a confirmed box sends the application, and a later offer opens a countdown
 * box whose yes asks to enter. The answer to that carries the arena's address, which is checked
 * before the game connection is closed and opened again there; the enter request then goes out on
 * the new connection. The box and connection callbacks are static, so what they need is kept in
 * the singleton between the steps.
 */
#include "gameui/servicefight/ServiceFightRegisterUI.h"

#include <cctype>
#include <string>

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIText.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_rankings.h"

namespace {

// Exactly four decimal parts from 0 to 255, separated by dots.
bool isDottedAddress(const std::string& host)
{
    int parts = 0;
    std::size_t at = 0;
    // The bound includes host.size() so that a trailing dot yields one more, empty part and is
    // refused; an empty host fails the same way.
    while (at <= host.size()) {
        const std::size_t dot = host.find('.', at);
        const std::string part = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        // Length and digits are tested before std::stoi, so it gets one to three digits and cannot
        // throw.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return parts == 4;
}

// A host name of labels of letters, digits and "-" (not at either end of a
// label), 1 to 63 characters each, 253 at most in all, the last not all digits.
bool isHostName(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    std::size_t at = 0;
    while (true) {
        const std::size_t dot = host.find('.', at);
        const std::string label = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        // The cast matters: std::isalnum is undefined for a negative char, which bytes above 127
        // can be.
        for (const char ch : label)
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-')
                return false;
        if (dot == std::string::npos)
            return label.find_first_not_of("0123456789") != std::string::npos;
        at = dot + 1;
    }
}

}  // namespace

ServiceFightRegisterUI* ServiceFightRegisterUI::instance()
{
    return initOnce(Singleton<ServiceFightRegisterUI>::instance());
}

void ServiceFightRegisterUI::init() { m_bInit = true; }

// The apply kind and the countdown are not reset here, because askApply and the next offer set
// them before they are used.
void ServiceFightRegisterUI::uninit()
{
    m_shown = false;
    m_hasRecord = false;
    m_record = {};
    m_remainTime = 0;
    m_arenaHost.clear();
    m_arenaPort = 0;
    m_arenaHeroId = 0;
}

bool ServiceFightRegisterUI::isServiceFightSignNPC(int npc)
{
    if (npc != kSignNpc)
        return false;
    show(true);
    return true;
}

void ServiceFightRegisterUI::show(bool open)
{
    if (!open) {
        m_shown = false;
        return;
    }
    const CPlayer* hero = game::heroPlayer();
    // Level 49 is still refused and 50 is the first to get in. A missing hero gets the same tip,
    // and no request is sent.
    if (!hero || hero->getLevel() <= kEntryLevel) {
        game::showTextTip(1954);
        return;
    }
    m_shown = true;
    logAbsentScreen("ServiceFightRegisterUI");
    // Stays open until OnGS2U_playerAcrossChallengeData closes it.
    CWaitingUI::instance()->Open();
    pk::U2GS_getPlayerAcrossChallengeData request{};
    request.Send();
}

void ServiceFightRegisterUI::askApply(int kind)
{
    // Any kind other than 1 counts as 0. It is kept in a member because OnApplyAsk reads it from
    // there when the box is answered.
    m_applyKind = kind == 1 ? 1 : 0;
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(1934), 3, OnApplyAsk, nullptr, nullptr);
}

void ServiceFightRegisterUI::OnApplyAsk(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_applyAcrossChallenge request{};
    request.kind = static_cast<std::int8_t>(instance()->m_applyKind);
    request.unused2 = 0;
    request.Send();
}

void ServiceFightRegisterUI::updatePlayerInfoSFScore(UI* element)
{
    if (element)
        element->setText(std::to_string(m_record.score));
}

std::string ServiceFightRegisterUI::getWinRateText() const
{
    // Converted to double before dividing, since whole numbers would drop the fraction: 7 wins in
    // 12 battles give 58.33%. The test on battles avoids a division by zero.
    const double rate = m_record.battles > 0 ? double(m_record.wins) / double(m_record.battles) * 100.0 : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", rate);
    return text;
}

void ServiceFightRegisterUI::OnGS2U_playerAcrossChallengeData(pk::GS2U_playerAcrossChallengeData* msg)
{
    // Comes before the null check, so the indicator opened by show does not stay up.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    m_record = *msg;
    m_hasRecord = true;
}

void ServiceFightRegisterUI::OnGS2U_applyAcrossChallengeResult(pk::GS2U_applyAcrossChallengeResult* msg)
{
    if (!msg)
        return;
    // Result 0 shows 1935 and closes the window. Results -1 to -9 map onto 1936 to 1944: -3 gives
    // 1936 + (3 - 1) = 1938. Result -11 takes the next text, 1945; other codes, -10 among them,
    // show nothing.
    const int result = msg->result;
    if (result == 0) {
        game::showTextTip(1935);
        show(false);
    } else if (result <= -1 && result >= -9) {
        game::showTextTip(1936 + (-result - 1));
    } else if (result == -11) {
        game::showTextTip(1945);
    }
}

std::string ServiceFightRegisterUI::enterText(int secondsLeft)
{
    const std::string text = CText::Instance()->GetText(kEnterTextId);
    std::string filled;
    // If the table's text cannot be filled with the number, it is shown as it stands.
    return checkedformat::format(filled, text.c_str(), {secondsLeft}) ? filled : text;
}

void ServiceFightRegisterUI::OnGS2U_canEnterAcrossChallenge(pk::GS2U_canEnterAcrossChallenge* msg)
{
    if (!msg)
        return;
    if (msg->result != 0) {
        game::showTextTip(1949);
        return;
    }
    game::showTextTip(1948);
    // The countdown lives in the singleton and not in the box, so it has to restart with each
    // offer. The -1 matches no number of seconds, which makes the first frame write the text.
    m_enterElapsed = 0.f;
    m_enterShown = -1;
    UI* box = MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), enterText(static_cast<int>(kEnterSeconds)), 3,
                                         OnEnterAsk, nullptr, nullptr);
    if (box)
        box->setUpdateFunc(EnterBoxUpdate);
}

// Called with the frame time while the box is open. It counts up to 15 seconds, keeps the text in
// step and finally presses the box's own NO button.
bool ServiceFightRegisterUI::EnterBoxUpdate(UI* box, float dt)
{
    ServiceFightRegisterUI* self = instance();
    // Read before dt is added, so only the frame that crosses the limit sees false here and a full
    // count below. From 14.8 with dt 0.3 the count reaches 15.1 and NO is clicked; the next frame
    // finds wasDone true.
    const bool wasDone = self->m_enterElapsed >= kEnterSeconds;
    self->m_enterElapsed += dt;
    // The fraction is cut off: after 0.02 seconds 14.98 are left and 14 is shown, and 0 is shown
    // during the whole last second.
    const int left = self->m_enterElapsed >= kEnterSeconds ? 0 : static_cast<int>(kEnterSeconds - self->m_enterElapsed);
    MessageBoxUI* owner = box ? static_cast<MessageBoxUI*>(box->getUserData()) : nullptr;
    // The text is made anew only when the second shown changes.
    if (owner && owner->getTextLabel() && left != self->m_enterShown) {
        owner->getTextLabel()->setText(enterText(left));
        self->m_enterShown = left;
    }
    // The offer lapses: the box closes as a refusal, once.
    if (!wasDone && self->m_enterElapsed >= kEnterSeconds && box)
        if (UI* no = box->findUI("NO"))
            no->OnEvent(TE_CLICK, nullptr);
    return false;
}

void ServiceFightRegisterUI::OnEnterAsk(enMSG result, void*, void*)
{
    // A refusal, including the one made when the time runs out, sends nothing.
    if (result != MSG_YES)
        return;
    pk::U2GS_applyEnterAcrossMap request{};
    request.Send();
}

bool ServiceFightRegisterUI::isArenaAddress(const std::string& host, int port)
{
    // The port is checked for either form of host.
    return port >= 1 && port <= 65535 && (isDottedAddress(host) || isHostName(host));
}

void ServiceFightRegisterUI::OnGS2U_applyEnterAcrossMapResult(pk::GS2U_applyEnterAcrossMapResult* msg)
{
    if (!msg)
        return;
    const CPlayer* hero = game::heroPlayer();
    // All of this is tested before the socket is closed, so a refusal leaves the present
    // connection untouched.
    if (msg->result != 0 || !hero || !isArenaAddress(msg->host, msg->port)) {
        // Logged only when the server agreed but the address or the hero was unfit; an ordinary
        // refusal shows just the tip.
        if (msg->result == 0)
            Log::GetInstance()->error_out("OnGS2U_applyEnterAcrossMapResult refused the arena address (port %d)%s",
                                          msg->port, hero ? "" : " without a hero");
        game::showTextTip(1947);
        return;
    }
    // Copied into members because OnArenaConnected runs later, without this message, and needs the
    // address for its error box and the hero's id for the enter request.
    m_arenaHost = msg->host;
    m_arenaPort = msg->port;
    m_arenaHeroId = hero->getActorID();
    Log::GetInstance()->info_out("the game connection moves to the arena server %s:%d", m_arenaHost.c_str(),
                                 m_arenaPort);
    // The old connection has to go first, as g_Net serves both servers in turn.
    g_Net.closeSocket();
    g_Net.connectAsync(m_arenaHost, m_arenaPort, OnArenaConnected, nullptr);
}

void ServiceFightRegisterUI::OnArenaConnected(bool connected, void*)
{
    ServiceFightRegisterUI* self = instance();
    if (!connected) {
        // Prefers the address actually tried and falls back to the host the server named.
        const std::string address = g_Net.lastConnectAddress().empty() ? self->m_arenaHost : g_Net.lastConnectAddress();
        CText* texts = CText::Instance();
        MessageBoxUI::UIMessageBox(texts->GetText(36),
                                   checkedFormat(texts->GetText(124).c_str(), address, self->m_arenaPort), 1,
                                   OnArenaUnreachable, nullptr, nullptr);
        return;
    }
    // The new connection does not know the hero yet, so the id saved before the switch goes along.
    pk::U2GS_EnterAcrossMap enter{};
    enter.heroId = self->m_arenaHeroId;
    enter.Send();
}

// Without a connection the world cannot go on: the confirmation logs in again
// at the home server, as after a lost connection.
void ServiceFightRegisterUI::OnArenaUnreachable(enMSG, void*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_DISCONNECTION);
}

void ServiceFightRegisterUI::OnGS2U_remainTime(pk::GS2U_remainTime* msg)
{
    if (!msg)
        return;
    m_remainTime = msg->timeLeft;
    // The time left also serves as the cue to hide the reminder icons;
    // ServiceFightAwardUI::exitJJC makes the opposite call when the arena is left.
    CIconRemindPage::instance()->hideAllIconInServiceFightMap(true);
}
