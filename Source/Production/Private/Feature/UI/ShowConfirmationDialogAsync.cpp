/*
 * Asks the player a yes or no question and reports the answer through OnConfirmed or OnCancelled.
 * ShowConfirmationDialog only stores the question; Activate opens the configured dialog through
 * the first player's controller, and OnCompleted closes it and passes the result to Answer. A
 * dialog that cannot be opened counts as a no, so a caller waiting for either event is not left
 * without a reply.
 */
#include "Feature/UI/ShowConfirmationDialogAsync.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogConfirmationDialog, Log, All);

IMPLEMENT_CLASS(UShowConfirmationDialogAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnConfirmed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCancelled, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, WorldContextObject, CPF_Transient);
    REFLECT_PROPERTY(Class, ConfirmationDialog, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, ShowConfirmationDialog,
                            {"WorldContextObject", "Title", "Message", "ZOrder"}, FUNC_BlueprintCallable);
    // OnCompleted is bound as a dynamic delegate, which calls it by name, so it has to be
    // reflected.
    REFLECT_FUNCTION(Class, OnCompleted, {"bConfirmed"});
}

namespace
{
UWorld* WorldOf(const UObject* WorldContextObject)
{
    return GEngine && WorldContextObject
               ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
               : nullptr;
}
} // namespace

UShowConfirmationDialogAsync*
UShowConfirmationDialogAsync::ShowConfirmationDialog(UObject* WorldContextObject, const FText& Title,
                                                     const FText& Message, int32 ZOrder)
{
    UShowConfirmationDialogAsync* Action = NewObject<UShowConfirmationDialogAsync>();
    // Registration keeps the action alive while nothing else refers to it; SetReadyToDestroy in
    // Answer ends that.
    Action->RegisterWithGameInstance(WorldContextObject);
    Action->WorldContextObject = WorldContextObject;
    Action->Title = Title;
    Action->Message = Message;
    Action->ZOrder = ZOrder;
    // Nothing is opened yet, which leaves the caller time to bind the two events. Activate may
    // answer at once, and a listener bound after that would miss it.
    return Action;
}

UConfirmationDialog*
UShowConfirmationDialogAsync::OpenDialogOfFirstPlayer(const UObject* WorldContextObject,
                                                      TSubclassOf<UUINavWidget> WidgetClass, int32 ZOrder)
{
    const UWorld* World = WorldOf(WorldContextObject);
    APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    UUINavWidget* Opened = nullptr;
    // The in-game and main menu controllers each have their own GoToWidget, hence two casts. With
    // any other controller no dialog opens.
    if (AControllerPlayerBase* Player = Cast<AControllerPlayerBase>(Controller))
    {
        Opened = Player->GoToWidget(WidgetClass, false, false, ZOrder);
    }
    else if (AControllerMainMenuBase* MainMenu = Cast<AControllerMainMenuBase>(Controller))
    {
        Opened = MainMenu->GoToWidget(WidgetClass, false, false, ZOrder);
    }
    UConfirmationDialog* Dialog = Cast<UConfirmationDialog>(Opened);
    // A widget that opened but is no confirmation dialog could never give an answer, so it is
    // closed again.
    if (Opened && !Dialog)
    {
        Opened->ReturnToParent(false, 0);
    }
    return Dialog;
}

void UShowConfirmationDialogAsync::Activate()
{
    const UConfigGame* Config = UConfigGame::Get();
    UClass* DialogClass = Config ? Config->ConfirmationDialogClass.Get() : nullptr;
    // The configured class may be none or of another type, so it is checked before use.
    const bool bDialogClass = DialogClass && DialogClass->IsChildOf(UConfirmationDialog::StaticClass());
    if (!bDialogClass)
    {
        UE_LOG(LogConfirmationDialog, Warning,
               TEXT("Confirmation dialog class %s is no confirmation dialog: \"%s\" is answered no"),
               DialogClass ? *DialogClass->GetPathName() : TEXT("(none)"), *Title.ToString());
    }
    if (bDialogClass && WorldOf(WorldContextObject))
    {
        ConfirmationDialog = OpenDialogOfFirstPlayer(WorldContextObject, DialogClass, ZOrder);
    }
    // Covers a wrong class, a missing world and a failed opening alike.
    if (!ConfirmationDialog)
    {
        Answer(false);
        return;
    }
    ConfirmationDialog->SetTitleText(Title);
    ConfirmationDialog->SetMessageText(Message);
    ConfirmationDialog->OnCompleted.AddDynamic(this, &UShowConfirmationDialogAsync::OnCompleted);
}

void UShowConfirmationDialogAsync::OnCompleted(bool bConfirmed)
{
    if (UConfirmationDialog* Shown = ConfirmationDialog)
    {
        // Cleared before the dialog is closed, so a completion arriving during the closing does
        // not enter this block again.
        ConfirmationDialog = nullptr;
        Shown->OnCompleted.RemoveDynamic(this, &UShowConfirmationDialogAsync::OnCompleted);
        Shown->ReturnToParent(false, 0);
    }
    Answer(bConfirmed);
}

void UShowConfirmationDialogAsync::Answer(bool bConfirmed)
{
    // One question gets one answer; later calls are dropped.
    if (bAnswered)
    {
        return;
    }
    // Set before the broadcast, so a listener that triggers another completion cannot cause a
    // second answer.
    bAnswered = true;
    if (bConfirmed)
    {
        OnConfirmed.Broadcast();
    }
    else
    {
        OnCancelled.Broadcast();
    }
    // Comes after the broadcast because it gives up the registration that keeps the action alive.
    SetReadyToDestroy();
}
