// Types shared by the guide module, its conditions and its items.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum GuideTriggerType {
    GuideTrigger_TaskAccept = 0,
    GuideTrigger_TaskFinish = 1,
    GuideTrigger_LevelUp = 2,
    GuideTrigger_GuideFinish = 3,
    GuideTrigger_EnterInstance = 4,
};

enum GuideFinishType {
    GuideFinish_Click = 0,
    GuideFinish_ShortCutGesture = 1,
};

enum GuideType {
    GuideType_Masking = 0,
    GuideType_None = 1,
    GuideType_PackageItem = 2,
    GuideType_ShortCutItem = 3,
    GuideType_ShortCutGesture = 4,
    GuideType_PromptBox1 = 5,
    GuideType_PromptBox2 = 6,
};

// Cells of the guide parameters, of the trigger parameters and of the
// finish parameters built from a table row.
enum {
    eGuideParam_ID = 0,
    eGuideParam_X,
    eGuideParam_Y,
    eGuideParam_Width,
    eGuideParam_Height,
    eGuideParam_Side,
    eGuideParam_ItemID,
    eGuideParam_Text,
    eGuideParam_Num,
};
enum {
    eTriggerParam_Task = 0,
    eTriggerParam_TaskOver,
    eTriggerParam_Level,
    eTriggerParam_GuideID,
    eTriggerParam_Instance,
    eTriggerParam_Num,
};

// One parameter cell: an int32, or for the guide text a text of any length.
struct TypeData {
    int value = 0;
    std::string text;

    void setInt(int v) { value = v; }
    int getInt() const { return value; }
    void setText(std::string t) { text = std::move(t); }
    const std::string& getText() const { return text; }
};

using GuideKey = std::pair<GuideTriggerType, int>;
