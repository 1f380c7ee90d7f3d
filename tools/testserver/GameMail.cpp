// The game server's mail: each character's mailbox in the store, sending a mail to a
// character by name with up to two items of the sender's bag and money (both leave the
// sender at once), the unread count, the list, a mail's items, taking the attachments
// into the bag, read marks and deletions. A recipient in the world hears of a new mail.
// The control command "mail" puts a system mail into a character's mailbox.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_social.h"

namespace {

// Send results the client shows (its texts 214 - code).
constexpr std::int8_t kSent = 0;
// The negative results come from check, which returns the first one that applies, so the sender
// keeps items and money on any of them. With the rule above, -1 shows text 215 and -4 shows text
// 218.
constexpr std::int8_t kNoSuchPlayer = -1;
constexpr std::int8_t kNoMoney = -2;
constexpr std::int8_t kBadItem = -3;
constexpr std::int8_t kBoxFull = -4;
// Accept results the client shows as tips (1 to 4).
constexpr std::int32_t kTaken = 0;
// Sent when an attachment does not fit. Attachments given before it stay taken, and the rest waits
// in the mail for another try.
constexpr std::int32_t kBagFull = 1;
// Covers a mail this character does not have as well as one with neither items nor money.
constexpr std::int32_t kNothing = 3;

constexpr std::int32_t kSystemMail = 1;
constexpr std::int32_t kPlayerMail = 0;
// Added to the time of sending, in seconds: 2,592,000 for 30 days.
constexpr std::int64_t kKeepSeconds = 30 * 86400;
// Compared with the receiver's unexpired mails when a player sends one. The control command does
// not go through that check.
constexpr std::size_t kMaxMails = 60;
constexpr std::size_t kMaxTitle = 90;      // bytes: 30 characters of three bytes
constexpr std::size_t kMaxContent = 1800;  // 600 characters
constexpr std::int8_t kMailLocation = 3;
// The ids of attachment records: far above the bag's, unique per mail and slot.
constexpr std::int64_t kAttachmentIds = 9'000'000'000'000;

// An empty slot is one with dataId 0. The code tests this field and not the count, so a slot is
// emptied by assigning a fresh Attachment.
struct Attachment {
    std::int32_t dataId = 0;
    std::int32_t count = 0;
    bool bound = false;
};

// One row of the mails table. The id and the read mark are not used on insert, because the store
// fills them in.
struct Mail {
    std::int64_t id = 0;
    std::int64_t owner = 0;
    std::int32_t kind = kPlayerMail;
    std::string sender, title, content;
    bool read = false;
    std::int64_t expiry = 0;
    std::int32_t gold = 0;
    Attachment items[2];
};

// Holds no mailbox in memory: each request reads the rows again, so a mail inserted by another
// player or by the command shows in the next list. Items and money are moved through GameItems,
// which is looked up for each use and tested for null before it is called.
class GameMail : public GameFeature {
public:
    using GameFeature::GameFeature;

