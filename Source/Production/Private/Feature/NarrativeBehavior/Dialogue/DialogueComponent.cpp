/*
 * Runs a conversation on behalf of the actor that owns it. InitializeDialogueSession creates the
 * dialogue graph, opens the widget and swaps the player's input context; StartDialogueSession sets
 * the graph going. CloseDialogueSession only asks for the widget to close, while
 * EndDialogueSession gives the input back, stops the graph and saves if something was marked
 * dirty. Each stage except closing is announced through an event. The component handles one
 * player, the one at index 0, and keeps the input context it found in SavedInputContext until the
 * end.
 */
#include "Feature/Narrative/Dialogue/DialogueComponent.h"

#include "Animation/AnimMontage.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Dialogue/FSMDialogueStateMachine.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "Input/ModifyContextOptions.h"
#include "Instance/SMInstance.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogDialogue, Log, All);

IMPLEMENT_CLASS(UDialogueComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnDialogueWidgetDataChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDialogueSessionInitialized, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDialogueSessionStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDialogueSessionEnded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CharacterName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateMachineClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateMachine, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Widget, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, InitializeDialogueSession, {}, Callable);
    REFLECT_FUNCTION(Class, StartDialogueSession, {}, Callable);
    REFLECT_FUNCTION(Class, CloseDialogueSession, {}, Callable);
    REFLECT_FUNCTION(Class, EndDialogueSession, {}, Callable);
    REFLECT_FUNCTION(Class, BroadcastSelected, {"ChoiceIndex"}, Callable);
    REFLECT_FUNCTION(Class, GetCharacterName, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
    REFLECT_FUNCTION(Class, GetControllerPlayer, {}, Pure);
    REFLECT_FUNCTION(Class, IsAutoAdvance, {}, Pure);
    REFLECT_FUNCTION(Class, SetAutoAdvance, {"bInAutoAdvance"}, Callable);
    REFLECT_FUNCTION(Class, IsAllowReturn, {}, Pure);
    REFLECT_FUNCTION(Class, SetAllowReturn, {"bInAllowReturn"}, Callable);
    REFLECT_FUNCTION(Class, SetMouseVisible, {"bInMouseVisible"}, Callable);
    REFLECT_FUNCTION(Class, MarkSaveGameDirty, {}, Callable);
    REFLECT_FUNCTION(Class, ClearSaveGameDirty, {}, Callable);
    REFLECT_FUNCTION(Class, ShowDialogueWidget, {}, Callable);
    REFLECT_FUNCTION(Class, HideDialogueWidget, {}, Callable);
    REFLECT_FUNCTION(Class, PlayAnimMontage, {"InAnimMontage"}, Callable);
    REFLECT_FUNCTION(Class, StopAnimMontage, {}, Callable);
    REFLECT_FUNCTION(Class, SetMousePositionToDefault, {}, Callable);
    REFLECT_FUNCTION(Class, UpdateMouse, {}, Callable);
}

UDialogueComponent::UDialogueComponent() : UDialogueComponent(FObjectInitializer::Get()) {}

UDialogueComponent::UDialogueComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

namespace
{
FString SpeakerOf(const UDialogueComponent& Component)
{
    const AActor* Owner = Component.GetOwner();
    return Owner ? Owner->GetName() : Component.GetName();
}

// Keys held when the context changes stay silent until they are released, so the key that began
// or ended the conversation does not act again in the new context.
FModifyContextOptions ContextSwitchOptions()
{
    FModifyContextOptions Options;
    Options.bIgnoreAllPressedKeysUntilRelease = true;
    return Options;
}

// Null when there is no configuration or when it holds another type of asset.
UInputContextDataAsset* DialogueInputContext()
{
    const UConfigGame* Config = UConfigGame::Get();
    return Config ? Cast<UInputContextDataAsset>(Config->GetDialogueInputContext()) : nullptr;
}
} // namespace

