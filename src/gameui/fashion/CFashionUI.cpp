/*
 * Builds the wardrobe grid from the fashion table, previews a selected fashion on the hero's model
 * and asks the server to wear it or take it off. Each cell carries its fashion's id as user data,
 * and the selection, the labels and the defence sum all work from that id. The server's messages
 * fill the list of owned fashions, which is kept up to date even while the window is hidden; the
 * page is redrawn from it on opening or when a message arrives while it is shown. init must have
 * built the cells before a selection can mean anything, and unInit forgets them again.
 */
#include "gameui/fashion/CFashionUI.h"

#include <ctime>

#include "MagicSystem/CMagicFashionConfig.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/WingCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/CPlayerEquipment.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_artifacts.h"

namespace {

// The grid in init steps by 181 and 217, which leaves a gap of 5 between cells of this size both
// ways; change the two together.
constexpr int kCellWidth = 176;
constexpr int kCellHeight = 212;

// The sprite model of the equipment worn in a slot, or 1.
int wornModel(int slot)
{
    // The record attached to the item is used first; without one the table is searched by the
    // item's equipment id. An empty slot or an unknown id ends at model 1.
    const CPlayerEquipment* worn = CPlayerEquipment::instance();
    const SPlayerEquipmentItem* item = worn->findPlayerEquip(worn->getEquipedItem(slot));
    if (item && item->pEquip)
        return item->pEquip->UseSpriteID;
    if (item)
        if (const SEquipmentItem* rec = CEquipmentCfg::GetInstance()->GetById(item->equip))
            return rec->UseSpriteID;
    return 1;
}

// Remaining times are measured against the device's clock, so a wrongly set clock shifts the days
// and hours shown.
int deviceNow() { return static_cast<int>(std::time(nullptr)); }

}  // namespace

CFashionUI* CFashionUI::instance() { return initOnce(Singleton<CFashionUI>::instance(), &CFashionUI::isInitialised); }

CFashionUI::~CFashionUI() { freeCells(); }

void CFashionUI::freeCells()
{
    // Only the pointer arrays are owned here, not the elements they point to. The count goes back
    // to 0 with them, so the index checks in getCell and OnSelect reject every index until init
    // builds new arrays.
    delete[] m_cells;
    delete[] m_icons;
    delete[] m_states;
    delete[] m_names;
    m_cells = m_icons = m_states = m_names = nullptr;
    m_cellCount = 0;
}

