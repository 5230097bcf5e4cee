/*
 * Lets a player rest at a spot: walk onto the arrow, kneel, refill, save a checkpoint and get up.
 * OnBeginInteract takes the input, and Tick drives the walk and then waits for the kneel montage
 * to reach its loop, where EndKneel restores and saves. The skill menu may open there, and its
 * closing starts the get-up montage, whose end finishes the use. A missing montage or animation
 * instance shortens this path, but it goes on to the same restore and finish. InteractingPlayer,
 * the two active montages and the flags bInterpolating and bWaitingForLoop carry the state between
 * calls.
 */
#include "Feature/WorldObject/HealingSpot.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Blueprint/UserWidget.h"
#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Interactable/WidgetHighlightInteract.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogHealingSpot, Log, All);

IMPLEMENT_CLASS(AHealingSpot, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, ArrowInterpComp, Component);
    REFLECT_PROPERTY(Class, WidgetInteractComp, Component);
    REFLECT_PROPERTY(Class, HighlightWidgetComp, Component);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractable, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bHPRestore, Edit);
    REFLECT_PROPERTY(Class, bQiRestore, Edit);
    REFLECT_PROPERTY(Class, bIsMakeQiMax, Edit);
    REFLECT_PROPERTY(Class, bInfiniteRestore, Edit);
    REFLECT_PROPERTY(Class, bIsInteracted, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bShowSkillSwitcherWidget, CPF_Edit);
    REFLECT_PROPERTY(Class, FirstInteractMontage, Edit);
    REFLECT_PROPERTY(Class, FirstInteractEndMontage, Edit);
    REFLECT_PROPERTY(Class, InteractMontage, Edit);
    REFLECT_PROPERTY(Class, InteractEndMontage, Edit);
    REFLECT_PROPERTY(Class, InterpTimePlayerLocation, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_FUNCTION(Class, OnEndMontageEnded, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnKneelMontageStopped, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnSkillSwitcherWidgetClosed, {}, Callable);
    REFLECT_FUNCTION(Class, SkillSwitcherWidgetClosedEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, SaveCheckPoint, {}, Callable);
    REFLECT_FUNCTION(Class, SetPlayerMenuInputMode, {"bMenu"}, Callable);
    Class.Interface<IInteractableInterface>();
    Class.Interface<IHighlightableInterface>();
}

// The kneel montage needs a section of exactly this name: Tick takes reaching it as the sign that
// the player is down.
const FName AHealingSpot::LoopSectionName(TEXT("Loop"));

FOnAnyHealingSpotRestored& AHealingSpot::OnAnyHealingSpotRestored()
{
    static FOnAnyHealingSpotRestored Event;
    return Event;
}

AHealingSpot::AHealingSpot()
{
    PrimaryActorTick.bCanEverTick = true;
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("RootScene"));
    SetRootComponent(Root);
    WidgetInteractComp = CreateDefaultSubobject<UWidgetInteractComponent>(TEXT("WidgetInteractComp"));
    WidgetInteractComp->SetupAttachment(Root);
    HighlightWidgetComp =
        CreateDefaultSubobject<UWidgetInteractComponent>(TEXT("HighlightWidgetInteractComp"));
    HighlightWidgetComp->SetupAttachment(Root);
    ArrowInterpComp = CreateDefaultSubobject<UArrowComponent>(TEXT("ArrowInterpComp"));
    ArrowInterpComp->SetupAttachment(Root);
}

void AHealingSpot::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // An ID already set is kept, since saved games know the spot by it; a new one would make a
    // used spot look unused.
    if (UniqueID.IsNone())
    {
        UniqueID = FGameCoreLibrary::MakeObjectUniqueID(this);
    }
}

void AHealingSpot::BeginPlay()
{
    Super::BeginPlay();
    if (GetWorld() && WidgetInteractableTemplate && !WidgetInteractable)
    {
        WidgetInteractable = WidgetInteractComp->CreatePromptWidget(WidgetInteractableTemplate);
    }
    if (const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        GameInstance && GameInstance->HasObjectUniqueID(UniqueID))
    {
        // A spot found in the saved data starts with the repeat montages and, without
        // bInfiniteRestore, can no longer be used.
        bIsInteracted = true;
    }
    HighlightWidgetComp->SetVisibility(false, true);
}

ACharacterPlayerBase* AHealingSpot::GetInteractingPlayer() const
{
    return InteractingPlayer.Get();
}

UAnimMontage* AHealingSpot::GetActiveInteractMontage() const
{
    return ActiveInteractMontage.Get();
}

