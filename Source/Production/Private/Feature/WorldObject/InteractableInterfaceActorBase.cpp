/*
 * Runs a timed interaction between a player and a world object, and remembers whether the object
 * has been used. OnBeginInteract records a start and a target pose, Tick moves the player between
 * them, and once the time is up the interaction is performed and a montage may be requested. The
 * end of that montage, or its absence, leads to FinishInteract, which saves the state, gives input
 * back and notifies listeners. bInterpolating drives the movement phase, while bInteracting spans
 * the whole use. At begin play a saved use is restored through separate load events, without
 * replaying the interaction.
 */
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"

#include "Animation/AnimMontage.h"
#include "Blueprint/UserWidget.h"
#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Interactable/WidgetHighlightInteract.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Misc/Guid.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// Registers the members that Blueprints and the editor can reach. OnInteractedAnimEnd has to be
// listed although it carries no Blueprint flag, because dynamic delegates such as OnMontageEnded
// find their target function by its reflected name.
IMPLEMENT_CLASS(AInteractableInterfaceActorBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, OnLoadSaveEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnInteractedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnFinishedInteractedAnim, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, ArrowInterpComp, Component);
    REFLECT_PROPERTY(Class, InteractCollision, Component);
    REFLECT_PROPERTY(Class, WidgetInteractComp, Component);
    REFLECT_PROPERTY(Class, HighlightWidgetComp, Component);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    // Transient, since the widget is created at begin play and must not be serialized with the
    // actor.
    REFLECT_PROPERTY(Class, WidgetInteractable, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, PlayerAnimAnim, Edit);
    REFLECT_PROPERTY(Class, InterpTimePlayerLocation, Edit);
    REFLECT_PROPERTY(Class, bIsDisableAllInput, Edit);
    REFLECT_PROPERTY(Class, bIsSave, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, bUsePersistentSave, Edit);
    REFLECT_PROPERTY(Class, bIsRetriggerable, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideInteractSetup, Edit);
    REFLECT_PROPERTY(Class, bIsIgnoreInteractDegree, Edit);
    REFLECT_PROPERTY(Class, OverrideInteractDegree, Edit);
    REFLECT_FUNCTION(Class, GenerateUniqueID, {}, Callable);
    REFLECT_FUNCTION(Class, GetGeneratedUniqueID, {}, Pure);
    REFLECT_FUNCTION(Class, IsInteracted, {}, Pure);
    REFLECT_FUNCTION(Class, IsLoadSaveReady, {}, Pure);
    REFLECT_FUNCTION(Class, OnInteractedAnimEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnInteractCompletedEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnLoadSaveCompletedEvent, {}, Event);
    Class.Interface<IInteractableInterface>();
    Class.Interface<IHighlightableInterface>();
}

AInteractableInterfaceActorBase::AInteractableInterfaceActorBase()
{
    // Ticking is required: the player's movement and the step that performs the interaction both
    // run from Tick.
    PrimaryActorTick.bCanEverTick = true;
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("RootScene"));
    SetRootComponent(Root);
    ArrowInterpComp = CreateDefaultSubobject<UArrowComponent>(TEXT("ArrowInterpComp"));
    ArrowInterpComp->SetupAttachment(Root);
    InteractCollision = CreateDefaultSubobject<UCapsuleComponent>(TEXT("InteractCollisionComp"));
    InteractCollision->SetupAttachment(Root);
    InteractCollision->SetCollisionProfileName(FName(TEXT("Interactor")));
    WidgetInteractComp = CreateDefaultSubobject<UWidgetInteractComponent>(TEXT("WidgetInteractComp"));
    WidgetInteractComp->SetupAttachment(Root);
    HighlightWidgetComp = CreateDefaultSubobject<UWidgetComponent>(TEXT("HighlightWidgetInteractComp"));
    HighlightWidgetComp->SetupAttachment(Root);
    HighlightWidgetComp->SetDrawSize(FVector2D(32.0, 32.0));
    HighlightWidgetComp->SetPivot(FVector2D(0.5, 0.5));
}

void AInteractableInterfaceActorBase::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // Only an empty ID is filled in. Construction can run many times, and replacing an existing ID
    // would cut the object off from the save entries stored under it.
    if (UniqueID.IsNone())
    {
        UniqueID = FGameCoreLibrary::MakeObjectUniqueID(this);
    }
}