void CFashionUI::init()
{
    magicui::loadPictures();
    m_root = UIManager::Instance()->loadUI("Wardrobe.ui", true, 0);
    if (!m_root)
        return;
    m_root->setVisible(false);
    m_root->setMonopolizeTouch(true);
    // A build retried before the hero exists registers the same window once.
    if (m_root != m_registered) {
        CMainUIOpenCloseHandle::instance()->AddHandleUI(m_root, 2, false);
        m_registered = m_root;
    }
    // The pictures depend on the hero's sex, so the build stops here without a hero. m_initialised
    // is still false then, which marks the build as not done.
    CPlayer* h = game::heroPlayer();
    if (!h)
        return;
    if (UI* close = m_root->findUI("CloseButton2"))
        close->setEvent(TE_CLICK, OnFashionUIClose, nullptr);
    m_choose = m_root->findUI("Choose");
    if (m_choose) {
        m_choose->setVisible(false);
        m_choose->setIgnoreTouch(true);
    }
    m_preview = m_root->find<QVUIAnimation>("Player");
    m_description = m_root->findUI("Dis");
    m_defence = m_root->findUI("Guard");
    if (UI* reset = m_root->findUI("Reset"))
        reset->setEvent(TE_CLICK, OnFashionResetBtnUP, nullptr);
    if (UI* save = m_root->findUI("Save"))
        save->setEvent(TE_CLICK, OnFashionSaveBtnUP, nullptr);

    // A repeated build would otherwise lose the arrays of the previous one.
    freeCells();
    const auto& table = FashionCfg::instance()->getFashionCfgTable();
    // Rounds up to full rows and always adds room: 7 fashions give (7 / 3 + 1) * 3 = 9 cells, and
    // 6 also give 9, with a whole row empty.
    m_cellCount = cellCountFor(int(table.size()));
    // The trailing parentheses set every entry to null. A cell that fails to load keeps its nulls,
    // so each use of these arrays has to check the entry first.
    m_cells = new UI*[size_t(m_cellCount)]();
    m_icons = new UI*[size_t(m_cellCount)]();
    m_states = new UI*[size_t(m_cellCount)]();
    m_names = new UI*[size_t(m_cellCount)]();
    auto* list = m_root->find<UIScrollView>("List");
    if (list)
        list->SetScrollType(4);
    auto next = table.begin();
    for (int i = 0; i < m_cellCount; ++i) {
        UI* cell = list ? list->loadChild("WardrobeList.ui") : nullptr;
        // The table iterator has not moved yet, so the fashion meant for this cell goes to the
        // next one that loads.
        if (!cell)
            continue;
        m_cells[i] = cell;
        cell->setSize(kCellWidth, kCellHeight);
        // Three columns, filled row by row. Cell 4 is in column 1 of row 1: x = 181 + 10 = 191, y
        // = list height - 227 - 217.
        cell->setPosition(float((i % 3) * 181 + 10), float(list->getHeight() - 227 - (i / 3) * 217));
        UIData record;
        record.m_type = 4;
        record.m_width = kCellWidth;
        record.m_height = kCellHeight;
        // Named so that a script can touch it.
        record.m_strName = checkedFormat("FashionIcon%d", i);
        UI* icon = record.createUI();
        cell->addChild(icon);
        icon->setPosition(float(cell->getWidth() - icon->getWidth()) / 2.f,
                          float(cell->getHeight() - icon->getHeight()) / 2.f);
        // The cell's index itself travels in the data pointer, so there is nothing to allocate or
        // free; OnFashionSelectUP casts it back.
        icon->setEvent(TE_CLICK, OnFashionSelectUP, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        m_icons[i] = icon;
        m_states[i] = cell->findUI("Text1");
        m_names[i] = cell->findUI("TextName1");
        for (UI* ui : {m_states[i], m_names[i]})
            if (ui)
                ui->setIgnoreTouch(true);
        // Null reads back as fashion id 0, the mark of an empty cell. It is replaced below once a
        // fashion is assigned.
        cell->setUserData(nullptr);
        // Cells past the end of the table get the blank picture and stay clickable, but have no
        // fashion to preview or save.
        if (next == table.end()) {
            icon->setImageByFullPath("Icon/FashionIcon/fa_null.png", false);
            if (m_names[i])
                m_names[i]->setVisible(false);
            continue;
        }
        const FashionData& fashion = next->second;
        ++next;
        if (m_names[i]) {
            m_names[i]->setText(fashion.name);
            m_names[i]->Top();
        }
        icon->setVisible(true);
        if (m_states[i])
            m_states[i]->Top();
        cell->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(fashion.id)));
        // The sex picks the picture set: icon 12 loads fa_m_12.png for sex 0 and fa_f_12.png
        // otherwise.
        icon->setImageByFullPath(
            checkedFormat(h->getSex() == 0 ? "Icon/FashionIcon/fa_m_%d.png" : "Icon/FashionIcon/fa_f_%d.png",
                          fashion.icon_id),
            false);
    }
    if (m_choose && list) {
        // Moves the selection marker into the list, so that it shares the cells' coordinates and
        // scrolls with them. The extra reference keeps it alive between leaving its old parent and
        // joining the list, and is given back once the list holds it.
        m_choose->retain();
        m_choose->removeFromParentAndCleanup(false);
        list->addChild(m_choose, 10);
        m_choose->release();
    }
    // Starts with nothing selected; this has to follow the lookups above, since it hides the
    // marker and the description and loads the preview.
    OnSelect(-1);
    m_initialised = true;
}

void CFashionUI::unInit()
{
    m_initialised = false;
    m_defence = nullptr;
    m_root = nullptr;
    // Cleared so that the next init registers its window with the open/close handler again, even
    // if it gets the same address.
    m_registered = nullptr;
    m_choose = nullptr;
    m_preview = nullptr;
    m_description = nullptr;
    freeCells();
}

