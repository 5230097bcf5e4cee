#include "Feature/UI/ShowConfirmationDialogAsync.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"
#include "Kismet/GameplayStatics.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UShowConfirmationDialogAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnConfirmed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCancelled, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, WorldContextObject, CPF_Transient);
    REFLECT_PROPERTY(Class, Title, CPF_Transient);
    REFLECT_PROPERTY(Class, Message, CPF_Transient);
    REFLECT_PROPERTY(Class, ZOrder, CPF_Transient);
    REFLECT_PROPERTY(Class, Dialog, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, ShowConfirmationDialog,
                            {"WorldContextObject", "Title", "Message", "ZOrder"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleDialogCompleted, {"bConfirmed"});
}

UShowConfirmationDialogAsync*
UShowConfirmationDialogAsync::ShowConfirmationDialog(UObject* WorldContextObject, const FText& Title,
                                                     const FText& Message, int32 ZOrder)
{
    UShowConfirmationDialogAsync* Action = NewObject<UShowConfirmationDialogAsync>();
    Action->RegisterWithGameInstance(WorldContextObject);
    Action->WorldContextObject = WorldContextObject;
    Action->Title = Title;
    Action->Message = Message;
    Action->ZOrder = ZOrder;
    return Action;
}

UConfirmationDialog*
UShowConfirmationDialogAsync::OpenDialogOfFirstPlayer(const UObject* WorldContextObject,
                                                      TSubclassOf<UUINavWidget> WidgetClass, int32 ZOrder)
{
    if (!WidgetClass.Get())
    {
        return nullptr;
    }
    APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContextObject, 0);
    UUINavWidget* Opened = nullptr;
    if (AControllerMainMenuBase* MainMenu = Cast<AControllerMainMenuBase>(Controller))
    {
        Opened = MainMenu->GoToWidget(WidgetClass, false, false, ZOrder);
    }
    else if (AControllerPlayerBase* Player = Cast<AControllerPlayerBase>(Controller))
    {
        Opened = Player->GoToWidget(WidgetClass, false, false, ZOrder);
    }
    UConfirmationDialog* Dialog = Cast<UConfirmationDialog>(Opened);
    if (!Dialog && Opened)
    {
        Opened->RemoveFromParent();
    }
    return Dialog;
}

void UShowConfirmationDialogAsync::Activate()
{
    const UConfigGame* Config = UConfigGame::Get();
    Dialog = Config
                 ? OpenDialogOfFirstPlayer(WorldContextObject, Config->ConfirmationDialogClass.Get(), ZOrder)
                 : nullptr;
    if (!Dialog)
    {
        Answer(false);
        return;
    }
    Dialog->SetTitleText(Title);
    Dialog->SetMessageText(Message);
    Dialog->OnCompleted.AddDynamic(this, &UShowConfirmationDialogAsync::HandleDialogCompleted);
}

void UShowConfirmationDialogAsync::HandleDialogCompleted(bool bConfirmed)
{
    if (UConfirmationDialog* Shown = Dialog)
    {
        Dialog = nullptr;
        Shown->OnCompleted.RemoveDynamic(this, &UShowConfirmationDialogAsync::HandleDialogCompleted);
        Shown->RemoveFromParent();
    }
    Answer(bConfirmed);
}

void UShowConfirmationDialogAsync::Answer(bool bConfirmed)
{
    if (bAnswered)
    {
        return;
    }
    bAnswered = true;
    if (bConfirmed)
    {
        OnConfirmed.Broadcast();
    }
    else
    {
        OnCancelled.Broadcast();
    }
    SetReadyToDestroy();
}
