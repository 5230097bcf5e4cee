// UDemoSettings: the demo section of the game configuration: where a demo build ends and the
// class of its end screen.
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class UDemoEndScreenWidget;

class PRODUCTION_API UDemoSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UDemoSettings, UDeveloperSettings)
public:
    // Whether this build is a demo build; the default build is not.
    static bool IsDemoBuild();

    FName EndAtChapter;
    int32 EndAtLevelIndex = 0;
    TSoftClassPtr<UDemoEndScreenWidget> EndScreenWidgetClass;
};
