// USaveMigrationSettings: the save-migration section of the game configuration: the prompt
// widget class and the migration steps, applied in version order.
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class USaveMigrationStep;

class USaveMigrationSettings : public UDeveloperSettings
{
    DECLARE_CLASS(USaveMigrationSettings, UDeveloperSettings)
public:
    // The prompt widget class (a migration prompt widget); unset uses the confirmation dialog.
    TSoftClassPtr<UObject> PromptWidgetClass;
    TArray<TSoftObjectPtr<USaveMigrationStep>> MigrationSteps;

    // Every entry of MigrationSteps that loads as a step, in list order.
    TArray<USaveMigrationStep*> LoadMigrationSteps() const;
};
