/*
 * Runs a chest from the first interaction to the reward. OnBeginInteract picks the payloads that
 * can be given, locks the player's input and starts a move that Tick carries out. When the move is
 * over, Tick starts the opening montage, and its end, or the lack of a montage, leads to
 * FinishOpening, which gives the payloads, fires the events and saves. bIsOpen is set at the start
 * of that path and blocks a second interaction, while OpeningPlayer and ApplyList carry the state
 * between frames. A chest found in the save data at BeginPlay goes straight to the open state
 * instead.
 */
#include "Feature/WorldObject/Chest.h"

#include "Animation/AnimMontage.h"
#include "Blueprint/UserWidget.h"
#include "Components/ArrowComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Interactable/WidgetHighlightInteract.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/WorldObject/ChestInstancedBase.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogChest, Log, All);

IMPLEMENT_CLASS(AChest, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, ArrowInterpComp, Component);
    REFLECT_PROPERTY(Class, ChestInstancedTypes, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bIsSave, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, bUseLevelProgressionSave, Edit);
    REFLECT_PROPERTY(Class, bSaveImmediately, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractComp, Component);
    REFLECT_PROPERTY(Class, HighlightWidgetComp, Component);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractable, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsOpen, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsOverrideOpenChestAnim, Edit);
    REFLECT_PROPERTY(Class, InteractAnimIndex, Edit);
    REFLECT_PROPERTY(Class, PlayerOpenChestAnim, Edit);
    REFLECT_PROPERTY(Class, InterpTimePlayerLocation, Edit);
    REFLECT_PROPERTY(Class, OnChestFinishedOpening, CPF_BlueprintAssignable);
    // Transient because OnBeginInteract rebuilds the list and FinishOpening empties it, so it
    // means nothing outside one opening.
    REFLECT_PROPERTY(Class, ApplyList, CPF_Transient);
    REFLECT_FUNCTION(Class, IsChestOpen, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetIsOpen, {"bValue"}, Callable);
    // Registered although Blueprint has no use for it: a dynamic delegate finds its handler by
    // function name, and Tick binds this one to OnMontageEnded.
    REFLECT_FUNCTION(Class, OnOpenChestAnimEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, OnEventChestIsOpening, {}, Event);
    REFLECT_FUNCTION(Class, OnEventFinishedOpening, {}, Event);
    REFLECT_FUNCTION(Class, OnEventLoadSave, {"bIsChestOpened"}, Event);
    Class.Interface<IInteractableInterface>();
    Class.Interface<IHighlightableInterface>();
}

AChest::AChest()
{
    // The move is driven from Tick. Without ticking, an opening would never get past its first
    // step and the player's input would stay disabled.
    PrimaryActorTick.bCanEverTick = true;
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("RootScene"));
    SetRootComponent(Root);
    ArrowInterpComp = CreateDefaultSubobject<UArrowComponent>(TEXT("ArrowInterpComp"));
    ArrowInterpComp->SetupAttachment(Root);
    WidgetInteractComp = CreateDefaultSubobject<UWidgetInteractComponent>(TEXT("WidgetInteractComp"));
    WidgetInteractComp->SetupAttachment(Root);
    HighlightWidgetComp = CreateDefaultSubobject<UWidgetComponent>(TEXT("HighlightWidgetInteractComp"));
    HighlightWidgetComp->SetupAttachment(Root);
}

// Keeps one delegate for all chests in a function-local static, created on first use and alive
// until the process ends. A listener therefore hears chests of any level and has to unbind itself
// when it goes away.
FOnAnyChestOpened& AChest::OnAnyChestOpened()
{
    static FOnAnyChestOpened Event;
    return Event;
}

// Shared in the same way, but broadcast once per payload given: a chest that applies three
// payloads fires it three times before OnAnyChestOpened fires once.
FOnAnyChestPayload& AChest::OnAnyChestPayload()
{
    static FOnAnyChestPayload Event;
    return Event;
}

