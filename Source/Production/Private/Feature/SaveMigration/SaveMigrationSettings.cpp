/*
 * Holds the configured prompt class and migration steps, and turns the soft step references into
 * loaded objects on request.
 */
#include "Feature/SaveMigration/SaveMigrationSettings.h"

#include "Feature/SaveMigration/SaveMigrationPromptWidget.h"
#include "Feature/SaveMigration/SaveMigrationStep.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USaveMigrationSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, PromptWidgetClass, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, MigrationSteps, CPF_Config | CPF_Edit);
}

// Keeps the configured order but leaves out empty references and steps that fail to load, so the
// result can be shorter than MigrationSteps.
TArray<USaveMigrationStep*> USaveMigrationSettings::LoadMigrationSteps() const
{
    TArray<USaveMigrationStep*> Steps;
    for (const TSoftObjectPtr<USaveMigrationStep>& Reference : MigrationSteps)
    {
        if (Reference.IsNull())
        {
            continue;
        }
        USaveMigrationStep* Step = Reference.Get();
        if (!Step)
        {
            // Loads synchronously only when the step is not yet in memory.
            Step = Reference.LoadSynchronous();
        }
        if (Step)
        {
            Steps.Add(Step);
        }
    }
    return Steps;
}