void UDialogueComponent::InitializeDialogueSession()
{
    UClass* MachineClass = StateMachineClass.Get();
    // Checked before anything else changes: on a bad class no widget opens, the input stays with
    // the player and no event goes out.
    if (!MachineClass || !MachineClass->IsChildOf(UFSMDialogueStateMachine::StaticClass()))
    {
        if (MachineClass)
        {
            UE_LOG(LogDialogue, Warning, TEXT("Dialogue of %s: %s is no dialogue graph; no conversation"),
                   *SpeakerOf(*this), *MachineClass->GetPathName());
        }
        else
        {
            UE_LOG(LogDialogue, Warning, TEXT("Dialogue of %s: no dialogue graph is set; no conversation"),
                   *SpeakerOf(*this));
        }
        return;
    }
    // The graph instance is created once and reused by later sessions, so changing
    // StateMachineClass after the first one has no effect while the instance exists.
    if (!StateMachine)
    {
        StateMachine = USMBlueprintUtils::CreateStateMachineInstance(MachineClass, this, true);
    }
    // Each session begins with automatic advance on, whatever SetAutoAdvance chose during an
    // earlier one.
    bAutoAdvance = true;
    bInSession = true;
    if (AControllerPlayerBase* Controller = GetControllerPlayer())
    {
        Controller->OpenDialogueWidget(this);
    }
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        // Drops a restore still pending from an earlier conversation, so that an old input context
        // does not come back in the middle of this one.
        Cutscenes->PendingRestoreInputContext = nullptr;
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        // Must be read before the switch below; afterwards the context on top would be the
        // dialogue's own, and the end of the session would restore that.
        SavedInputContext = Player->GetCurrentOnTopInputContext();
        Player->SwitchInputContext(DialogueInputContext(), 0, ContextSwitchOptions());
    }
    UE_LOG(LogDialogue, Display, TEXT("Dialogue of %s: initialized"), *SpeakerOf(*this));
    // Empty data goes out first, so listeners start from a blank state and not from the last line
    // of an earlier session.
    OnDialogueWidgetDataChanged.Broadcast(DialogueWidgetData());
    OnDialogueSessionInitialized.Broadcast();
}

void UDialogueComponent::StartDialogueSession()
{
    // A graph that is already active is not started again, but the started event below is
    // broadcast in either case.
    if (StateMachine && !StateMachine->IsActive())
    {
        StateMachine->Start();
    }
    UE_LOG(LogDialogue, Display, TEXT("Dialogue of %s: started"), *SpeakerOf(*this));
    OnDialogueSessionStarted.Broadcast();
}

// Leaves the session itself open: the input context, the graph and bInSession stay as they are
// until EndDialogueSession runs.
void UDialogueComponent::CloseDialogueSession()
{
    SetMousePositionToDefault();
    if (AControllerPlayerBase* Controller = GetControllerPlayer())
    {
        Controller->CloseDialogueWidget(false);
    }
}

void UDialogueComponent::EndDialogueSession()
{
    if (AControllerPlayerBase* Controller = GetControllerPlayer())
    {
        Controller->CloseDialogueWidget(true);
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        UInputContextDataAsset* Saved = SavedInputContext.Get();
        UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
        // A cutscene of the conversation that loads sub-levels may restore the input itself.
        if (!Cutscenes || !Cutscenes->TakeOverInputContextRestore(Saved))
        {
            // Without a saved context the player falls back to the default one, so the dialogue
            // context does not remain on top.
            if (Saved)
            {
                Player->SwitchInputContext(Saved, 0, ContextSwitchOptions());
            }
            else
            {
                Player->SwitchInputContextToDefault(ContextSwitchOptions());
            }
        }
    }
    // Cleared whichever path was taken, so a further end without a new session cannot bring back
    // an outdated context.
    SavedInputContext = nullptr;
    // Stopping comes before the save, so anything a state marks dirty while it is being stopped is
    // still written.
    if (StateMachine && StateMachine->IsActive())
    {
        StateMachine->Stop();
    }
    // Rewards and progress changes only set this flag, which gathers them into one save at the
    // end. If a save state has cleared it and nothing changed since, no second save happens.
    if (bSaveGameDirty)
    {
        if (IProductionGameInstance* Game = IProductionGameInstance::Get())
        {
            Game->SaveAllGameData(false, true);
        }
    }
    // Lowered before the event, so a listener that asks finds the session already over.
    bInSession = false;
    UE_LOG(LogDialogue, Display, TEXT("Dialogue of %s: ended"), *SpeakerOf(*this));
    OnDialogueSessionEnded.Broadcast();
}