UAnimMontage* AHealingSpot::GetActiveEndMontage() const
{
    return ActiveEndMontage.Get();
}

AControllerPlayerBase* AHealingSpot::GetInteractingController() const
{
    const ACharacterPlayerBase* Player = InteractingPlayer.Get();
    return Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr;
}

void AHealingSpot::SetInteractWidgetVisibility(bool bVisible)
{
    if (bVisible)
    {
        WidgetInteractComp->SetVisible(true);
        return;
    }
    WidgetInteractComp->SetVisibility(false, true);
}

// ---- Interaction --------------------------------------------------------------------------------------

bool AHealingSpot::CanInteract(AActor* Interactor, float ConeDegree)
{
    // The result is stored because FinishInteraction needs it later to decide on the prompt. A
    // spot without bInfiniteRestore is refused once bIsInteracted is set.
    bCanInteract = FGameCoreLibrary::CheckInteractLocation(
                       Interactor, GetRootComponent()->GetComponentLocation(), ConeDegree) &&
                   (bInfiniteRestore || !bIsInteracted);
    return bCanInteract;
}

void AHealingSpot::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    SetInteractWidgetVisibility(false);
}

void AHealingSpot::OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    SetInteractWidgetVisibility(true);
}

void AHealingSpot::OnBeginInteract(AActor* Interactor)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    // Written before the test, so an interactor that is no player character clears the previous
    // one and Tick stays idle.
    InteractingPlayer = Player;
    if (!Player || !Cast<APlayerController>(Player->GetController()))
    {
        return;
    }
    SetInteractWidgetVisibility(false);
    // From here on each way out must return the input: the early rest below, the end of the walk,
    // or EndKneel.
    Player->DisableAllInput();
    // Both montages are chosen now, because with the skill menu open SaveCheckPoint sets
    // bIsInteracted before the player gets up; choosing later would pair the first kneel with the
    // repeat get-up.
    const TSoftObjectPtr<UAnimMontage>& Kneel = bIsInteracted ? InteractMontage : FirstInteractMontage;
    const TSoftObjectPtr<UAnimMontage>& GetUp = bIsInteracted ? InteractEndMontage : FirstInteractEndMontage;
    ActiveInteractMontage = LoadMontage(Kneel);
    ActiveEndMontage = LoadMontage(GetUp);
    // Without a kneel montage there is no walk either: the player rests where it stands.
    if (!ActiveInteractMontage.IsValid())
    {
        Player->EnableAllInput();
        RestoreAtSpot();
        return;
    }
    // The feet end on the arrow: the target is raised by the root's height above the feet.
    InterpStart = Player->GetActorLocation();
    InterpTarget = ArrowInterpComp->GetComponentLocation();
    // With the actor at Z 190, its feet at 100 and the arrow at 100, the target is 190.
    InterpTarget.Z += InterpStart.Z - Player->GetCharacterFeetLocation().Z;
    bInterpolating = true;
    InterpElapsed = 0.0f;
}

UAnimMontage* AHealingSpot::LoadMontage(const TSoftObjectPtr<UAnimMontage>& Montage) const
{
    // An unset montage is accepted silently; only a set one that fails to load is logged. The load
    // blocks until it is done.
    if (Montage.IsNull())
    {
        return nullptr;
    }
    UAnimMontage* Loaded = Montage.LoadSynchronous();
    if (!Loaded)
    {
        UE_LOG(LogHealingSpot, Warning, TEXT("%s: montage %s does not load; the rest goes on without it"),
               *GetName(), *Montage.ToString());
    }
    return Loaded;
}

void AHealingSpot::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    if (!Player)
    {
        return;
    }
    // The walk comes first, since its end can start the kneel or finish the whole use; the montage
    // and bWaitingForLoop are therefore read after it.
    if (bInterpolating)
    {
        UpdateWalk(*Player, DeltaSeconds);
    }
    UAnimMontage* Kneel = ActiveInteractMontage.Get();
    const UAnimInstance* AnimInstance = Player->GetMesh() ? Player->GetMesh()->GetAnimInstance() : nullptr;
    if (bWaitingForLoop && Kneel && AnimInstance &&
        AnimInstance->Montage_GetCurrentSection(Kneel) == LoopSectionName)
    {
        EndKneel(*Player);
    }
}

