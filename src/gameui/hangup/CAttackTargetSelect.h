// The small window "AutoPlay_AttackTarget.ui" in which the player picks the
// kind of target auto-play attacks first: 0 the nearer of a monster and a
// player, 1 players first, 2 monsters first. It keeps the choice between
// openings and hands it to the auto-play settings when it closes.
#pragma once

#include <string>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

class CAttackTargetSelect {
public:
    static constexpr const char* kLayout = "AutoPlay_AttackTarget.ui";
    static constexpr int kTypes = 3;

    // Told when the window closes.
    class Observer {
    public:
        virtual ~Observer() = default;
    };
    using ObserverCallback = void (Observer::*)();

    static CAttackTargetSelect* instance();

    // Builds the window once.
    void init();
    void open();
    void close();
    // Types outside 0-2 change nothing.
    void select(int type);
    int getSelectType() const { return m_selectType; }
    std::string getSelectTypeStr() const { return m_selectTypeStr; }
    bool isOpen() const { return m_isOpen; }
    void setObserver(Observer* observer, ObserverCallback callback);
    // Forgets the window, the observer and the text; type 0, closed.
    void uninit();

    UI* getWindow() const;
    UI* getMark(int type) const { return type >= 0 && type < kTypes ? m_marks[type] : nullptr; }

    static void onSelect(UI* ui, void* data);
    static void onBtn_CloseClick(UI* ui, void* data);

private:
    CAttackTargetSelect() = default;
    friend class Singleton<CAttackTargetSelect>;

    bool m_isOpen = false;
    int m_selectType = 0;
    std::string m_selectTypeStr;
    UIHandle m_window = nullptr;
    UI* m_marks[kTypes] = {};
    UI* m_texts[kTypes] = {};
    Observer* m_observer = nullptr;
    ObserverCallback m_observerCallback = nullptr;
};
