// ATutorialGuideTriggerBox: a box that opens a tutorial guide when the player walks in, at once or
// Delay seconds after the last entry: the pages of TutorialGuideData (bUsingMultiPage), or the one
// page its own fields describe. The guide's flag is saved at once when it opens.
//
// Rules a caller must know:
// - Only the game's player character counts; the guide needs the game's player controller.
// - Each entry restarts the delay, so entering again and again within it opens one guide. The
//   controller decides whether the guide shows (its flag, the tutorial setting).
// - The trigger box's own overlap handling runs first. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Engine/TriggerBox.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "UObject/SoftObjectPtr.h"

class AController;
class UDataTable;
class UMediaSource;

class PRODUCTION_API ATutorialGuideTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ATutorialGuideTriggerBox, ATriggerBox)
public:
    FName TutorialFlag;
    TSoftObjectPtr<UDataTable> TutorialDataTable;
    bool bIgnoreTutorialSetting = false;
    bool bUsingMultiPage = false;
    // The single page (without bUsingMultiPage).
    FName TutorialID;
    bool bOverrideData = false;
    FText Topic;
    FText Detail;
    TSoftObjectPtr<UMediaSource> MediaSource;
    // The pages (with bUsingMultiPage).
    TArray<::TutorialGuideData> TutorialGuideData;
    // Seconds from the last entry to the guide; 0 or less: at once.
    float Delay = 0.0f;

    void DisplayTutorialGuide(AController* Controller);

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    FTimerHandle DelayTimerHandle;
};
