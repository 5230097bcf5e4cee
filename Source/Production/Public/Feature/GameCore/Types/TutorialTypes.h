// The vocabulary of the tutorials: a topic of the tutorial level (a row of its topic table) and a
// page of a tutorial guide.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class UMediaSource;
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
