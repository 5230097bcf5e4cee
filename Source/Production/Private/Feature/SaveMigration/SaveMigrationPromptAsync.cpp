/*
 * Takes one save slot from version check to a final answer, asking the player before old data is
 * changed. Activate loads and classifies the save: some states end at once through Finish, while
 * an outdated save opens a dialog and the action waits. The answer arrives in
 * HandlePromptCompleted, which either reports a refusal or runs the migration pipeline. A failed
 * run shows a second dialog, and the result is broadcast only after that one closes. Listeners
 * should bind OnFinished before Activate, since the broadcast can happen inside that call.
 */
#include "Feature/SaveMigration/SaveMigrationPromptAsync.h"

#include "Blueprint/UserWidget.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationPipeline.h"
#include "Feature/SaveMigration/SaveMigrationPromptWidget.h"
#include "Feature/SaveMigration/SaveMigrationSettings.h"
#include "Feature/SaveMigration/SaveVersion.h"
#include "Feature/UI/ShowConfirmationDialogAsync.h"
#include "Kismet/GameplayStatics.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(USaveMigrationPromptAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, WorldContextObject, CPF_Transient);
    REFLECT_PROPERTY(Class, Prompt, CPF_Transient);
    REFLECT_PROPERTY(Class, PromptWidgetClass, CPF_Transient);
    REFLECT_PROPERTY(Class, SlotName, CPF_Transient);
    REFLECT_PROPERTY(Class, ZOrder, CPF_Transient);
    REFLECT_PROPERTY(Class, CachedStatus, CPF_Transient);
    REFLECT_PROPERTY(Class, bFinished, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, PromptAndMigrateSlot,
                            {"WorldContextObject", "SlotName", "InPromptWidgetClass", "ZOrder"},
                            FUNC_BlueprintCallable);
    // Both handlers are reflected because dynamic delegates find their targets by function name.
    REFLECT_FUNCTION(Class, HandlePromptCompleted, {"bConfirmed"});
    REFLECT_FUNCTION(Class, HandleFailureDialogClosed);
}

namespace
{
} // namespace

// Only stores the request; the slot is not touched until Activate runs, which leaves the caller
// time to bind OnFinished.
USaveMigrationPromptAsync*
USaveMigrationPromptAsync::PromptAndMigrateSlot(UObject* WorldContextObject, FName SlotName,
                                                TSubclassOf<UUserWidget> InPromptWidgetClass, int32 ZOrder)
{
    USaveMigrationPromptAsync* Action = NewObject<USaveMigrationPromptAsync>();
    // Registration keeps the action referenced while a dialog is open; Finish ends it through
    // SetReadyToDestroy.
    Action->RegisterWithGameInstance(WorldContextObject);
    Action->WorldContextObject = WorldContextObject;
    Action->SlotName = SlotName;
    Action->PromptWidgetClass = InPromptWidgetClass;
    Action->ZOrder = ZOrder;
    return Action;
}

void USaveMigrationPromptAsync::Finish(ESaveMigrationPromptResult Result, ESaveMigrationStatus Status)
{
    if (bFinished)
    {
        return;
    }
    // Set before the broadcast, so a listener that leads back into Finish cannot cause a second
    // result.
    bFinished = true;
    OnFinished.Broadcast(Result, Status);
    SetReadyToDestroy();
}

void USaveMigrationPromptAsync::Activate()
{
    const FString Slot = SlotName.ToString();
    // Runs before the load so that an obsolete save is deleted rather than offered for migration.
    // It returns true only after a deletion; if deleting fails, the flow goes on and the status
    // check below still yields Obsolete, which ends as NotLoadable.
    if (FSaveVersion::PurgeObsoleteSave(Slot))
    {
        Finish(ESaveMigrationPromptResult::NotLoadable, ESaveMigrationStatus::Obsolete);
        return;
    }
    const UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(Slot);
    if (!Save)
    {
        Finish(ESaveMigrationPromptResult::NotLoadable, ESaveMigrationStatus::SaveInvalid);
        return;
    }
    // Kept in a member because a later refusal reports this same status.
    CachedStatus = FSaveVersion::GetSaveMigrationStatus(Save);
    switch (CachedStatus)
    {
    case ESaveMigrationStatus::UpToDate:
        Finish(ESaveMigrationPromptResult::Ready, ESaveMigrationStatus::UpToDate);
        return;
    case ESaveMigrationStatus::NeedsMigration:
    // A save whose earlier migration failed gets the same prompt, so the player can try again.
    case ESaveMigrationStatus::MigrationFailed:
        // Without a dialog no answer would ever arrive, so the action has to finish here. On
        // success it stays pending until HandlePromptCompleted is called.
        if (!ShowPrompt(Save->SaveGameVersion, FGameCoreLibrary::GetProjectVersion()))
        {
            Finish(ESaveMigrationPromptResult::MigrationFailed, CachedStatus);
        }
        return;
    case ESaveMigrationStatus::NewerVersion:
    case ESaveMigrationStatus::SaveInvalid:
    case ESaveMigrationStatus::Obsolete:
    default:
        Finish(ESaveMigrationPromptResult::NotLoadable, CachedStatus);
        return;
    }
}

