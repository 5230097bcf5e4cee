// URoguelikeSettings: the roguelike run's section of the game configuration. So far the hub
// level, which the game instance asks about (IsInHubRoom).
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

class PRODUCTION_API URoguelikeSettings : public UDeveloperSettings
{
    DECLARE_CLASS(URoguelikeSettings, UDeveloperSettings)
public:
    TSoftObjectPtr<UWorld> HubLevel;
};
