/*
 * Runs a door from the player's interaction to the saved passage. OnBeginInteract picks the side
 * and starts the approach, Tick steers the player to the stand point of that side, and on arrival
 * the lock is tested and the opening or locked montages play. The end of the door's montage frees
 * the door for another use. A valve gate also closes and locks behind the player once the far
 * trigger is touched, and levers or a key can change the state from outside. BeginPlay restores
 * the result from the saved door ID.
 */
#include "Feature/WorldObject/Door.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/WorldObject/DoorKey.h"
#include "Feature/WorldObject/InteractableSwitchActor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// The two montages of one door action, one for the character and one for the door mesh;
// PlayPairAnimation accepts either or both missing.
IMPLEMENT_STRUCT(DoorMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CharacterMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DoorMeshMontage, CPF_Edit | CPF_BlueprintVisible);
}

// bApproaching covers the walk to the door and bDoorAnimating the whole use up to the end of the
// montage. bWasOpened means open now, not opened at some time: a valve gate that shuts or a lever
// can clear it. bIsLocking is only one of the reasons for which UpdateDoorApproach refuses to
// open.
IMPLEMENT_CLASS(ADoor, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, OnDoorOpened, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, DoorMesh, Component);
    REFLECT_PROPERTY(Class, DoorTriggerBox, Component);
    REFLECT_PROPERTY(Class, DoorCollision, Component);
    REFLECT_PROPERTY(Class, FontDoorCloseTriggerBox, Component);
    REFLECT_PROPERTY(Class, BackDoorCloseTriggerBox, Component);
    REFLECT_PROPERTY(Class, bIsInteracting, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsOneWayGate, Edit);
    REFLECT_PROPERTY(Class, bIsValveGate, Edit);
    REFLECT_PROPERTY(Class, bIsFrontDoor, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsLocking, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bWasOpened, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsTriggerByLever, Edit);
    REFLECT_PROPERTY(Class, InteractableLever, Edit);
    REFLECT_PROPERTY(Class, CutSceneData, Edit);
    REFLECT_PROPERTY(Class, CutsceneContext, Edit);
    REFLECT_PROPERTY(Class, OpeningDoorAnimation, Edit);
    REFLECT_PROPERTY(Class, LockedDoorAnimation, Edit);
    REFLECT_PROPERTY(Class, DoorCloseAnimation, Edit);
    REFLECT_PROPERTY(Class, Key, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideKeyUniqueID, Edit);
    REFLECT_PROPERTY(Class, OverrideKeyUniqueID, Edit);
    REFLECT_PROPERTY(Class, KeyUniqueID, Edit);
    REFLECT_PROPERTY(Class, FontDoorLocation, Component);
    REFLECT_PROPERTY(Class, BackOpenDoorLocation, Component);
    REFLECT_PROPERTY(Class, StopPlayerInterpDistance, Edit);
    REFLECT_PROPERTY(Class, DoorInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DoorRotationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DorRotationInterpTolerance, Edit);
    REFLECT_PROPERTY(Class, ConeDegreeToInteractDoor, Edit);
    REFLECT_FUNCTION(Class, OnEventActionDoorClose, {}, Event);
    REFLECT_FUNCTION(Class, OnEventActionUnLock, {}, Event);
    REFLECT_FUNCTION(Class, OnEventActionLock, {}, Event);
    // BeginPlay binds these handlers with AddDynamic, which finds them by name through reflection,
    // so a handler that is not registered here cannot be bound.
    REFLECT_FUNCTION(
        Class, OnBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnEndOverlap, {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
    REFLECT_FUNCTION(
        Class, OnDoorCloseBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OpenDoorByLever, {"bIsOpen"}, Callable);
    REFLECT_FUNCTION(Class, SetDoorToOpen, {}, Callable);
    REFLECT_FUNCTION(Class, SetDoorToOpenBySwitch, {"bIsSwitchOn"});
    REFLECT_FUNCTION(Class, SetLockDoor, {"bValue"}, Callable);
}

ADoor::ADoor()
{
    USceneComponent* Root = GetRootComponent();
    DoorMesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("DoorMesh"));
    DoorMesh->SetupAttachment(Root);
    // The subobject name differs from the member name. Saved blueprints and levels find a
    // component by that string, so changing it would drop their settings for this box.
    DoorTriggerBox = CreateDefaultSubobject<UBoxComponent>(TEXT("FontDoorTriggerBox"));
    DoorTriggerBox->SetupAttachment(Root);
    DoorCollision = CreateDefaultSubobject<UBoxComponent>(TEXT("DoorCollision"));
    DoorCollision->SetupAttachment(Root);
    FontDoorCloseTriggerBox = CreateDefaultSubobject<UBoxComponent>(TEXT("FontDoorCloseTriggerBox"));
    FontDoorCloseTriggerBox->SetupAttachment(Root);
    BackDoorCloseTriggerBox = CreateDefaultSubobject<UBoxComponent>(TEXT("BackDoorCloseTriggerBox"));
    BackDoorCloseTriggerBox->SetupAttachment(Root);
    FontDoorLocation = CreateDefaultSubobject<USceneComponent>(TEXT("FontDoorLocation"));
    FontDoorLocation->SetupAttachment(Root);
    BackOpenDoorLocation = CreateDefaultSubobject<USceneComponent>(TEXT("BackOpenDoorLocation"));
    BackOpenDoorLocation->SetupAttachment(Root);
    // The triggers only overlap the characters; the collision blocks the passage while closed.
    for (UBoxComponent* Trigger : {DoorTriggerBox, FontDoorCloseTriggerBox, BackDoorCloseTriggerBox})
    {
        Trigger->SetCollisionProfileName(FName(TEXT("TriggerBoxPreset")));
    }
}