void AHealingSpot::UpdateWalk(ACharacterPlayerBase& Player, float DeltaSeconds)
{
    // Tested before the time advances, so the last step with alpha 1 stands for a frame before the
    // kneel. For 0.5 seconds and frames of 0.2, alpha runs 0.4, 0.8, 1 and the fourth frame starts
    // the kneel.
    if (InterpElapsed > InterpTimePlayerLocation)
    {
        bInterpolating = false;
        // The montage was valid when the walk began but is looked up again; if it has gone, the
        // rest goes on without kneeling.
        if (ActiveInteractMontage.IsValid())
        {
            StartKneel(Player);
            return;
        }
        Player.EnableAllInput();
        RestoreAtSpot();
        return;
    }
    InterpElapsed += DeltaSeconds;
    // The test avoids a division by zero; with a time of 0 the player keeps its place, and the
    // kneel starts on the next frame.
    const float Alpha = InterpTimePlayerLocation > 0.0f
                            ? FMath::Clamp(InterpElapsed / InterpTimePlayerLocation, 0.0f, 1.0f)
                            : 0.0f;
    const FVector Location = FMath::Lerp(InterpStart, InterpTarget, double(Alpha));
    // Only the yaw of this direction is used, so a spot higher or lower than the player does not
    // tilt it.
    const FVector ToSpot = GetRootComponent()->GetComponentLocation() - Player.GetActorLocation();
    const FQuat Facing = FRotator(0.0, ToSpot.Rotation().Yaw, 0.0).Quaternion();
    // From the current rotation every frame, so the turn eases out while the walk stays linear.
    const FQuat Rotation = FQuat::Slerp(Player.GetActorQuat(), Facing, double(Alpha));
    Player.SetActorLocationAndRotation(Location, Rotation.Rotator(), false, nullptr, ETeleportType::None);
}

// The spot plays nothing itself: it hands the montage to the listeners of the player's event.
void AHealingSpot::PlayMontage(ACharacterPlayerBase& Player, UAnimMontage* Montage)
{
    ForcePlayAnimMontageParams Params;
    Params.AnimMontage = Montage;
    Params.SectionName = NAME_None;
    Params.Priority = -1;
    Params.bSetTransform = false;
    Params.Transform = FTransform::Identity;
    Player.OnForcePlayAnimMontageEvent.Broadcast(Params);
}

void AHealingSpot::StartKneel(ACharacterPlayerBase& Player)
{
    UAnimMontage* Kneel = ActiveInteractMontage.Get();
    // This flag is what lets Tick or OnKneelMontageStopped end the kneel, so it is up before the
    // montage starts.
    bWaitingForLoop = true;
    PlayMontage(Player, Kneel);
    UAnimInstance* AnimInstance = Player.GetMesh() ? Player.GetMesh()->GetAnimInstance() : nullptr;
    if (!AnimInstance)
    {
        UE_LOG(LogHealingSpot, Warning,
               TEXT("%s: %s has no animation instance to kneel with; resting at once"), *GetName(),
               *Player.GetName());
        EndKneel(Player);
        return;
    }
    // Without the section Tick cannot see the loop, and the stop handler bound below is then the
    // way on.
    if (!Kneel->IsValidSectionName(LoopSectionName))
    {
        UE_LOG(LogHealingSpot, Warning,
               TEXT("%s: kneel montage %s has no \"Loop\" section; resting when it ends"), *GetName(),
               *Kneel->GetName());
    }
    // Blending out comes before the end, so the rest begins as soon as a montage without a loop
    // fades; EndKneel then removes both bindings.
    AnimInstance->OnMontageBlendingOut.AddUniqueDynamic(this, &AHealingSpot::OnKneelMontageStopped);
    AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &AHealingSpot::OnKneelMontageStopped);
}

void AHealingSpot::OnKneelMontageStopped(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    // The delegates report each montage on this animation instance, so the others have to be
    // filtered out by comparing.
    if (!bWaitingForLoop || !Player || !Montage || Montage != ActiveInteractMontage.Get())
    {
        return;
    }
    UE_LOG(LogHealingSpot, Warning,
           TEXT("%s: kneel montage %s stopped before its \"Loop\" section; resting now"), *GetName(),
           *Montage->GetName());
    EndKneel(*Player);
}

void AHealingSpot::UnbindKneel(ACharacterPlayerBase& Player)
{
    if (UAnimInstance* AnimInstance = Player.GetMesh() ? Player.GetMesh()->GetAnimInstance() : nullptr)
    {
        AnimInstance->OnMontageBlendingOut.RemoveDynamic(this, &AHealingSpot::OnKneelMontageStopped);
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &AHealingSpot::OnKneelMontageStopped);
    }
}