    // Creates the table when it is absent and leaves existing mails alone. A column added here
    // does not reach a table that already exists, and kColumns, read and insert have to change
    // along with it.
    bool openStore(Store& store, std::string& why) override
    {
        if (store.exec("CREATE TABLE IF NOT EXISTS mails ("
                       " id INTEGER PRIMARY KEY, owner INTEGER NOT NULL, kind INTEGER NOT NULL,"
                       " sender TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL,"
                       " read INTEGER NOT NULL DEFAULT 0, expiry INTEGER NOT NULL, gold INTEGER NOT NULL DEFAULT 0,"
                       " item1 INTEGER NOT NULL DEFAULT 0, count1 INTEGER NOT NULL DEFAULT 0,"
                       " bound1 INTEGER NOT NULL DEFAULT 0, item2 INTEGER NOT NULL DEFAULT 0,"
                       " count2 INTEGER NOT NULL DEFAULT 0, bound2 INTEGER NOT NULL DEFAULT 0)"))
            return true;
        why = store.lastError();
        return false;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Mail is tied to a character, so outside the world this returns false before reading
        // anything from the message.
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_RequestUnReadMail: {
            pk::RequestUnReadMailAck ack{};
            // Counts from the same query as the list, so expired mails are not counted.
            for (const Mail& m : mailsOf(c.characterId))
                ack.count += m.read ? 0 : 1;
            SEND(c, RequestUnReadMailAck, ack);
            return true;
        }
        case pk::MSG_RequestMailList: sendList(c); return true;
        case pk::MSG_RequestSendMail:
            take(in, pk::ReadRequestSendMail, [&](const pk::RequestSendMail& m) { sendMail(c, m); });
            return true;
        case pk::MSG_RequestMailItemInfo:
            take(in, pk::ReadRequestMailItemInfo, [&](const pk::RequestMailItemInfo& m) { sendItems(c, m.mailId); });
            return true;
        case pk::MSG_RequestAcceptMailItem:
            take(in, pk::ReadRequestAcceptMailItem, [&](const pk::RequestAcceptMailItem& m) { accept(c, m.mailId); });
            return true;
        case pk::MSG_MailReadNotice:
            take(in, pk::ReadMailReadNotice, [&](const pk::MailReadNotice& m) {
                // The owner in the condition keeps a character from marking another's mail. An
                // unknown id matches no row, and the client gets no answer either way.
                Store::Statement s(server.store(), "UPDATE mails SET read = 1 WHERE id = ? AND owner = ?");
                s.bind(m.mailId).bind(c.characterId).done();
            });
            return true;
        case pk::MSG_RequestDeleteMail:
            take(in, pk::ReadRequestDeleteMail, [&](const pk::RequestDeleteMail& m) { drop(c, m.mailId); });
            return true;
        case pk::MSG_RequestDeleteReadMail:
            take(in, pk::ReadRequestDeleteReadMail, [&](const pk::RequestDeleteReadMail& m) {
                // Each id goes through drop by itself, so one that is refused does not stop those
                // after it.
                for (std::int64_t mailId : m.mailIds)
                    drop(c, mailId);
            });
            return true;
        default: return false;
        }
    }

    // Reads the target first and then the remaining words in any order: those with a known prefix
    // set money or an item, the rest form the title. The mail is stored straight away, without the
    // size and mailbox checks a player's mail passes.
    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "mail")
            return std::nullopt;
        // mail game|CONN|CHARACTER [gold=N] [item=DATAID:COUNT] TITLE...: a system mail.
        std::istringstream words(args);
        std::string name, word, title;
        words >> name;
        Mail m;
        m.kind = kSystemMail;
        m.sender = "System";
        int slot = 0;
        while (words >> word) {
            // Finding the prefix at position 0 means the word starts with it; the number then
            // begins at offset 5, the length of both "gold=" and "item=".
            if (word.rfind("gold=", 0) == 0) {
                m.gold = std::atoi(word.c_str() + 5);
            } else if (word.rfind("item=", 0) == 0 && slot < 2) {
                // "item=3301:5" gives dataId 3301, since atoi stops at the colon, and count 5.
                // Without a colon the count is 1. Once both slots are used, a further item word
                // fails the test above and becomes part of the title.
                const std::size_t colon = word.find(':');
                m.items[slot].dataId = std::atoi(word.c_str() + 5);
                m.items[slot].count = colon == std::string::npos ? 1 : std::atoi(word.c_str() + colon + 1);
                ++slot;
            } else {
                // Joins the words with single spaces, so runs of spaces in the command are not
                // kept.
                title += (title.empty() ? "" : " ") + word;
            }
        }
        std::optional<std::int64_t> owner;
        // A connection name wins over a character name. When the connection is not in the world,
        // the word is still tried as the name of a character, who need not be online.
        if (Conn* c = server.findConn(name); c && c->stage == PlayServer::Stage::World)
            owner = c->characterId;
        else
            owner = characterNamed(name);
        if (!owner || title.empty() || m.gold < 0)
            return Answer{false, "usage: mail game|CONN|CHARACTER [gold=N] [item=DATAID:COUNT] TITLE"};
        m.owner = *owner;
        m.title = title;
        m.content = title;
        // Stored before the notice goes out, so a client that asks for its list on hearing of the
        // mail finds it there. The new id is the command's answer.
        const std::int64_t id = insert(m);
        if (Conn* to = server.worldConn(*owner))
            SEND(*to, InformNewMail, pk::InformNewMail{});
        return Answer{true, std::to_string(id)};
    }