// One event shared by all doors. The function-local static lives until the program ends, so it
// outlasts the doors and levels that use it.
FOnAnyDoorEvent& ADoor::OnAnyDoorOpened()
{
    static FOnAnyDoorEvent Event;
    return Event;
}

FOnAnyDoorEvent& ADoor::OnAnyDoorPassageSaved()
{
    static FOnAnyDoorEvent Event;
    return Event;
}

void ADoor::OnEventActionDoorClose()
{
    DispatchScriptEvent(this, TEXT("OnEventActionDoorClose"));
}

void ADoor::OnEventActionUnLock()
{
    DispatchScriptEvent(this, TEXT("OnEventActionUnLock"));
}

void ADoor::OnEventActionLock()
{
    DispatchScriptEvent(this, TEXT("OnEventActionLock"));
}

// ---- Begin and end of play ----------------------------------------------------------------------------

void ADoor::BeginPlay()
{
    Super::BeginPlay();
    DoorTriggerBox->OnComponentBeginOverlap.RemoveDynamic(this, &ADoor::OnBeginOverlap);
    DoorTriggerBox->OnComponentEndOverlap.RemoveDynamic(this, &ADoor::OnEndOverlap);
    FontDoorCloseTriggerBox->OnComponentBeginOverlap.RemoveDynamic(this, &ADoor::OnDoorCloseBeginOverlap);
    BackDoorCloseTriggerBox->OnComponentBeginOverlap.RemoveDynamic(this, &ADoor::OnDoorCloseBeginOverlap);
    DoorTriggerBox->OnComponentBeginOverlap.AddDynamic(this, &ADoor::OnBeginOverlap);
    DoorTriggerBox->OnComponentEndOverlap.AddDynamic(this, &ADoor::OnEndOverlap);
    FontDoorCloseTriggerBox->OnComponentBeginOverlap.AddDynamic(this, &ADoor::OnDoorCloseBeginOverlap);
    BackDoorCloseTriggerBox->OnComponentBeginOverlap.AddDynamic(this, &ADoor::OnDoorCloseBeginOverlap);

    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    const bool bSavedPassage = GameInstance->HasDoorID(UniqueID);
    if (bSavedPassage)
    {
        // For a valve gate the saved ID means that the player has gone through and the gate has
        // shut behind, so it starts locked; for another door it means open.
        if (bIsValveGate)
        {
            bIsLocking = true;
        }
        else
        {
            // Set before the animation, because OnDoorMontageEnded, which can run at once when
            // nothing plays, makes the door block again while bWasOpened is false.
            bWasOpened = true;
            bIsFrontDoor = GameInstance->GetDoorData(UniqueID).bIsOpenFontDoor;
            PlayPairAnimation(OpeningDoorAnimation);
            DoorCollision->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        }
    }
    if (bIsTriggerByLever && InteractableLever)
    {
        bIsLocking = true;
        // A valve gate already passed is not bound to OnInteractedSwitch, so the lever no longer
        // toggles its open state.
        if (!(bSavedPassage && bIsValveGate))
        {
            InteractableLever->OnInteractedSwitch.AddUniqueDynamic(this, &ADoor::SetDoorToOpenBySwitch);
            bIsFrontDoor = true;
        }
        InteractableLever->OnFinishedInteractableSwitchAnim.AddUniqueDynamic(this, &ADoor::OpenDoorByLever);
        return;
    }
    EvaluateKeyLock();
    if (bIsLocking)
    {
        // The key actor unlocks only the doors in its list, so a locked door enters itself here.
        if (ADoorKey* PlacedKey = Key.Get())
        {
            PlacedKey->Doors.AddUnique(this);
        }
    }
}

