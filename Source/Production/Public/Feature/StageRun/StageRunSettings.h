// UStageRunSettings: the stage-run section of the game configuration.
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

class UStageRunSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UStageRunSettings, UDeveloperSettings)
public:
    UStageRunSettings();

    // The front end's level: the demo end and the quit-and-continue flow go back to it.
    TSoftObjectPtr<UWorld> MainMenuLevel;
};