int CFashionUI::getCellFashion(int i) const
{
    UI* cell = getCell(i);
    // Returns 0 for an index out of range, a cell that did not load and an empty cell alike;
    // callers treat 0 as no fashion.
    return cell ? static_cast<int>(reinterpret_cast<intptr_t>(cell->getUserData())) : 0;
}

bool CFashionUI::rootShown() const { return m_root && m_root->isVisible(); }

void CFashionUI::Open()
{
    if (const PlayerFashionData* worn = GetEquipFashion()) {
        for (int i = 0; i < m_cellCount; ++i)
            if (getCellFashion(i) == worn->fashionId)
                OnSelect(i);
    } else {
        OnSelect(-1);
    }
    // Messages received while the window was hidden changed only the owned list, so the labels and
    // sums are brought up to date before it shows.
    UpdatePage();
    if (m_root)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
}

void CFashionUI::Close()
{
    if (m_root)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
}

const PlayerFashionData* CFashionUI::GetEquipFashion() const
{
    // The result points into m_owned, here and in FindFashionData. Adding, erasing or clearing
    // entries can invalidate it, so it must not be kept across a server message.
    for (const PlayerFashionData& f : m_owned)
        if (f.worn)
            return &f;
    return nullptr;
}

const PlayerFashionData* CFashionUI::FindFashionData(int id) const
{
    for (const PlayerFashionData& f : m_owned)
        if (f.fashionId == id)
            return &f;
    return nullptr;
}

int CFashionUI::getAllDefence()
{
    // Restarts from 0 on every call.
    m_ownedDefence = 0;
    for (int i = 0; i < m_cellCount; ++i) {
        const PlayerFashionData* owned = FindFashionData(getCellFashion(i));
        // Unlike UpdatePage, this leaves the labels of fashions not owned as they are, and the sum
        // excludes the part from CMagicFashionConfig.
        if (!owned || getCellFashion(i) == 0)
            continue;
        if (m_states[i]) {
            m_states[i]->setVisible(true);
            m_states[i]->setText(text(owned->worn ? 1556 : 1554));
        }
        if (const FashionData* fashion = FashionCfg::instance()->getFashionData(owned->fashionId))
            m_ownedDefence += fashion->sy;
    }
    return m_ownedDefence;
}

void CFashionUI::OnSelect(int index)
{
    m_selected = index;
    int body = 1, weapon = 1, wing = 0;
    CPlayer* h = game::heroPlayer();
    const bool preview = m_preview && h;
    // The look without a fashion: the models of the equipment worn in slots 6 and 1. Without a
    // hero or a preview element both stay at 1 and are not used.
    auto ownLook = [&] {
        if (preview) {
            body = wornModel(6);
            weapon = wornModel(1);
        }
    };
    if (index < 0 || index >= m_cellCount) {
        if (m_root && m_choose)
            m_choose->setVisible(false);
        if (m_root && m_description)
            m_description->setVisible(false);
        ownLook();
    } else {
        if (m_root && m_choose && m_cells[index]) {
            m_choose->setVisible(true);
            m_choose->setPosition(m_cells[index]->getPositionX() - 2.f, m_cells[index]->getPositionY() - 3.f);
        }
        const FashionData* fashion = preview ? FashionCfg::instance()->getFashionData(getCellFashion(index)) : nullptr;
        if (fashion) {
            body = fashion->mo_id;
            // Doubles as the marker for a fashion preview: the loading code below tests for a
            // negative weapon to choose its branch.
            weapon = -1;
            std::string about;
            if (const PlayerFashionData* owned = FindFashionData(fashion->id)) {
                std::string left;
                if (owned->expiry > 0) {
                    // With 200000 seconds left this shows 2 days and 27200 / 3600 = 7 hours. A
                    // time already past shows 0 and 0 instead of negative numbers.
                    const int remaining = owned->expiry - deviceNow();
                    const int days = remaining > 0 ? remaining / 86400 : 0;
                    const int hours = remaining > 0 ? (remaining % 86400) / 3600 : 0;
                    left = checkedFormat(text(1558).c_str(), days, hours);
                } else {
                    left = text(1557);
                }
                about = checkedFormat("<O=4>%s:</O>%s\n%s\n%s\n%s%d</C>", fashion->name, text(1554), fashion->desc,
                                      left, text(1752), fashion->sy);
            } else {
                about = checkedFormat("<O=4>%s:</O>%s\n%s\n%s%d</C>", fashion->name, text(1555), fashion->desc,
                                      text(1752), fashion->sy);
            }
            if (m_root && m_description) {
                m_description->setVisible(true);
                m_description->setText(about, 0, 18);
            }
        } else {
            if (m_root && m_description)
                m_description->setVisible(false);
            ownLook();
        }
    }
    if (!preview)
        return;
    // Wings are previewed from level 40 on; below that, or without a table row for the wing level,
    // the model is 0.
    if (h->getLevel() > 39) {
        const WingData* w = WingCfg::instance()->getWingCfgData(h->getWingLevel());
        wing = w ? w->model_id : 0;
    }
    Animation* anim = m_preview->getAnimation();
    if (!anim)
        return;
    // A fashion's body is loaded under camp 0 whatever the hero's camp, and parts 12 and 7 get -1
    // in place of a model. The other branch loads the worn body and weapon under the hero's own
    // camp.
    if (weapon < 0) {
        anim->SetCampAndSex(0, h->getSex());
        anim->LoadASprite(0, 1, h->getSex(), body, true, false);
        anim->LoadASprite(0, 12, h->getSex(), -1, false, true);
        anim->LoadASprite(0, 7, h->getSex(), -1, true, false);
    } else {
        anim->SetCampAndSex(h->getCamp(), h->getSex());
        anim->LoadASprite(h->getCamp(), 1, h->getSex(), body, true, false);
        anim->LoadASprite(h->getCamp(), 12, h->getSex(), weapon, true, false);
    }
    anim->LoadASprite(wing, 14, h->getSex(), 0, true, false);
    anim->setAnim(9, 0, -1, 0);
    anim->setScale(1.5f);
    anim->setPositionY(10.f);
}