// Shared end of the kneel. The input goes back before RestoreAtSpot, because without the skill
// menu that call runs on to the get-up montage and takes the input again; the other order would
// let the player move while getting up.
void AHealingSpot::EndKneel(ACharacterPlayerBase& Player)
{
    bWaitingForLoop = false;
    UnbindKneel(Player);
    Player.EnableAllInput();
    RestoreAtSpot();
}

// ---- Restore and finish -------------------------------------------------------------------------------

bool AHealingSpot::RestoreAtSpot()
{
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    if (!Player)
    {
        return false;
    }
    // The refill comes first so that the checkpoint stores the restored values. The save runs as
    // the menu opens, not when it closes; without a menu the close handler has already run, but
    // InteractingPlayer is kept, so the save still finds the player.
    RestorePlayer(*Player);
    OpenSwitcherOrFinish();
    return SaveCheckPoint();
}

void AHealingSpot::RestorePlayer(ACharacterPlayerBase& Player)
{
    if (bHPRestore)
    {
        Player.ResetHitPoint();
    }
    if (bQiRestore)
    {
        Player.ResetQi(bIsMakeQiMax);
    }
    // Sent even if neither value was refilled.
    OnAnyHealingSpotRestored().Broadcast(*this, Player);
}

void AHealingSpot::OpenSwitcherOrFinish()
{
    AControllerPlayerBase* Controller = GetInteractingController();
    // Without the menu or a matching controller the close handler is called directly, so both ways
    // meet in the same get-up code.
    if (bShowSkillSwitcherWidget && Controller)
    {
        SetPlayerMenuInputMode(true);
        SetInteractWidgetVisibility(false);
        // AddUObject does not check for duplicates; a second binding would run the close handler
        // twice.
        if (!Controller->SkillSwitcherClosedDelegate.IsBoundToObject(this))
        {
            Controller->SkillSwitcherClosedDelegate.AddUObject(this,
                                                               &AHealingSpot::OnSkillSwitcherWidgetClosed);
        }
        Controller->OpenSkillSwitcherWidget(ESkillMenuPage::Instant, false, false);
    }
    else
    {
        OnSkillSwitcherWidgetClosed();
    }
}

void AHealingSpot::OnSkillSwitcherWidgetClosed()
{
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    if (AControllerPlayerBase* Controller = GetInteractingController())
    {
        // Unbound first, because FinishInteraction also closes the menu, and a close that fires
        // this delegate would enter here again.
        Controller->SkillSwitcherClosedDelegate.RemoveAll(this);
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    UAnimMontage* GetUp = ActiveEndMontage.Get();
    UAnimInstance* AnimInstance =
        Player && Player->GetMesh() ? Player->GetMesh()->GetAnimInstance() : nullptr;
    if (Player && GetUp && AnimInstance)
    {
        // The input is taken again for the get-up montage and returned in OnEndMontageEnded.
        Player->DisableAllInput();
        PlayMontage(*Player, GetUp);
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &AHealingSpot::OnEndMontageEnded);
    }
    else
    {
        if (Player)
        {
            // Ends the kneeling loop.
            Player->StopAnimMontage(nullptr);
        }
        FinishInteraction();
    }
    // On the get-up path this event normally runs while the montage is still playing, before
    // FinishInteraction.
    SkillSwitcherWidgetClosedEvent();
}

void AHealingSpot::SkillSwitcherWidgetClosedEvent()
{
    // A script handler replaces the native one, which runs only when the dispatch returns false.
    if (!DispatchScriptEvent(this, TEXT("SkillSwitcherWidgetClosedEvent")))
    {
        SkillSwitcherWidgetClosedEvent_Implementation();
    }
}

void AHealingSpot::OnEndMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    // The kneel montage can end on this instance too when the get-up replaces it, and only the
    // get-up montage may finish the use. An interrupted one counts as well, so the input is
    // returned either way.
    if (!Montage || Montage != ActiveEndMontage.Get())
    {
        return;
    }
    if (UAnimInstance* AnimInstance =
            Player && Player->GetMesh() ? Player->GetMesh()->GetAnimInstance() : nullptr)
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &AHealingSpot::OnEndMontageEnded);
    }
    if (Player)
    {
        Player->EnableAllInput();
    }
    FinishInteraction();
}

