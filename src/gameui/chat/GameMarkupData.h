// The game's side of the rich-text markup: the hero of the running scene's
// actor registry, the guild and pet models, the item, equipment, map-setting
// and colour tables, the text table and the chat emoticons. The root scene
// registers it with the toolkit (SetMarkupGameData).
#pragma once

#include "UI/UIMarkup.h"

class GameMarkupData final : public MarkupData {
public:
    // The one source, made on first use.
    static GameMarkupData& instance();

    bool heroName(std::string& name) override;
    bool heroGuildName(std::string& name) override;
    bool heroFaction(int& faction) override;
    bool heroSex(int& sex) override;
    bool fightPetName(std::string& name) override;
    bool item(int id, const std::string& requestKey, std::string& name, int& quality) override;
    bool equipmentName(int id, std::string& name) override;
    bool mapName(int mapId, std::string& name) override;
    bool qualityColor(int quality, eng::Color3B& color) override;
    bool tableColor(int id, eng::Color3B& color) override;
    std::string text(int id) override;
    bool hasChatEmoticon(int number) override;
};