void ADoor::EvaluateKeyLock()
{
    // KeyUniqueID takes precedence over the placed Key: the door is locked until the game instance
    // holds that ID, and also when there is no game instance. With neither set, bIsLocking keeps
    // its earlier value, such as the true of a passed valve gate.
    if (!KeyUniqueID.IsNone())
    {
        const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        bIsLocking = !(GameInstance && GameInstance->HasObjectUniqueID(KeyUniqueID));
    }
    else if (Key.IsValid())
    {
        bIsLocking = true;
    }
}

void ADoor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    DoorTriggerBox->OnComponentBeginOverlap.RemoveDynamic(this, &ADoor::OnBeginOverlap);
    DoorTriggerBox->OnComponentEndOverlap.RemoveDynamic(this, &ADoor::OnEndOverlap);
    FontDoorCloseTriggerBox->OnComponentBeginOverlap.RemoveDynamic(this, &ADoor::OnDoorCloseBeginOverlap);
    BackDoorCloseTriggerBox->OnComponentBeginOverlap.RemoveDynamic(this, &ADoor::OnDoorCloseBeginOverlap);
    Super::EndPlay(EndPlayReason);
}

void ADoor::OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                           UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                           const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    if (OtherActor && OtherActor != this)
    {
        bIsInteracting = true;
    }
}

void ADoor::OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                         UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    if (OtherActor && OtherActor != this)
    {
        bIsInteracting = false;
    }
}

// ---- Interaction --------------------------------------------------------------------------------------

bool ADoor::CanInteract(AActor* Interactor, float ConeDegree)
{
    (void)ConeDegree;
    // ConeDegree is ignored in favour of the door's own ConeDegreeToInteractDoor. bDoorAnimating
    // is already true during the approach, so a second use cannot start before the first one has
    // ended.
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    if (!Player || Player->IsPlayerInCombatRoom() || bWasOpened || bDoorAnimating)
    {
        return false;
    }
    if (!FGameCoreLibrary::CheckInteractLocation(Player, GetRootComponent()->GetComponentLocation(),
                                                 ConeDegreeToInteractDoor))
    {
        return false;
    }
    if (Player->GetCurrentStateType() != EFSMPlayerStateType::Idle)
    {
        return false;
    }
    const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    return !(Movement && Movement->IsFalling());
}