// Unlike OnConstruction, this replaces the ID unconditionally, so entries saved under the old one
// no longer match this object.
void AInteractableInterfaceActorBase::GenerateUniqueID()
{
    UniqueID = FName(*FGuid::NewGuid().ToString());
}

void AInteractableInterfaceActorBase::BeginPlay()
{
    Super::BeginPlay();
    bLoadSaveReady = true;
    // The highlight starts hidden and appears when OnHighlight shows it.
    HighlightWidgetComp->SetVisibility(false, true);
    if (!WidgetInteractable && WidgetInteractableTemplate)
    {
        WidgetInteractable = WidgetInteractComp->CreatePromptWidget(WidgetInteractableTemplate);
    }
    // Restoring comes last, so that handlers of the load events already find the prompt widget
    // created and the ready flag set.
    if (bIsSave && IsSavedInteracted())
    {
        OnLoadSave();
    }
}

// Looks the ID up in one of two stores, chosen by bUsePersistentSave. SaveInteractedState makes
// the same choice, and the two must agree or a saved use would not be found again. Without a game
// instance the object counts as unused.
bool AInteractableInterfaceActorBase::IsSavedInteracted() const
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return false;
    }
    return bUsePersistentSave ? GameInstance->HasObjectUniqueID(UniqueID)
                              : GameInstance->HasObjectInCurrentLevelProgressionSaveData(UniqueID);
}

ACharacterPlayerBase* AInteractableInterfaceActorBase::GetInteractingPlayer() const
{
    return Cast<ACharacterPlayerBase>(InteractingPlayer.Get());
}

void AInteractableInterfaceActorBase::OnLoadSave()
{
    // The flag is set before the broadcast so that listeners asking about the state already see
    // the object as used. OnInteractedEvent is not fired here, so anything that must also look
    // right after loading has to handle the load events.
    bInteracted = true;
    OnLoadSaveEvent.Broadcast();
    OnLoadSaveCompletedEvent();
}

void AInteractableInterfaceActorBase::OnInteractCompletedEvent()
{
    DispatchScriptEvent(this, TEXT("OnInteractCompletedEvent"));
}

void AInteractableInterfaceActorBase::OnLoadSaveCompletedEvent()
{
    DispatchScriptEvent(this, TEXT("OnLoadSaveCompletedEvent"));
}

void AInteractableInterfaceActorBase::SetInteractWidgetVisibility(bool bVisible)
{
    WidgetInteractComp->SetVisibility(bVisible, true);
}

// ---- Interaction --------------------------------------------------------------------------------------

bool AInteractableInterfaceActorBase::CanInteract(AActor* Interactor, float ConeDegree)
{
    // A used object that is not retriggerable refuses before any location or angle is looked at,
    // and this also covers a use restored from the save.
    if (bInteracted && !bIsRetriggerable)
    {
        return false;
    }
    const FVector Location = GetRootComponent()->GetComponentLocation();
    if (!bIsOverrideInteractSetup)
    {
        // The default setup relies on the caller's ConeDegree and refuses while an interaction is
        // still running.
        return !bInteracting && FGameCoreLibrary::CheckInteractLocation(Interactor, Location, ConeDegree);
    }
    if (bIsIgnoreInteractDegree)
    {
        return true;
    }
    // With the override setup, OverrideInteractDegree replaces the caller's cone.
    return FGameCoreLibrary::IsFacingWithin(Interactor, Location, OverrideInteractDegree);
}

void AInteractableInterfaceActorBase::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    SetInteractWidgetVisibility(false);
}

void AInteractableInterfaceActorBase::OnHoverStartInteract(UInteractorComponent* Component,
                                                           AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    SetInteractWidgetVisibility(true);
}

void AInteractableInterfaceActorBase::OnEndInteract(AActor* Interactor)
{
    (void)Interactor;
    if (ACharacterPlayerBase* Player = GetInteractingPlayer())
    {
        if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Player->GetController()))
        {
            Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
    }
    // A retriggerable object keeps its widgets as they are, because it can be used again; a
    // single-use one hides both.
    if (!bIsRetriggerable)
    {
        SetInteractWidgetVisibility(false);
        HighlightWidgetComp->SetVisibility(false, true);
    }
}