void AHealingSpot::FinishInteraction()
{
    ActiveInteractMontage.Reset();
    ActiveEndMontage.Reset();
    AControllerPlayerBase* Controller = GetInteractingController();
    if (Controller)
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    SetInteractWidgetVisibility(false);
    if (Controller)
    {
        Controller->CloseSkillSwitcherWidget();
    }
    const ACharacterPlayerBase* Player = InteractingPlayer.Get();
    const UInteractorComponent* Interactor = Player ? Player->InteractorComp : nullptr;
    // A player still hovering gets the prompt back here, since it was hidden at the start of the
    // use. bCanInteract is the answer of the last CanInteract call, not a new check.
    if (bCanInteract && bInfiniteRestore && Interactor && Interactor->GetHoveringActors().Contains(this))
    {
        SetInteractWidgetVisibility(true);
    }
}

void AHealingSpot::SetPlayerMenuInputMode(bool bMenu)
{
    if (AControllerPlayerBase* Controller = GetInteractingController())
    {
        Controller->SetPlayerInputMode(bMenu ? EGameInputMode::UIMode : EGameInputMode::GameMode, bMenu,
                                       false);
    }
}

bool AHealingSpot::SaveCheckPoint()
{
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    FTransform SpawnTransform = ArrowInterpComp->GetComponentTransform();
    if (const UCapsuleComponent* Capsule = Player ? Player->GetCapsuleComponent() : nullptr)
    {
        // The arrow marks where the feet go, while a capsule is placed by its centre: an arrow at
        // Z 100 and a half height of 90 give 190.
        SpawnTransform.AddToTranslation(FVector::UpVector * Capsule->GetScaledCapsuleHalfHeight());
    }
    const FRotator ArrowRotation = ArrowInterpComp->GetComponentRotation();
    if (UCheckPointComponent* CheckPoint = Player ? Player->GetCheckPointComponent() : nullptr)
    {
        CheckPoint->UpdateSpawnLocation(SpawnTransform.GetLocation());
        CheckPoint->UpdateSpawnRotation(ArrowRotation);
        CheckPoint->UpdateFallingSpawnLocation(SpawnTransform.GetLocation());
        CheckPoint->UpdateFallingSpawnRotation(ArrowRotation);
    }
    UWorld* World = GetWorld();
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // The player's checkpoint component is already updated at this point, so false does not mean
    // that nothing changed.
    if (!World || !GameInstance)
    {
        return false;
    }
    // Only the first rest stores the ID; from then on the repeat montages are used, and BeginPlay
    // can recognise the spot as used.
    if (!bIsInteracted)
    {
        bIsInteracted = true;
        GameInstance->AddObjectUniqueIDAndSave(UniqueID);
    }
    CheckPointData Record;
    Record.LevelName = FName(*World->GetMapName());
    Record.UniqueID = UniqueID;
    // Without a player the record carries only the level and the ID; the other fields stay as
    // constructed.
    if (Player)
    {
        if (const UPlayerCurrencyComponent* Currency = Player->GetPlayerCurrencyComponent())
        {
            // The currency has to reach the progression data before SaveCharacterProgressionData
            // is called below.
            Currency->SaveToProgression(GameInstance->GetProgressionDataRef());
        }
        Record.CurrentPlayerTransform = SpawnTransform;
        Record.CurrentPlayerHP = Player->GetHitPoint();
        Record.CurrentPlayerQi = static_cast<float>(Player->GetQiValue());
        Record.CurrentPlayerIgniteGauge = Player->GetIgniteGaugeRawValue();
    }
    GameInstance->SetCurrentCheckPointData(Record);
    GameInstance->UpdateCurrentLevelProgressionSaveData();
    // Each save runs into its own variable; joined directly by &&, a failed first one would skip
    // the second.
    const bool bLevelSaved = GameInstance->SaveCurrentLevelProgressionSaveData();
    const bool bProgressionSaved = GameInstance->SaveCharacterProgressionData();
    return bLevelSaved && bProgressionSaved;
}

// ---- Highlight ----------------------------------------------------------------------------------------

void AHealingSpot::OnUnHighlight(UHighlightInteractComponent* Component, AActor* Interactor, bool bInstant)
{
    (void)Component;
    (void)Interactor;
    if (UWidgetHighlightInteract* Widget =
            Cast<UWidgetHighlightInteract>(HighlightWidgetComp->GetUserWidgetObject()))
    {
        // The component is not hidden here; how the highlight goes away, at once or not, is left
        // to the widget.
        Widget->OnHide(bInstant);
    }
}

void AHealingSpot::OnHighlight(UHighlightInteractComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    // BeginPlay hid the component, so it must be made visible for the widget's OnShow to be seen.
    HighlightWidgetComp->SetVisibility(true, true);
    if (UWidgetHighlightInteract* Widget =
            Cast<UWidgetHighlightInteract>(HighlightWidgetComp->GetUserWidgetObject()))
    {
        Widget->OnShow();
    }
}