void ADoor::OnBeginInteract(AActor* Interactor)
{
    Super::OnBeginInteract(Interactor);
    // The door steers the player itself; the base's walk onto the arrow never runs.
    bInterpolating = false;
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    if (!Player)
    {
        return;
    }
    if (bWasOpened)
    {
        // Nothing follows that would give the input back.
        if (bIsDisableAllInput)
        {
            Player->EnableAllInput();
        }
        bInteracting = false;
        return;
    }
    bTookInput = bIsDisableAllInput;
    FVector ToPlayer = Player->GetActorLocation() - GetActorLocation();
    // Height is dropped, so only the horizontal side counts. For a door at the origin facing +X, a
    // player at (150, 20) gives 150 and is in front, one at (-150, 20) gives -150 and is behind;
    // exactly 0 counts as behind.
    ToPlayer.Z = 0.0;
    bIsFrontDoor = FVector::DotProduct(ToPlayer, GetActorForwardVector()) > 0.0;
    // Switched off already for the approach, so the closed door does not stand in the player's
    // way; OnDoorMontageEnded switches it on again if the door stays shut.
    DoorCollision->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    bApproaching = true;
    bDoorAnimating = true;
    ChangeMovementCounters(*Player, true);
    // Sent as the use starts, before the lock is tested, so listeners also hear of a door that
    // then turns out to be locked.
    OnDoorOpened.Broadcast(this);
    OnAnyDoorOpened().Broadcast(*this);
}

void ADoor::ChangeMovementCounters(ACharacterPlayerBase& Player, bool bRaise)
{
    // Each raise in OnBeginInteract needs its matching lower, which is done on arrival in
    // UpdateDoorApproach; an early exit added between the two would leave the player's movement
    // blocked.
    for (const EPlayerNotifyType Type : {EPlayerNotifyType::PreventInputMovement,
                                         EPlayerNotifyType::PreventDesiredMovement})
    {
        bRaise ? Player.RaiseNotifyCharacter(int32(Type)) : Player.LowerNotifyCharacter(int32(Type));
    }
}

void ADoor::Tick(float DeltaSeconds)
{
    // Calls AActor::Tick and not Super::Tick, so the per-frame work of the class in between does
    // not run for doors.
    AActor::Tick(DeltaSeconds);
    UpdateDoorApproach(DeltaSeconds);
}

namespace
{
// One step of a component angle toward its target by the shortest way.
double StepAngle(double Current, double Target, double Alpha)
{
    // From 170 toward -170 the raw difference of -340 becomes 20, so half a step gives 180 instead
    // of turning back through 0.
    return Current + FRotator::NormalizeAxis(Target - Current) * Alpha;
}
} // namespace

// Moves the player one frame closer to the stand point and, once both distance and angle are
// within tolerance, settles the use: lock test, montages, release of the player and, except for a
// valve gate, the save. Clearing bApproaching keeps that last part to once per use.
void ADoor::UpdateDoorApproach(float DeltaSeconds)
{
    ACharacterPlayerBase* Player = GetInteractingPlayer();
    if (!Player || !bApproaching)
    {
        return;
    }
    const USceneComponent* StandPoint = bIsFrontDoor ? FontDoorLocation : BackOpenDoorLocation;
    const FVector Current = Player->GetActorLocation();
    FVector Target = StandPoint->GetComponentLocation();
    Target.Z = Current.Z;
    const FRotator TargetRotation = StandPoint->GetComponentRotation();

    FVector NewLocation = Target;
    // A speed of 0 or less jumps to the target at once, as does a remaining distance under 0.01
    // units.
    if (DoorInterpSpeed > 0.0f && FVector::DistSquared(Current, Target) >= 1e-4)
    {
        // Each frame covers a share of what is left, so the walk slows toward the end: at speed 5
        // and a frame of 0.02 seconds it is 10 percent. The clamp keeps a long frame from
        // overshooting.
        NewLocation = Current + (Target - Current) * FMath::Clamp(double(DeltaSeconds * DoorInterpSpeed), 0.0, 1.0);
    }
    FRotator NewRotation = TargetRotation;
    if (DoorRotationInterpSpeed > 0.0f)
    {
        const FRotator From = Player->GetActorRotation();
        const double Alpha = FMath::Clamp(double(DeltaSeconds * DoorRotationInterpSpeed), 0.0, 1.0);
        NewRotation = FRotator(StepAngle(From.Pitch, TargetRotation.Pitch, Alpha),
                               StepAngle(From.Yaw, TargetRotation.Yaw, Alpha),
                               StepAngle(From.Roll, TargetRotation.Roll, Alpha));
    }
    Player->SetActorLocationAndDesireMovementRotation(NewLocation, NewRotation);

    const FVector StandLocation = StandPoint->GetComponentLocation();
    const double Distance = FVector::Dist2D(NewLocation, StandLocation);
    // AngularDistance is in radians, so DorRotationInterpTolerance is too: 0.1 allows about 5.7
    // degrees.
    const double Angle = NewRotation.Quaternion().AngularDistance(TargetRotation.Quaternion());
    if (Distance > StopPlayerInterpDistance || Angle > DorRotationInterpTolerance)
    {
        return;
    }

    // The key ID may have been gained since BeginPlay. Without KeyUniqueID the call is skipped,
    // because the Key branch would lock the door again while the key actor is still valid.
    if (!KeyUniqueID.IsNone())
    {
        EvaluateKeyLock();
    }
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const bool bSavedValveGate = bIsValveGate && GameInstance && GameInstance->HasDoorID(UniqueID);
    // bSavedValveGate stands apart from bIsLocking because EvaluateKeyLock can clear that flag
    // when the key ID is held. A one-way gate refuses only a player coming from the back.
    const bool bLocked = bIsLocking || bSavedValveGate || (bIsOneWayGate && !bIsFrontDoor);
    bApproaching = false;
    if (bLocked)
    {
        OnEventActionLock();
        PlayPairAnimation(LockedDoorAnimation);
    }
    else
    {
        PlayPairAnimation(OpeningDoorAnimation);
        bWasOpened = true;
    }
    ChangeMovementCounters(*Player, false);
    // Only what this use took: a door that left the input on gives nothing back.
    if (bTookInput)
    {
        bTookInput = false;
        Player->EnableAllInput();
    }
    bInteracting = false;
    // A valve gate is saved later, in OnDoorCloseBeginOverlap, when it shuts behind the player.
    if (bWasOpened && !bIsValveGate)
    {
        SaveDoorPassage();
    }
}