void AInteractableInterfaceActorBase::OnBeginInteract(AActor* Interactor)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    // Stored before the null check, so an interactor that is not a player clears the previous one,
    // and GetInteractingPlayer then returns null.
    InteractingPlayer = Player;
    if (!Player)
    {
        return;
    }
    // Set at the start rather than at the end: FinishInteract later derives from this flag whether
    // to add or remove the save entry.
    bInteracted = true;
    bInteracting = true;
    if (bIsDisableAllInput)
    {
        // Input stays off through the movement and the montage until FinishInteract enables it
        // again under the same bIsDisableAllInput condition.
        Player->DisableAllInput();
    }
    InterpStartLocation = Player->GetActorLocation();
    InterpTargetLocation = ArrowInterpComp->GetComponentLocation();
    // The arrow marks where the feet should stand, but the actor location lies above the feet, so
    // that height is added. With the player at Z 190, feet at 100 and the arrow at 50, the target
    // becomes 50 + 90 = 140.
    InterpTargetLocation.Z += InterpStartLocation.Z - Player->GetCharacterFeetLocation().Z;
    InterpStartRotation = Player->GetActorQuat();
    InterpTargetRotation = ArrowInterpComp->GetComponentQuat();
    // Hands over to Tick; nothing has moved yet when OnBeginInteract returns.
    bInterpolating = true;
    InterpElapsed = 0.0f;
}

void AInteractableInterfaceActorBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UpdateInteractInterp(DeltaSeconds);
}

// Has two phases. While the elapsed time is within InterpTimePlayerLocation it moves the player
// and returns; the first tick after that performs the interaction once and clears bInterpolating.
void AInteractableInterfaceActorBase::UpdateInteractInterp(float DeltaSeconds)
{
    if (!bInterpolating)
    {
        return;
    }
    ACharacterPlayerBase* Player = GetInteractingPlayer();
    if (InterpElapsed <= InterpTimePlayerLocation)
    {
        InterpElapsed += DeltaSeconds;
        // The clamp stops the last step from overshooting. With a time of 0.5 and ticks of 0.2,
        // alpha runs 0.4, 0.8 and then 1.2 clamped to 1; the fourth tick finds 0.6 above 0.5 and
        // goes on to the interaction. The zero check avoids a division by zero.
        const float Alpha = InterpTimePlayerLocation > 0.0f
                                ? FMath::Clamp(InterpElapsed / InterpTimePlayerLocation, 0.0f, 1.0f)
                                : 0.0f;
        if (Player)
        {
            // Moved without a sweep, so geometry in between does not stop the player short of the
            // target.
            Player->SetActorLocationAndRotation(
                FMath::Lerp(InterpStartLocation, InterpTargetLocation, double(Alpha)),
                FQuat::Slerp(InterpStartRotation, InterpTargetRotation, double(Alpha)).Rotator(), false,
                nullptr, ETeleportType::None);
        }
        return;
    }
    UAnimInstanceCharacterBase* AnimInstance = Player ? Player->GetAnimInstanceCharacter() : nullptr;
    // Both are needed: without a montage there is nothing to wait for, and without an anim
    // instance there is no OnMontageEnded to report its end.
    const bool bPlaysMontage = PlayerAnimAnim && AnimInstance;
    if (bPlaysMontage)
    {
        ForcePlayAnimMontageParams Params;
        Params.AnimMontage = PlayerAnimAnim;
        Params.SectionName = NAME_None;
        Params.Priority = -1;
        Params.bSetTransform = false;
        Params.Transform = FTransform::Identity;
        Player->OnForcePlayAnimMontageEvent.Broadcast(Params);
        // AddUniqueDynamic keeps a repeated use from binding the handler twice, which would finish
        // the interaction twice.
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this,
                                                      &AInteractableInterfaceActorBase::OnInteractedAnimEnd);
    }
    OnPerformInteract();
    bInterpolating = false;
    // A use without an animation to wait for is over at once: nothing else would ever end it.
    if (!bPlaysMontage)
    {
        OnInteractFinished(nullptr, false);
    }
}

void AInteractableInterfaceActorBase::OnPerformInteract()
{
    OnInteractedEvent.Broadcast();
}

