// UStageRunSettings: the stage-run section of the game configuration (data only; the stage run
// and the skill manager read its class defaults).
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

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
};
