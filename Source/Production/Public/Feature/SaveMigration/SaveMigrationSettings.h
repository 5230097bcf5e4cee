// USaveMigrationSettings: the save-migration section of the game configuration: the prompt
// widget class and the migration steps, applied in version order.
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"

class USaveMigrationPromptWidget;
class USaveMigrationStep;

class USaveMigrationSettings : public UDeveloperSettings
{
    DECLARE_CLASS(USaveMigrationSettings, UDeveloperSettings)
public:
    // The prompt widget class; unset uses the game's confirmation dialog.
    TSoftClassPtr<USaveMigrationPromptWidget> PromptWidgetClass;
    TArray<TSoftObjectPtr<USaveMigrationStep>> MigrationSteps;

    // Every entry of MigrationSteps that loads as a step, in list order.
    TArray<USaveMigrationStep*> LoadMigrationSteps() const;
};