void AChest::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // An ID that is already set is kept, because BeginPlay looks the chest up by it and OnSaveData
    // records it. A changed ID would make an opened chest appear closed again.
    if (UniqueID.IsNone())
    {
        UniqueID = FGameCoreLibrary::MakeObjectUniqueID(this);
    }
}

void AChest::BeginPlay()
{
    Super::BeginPlay();
    if (GetWorld() && !WidgetInteractable && WidgetInteractableTemplate)
    {
        WidgetInteractable = WidgetInteractComp->CreatePromptWidget(WidgetInteractableTemplate);
    }
    HighlightWidgetComp->SetVisibility(false, true);
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!bIsSave || !GameInstance)
    {
        return;
    }
    // The lookup must read the same store that OnSaveData writes; both choose it by
    // bUseLevelProgressionSave.
    const bool bSaved = bUseLevelProgressionSave ? GameInstance->HasObjectInCurrentLevelProgressionSaveData(UniqueID)
                                                 : GameInstance->HasObjectUniqueID(UniqueID);
    if (bSaved)
    {
        // Restoring sets the flags directly, so no payload is given twice and nothing is saved.
        // Script gets the opening event first and then OnEventLoadSave(true), which lets it tell a
        // restored chest from one being opened now. A chest without a save entry gets neither call
        // here.
        bLoadedOpen = true;
        bIsOpen = true;
        OnEventChestIsOpening();
        OnEventLoadSave(true);
    }
}

// Changes the flag and, for true, tells script; payloads, input and save data stay untouched.
// Passing false raises no event but lets CanInteract succeed again.
void AChest::SetIsOpen(bool bValue)
{
    bIsOpen = bValue;
    if (bValue)
    {
        OnEventChestIsOpening();
    }
}

void AChest::OnEventChestIsOpening()
{
    DispatchScriptEvent(this, TEXT("OnEventChestIsOpening"));
}

void AChest::OnEventFinishedOpening()
{
    DispatchScriptEvent(this, TEXT("OnEventFinishedOpening"));
}

void AChest::OnEventLoadSave(bool bIsChestOpened)
{
    DispatchScriptEvent(this, TEXT("OnEventLoadSave"), bIsChestOpened);
}

// ---- Interaction --------------------------------------------------------------------------------------

bool AChest::CanInteract(AActor* Interactor, float ConeDegree)
{
    return !bIsOpen && FGameCoreLibrary::CheckInteractLocation(
                           Interactor, GetRootComponent()->GetComponentLocation(), ConeDegree);
}

void AChest::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    WidgetInteractComp->SetVisibility(false, true);
}

void AChest::OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    // An open chest shows no prompt. Hiding in OnHoverStopInteract has no such test, so a prompt
    // can go away whatever state the chest is in.
    if (!bIsOpen)
    {
        WidgetInteractComp->SetVisible(true);
    }
}

void AChest::OnEndInteract(AActor* Interactor)
{
    (void)Interactor;
    ACharacterPlayerBase* Player = OpeningPlayer.Get();
    // The input mode is restored for the player stored by OnBeginInteract, not for the actor
    // passed in. Without such a player or a matching controller, just the prompt is hidden.
    if (AControllerPlayerBase* Controller = Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr)
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    WidgetInteractComp->SetVisibility(false, true);
}

