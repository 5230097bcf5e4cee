// UStageRunSettings: the stage-run section of the game configuration (data only; the stage run
// and the skill manager read its class defaults). The slot fields size the skill slots: how many
// instant and ignite slots start unlocked, how many may be bought on top, and in which order the
// slot indices unlock. The charm slots are sized by the stage-run configuration asset (RunConfig).
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class UStageRunConfig;
class UWorld;

class PRODUCTION_API UStageRunSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UStageRunSettings, UDeveloperSettings)
public:
    UStageRunSettings();

    // The front end's level: the demo end and the quit-and-continue flow go back to it.
    TSoftObjectPtr<UWorld> MainMenuLevel;
    // While false, skills cannot be learned or upgraded with Exp.
    bool bAllowHubExpSpending = false;

    int32 InitialInstantSlots = 1;
    int32 MaxExtraInstantSlots = 1;
    // Slot indices in the order they unlock; an index missing here never unlocks.
    TArray<int32> InstantSlotUnlockOrder{0, 1};
    int32 InitialIgniteSlots = 1;
    int32 MaxExtraIgniteSlots = 2;
    TArray<int32> IgniteSlotUnlockOrder{0, 1, 2};
    // The stage-run configuration asset, loaded on use.
    TSoftObjectPtr<UStageRunConfig> RunConfig;

    // The configuration asset (loaded synchronously the first time), or null when RunConfig is
    // unset, missing or no UStageRunConfig.
    UStageRunConfig* LoadStageRunConfig() const;
};
