// A marker that shows when a label parses text it should only show: an item
// tag of an id no table holds, which the substitution pass looks up under the
// parsing label's request key. MarkerWatch answers for the game's data and
// notes each marker looked up, with the label that did it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UI/UIMarkup.h"

namespace uitest {

// Markers are numbered: the item id tells which one a label parsed.
constexpr int kMarkerBase = 1'700'000'000;
constexpr int kMarkerCount = 100'000;

inline std::string markupMarker(int number) { return "<X=" + std::to_string(kMarkerBase + number) + ">"; }

// A name as a peer or the server may send it: a colour tag and a marker.
inline std::string markedName(int number) { return "Eve<C=255,0,0>R</C>" + markupMarker(number); }

class MarkerWatch final : public MarkupData {
public:
    struct Parse {
        int marker;           // the marker's number
        std::string request;  // the label's request key ("UIText,<n>", "UITextEx,<n>")
    };

    // Answers as the data registered now, and takes its place until destroyed.
    MarkerWatch() : m_inner(MarkupGameData()) { SetMarkupGameData(this); }
    ~MarkerWatch() override { SetMarkupGameData(&m_inner); }
    MarkerWatch(const MarkerWatch&) = delete;
    MarkerWatch& operator=(const MarkerWatch&) = delete;

    const std::vector<Parse>& parses() const { return m_parses; }
    void clear() { m_parses.clear(); }

    bool heroName(std::string& name) override { return m_inner.heroName(name); }
    bool heroGuildName(std::string& name) override { return m_inner.heroGuildName(name); }
    bool heroFaction(int& faction) override { return m_inner.heroFaction(faction); }
    bool heroSex(int& sex) override { return m_inner.heroSex(sex); }
    bool fightPetName(std::string& name) override { return m_inner.fightPetName(name); }
    bool item(int id, const std::string& requestKey, std::string& name, int& quality) override
    {
        if (id >= kMarkerBase && id - kMarkerBase < kMarkerCount) {
            m_parses.push_back({id - kMarkerBase, requestKey});
            return false;
        }
        return m_inner.item(id, requestKey, name, quality);
    }
    bool equipmentName(int id, std::string& name) override { return m_inner.equipmentName(id, name); }
    bool mapName(int mapId, std::string& name) override { return m_inner.mapName(mapId, name); }
    bool qualityColor(int quality, eng::Color3B& color) override { return m_inner.qualityColor(quality, color); }
    bool tableColor(int id, eng::Color3B& color) override { return m_inner.tableColor(id, color); }
    std::string text(int id) override { return m_inner.text(id); }
    bool hasChatEmoticon(int number) override { return m_inner.hasChatEmoticon(number); }

private:
    MarkupData& m_inner;
    std::vector<Parse> m_parses;
};

// A failure for each marker a label parsed while the watch looked.
inline void expectNoneParsed(const MarkerWatch& watch)
{
    for (const MarkerWatch::Parse& p : watch.parses())
        ADD_FAILURE() << "marker " << p.marker << " read as markup by " << p.request;
}

}  // namespace uitest