void AInteractableInterfaceActorBase::OnInteractedAnimEnd(UAnimMontage* Montage, bool bInterrupted)
{
    // OnMontageEnded reports every montage that ends on this anim instance, so others are filtered
    // out. An interrupted montage finishes the interaction just like a completed one, which keeps
    // the player from being left without input.
    if (Montage && Montage == PlayerAnimAnim)
    {
        OnInteractFinished(Montage, bInterrupted);
    }
}

void AInteractableInterfaceActorBase::OnInteractFinished(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    // bInteracted was set when the use began, so this normally passes false and the use is
    // recorded. If the flag has been cleared in the meantime, the entry is removed instead.
    FinishInteract(!bInteracted);
}

// The common end of an interaction, with or without a montage. The state is saved and input
// restored before listeners are told, so they can rely on both.
void AInteractableInterfaceActorBase::FinishInteract(bool bRemoveSave)
{
    ACharacterPlayerBase* Player = GetInteractingPlayer();
    if (UAnimInstanceCharacterBase* AnimInstance = Player ? Player->GetAnimInstanceCharacter() : nullptr)
    {
        // Unbinding keeps later montages of the same player from reaching this object. It does no
        // harm when nothing was bound.
        AnimInstance->OnMontageEnded.RemoveDynamic(this,
                                                   &AInteractableInterfaceActorBase::OnInteractedAnimEnd);
    }
    SaveInteractedState(bRemoveSave);
    if (Player && bIsDisableAllInput)
    {
        Player->EnableAllInput();
    }
    BroadcastInteractFinished();
    // Cleared after the broadcast but before OnInteractCompletedEvent. A listener of
    // OnFinishedInteractedAnim therefore still finds the object busy under the default setup,
    // while the completed event no longer does.
    bInteracting = false;
    OnInteractCompletedEvent();
}

void AInteractableInterfaceActorBase::BroadcastInteractFinished()
{
    OnFinishedInteractedAnim.Broadcast();
}

void AInteractableInterfaceActorBase::SaveInteractedState(bool bRemove)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // Objects without bIsSave leave no entry and are usable again after a reload.
    if (!GameInstance || !bIsSave)
    {
        return;
    }
    if (bUsePersistentSave)
    {
        bRemove ? GameInstance->RemoveObjectUniqueIDAndSave(UniqueID)
                : GameInstance->AddObjectUniqueIDAndSave(UniqueID);
        return;
    }
    if (bRemove)
    {
        GameInstance->RemoveObjectFromCurrentLevelProgressionSaveData(UniqueID);
    }
    else
    {
        GameInstance->AddObjectToCurrentLevelProgressionSaveData(UniqueID);
    }
    // The entry is added or removed first, so that the update and the save that follow take the
    // change into account.
    GameInstance->UpdateCurrentLevelProgressionSaveData();
    GameInstance->SaveCurrentLevelProgressionSaveData();
}

// ---- Highlight ----------------------------------------------------------------------------------------

void AInteractableInterfaceActorBase::OnUnHighlight(UHighlightInteractComponent* Component,
                                                    AActor* Interactor, bool bInstant)
{
    (void)Component;
    (void)Interactor;
    // The cast gives null when the component holds no widget or one of another class, and the call
    // is then skipped. Only the widget is told to hide; the component's own visibility is left
    // alone.
    if (UWidgetHighlightInteract* Widget =
            Cast<UWidgetHighlightInteract>(HighlightWidgetComp->GetUserWidgetObject()))
    {
        Widget->OnHide(bInstant);
    }
}

void AInteractableInterfaceActorBase::OnHighlight(UHighlightInteractComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    // Same condition as in CanInteract, so an object that can no longer be used does not draw
    // attention.
    if (bInteracted && !bIsRetriggerable)
    {
        return;
    }
    // The component was hidden at begin play and possibly by OnEndInteract, so it must be made
    // visible again for the widget's OnShow to be seen.
    HighlightWidgetComp->SetVisibility(true, true);
    if (UWidgetHighlightInteract* Widget =
            Cast<UWidgetHighlightInteract>(HighlightWidgetComp->GetUserWidgetObject()))
    {
        Widget->OnShow();
    }
}