void CFashionUI::OnSave()
{
    pk::U2GS_EquipFashion request{};
    if (m_selected < 0 || m_selected >= m_cellCount) {
        // With no selection, as after a reset, id 0 asks the server to take the worn fashion off.
        // It is sent without checking that one is worn.
        request.fashionId = 0;
        request.Send();
        return;
    }
    // From here on the request goes out only for a fashion that is in the table, owned and not yet
    // worn; each failed check ends in its own tip. An empty cell has id 0 and stops at the first.
    const FashionData* fashion = FashionCfg::instance()->getFashionData(getCellFashion(m_selected));
    if (!fashion) {
        game::showTextTip(1545);
        return;
    }
    const PlayerFashionData* owned = FindFashionData(fashion->id);
    if (!owned) {
        game::showTip(checkedFormat(text(1546).c_str(), fashion->name, fashion->name));
        return;
    }
    if (owned->worn) {
        game::showTip(checkedFormat(text(1547).c_str(), fashion->name, fashion->name));
        return;
    }
    request.fashionId = owned->fashionId;
    request.Send();
}

void CFashionUI::UpdatePage()
{
    int sum = 0;
    // A cell is in one of three states: owned (worn or not, and counted in the sum), known but not
    // owned, or empty with its label hidden.
    for (int i = 0; i < m_cellCount; ++i) {
        UI* state = m_states[i];
        const int id = getCellFashion(i);
        const FashionData* fashion = id != 0 ? FashionCfg::instance()->getFashionData(id) : nullptr;
        const PlayerFashionData* owned = id != 0 ? FindFashionData(id) : nullptr;
        if (owned) {
            if (state) {
                state->setVisible(true);
                state->setText(text(owned->worn ? 1556 : 1554));
            }
            if (fashion)
                sum += fashion->sy;
        } else if (fashion) {
            if (state) {
                state->setVisible(true);
                state->setText(text(1555));
            }
        } else if (state) {
            state->setVisible(false);
        }
    }
    // Owned fashions worth 30 and 20 with 10 from CMagicFashionConfig make 60, and that total is
    // the key for the bonus row. A total of 0 skips the lookup, and a missing row also leaves the
    // bonus at 0.
    const int total = sum + CMagicFashionConfig::instance()->getAllDefinece();
    int bonus = 0;
    if (total != 0)
        if (const FashionAttributeData* row = FashionCfg::instance()->FindFashionAttr(total))
            bonus = row->p1_value;
    if (m_root && m_defence)
        m_defence->setText(checkedFormat("%s%d</C>\n%s%d</C>", text(1753), total, text(1754), bonus), 0, 18);
}