// ---- Animations ---------------------------------------------------------------------------------------

void ADoor::PlayPairAnimation(UAnimMontage* CharacterPairMontage, UAnimMontage* DoorPairMontage)
{
    if (!CharacterPairMontage && !DoorPairMontage)
    {
        OnDoorMontageEnded(nullptr, false);
        return;
    }
    UAnimInstance* AnimInstance = DoorMesh->GetAnimInstance();
    bool bDoorPlays = false;
    if (AnimInstance && DoorPairMontage)
    {
        // Montage_Play returns the length, or 0 when it could not start. The end delegate belongs
        // to the playing instance, so it can be set only after the start.
        bDoorPlays = AnimInstance->Montage_Play(DoorPairMontage, 1.0f, EMontagePlayReturnType::MontageLength,
                                                0.0f, true) > 0.0f;
        if (bDoorPlays)
        {
            FOnMontageEnded EndDelegate = FOnMontageEnded::CreateUObject(this, &ADoor::OnDoorMontageEnded);
            AnimInstance->Montage_SetEndDelegate(EndDelegate, DoorPairMontage);
        }
    }
    if (ACharacterPlayerBase* Player = GetInteractingPlayer(); Player && CharacterPairMontage)
    {
        ForcePlayAnimMontageParams Params;
        Params.AnimMontage = CharacterPairMontage;
        Params.SectionName = NAME_None;
        Params.Priority = -1;
        Params.bSetTransform = false;
        Params.Transform = FTransform::Identity;
        Player->OnForcePlayAnimMontageEvent.Broadcast(Params);
    }
    // Nothing plays on the door that could end the animation: it ends now, or the door would
    // stay unusable.
    if (!bDoorPlays)
    {
        OnDoorMontageEnded(DoorPairMontage, false);
    }
}

// Reached when the door's montage ends or is interrupted, and directly from PlayPairAnimation when
// none plays. Each case must clear bDoorAnimating, or CanInteract would go on refusing.
void ADoor::OnDoorMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    bDoorAnimating = false;
    // A door that stayed closed (locked, or a one-way gate tried from the back) blocks again.
    if (!bWasOpened)
    {
        SetDoorCollisionBlocking(true);
    }
}