void UDialogueComponent::BroadcastSelected(int32 ChoiceIndex)
{
    OnSelected.Broadcast(ChoiceIndex);
}

// Null when there is no player pawn yet or when it is of another class; callers in this component
// test for that.
ACharacterPlayerBase* UDialogueComponent::GetCharacterPlayer() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
}

AControllerPlayerBase* UDialogueComponent::GetControllerPlayer() const
{
    return Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(this, 0));
}

void UDialogueComponent::ShowDialogueWidget()
{
    if (AControllerPlayerBase* Controller = GetControllerPlayer())
    {
        Controller->ShowDialogueWidget();
    }
}

void UDialogueComponent::HideDialogueWidget()
{
    if (AControllerPlayerBase* Controller = GetControllerPlayer())
    {
        Controller->HideDialogueWidget();
    }
}

void UDialogueComponent::PlayAnimMontage(UAnimMontage* InAnimMontage)
{
    // Only a character can play montages this way; for any other owner the call does nothing.
    if (ACharacter* Speaker = Cast<ACharacter>(GetOwner()))
    {
        Speaker->PlayAnimMontage(InAnimMontage, 1.0f, NAME_None);
    }
}

void UDialogueComponent::StopAnimMontage()
{
    if (ACharacter* Speaker = Cast<ACharacter>(GetOwner()))
    {
        Speaker->StopAnimMontage();
    }
}

void UDialogueComponent::SetMousePositionToDefault()
{
    AControllerPlayerBase* Controller = GetControllerPlayer();
    if (!Controller)
    {
        return;
    }
    const UConfigGame* Config = UConfigGame::Get();
    // The default position is a fraction of the viewport: (0.5, 0.5) on 1920 x 1080 puts the
    // cursor at (960, 540).
    const FVector2D Relative =
        Config ? Config->GetDialogueDefaultMouseRelativeLocation() : FVector2D(0.5, 0.5);
    int32 SizeX = 0;
    int32 SizeY = 0;
    Controller->GetViewportSize(SizeX, SizeY);
    Controller->SetMouseLocation(static_cast<int32>(Relative.X * SizeX),
                                 static_cast<int32>(Relative.Y * SizeY));
}

// Brings the cursor and the input mode in line with bMouseVisible and the device in use. The
// cursor jumps to the default position only when it goes from hidden to shown, so repeated calls
// do not pull it away from where the player left it.
void UDialogueComponent::UpdateMouse()
{
    AControllerPlayerBase* Controller = GetControllerPlayer();
    if (!Controller)
    {
        return;
    }
    // A gamepad hides the cursor even when the dialogue asks for a visible one.
    const bool bShow = bMouseVisible && !Controller->IsGamepad();
    // Read before the two lines below change it; otherwise the step from hidden to shown could not
    // be recognized.
    const bool bWasShown = Controller->bShowMouseCursor;
    Controller->SetPlayerInputMode(bShow ? EGameInputMode::UIMode : EGameInputMode::GameMode, bShow, false);
    Controller->bShowMouseCursor = bShow;
    if (bShow && !bWasShown)
    {
        SetMousePositionToDefault();
        return;
    }
    float X = 0.0f;
    float Y = 0.0f;
    // The current position is written back in whole pixels, so 812.7 becomes 812. When no position
    // is available nothing is set.
    if (Controller->GetMousePosition(X, Y))
    {
        Controller->SetMouseLocation(static_cast<int32>(X), static_cast<int32>(Y));
    }
}