void CFashionUI::OnGS2U_AllFashion(pk::GS2U_AllFashion* msg)
{
    // This message carries the full list, so the old one is dropped first. An id missing from the
    // table is reported but still stored; it has no cell and so adds nothing to the page.
    m_owned.clear();
    for (const pk::PlayerFashion& f : msg->fashions) {
        if (!FashionCfg::instance()->getFashionData(f.fashionId))
            handlers::kept("OnGS2U_AllFashion", "fashion not in the table", f.fashionId);
        m_owned.push_back({f.fashionId, f.expiry, f.worn != 0});
    }
    if (rootShown())
        UpdatePage();
}

void CFashionUI::OnGS2U_UpdateFashion(pk::GS2U_UpdateFashion* msg)
{
    const pk::PlayerFashion& f = msg->fashion;
    // A known fashion is changed in place and a new one appended, which keeps one entry per id for
    // fashions arriving this way.
    bool found = false;
    for (PlayerFashionData& owned : m_owned) {
        if (owned.fashionId == f.fashionId) {
            owned.expiry = f.expiry;
            owned.worn = f.worn != 0;
            found = true;
            break;
        }
    }
    if (!found)
        m_owned.push_back({f.fashionId, f.expiry, f.worn != 0});
    if (rootShown())
        UpdatePage();
}

void CFashionUI::OnGS2U_DelFashion(pk::GS2U_DelFashion* msg)
{
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it) {
        if (it->fashionId == msg->fashionId) {
            m_owned.erase(it);
            // The loop must end here, because erase has invalidated the iterator.
            break;
        }
    }
    if (rootShown())
        UpdatePage();
}

void CFashionUI::OnGS2U_EquipFashion_Result(pk::GS2U_EquipFashion_Result* msg)
{
    // The waiting window closes whatever the result. The owned list is not touched here: worn
    // flags change only through the full list and the single update.
    CWaitingUI::instance()->Close();
    if (msg->result == 0) {
        PlayerEquipUI::instance()->updateEquipedUI();
        PlayerInfoEquipUI::instance()->updateEquipedUI();
        game::showTextTip(1538);
    } else if (msg->result == -1) {
        game::showTextTip(1539);
    } else if (msg->result == -2) {
        game::showTextTip(1540);
    }
}

void CFashionUI::OnGS2U_USEFashionItem_Result(pk::GS2U_USEFashionItem_Result* msg)
{
    CWaitingUI::instance()->Close();
    const FashionData* fashion = FashionCfg::instance()->getFashionData(msg->fashionId);
    switch (msg->result) {
    case 0:
        // The page is redrawn even if the fashion is missing from the table; only the tip, which
        // needs its name, is skipped.
        UpdatePage();
        if (fashion)
            game::showTip(checkedFormat(text(1541).c_str(), fashion->name, fashion->name));
        break;
    case 1:
        UpdatePage();
        // The duration is in seconds and shown in whole days: 259200 / 86400 = 3.
        if (fashion)
            game::showTip(checkedFormat(text(1542).c_str(), fashion->name, msg->duration / 86400));
        break;
    case -1: game::showTextTip(1543); break;
    case -2:
        if (fashion)
            game::showTip(checkedFormat(text(1544).c_str(), fashion->name, fashion->name));
        break;
    default: handlers::dropped("OnGS2U_USEFashionItem_Result", "result", msg->result); break;
    }
}

void OnFashionUIClose(UI*, void*) { CFashionUI::instance()->Close(); }
void OnFashionResetBtnUP(UI*, void*) { CFashionUI::instance()->OnReset(); }
void OnFashionSaveBtnUP(UI*, void*) { CFashionUI::instance()->OnSave(); }
void OnFashionSelectUP(UI*, void* data)
{
    CFashionUI::instance()->OnSelect(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

namespace {

// The instance is looked up when the step runs, not when this static object is built.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CFashionUI::unInit", [] { CFashionUI::instance()->unInit(); }),
};

}  // namespace