void ADoor::SetDoorCollisionBlocking(bool bBlocking)
{
    DoorCollision->SetCollisionEnabled(bBlocking ? ECollisionEnabled::QueryAndPhysics
                                                 : ECollisionEnabled::NoCollision);
}

// ---- Saving and the valve gate ------------------------------------------------------------------------

void ADoor::SaveDoorPassage()
{
    ACharacterPlayerBase* Player = GetInteractingPlayer();
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    UWorld* World = GetWorld();
    if (!bIsSave || !World || !Player || !GameInstance)
    {
        return;
    }
    // The stored player position is on the far side: a door entered from the front uses the back
    // trigger, at the player's present height.
    const UBoxComponent* FarTrigger = bIsFrontDoor ? BackDoorCloseTriggerBox : FontDoorCloseTriggerBox;
    FVector Location = FarTrigger->GetComponentLocation();
    Location.Z = Player->GetActorLocation().Z;
    ::CheckPointData Data;
    Data.LevelName = FName(*World->GetMapName());
    Data.UniqueID = UniqueID;
    Data.CurrentPlayerTransform =
        FTransform(FarTrigger->GetComponentQuat(), Location, FarTrigger->GetComponentScale());
    Data.CurrentPlayerHP = Player->GetHitPoint();
    Data.CurrentPlayerQi = float(Player->GetQiValue());
    Data.CurrentPlayerIgniteGauge = Player->GetIgniteGaugeRawValue();
    // The checkpoint and the door ID must be in place before SaveAllGameData is called. The side
    // stored with the ID is what BeginPlay reads back into bIsFrontDoor.
    GameInstance->SetCurrentCheckPointData(Data);
    GameInstance->AddDoorID(UniqueID, bIsFrontDoor);
    GameInstance->SaveAllGameData(false, true);
    OnAnyDoorPassageSaved().Broadcast(*this);
}

void ADoor::OnDoorCloseBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                    UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                    const FHitResult& SweepResult)
{
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    if (!bWasOpened || !bIsValveGate || !Player)
    {
        return;
    }
    // SaveDoorPassage below needs an interacting player, and a gate opened by a lever may have
    // none yet.
    InteractingPlayer = Player;
    const UBoxComponent* FarTrigger = bIsFrontDoor ? BackDoorCloseTriggerBox : FontDoorCloseTriggerBox;
    // A player who entered from the front and steps back onto the front trigger changes nothing;
    // only the back trigger closes the gate.
    if (OverlappedComponent != FarTrigger)
    {
        return;
    }
    // Cleared before the montage: that one stops the others, so an opening montage still running
    // ends, and OnDoorMontageEnded must then find the door closed.
    bWasOpened = false;
    bIsLocking = true;
    if (UAnimInstance* AnimInstance = DoorMesh->GetAnimInstance())
    {
        OnEventActionDoorClose();
        AnimInstance->Montage_Play(DoorCloseAnimation, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
    }
    SaveDoorPassage();
    SetDoorCollisionBlocking(true);
}

// ---- Levers -------------------------------------------------------------------------------------------

void ADoor::SetDoorToOpen()
{
    // Works as a toggle, and the order matters: an open door has bWasOpened true, which turns the
    // blocking on, and only then is the flag flipped.
    SetDoorCollisionBlocking(bWasOpened);
    bWasOpened = !bWasOpened;
}

void ADoor::SetDoorToOpenBySwitch(bool bIsSwitchOn)
{
    (void)bIsSwitchOn;
    SetDoorToOpen();
}

// Acts only when the asked state differs from bWasOpened. It sets the lock and the front side and
// starts the cut scene; open state and collision are changed by SetDoorToOpen instead.
void ADoor::OpenDoorByLever(bool bIsOpen)
{
    if (bIsOpen == bWasOpened || !GetWorld())
    {
        return;
    }
    bIsLocking = !bIsOpen;
    bIsFrontDoor = true;
    if (UCutSceneManager* Manager = UCutSceneManager::Get(this); Manager && CutSceneData)
    {
        const ::CutsceneContext Context = CutsceneContext;
        Manager->PlayCutScene(CutSceneData, Context);
    }
}
