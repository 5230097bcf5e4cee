// USaveMigrationPromptAsync: what the front end runs before it loads a main save. It checks the
// slot; a save from an older version is shown in a prompt, and on the player's confirmation the
// migration pipeline updates it. OnFinished tells, once, whether the save can now be loaded.
//
//   Ready (UpToDate)             nothing to do, load it
//   Migrated (UpToDate)          updated (or nothing to apply), load it
//   Declined (found status)      the player said no
//   MigrationFailed (...)        the prompt could not be shown, or the update failed (after the
//                                failure dialog was closed)
//   NotLoadable (found status)   purged, unreadable, newer, invalid or obsolete
//
// Rules a caller must know:
// - PromptAndMigrateSlot registers the action with the game instance; the caller binds
//   OnFinished and calls Activate. After OnFinished the action is ready to be destroyed.
// - The pipeline runs within the confirmation, synchronously; the failure dialog tells what
//   happened to the files (also when a backup could not be put back).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UConfirmationDialog;
class UUserWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSaveMigrationPromptFinished, ESaveMigrationPromptResult, Result,
                                             ESaveMigrationStatus, Status);

class USaveMigrationPromptAsync : public UBlueprintAsyncActionBase
{
    DECLARE_CLASS(USaveMigrationPromptAsync, UBlueprintAsyncActionBase)
public:
    static USaveMigrationPromptAsync* PromptAndMigrateSlot(UObject* WorldContextObject, FName SlotName,
                                                           TSubclassOf<UUserWidget> InPromptWidgetClass,
                                                           int32 ZOrder = 1);

    void Activate() override;
    void HandlePromptCompleted(bool bConfirmed);
    void HandleFailureDialogClosed();

    // How the last migration run of this action ended (LoadFailed before any run).
    const FSaveMigrationPipelineOutcome& GetPipelineOutcome() const { return PipelineOutcome; }

    FSaveMigrationPromptFinished OnFinished;
    UObject* WorldContextObject = nullptr;
    UConfirmationDialog* Prompt = nullptr;
    TSubclassOf<UUserWidget> PromptWidgetClass;
    FName SlotName;
    int32 ZOrder = 1;
    ESaveMigrationStatus CachedStatus = ESaveMigrationStatus::NeedsMigration;
    bool bFinished = false;

private:
    void Finish(ESaveMigrationPromptResult Result, ESaveMigrationStatus Status);
    UClass* ChoosePromptWidgetClass() const;
    bool ShowPrompt(const FString& SaveVersion, const FString& GameVersion);
    void ShowFailureDialog();

    FSaveMigrationPipelineOutcome PipelineOutcome;
    bool bPromptAnswered = false;
};
