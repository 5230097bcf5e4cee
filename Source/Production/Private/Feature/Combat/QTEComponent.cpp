/*
 * Runs one quick-time event at a time for the character of player index 0. Beginning an event
 * builds an execution object, switches the player's input on and binds the event's button; ticks
 * and presses are then forwarded to that object. EndQTE settles the result, plays the matching
 * cutscene and restores the input state. CurrentExecute marks a running event, and without it
 * ticks, presses and EndQTE do nothing. TickComponent does not stop an event when Duration has
 * passed, so EndQTE has to be called.
 */
#include "Feature/Combat/QTEComponent.h"

#include "Data/DataTable.h"
#include "EnhancedInputComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/QTEExecution.h"
#include "Feature/Combat/QTEPlayerInterface.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "InputAction.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogQTE, Log, All);

IMPLEMENT_CLASS(UQTEComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, OnQTEBegin, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnQTEEnd, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnQTEButtonClicked, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnQTEUpdate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CurrentExecute, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, MovieSceneSequencePlaybackContext, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, BeginQTESingle, {"QTE_Single"}, Callable);
    REFLECT_FUNCTION(Class, BeginQTERepetitive, {"QTE_Repetitive"}, Callable);
    REFLECT_FUNCTION(Class, EndQTE, {}, Callable);
    REFLECT_FUNCTION(Class, IsInQTEMode, {}, Callable | FUNC_BlueprintPure);
}

UQTEComponent::UQTEComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UQTEComponent::BeginPlay()
{
    Super::BeginPlay();
    // Presses and EndQTE both return early without a valid manager, so an event depends on this
    // lookup having succeeded.
    CutSceneManager = UCutSceneManager::Get(this);
    ResolvePlayer();
}

// Looks the character up again only when the cached weak pointer is no longer valid. A character
// that does not implement IQTEPlayerInterface is stored as null, so the next call tries again.
ACharacterBase* UQTEComponent::ResolvePlayer()
{
    if (!Player.IsValid())
    {
        ACharacter* Character = UGameplayStatics::GetPlayerCharacter(this, 0);
        Player = Cast<IQTEPlayerInterface>(Character) ? Cast<ACharacterBase>(Character) : nullptr;
    }
    return Player.Get();
}

// Reads the cached player without resolving it, so ResolvePlayer has to run first. Gives null when
// there is no character or its input component is not an enhanced one.
UEnhancedInputComponent* UQTEComponent::GetPlayerInput() const
{
    const ACharacterBase* Character = Player.Get();
    return Character ? Cast<UEnhancedInputComponent>(Character->InputComponent) : nullptr;
}

void UQTEComponent::BeginQTE(const QTEContext& Context)
{
    // A running event makes Character null, which makes the cast below null too, so one test
    // covers both refusals and the running event stays untouched.
    ACharacterBase* Character = CurrentExecute ? nullptr : ResolvePlayer();
    IQTEPlayerInterface* PlayerInput = Cast<IQTEPlayerInterface>(Character);
    if (!PlayerInput)
    {
        UE_LOG(LogQTE, Log, TEXT("%s: quick-time event not started (%s)"), *GetName(),
               CurrentExecute ? TEXT("one is running") : TEXT("no player"));
        return;
    }
    CurrentExecute = Context.CreateExecution(this);
    CurrentExecute->SetOwnerCharacter(Character);
    // Has to be read before the switch below; otherwise EndQTE would restore the state this event
    // set instead of the one it found.
    bWasAllInputEnabled = PlayerInput->IsAllInputSwitchedOn();
    PlayerInput->SwitchAllInputOn();
    // Zero stands for no binding. An event without a button or without enhanced input still begins
    // and keeps this value.
    InputBindingHandle = 0;
    UEnhancedInputComponent* Input = GetPlayerInput();
    if (Input && CurrentExecute->InputAction.IsValid())
    {
        // Started fires as the input begins to trigger, not on every frame it is held, so holding
        // the button does not count as repeated presses.
        InputBindingHandle = Input
                                 ->BindAction(CurrentExecute->InputAction.Get(), ETriggerEvent::Started, this,
                                              &UQTEComponent::HandleButtonPressed)
                                 .GetHandle();
    }
    ElapsedTime = 0.0f;
    UE_LOG(LogQTE, Log, TEXT("%s: %s began, %.2f s, button %s"), *GetName(),
           *CurrentExecute->GetClass()->GetName(), CurrentExecute->Duration,
           InputBindingHandle ? *CurrentExecute->InputAction->GetName() : TEXT("none"));
    OnQTEBegin.Broadcast(CurrentExecute);
}

void UQTEComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                  FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!CurrentExecute)
    {
        return;
    }
    ElapsedTime += DeltaTime;
    // The execution ticks before the broadcast, so listeners see its state for this frame.
    CurrentExecute->TickExecution(DeltaTime);
    OnQTEUpdate.Broadcast(CurrentExecute, ElapsedTime, CurrentExecute->Duration);
}

void UQTEComponent::HandleButtonPressed()
{
    // Once the result is no longer None, further presses neither change it nor reach the
    // listeners.
    if (!CurrentExecute || !CutSceneManager.IsValid() || CurrentExecute->GetResult() != EQTEResult::None)
    {
        return;
    }
    CurrentExecute->OnButtonPressed();
    UE_LOG(LogQTE, Log, TEXT("%s: button pressed, result %s"), *GetName(),
           *UEnum::GetDisplayValueAsString(CurrentExecute->GetResult()));
    OnQTEButtonClicked.Broadcast(CurrentExecute, CurrentExecute->GetResult());
}

void UQTEComponent::EndQTE()
{
    IQTEPlayerInterface* PlayerInput = Cast<IQTEPlayerInterface>(Player.Get());
    if (!CutSceneManager.IsValid() || !PlayerInput || !CurrentExecute)
    {
        return;
    }
    UQTEExecutionBase* Execution = CurrentExecute;
    // Finish may still decide the result, so it has to run before GetResult. A single-press event
    // nobody answered goes from None to Fail here.
    Execution->Finish();
    const EQTEResult Result = Execution->GetResult();
    UE_LOG(LogQTE, Log, TEXT("%s: quick-time event ended after %.2f s: %s"), *GetName(), ElapsedTime,
           *UEnum::GetDisplayValueAsString(Result));
    // PlayResultCutscene reads CurrentExecute, so this call has to come before the pointer is
    // cleared.
    PlayResultCutscene(Result);
    if (bWasAllInputEnabled)
    {
        PlayerInput->SwitchAllInputOn();
    }
    else
    {
        PlayerInput->SwitchAllInputOff();
    }
    OnQTEEnd.Broadcast(Execution, Result);
    // Marked only after the broadcast, so OnQTEEnd listeners receive a live object. CurrentExecute
    // is still set while they run, so a new event begun from a listener is refused.
    Execution->MarkAsGarbage();
    CurrentExecute = nullptr;
    RemoveButtonBinding();
}

void UQTEComponent::RemoveButtonBinding()
{
    if (UEnhancedInputComponent* Input = GetPlayerInput(); Input && InputBindingHandle != 0)
    {
        Input->RemoveBindingByHandle(InputBindingHandle);
    }
    InputBindingHandle = 0;
}

// Needs a valid CurrentExecute and CutSceneManager, which EndQTE checks. Every result other than
// Success takes the failure settings.
void UQTEComponent::PlayResultCutscene(EQTEResult Result) const
{
    const UQTEExecutionBase& Execution = *CurrentExecute;
    const bool bSuccess = Result == EQTEResult::Success;
    UDataTable* Table = bSuccess ? Execution.SuccessCutScene.Get() : Execution.FailCutScene.Get();
    UDataTable* OtherTable = bSuccess ? Execution.FailCutScene.Get() : Execution.SuccessCutScene.Get();
    UCutSceneManager* Manager = CutSceneManager.Get();
    if (!Table)
    {
        UE_LOG(LogQTE, Log, TEXT("%s: no loaded %s cutscene table; none plays"), *GetName(),
               bSuccess ? TEXT("success") : TEXT("failure"));
        return;
    }
    const bool bOverride =
        bSuccess ? Execution.bIsOverrideSuccessLSSetting : Execution.bIsOverrideFailLSSetting;
    // Works on a copy, so the change below does not reach the component's own playback context.
    CutsceneContext Context = MovieSceneSequencePlaybackContext;
    if (bOverride)
    {
        Context = bSuccess ? Execution.SuccessCutsceneContext : Execution.FailCutsceneContext;
    }
    Context.bIsUseLastActorAsRequestActor = true;
    Manager->PlayCutScene(Table, Context);
    // When unique IDs are saved, the table of the outcome that did not happen is handed over as
    // well: after a success that is FailCutScene.
    if (Context.bIsSaveUniqueID && OtherTable)
    {
        Manager->AddInstantSaveCutsceneUniqueID(OtherTable);
    }
}
