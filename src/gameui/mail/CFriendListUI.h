// The recipient picker "Mail_FriendList.ui": the hero's friends, one row
// each; a touch selects a row, a second touch on it hands that friend to the
// writing screen. Rows name their friend by id and find it again when
// touched, so a friend that left the list is simply not handed over.
#pragma once

#include <cstdint>

#include "UI/UI.h"

struct Friend_Info;

class CFriendListUI {
public:
    static constexpr const char* kLayout = "Mail_FriendList.ui";
    static constexpr int kRowHeight = 78;

    class CFriendListItem : public UI {
    public:
        static CFriendListItem* create();
        void setData(const Friend_Info* info, const eng::Size& size);
        static void onSelect(UI* button, void* row);
        static void onSelectSelf(UI* row, void* info);
        void unSelect();

        int64_t getFriendID() const { return friendID; }
        UI* getChooseButton() const { return chooseButton; }

    private:
        int64_t friendID = 0;
        UI* chooseButton = nullptr;
    };

    static CFriendListUI* Instance();
    virtual ~CFriendListUI() = default;

    void Show(bool open);
    bool isShow() const;
    void init();
    void reinit();
    void onSelect(UI* row, const Friend_Info* info);
    void uninit();
    void Load() {}
    static void onBtnClose(UI* ui, void* data);

    CFriendListItem* getSelectedItem() const { return selectedItem; }
    UI* getListPanel() const { return listPanel; }

private:
    CFriendListItem* selectedItem = nullptr;
    UI* listPanel = nullptr;
};