private:
    static std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

    // Searches the stored characters and not the connected ones, which is what lets mail reach
    // someone who is offline.
    std::optional<std::int64_t> characterNamed(const std::string& name)
    {
        Store::Statement s(server.store(), "SELECT id FROM characters WHERE name = ?");
        s.bind(name);
        if (s.row())
            return s.integer(0);
        return std::nullopt;
    }

    // The order here is a contract with read, which fetches the columns by number. Insert new
    // columns at the end or renumber read.
    static constexpr const char* kColumns = "id, owner, kind, sender, title, content, read, expiry, gold, "
                                            "item1, count1, bound1, item2, count2, bound2";

    // Expects a statement that selected kColumns and stands on a row.
    static Mail read(Store::Statement& s)
    {
        Mail m;
        m.id = s.integer(0);
        m.owner = s.integer(1);
        m.kind = static_cast<std::int32_t>(s.integer(2));
        m.sender = s.text(3);
        m.title = s.text(4);
        m.content = s.text(5);
        m.read = s.integer(6) != 0;
        m.expiry = s.integer(7);
        m.gold = static_cast<std::int32_t>(s.integer(8));
        // Three columns a slot: slot 0 reads columns 9, 10 and 11, slot 1 reads 12, 13 and 14.
        for (int i = 0; i < 2; ++i)
            m.items[i] = {static_cast<std::int32_t>(s.integer(9 + 3 * i)),
                          static_cast<std::int32_t>(s.integer(10 + 3 * i)), s.integer(11 + 3 * i) != 0};
        return m;
    }

    // The unexpired mails of a character, newest first, as ids grow with each insert. Expiry is
    // compared at the time of the query, so a mail drops out of the result without any clean-up
    // step.
    std::vector<Mail> mailsOf(std::int64_t owner)
    {
        Store::Statement s(server.store(), (std::string("SELECT ") + kColumns +
                                            " FROM mails WHERE owner = ? AND expiry > ? ORDER BY id DESC")
                                               .c_str());
        s.bind(owner).bind(now());
        std::vector<Mail> out;
        while (s.row())
            out.push_back(read(s));
        return out;
    }

    // Asks for id and owner together, so another character's mail looks the same as one that does
    // not exist. The callers rely on this as their ownership check.
    std::optional<Mail> mailOf(const Conn& c, std::int64_t id)
    {
        Store::Statement s(server.store(),
                           (std::string("SELECT ") + kColumns + " FROM mails WHERE id = ? AND owner = ?").c_str());
        s.bind(id).bind(c.characterId);
        if (s.row())
            return read(s);
        return std::nullopt;
    }

    // Leaves out id and read: SQLite assigns the id and the column default makes the mail unread.
    // The expiry is worked out here, so the one in the passed Mail is ignored.
    std::int64_t insert(const Mail& m)
    {
        Store::Statement s(server.store(),
                           "INSERT INTO mails (owner, kind, sender, title, content, expiry, gold, item1, count1, "
                           "bound1, item2, count2, bound2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.bind(m.owner).bind(std::int64_t(m.kind)).bind(m.sender).bind(m.title).bind(m.content);
        s.bind(now() + kKeepSeconds).bind(std::int64_t(m.gold));
        // Fills the last six placeholders, three for each slot in slot order. An empty slot is
        // written as zeros.
        for (const Attachment& a : m.items)
            s.bind(std::int64_t(a.dataId)).bind(std::int64_t(a.count)).bind(std::int64_t(a.bound ? 1 : 0));
        s.done();
        return server.store().lastInsertId();
    }

    void sendList(Conn& c)
    {
        pk::RequestMailListAck list{};
        for (const Mail& m : mailsOf(c.characterId)) {
            pk::MailInfo info{};
            info.mailId = m.id;
            info.kind = m.kind;
            info.read = m.read ? 1 : 0;
            info.expiry = static_cast<std::int32_t>(m.expiry);
            info.sender = m.sender;
            info.title = m.title;
            info.content = m.content;
            // Tells the client whether there are items to ask for; money does not count here, as
            // it travels in its own field.
            info.hasItems = m.items[0].dataId || m.items[1].dataId ? 1 : 0;
            info.gold = m.gold;
            list.mails.push_back(info);
        }
        SEND(c, RequestMailListAck, list);
    }

    // Checks everything first and then moves things, so a refused mail changes nothing. The
    // acknowledgement goes out in both cases and carries the result of check.
    void sendMail(Conn& c, const pk::RequestSendMail& m)
    {
        GameItems* items = server.feature<GameItems>();
        pk::RequestSendMailAck ack{};
        ack.result = check(c, m, items);
        if (ack.result == kSent) {
            Mail mail;
            // The dereferences in this block hold because check has just found the receiver, the
            // sender's character, the GameItems feature and each item named. Keep them behind
            // kSent.
            mail.owner = *characterNamed(m.receiver);
            mail.kind = kPlayerMail;
            mail.sender = server.worldCharacter(c)->name;
            mail.title = m.title;
            mail.content = m.content;
            mail.gold = m.gold;
            const std::int64_t ids[2] = {m.itemId1, m.itemId2};
            const std::int32_t counts[2] = {m.count1, m.count2};
            for (int i = 0; i < 2; ++i) {
                if (ids[i] == 0)
                    continue;
                // Copied before take, since taking the full amount leaves no item to read the kind
                // from. The two ids differ, so taking the first does not touch the second.
                const GameItems::Item item = *items->item(c, ids[i]);
                mail.items[i] = {item.dataId, counts[i], item.bound};
                items->take(c, ids[i], counts[i]);
            }
            if (m.gold > 0)
                items->pay(c, m.gold);
            insert(mail);
            // Sent after the insert, and skipped when the receiver is not in the world; they find
            // the mail in their list later.
            if (Conn* to = server.worldConn(mail.owner))
                SEND(*to, InformNewMail, pk::InformNewMail{});
        }
        SEND(c, RequestSendMailAck, ack);
    }

    // Changes nothing and returns the first failure. The null test on items stands before its
    // first use, so the item loop below can call it freely.
    std::int8_t check(Conn& c, const pk::RequestSendMail& m, GameItems* items)
    {
        const std::optional<Store::Character> self = server.worldCharacter(c);
        const std::optional<std::int64_t> to = characterNamed(m.receiver);
        // Mail to oneself gets the same answer as an unknown name.
        if (!self || !to || *to == self->id)
            return kNoSuchPlayer;
        if (m.title.size() > kMaxTitle || m.content.size() > kMaxContent)
            return kBadItem;
        // A negative amount is refused before the purse is looked at. Without the items feature
        // there is no purse, which counts as no money.
        if (m.gold < 0 || !items || items->money(c) < m.gold)
            return kNoMoney;
        const std::int64_t ids[2] = {m.itemId1, m.itemId2};
        const std::int32_t counts[2] = {m.count1, m.count2};
        // Each slot is checked alone against the whole stack, so the same id twice would pass
        // wrongly: from a stack of 5, two slots of 4 would each fit. Id 0 means an unused slot and
        // may appear twice.
        if (ids[0] != 0 && ids[0] == ids[1])
            return kBadItem;
        for (int i = 0; i < 2; ++i) {
            if (ids[i] == 0)
                continue;
            const std::optional<GameItems::Item> item = items->item(c, ids[i]);
            // Bound items cannot be mailed, so attachments in a player's mail are stored unbound.
            // The count must lie between 1 and the size of the stack.
            if (!item || item->bound || counts[i] < 1 || counts[i] > item->amount)
                return kBadItem;
        }
        if (mailsOf(*to).size() >= kMaxMails)
            return kBoxFull;
        return kSent;
    }

    // Builds the item record the client shows for a slot, as if the item were already the
    // reader's.
    pk::ItemInfo record(const Conn& c, const Mail& m, int slot) const
    {
        pk::ItemInfo info{};
        // Two ids are set aside for each mail: mail 5 gets 9'000'000'000'010 for slot 0 and
        // 9'000'000'000'011 for slot 1. The same slot gets the same id each time it is asked for.
        info.itemId = kAttachmentIds + m.id * 2 + slot;
        info.ownerId = c.characterId;
        info.location = kMailLocation;
        info.cell = static_cast<std::int16_t>(slot);
        info.amount = m.items[slot].count;
        info.itemDataId = m.items[slot].dataId;
        info.bound = m.items[slot].bound ? 1 : 0;
        return info;
    }

    void sendItems(Conn& c, std::int64_t mailId)
    {
        const std::optional<Mail> m = mailOf(c, mailId);
        if (!m) {
            server.ignore(c, "RequestMailItemInfo", "no such mail of this character");
            return;
        }
        pk::RequestMailItemInfoAck ack{};
        ack.mailId = m->id;
        // Empty slots are left out, while the record still carries its slot number as the cell, so
        // a lone second attachment stays in cell 1.
        for (int i = 0; i < 2; ++i)
            if (m->items[i].dataId)
                ack.items.push_back(record(c, *m, i));
        SEND(c, RequestMailItemInfoAck, ack);
    }

    // Gives what fits, empties those slots and writes the remainder back, so a full bag leaves a
    // mail that can be accepted again later.
    void accept(Conn& c, std::int64_t mailId)
    {
        GameItems* items = server.feature<GameItems>();
        std::optional<Mail> m = mailOf(c, mailId);
        pk::RequestAcceptMailItemAck ack{};
        if (!m || !items || (!m->items[0].dataId && !m->items[1].dataId && m->gold <= 0)) {
            ack.result = kNothing;
            SEND(c, RequestAcceptMailItemAck, ack);
            return;
        }
        ack.result = kTaken;
        // By reference, because each slot that was given is cleared in m and the update below
        // stores what remains. If slot 0 fits and slot 1 does not, the row keeps slot 1 and the
        // money, and a second try skips slot 0.
        for (Attachment& a : m->items) {
            if (!a.dataId)
                continue;
            if (!items->give(c, a.dataId, a.count, a.bound)) {
                ack.result = kBagFull;
                break;
            }
            a = Attachment{};
        }
        // The money comes last and needs both slots to have gone through, so with a full bag it
        // stays in the mail.
        if (ack.result == kTaken && m->gold > 0) {
            items->earn(c, m->gold);
            m->gold = 0;
        }
        // Runs after a partial success too; otherwise the items already given could be taken
        // again. The id alone is enough here, since mailOf has confirmed the owner. Accepting also
        // marks the mail read.
        Store::Statement s(server.store(), "UPDATE mails SET gold = ?, item1 = ?, count1 = ?, bound1 = ?, item2 = ?, "
                                           "count2 = ?, bound2 = ?, read = 1 WHERE id = ?");
        s.bind(std::int64_t(m->gold));
        for (const Attachment& a : m->items)
            s.bind(std::int64_t(a.dataId)).bind(std::int64_t(a.count)).bind(std::int64_t(a.bound ? 1 : 0));
        s.bind(m->id).done();
        SEND(c, RequestAcceptMailItemAck, ack);
    }

    // Serves single and list deletion alike. A refusal goes to server.ignore, and no answer is
    // sent to the client from here.
    void drop(Conn& c, std::int64_t mailId)
    {
        const std::optional<Mail> m = mailOf(c, mailId);
        if (!m) {
            server.ignore(c, "RequestDeleteReadMail", "no such mail of this character");
            return;
        }
        // Items or money must be taken first, as deleting the row would lose them.
        if (m->items[0].dataId || m->items[1].dataId || m->gold > 0) {
            server.ignore(c, "RequestDeleteReadMail", "the mail still carries attachments");
            return;
        }
        Store::Statement s(server.store(), "DELETE FROM mails WHERE id = ?");
        s.bind(mailId).done();
    }
};

}  // namespace

QV_GAME_FEATURE(GameMail)