void AChest::OnBeginInteract(AActor* Interactor)
{
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor))
    {
        OpeningPlayer = Player;
    }
    ACharacterPlayerBase* Player = OpeningPlayer.Get();
    // bIsOpen is already true during the move and the montage, so an interaction in that time
    // stops here and can't restart the move or rebuild ApplyList.
    if (!Player || bIsOpen)
    {
        return;
    }
    ApplyList.Reset();
    for (UChestInstancedBase* Payload : ChestInstancedTypes)
    {
        if (!Payload)
        {
            continue;
        }
        // A payload that isn't ready gets one chance to prepare and is then asked again. If it
        // still refuses, it is left out and the chest opens with the rest; even an empty list
        // leads to a full opening.
        if (!Payload->CanApplyPayload())
        {
            Payload->PreparePayload();
        }
        if (Payload->CanApplyPayload())
        {
            ApplyList.Add(Payload);
        }
    }
    WidgetInteractComp->SetVisibility(false, true);
    HighlightWidgetComp->SetVisibility(false, true);
    // Input stays off until FinishOpening turns it on again, so a new way out of the opening has
    // to go through that method.
    Player->DisableAllInput();
    InterpStart = Player->GetActorLocation();
    InterpTarget = ArrowInterpComp->GetComponentLocation();
    // The arrow marks the spot for the feet, but the actor is placed by its own location, which is
    // higher. With the actor at Z 190, its feet at 100 and the arrow at 120, the target becomes
    // 120 + 90 = 210.
    InterpTarget.Z += InterpStart.Z - Player->GetCharacterFeetLocation().Z;
    bInterpolating = true;
    InterpElapsed = 0.0f;
    bIsOpen = true;
    OnEventChestIsOpening();
}

void AChest::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!bInterpolating)
    {
        return;
    }
    ACharacterPlayerBase* Player = OpeningPlayer.Get();
    // With a time of 0.5 and ticks of 0.2, the elapsed time runs 0.2, 0.4, 0.6 and Alpha 0.4, 0.8,
    // 1.0 after clamping. The fourth tick finds 0.6 above 0.5 and goes on to the montage, so the
    // last step lands exactly on the target.
    if (InterpElapsed <= InterpTimePlayerLocation)
    {
        InterpElapsed += DeltaSeconds;
        // A time of zero yields Alpha 0 instead of a division by zero: the player stays put for
        // one tick and the next one moves on.
        const float Alpha = InterpTimePlayerLocation > 0.0f
                                ? FMath::Clamp(InterpElapsed / InterpTimePlayerLocation, 0.0f, 1.0f)
                                : 0.0f;
        if (Player)
        {
            const FVector Location = FMath::Lerp(InterpStart, InterpTarget, double(Alpha));
            // Position is blended from the fixed start, but rotation from the current one in each
            // tick, so the turn runs ahead of the move. Using the yaw alone keeps the player
            // upright when the chest is higher or lower.
            const FVector ToChest = GetRootComponent()->GetComponentLocation() - Player->GetActorLocation();
            const FQuat Facing = FRotator(0.0, ToChest.Rotation().Yaw, 0.0).Quaternion();
            const FQuat Rotation = FQuat::Slerp(Player->GetActorQuat(), Facing, double(Alpha));
            Player->SetActorLocationAndRotation(Location, Rotation.Rotator(), false, nullptr, ETeleportType::None);
        }
        return;
    }
    UAnimInstanceCharacterBase* AnimInstance = Player ? Player->GetAnimInstanceCharacter() : nullptr;
    // Cleared before the montage starts, so later ticks return early and the montage is requested
    // once.
    bInterpolating = false;
    if (PlayerOpenChestAnim && AnimInstance)
    {
        ForcePlayAnimMontageParams Params;
        Params.AnimMontage = PlayerOpenChestAnim;
        Params.SectionName = NAME_None;
        Params.Priority = -1;
        Params.bSetTransform = false;
        Params.Transform = FTransform::Identity;
        Player->OnForcePlayAnimMontageEvent.Broadcast(Params);
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &AChest::OnOpenChestAnimEnd);
        // Script already got this event from OnBeginInteract and gets it again now that the move
        // is over, so a handler has to cope with two calls in one opening.
        OnEventChestIsOpening();
        return;
    }
    // Nothing would ever end the opening: it ends now, as the montage's end would.
    OnEventChestIsOpening();
    FinishOpening();
}

// The delegate belongs to the character's anim instance and reports other montages too, hence the
// comparison. An interrupted montage counts as finished, so a cut-off animation still returns
// input and gives the rewards.
void AChest::OnOpenChestAnimEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    if (bLoadedOpen || !Montage || Montage != PlayerOpenChestAnim)
    {
        return;
    }
    FinishOpening();
}

