// The vocabulary of the tutorials: a topic of the tutorial level (a row of its topic table), a
// page of a tutorial guide, and the texts of a tip with the lines of an action-list tip.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class UMediaSource;
class UTutorialCheckActionBase;
class UWorld;

// One tutorial topic: its texts, the practice sub-level streamed in for it and its video.
struct PRODUCTION_API TutorialDescription : public FTableRowBase
{
    DECLARE_STRUCT(TutorialDescription, FTableRowBase)
    FText Topic;
    // Shown by the goal line during practice.
    FText GoalText;
    FText Description;
    TSoftObjectPtr<UWorld> SubLevelRef;
    TSoftObjectPtr<UMediaSource> MediaSource;
    // Kept with the row for content; no native code reads it.
    bool bCanSeeDetailTutorialDuringFight = true;
    // Sent with every analytics event of the topic (nothing is sent while it is empty).
    FString AnalyticsID;
};

// One page of a tutorial guide: a topic of the guide's table, or, with bOverrideData, the page's
// own texts and video.
struct PRODUCTION_API TutorialGuideData
{
    DECLARE_STRUCT(TutorialGuideData)
    FName TutorialID;
    bool bOverrideData = false;
    FText Topic;
    FText Detail;
    TSoftObjectPtr<UMediaSource> MediaSource;
    bool bIgnoreTutorialSetting = false;
};

// One line of an action-list tip: its text and, with an ActionType, the check that ticks the line
// off while the player performs the action (CooldownCheckTime seconds after the last pass the
// line unticks again; 0 or less: it stays ticked).
struct PRODUCTION_API TutorialActionData
{
    DECLARE_STRUCT(TutorialActionData)
    FText Text;
    // Instanced inside the entry; none for a line without a check.
    UTutorialCheckActionBase* ActionType = nullptr;
    float CooldownCheckTime = 0.0f;
};

// The texts of a tip: a titled text, or (bIsActionListTutorial) a list of action lines.
struct PRODUCTION_API TutorialTextData
{
    DECLARE_STRUCT(TutorialTextData)
    FText TutorialTitle;
    FText TutorialText;
    bool bIsActionListTutorial = false;
    TArray<::TutorialActionData> TutorialActionData;
};