// Picks the first usable class in this order: the caller's request, the project setting, then the
// general confirmation dialog. An unsuitable request is skipped, but the two fallbacks are not
// type-checked here; ShowPrompt checks whatever comes back.
UClass* USaveMigrationPromptAsync::ChoosePromptWidgetClass() const
{
    UClass* Requested = PromptWidgetClass.Get();
    if (Requested && Requested->IsChildOf(UUINavWidget::StaticClass()))
    {
        return Requested;
    }
    const USaveMigrationSettings* Settings = GetDefault<USaveMigrationSettings>();
    UClass* Configured = Settings ? Settings->PromptWidgetClass.Get() : nullptr;
    // Get on a soft reference yields only a class already in memory, so an unloaded one is loaded
    // here, blocking until done.
    if (!Configured && Settings)
    {
        Configured = Settings->PromptWidgetClass.LoadSynchronous();
    }
    if (Configured)
    {
        return Configured;
    }
    const UConfigGame* Config = UConfigGame::Get();
    return Config ? Config->ConfirmationDialogClass.Get() : nullptr;
}

// Returns true only when a dialog is open and its answer is bound; on false nothing is left
// waiting.
bool USaveMigrationPromptAsync::ShowPrompt(const FString& SaveVersion, const FString& GameVersion)
{
    UClass* WidgetClass = ChoosePromptWidgetClass();
    if (!WidgetClass || !WidgetClass->IsChildOf(UUINavWidget::StaticClass()))
    {
        return false;
    }
    Prompt = UShowConfirmationDialogAsync::OpenDialogOfFirstPlayer(WorldContextObject, WidgetClass, ZOrder);
    if (!Prompt)
    {
        return false;
    }
    const FText SaveVersionText = FSaveVersion::GetVersionDisplayText(SaveVersion);
    const FText GameVersionText = FSaveVersion::GetVersionDisplayText(GameVersion);
    // The dedicated widget formats its own editable texts. Any other dialog class gets the fixed
    // wording below, with the versions filled in by position.
    if (USaveMigrationPromptWidget* PromptWidget = Cast<USaveMigrationPromptWidget>(Prompt))
    {
        PromptWidget->SetVersions(SaveVersionText, GameVersionText);
    }
    else
    {
        Prompt->SetTitleText(NSLOCTEXT("SaveMigration", "PromptTitle", "Update Save Data"));
        Prompt->SetMessageText(FText::Format(
            NSLOCTEXT(
                "SaveMigration", "PromptMessageFallback",
                "This save is from an older version ({0}) and needs to be updated to the current version "
                "({1}).\nDo you want to update it now?"),
            SaveVersionText, GameVersionText));
    }
    Prompt->OnCompleted.AddDynamic(this, &USaveMigrationPromptAsync::HandlePromptCompleted);
    return true;
}

void USaveMigrationPromptAsync::HandlePromptCompleted(bool bConfirmed)
{
    // The dialog answers once; a later call (the dialog's events are reflected) changes nothing.
    if (bFinished || bPromptAnswered)
    {
        return;
    }
    // Set before the dialog is torn down and the pipeline runs, because bFinished stays false
    // until the very end and would not stop a repeated answer in between.
    bPromptAnswered = true;
    if (UConfirmationDialog* Shown = Prompt)
    {
        // The member is cleared first, and the local pointer carries the dialog through unbinding
        // and removal.
        Prompt = nullptr;
        Shown->OnCompleted.RemoveDynamic(this, &USaveMigrationPromptAsync::HandlePromptCompleted);
        Shown->RemoveFromParent();
    }
    if (!bConfirmed)
    {
        Finish(ESaveMigrationPromptResult::Declined, CachedStatus);
        return;
    }
    const USaveMigrationSettings* Settings = GetDefault<USaveMigrationSettings>();
    const TArray<USaveMigrationStep*> Steps =
        Settings ? Settings->LoadMigrationSteps() : TArray<USaveMigrationStep*>();
    // The outcome is stored because ShowFailureDialog builds its message from it. Without settings
    // the pipeline still runs, with an empty step list.
    PipelineOutcome =
        FSaveMigrationPipeline::Run(SlotName.ToString(), Steps, FGameCoreLibrary::GetProjectVersion());
    if (FSaveMigrationPipeline::IsSuccess(PipelineOutcome.Result))
    {
        // UpToDate is reported on the strength of the pipeline result; the slot is not loaded and
        // classified again.
        Finish(ESaveMigrationPromptResult::Migrated, ESaveMigrationStatus::UpToDate);
        return;
    }
    ShowFailureDialog();
}

// Delays Finish until the player has closed the message. If no dialog can be created, it finishes
// at once so that listeners still get their result.
void USaveMigrationPromptAsync::ShowFailureDialog()
{
    UShowConfirmationDialogAsync* Dialog = UShowConfirmationDialogAsync::ShowConfirmationDialog(
        WorldContextObject, FSaveMigrationPipeline::GetFailureTitle(),
        FSaveMigrationPipeline::GetFailureMessage(PipelineOutcome), ZOrder);
    if (!Dialog)
    {
        Finish(ESaveMigrationPromptResult::MigrationFailed, ESaveMigrationStatus::MigrationFailed);
        return;
    }
    // Confirming and cancelling mean the same here, as the message only needs to be acknowledged.
    // Both are bound before Activate so that neither answer can be missed.
    Dialog->OnConfirmed.AddDynamic(this, &USaveMigrationPromptAsync::HandleFailureDialogClosed);
    Dialog->OnCancelled.AddDynamic(this, &USaveMigrationPromptAsync::HandleFailureDialogClosed);
    Dialog->Activate();
}

void USaveMigrationPromptAsync::HandleFailureDialogClosed()
{
    Finish(ESaveMigrationPromptResult::MigrationFailed, ESaveMigrationStatus::MigrationFailed);
}