void AChest::FinishOpening()
{
    ACharacterPlayerBase* Player = OpeningPlayer.Get();
    if (Player)
    {
        // Input comes back before the controller check, so the failing path below also returns
        // control to the player.
        Player->EnableAllInput();
        if (UAnimInstanceCharacterBase* AnimInstance = Player->GetAnimInstanceCharacter())
        {
            AnimInstance->OnMontageEnded.RemoveDynamic(this, &AChest::OnOpenChestAnimEnd);
        }
    }
    if (!Player || !Player->GetController())
    {
        // The rewards would be lost for good if the chest were saved as opened now.
        UE_LOG(LogChest, Warning, TEXT("%s: no player controller at the end of the opening; nothing given, "
                                       "the chest can be opened again"),
               *UniqueID.ToString());
        bIsOpen = false;
        ApplyList.Reset();
        return;
    }
    // Payloads run before the save so that what they add, such as currency, is part of what
    // OnSaveData stores.
    for (UChestInstancedBase* Payload : ApplyList)
    {
        if (Payload)
        {
            Payload->ApplyChestPayload(Player);
            OnAnyChestPayload().Broadcast(*this, *Payload);
        }
    }
    ApplyList.Reset();
    OnChestFinishedOpening.Broadcast();
    OnEventFinishedOpening();
    OnAnyChestOpened().Broadcast(*this);
    OnSaveData();
}

void AChest::OnSaveData()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!bIsSave || !GameInstance)
    {
        return;
    }
    const ACharacterPlayerBase* Player = OpeningPlayer.Get();
    if (const UPlayerCurrencyComponent* Currency = Player ? Player->GetPlayerCurrencyComponent() : nullptr)
    {
        ::CharacterProgressionData Progression = GameInstance->GetProgressionDataRef();
        // The component writes into a copy of the progression data, which then replaces the
        // original as a whole. The copy is taken after the payloads ran, so progress tags they
        // added are kept.
        Currency->SaveToProgression(Progression);
        GameInstance->GetProgressionDataRef() = Progression;
    }
    // A chest is recorded in one store or the other. Without bSaveImmediately the ID is added and
    // no save is requested here.
    if (bUseLevelProgressionSave)
    {
        GameInstance->AddObjectToCurrentLevelProgressionSaveData(UniqueID);
        if (bSaveImmediately)
        {
            GameInstance->SaveCurrentLevelProgressionSaveData();
            GameInstance->SaveCharacterProgressionData();
        }
        return;
    }
    if (bSaveImmediately)
    {
        GameInstance->AddObjectUniqueIDAndSave(UniqueID);
        GameInstance->SaveCharacterProgressionData();
    }
    else
    {
        GameInstance->AddObjectUniqueID(UniqueID);
    }
}

// ---- Highlight ----------------------------------------------------------------------------------------

void AChest::OnUnHighlight(UHighlightInteractComponent* Component, AActor* Interactor, bool bInstant)
{
    (void)Component;
    (void)Interactor;
    // The cast gives null when the component holds no widget or one of another class, and then
    // there is nothing to hide.
    if (UWidgetHighlightInteract* Widget = Cast<UWidgetHighlightInteract>(HighlightWidgetComp->GetUserWidgetObject()))
    {
        Widget->OnHide(bInstant);
    }
}

void AChest::OnHighlight(UHighlightInteractComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    if (bIsOpen)
    {
        return;
    }
    // BeginPlay and OnBeginInteract hide the component, so it has to be made visible before the
    // widget is told to show itself.
    HighlightWidgetComp->SetVisibility(true, true);
    if (UWidgetHighlightInteract* Widget = Cast<UWidgetHighlightInteract>(HighlightWidgetComp->GetUserWidgetObject()))
    {
        Widget->OnShow();
    }
}
