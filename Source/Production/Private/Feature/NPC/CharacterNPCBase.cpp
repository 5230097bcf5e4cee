/*
 * Runs an NPC that turns to the player, talks, and turns back to its starting yaw. The dialogue
 * component's events drive it: the initialized event leads, at once or after a delay, to
 * TurnToPlayer, and the lines start as that turn ends; the ended event starts the turn back. A
 * turn has two tracks, a montage that reports through delegates and a hand rotation that Tick
 * advances. TurnDuties holds the work the hand rotation must do at its end when no montage will do
 * it. A trigger box starts and stops the look-at separately.
 */
#include "Feature/NPC/CharacterNPCBase.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequenceBase.h"
#include "Blueprint/UserWidget.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/NPC/AnimInstanceCharacterNPCBase.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/NarrativeBehavior/Dialogue/DialogueStartRules.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/UI/HUD/WidgetInteractableNPC.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCharacterNPC, Log, All);

IMPLEMENT_CLASS(ACharacterNPCBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, InteractCapsuleComponent, Component);
    REFLECT_PROPERTY(Class, InteractWidgetComponent, Component);
    REFLECT_PROPERTY(Class, InteractWidgetClass, Edit);
    REFLECT_PROPERTY(Class, InteractWidget, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, SpeakSocketName, Edit);
    REFLECT_PROPERTY(Class, DialogueComponent, Component);
    REFLECT_PROPERTY(Class, IdleAnimation, Edit);
    REFLECT_PROPERTY(Class, bEnableTurnInPlace, Edit);
    REFLECT_PROPERTY(Class, bUseRootMotion, Edit);
    REFLECT_PROPERTY(Class, TurnLeftInPlaceMontage, Edit);
    REFLECT_PROPERTY(Class, TurnRightInPlaceMontage, Edit);
    REFLECT_PROPERTY(Class, TurnAroundLeftInPlaceMontage, Edit);
    REFLECT_PROPERTY(Class, TurnAroundRightInPlaceMontage, Edit);
    REFLECT_PROPERTY(Class, TurnInPlaceDefaultRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, TurnInPlaceDelay, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetTriggerBoxComponent, Component);
    REFLECT_PROPERTY(Class, LookAtTargetHeadAlphaTarget, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetBodyAlphaTarget, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetHeightOffset, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetInterpDuration, Edit);
    REFLECT_PROPERTY(Class, bKeepLookAtDuringDialogue, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetBoneName, Edit);
    // The functions bound with AddUniqueDynamic must be registered here, because dynamic delegates
    // find their target by name. The parameter names follow the order of the C++ signature.
    REFLECT_FUNCTION(Class, GetAnimInstanceCharacterNPCBase, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(
        Class, LookAtTargetTriggerBoxBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"},
        Callable);
    REFLECT_FUNCTION(Class, LookAtTargetTriggerBoxEndOverlap,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"}, Callable);
    REFLECT_FUNCTION(Class, OnDialogueSessionInitialized, {}, Callable);
    REFLECT_FUNCTION(Class, OnDialogueSessionStarted, {}, Callable);
    REFLECT_FUNCTION(Class, OnDialogueSessionEnded, {}, Callable);
    REFLECT_FUNCTION(Class, OnTurnToPlayerMontageBlendingOut, {"Montage", "bInterrupted"}, Callable);
    REFLECT_FUNCTION(Class, OnTurnToPlayerMontageEnded, {"Montage", "bInterrupted"}, Callable);
    REFLECT_FUNCTION(Class, OnTurnToDefaultMontageEnded, {"Montage", "bInterrupted"}, Callable);
    Class.Interface<ISpeakableActorInterface>();
    Class.Interface<IInteractableInterface>();
    Class.Interface<IDialogueInterface>();
}

ACharacterNPCBase::ACharacterNPCBase() : ACharacterNPCBase(FObjectInitializer::Get()) {}

ACharacterNPCBase::ACharacterNPCBase(const FObjectInitializer& ObjectInitializer)
    : ACharacter(ObjectInitializer)
{
    // Tick advances the hand rotation, so without it a turn would never reach FinishTurn.
    PrimaryActorTick.bCanEverTick = true;
    CreateNPCComponents();
}

// Called from the constructor, since CreateDefaultSubobject is only valid while the object is
// being constructed.
void ACharacterNPCBase::CreateNPCComponents()
{
    InteractCapsuleComponent =
        CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("InteractCapsuleComponent")));
    if (InteractCapsuleComponent)
    {
        InteractCapsuleComponent->SetCollisionProfileName(FName(InteractProfile));
        InteractCapsuleComponent->SetupAttachment(GetRootComponent());
    }
    InteractWidgetComponent =
        CreateDefaultSubobject<UWidgetInteractComponent>(FName(TEXT("InteractWidgetComponent")));
    if (InteractWidgetComponent)
    {
        InteractWidgetComponent->SetupAttachment(GetRootComponent());
    }
    DialogueComponent = CreateDefaultSubobject<UDialogueComponent>(FName(TEXT("DialogueComponent")));
    LookAtTargetTriggerBoxComponent =
        CreateDefaultSubobject<UBoxComponent>(FName(TEXT("LookAtTargetTriggerBoxComponent")));
    if (LookAtTargetTriggerBoxComponent)
    {
        LookAtTargetTriggerBoxComponent->SetCollisionProfileName(FName(LookAtTriggerProfile));
        LookAtTargetTriggerBoxComponent->SetupAttachment(GetRootComponent());
    }
}

void ACharacterNPCBase::BeginPlay()
{
    Super::BeginPlay();
    // A widget that is already set is kept, and it then gets neither the name text nor the
    // SetWidget call below.
    if (InteractWidgetClass && !InteractWidget)
    {
        InteractWidget = CreateWidget<UWidgetInteractableNPC>(GetWorld(), InteractWidgetClass);
        if (InteractWidget && DialogueComponent)
        {
            InteractWidget->SetNPCNameText(DialogueComponent->GetCharacterName());
        }
        if (InteractWidgetComponent)
        {
            InteractWidgetComponent->SetWidget(InteractWidget);
        }
    }
    if (DialogueComponent)
    {
        // Unique binding keeps one call per event; a handler bound twice would start the turn or
        // the lines twice. EndPlay removes the same set.
        DialogueComponent->OnDialogueSessionInitialized.AddUniqueDynamic(
            this, &ACharacterNPCBase::OnDialogueSessionInitialized);
        DialogueComponent->OnDialogueSessionStarted.AddUniqueDynamic(
            this, &ACharacterNPCBase::OnDialogueSessionStarted);
        DialogueComponent->OnDialogueSessionEnded.AddUniqueDynamic(
            this, &ACharacterNPCBase::OnDialogueSessionEnded);
    }
    if (LookAtTargetTriggerBoxComponent)
    {
        LookAtTargetTriggerBoxComponent->OnComponentBeginOverlap.AddUniqueDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxBeginOverlap);
        LookAtTargetTriggerBoxComponent->OnComponentEndOverlap.AddUniqueDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxEndOverlap);
    }
    // The pose at BeginPlay is the post the NPC goes back to after a conversation: the yaw through
    // the turn back, the location through ReturnToDefaultLocation.
    DefaultLocation = GetActorLocation();
    DefaultRotation = GetActorRotation();
}

void ACharacterNPCBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (DialogueComponent)
    {
        DialogueComponent->OnDialogueSessionInitialized.RemoveDynamic(
            this, &ACharacterNPCBase::OnDialogueSessionInitialized);
        DialogueComponent->OnDialogueSessionStarted.RemoveDynamic(
            this, &ACharacterNPCBase::OnDialogueSessionStarted);
        DialogueComponent->OnDialogueSessionEnded.RemoveDynamic(this,
                                                                &ACharacterNPCBase::OnDialogueSessionEnded);
    }
    if (LookAtTargetTriggerBoxComponent)
    {
        LookAtTargetTriggerBoxComponent->OnComponentBeginOverlap.RemoveDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxBeginOverlap);
        LookAtTargetTriggerBoxComponent->OnComponentEndOverlap.RemoveDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxEndOverlap);
    }
    // The montage delegates and the delay timer could otherwise still call into a turn or a
    // dialogue after play has ended for this actor.
    UnbindTurnMontage();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TurnInPlaceTimerHandle);
    }
    Super::EndPlay(EndPlayReason);
}

void ACharacterNPCBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (bIsTurning)
    {
        UpdateTurn(DeltaSeconds);
    }
}

// ---- Interactable ------------------------------------------------------------------------------

bool ACharacterNPCBase::CanInteract(AActor* Interactor, float ConeDegree)
{
    const USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    // bIsInDialogue stays set through the delay, both turns and the lines, so the NPC cannot be
    // picked again until it has finished turning back.
    if ((Subtitles && Subtitles->HasNPCTalkBlocker(this)) || bIsInDialogue)
    {
        return false;
    }
    return UGameLibrarySystem::CheckInteractLocation(Interactor, GetActorLocation(), ConeDegree);
}

void ACharacterNPCBase::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    if (InteractWidgetComponent)
    {
        InteractWidgetComponent->SetVisibility(false, true);
    }
}

void ACharacterNPCBase::OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    if (InteractWidgetComponent)
    {
        InteractWidgetComponent->SetVisibility(true, true);
    }
}

void ACharacterNPCBase::OnEndInteract(AActor* Interactor)
{
    (void)Interactor;
}

void ACharacterNPCBase::OnBeginInteract(AActor* Interactor)
{
    (void)Interactor;
    // The player comes from DialogueStartRules and not from Interactor, which plays no part in the
    // decision.
    const ACharacterPlayerBase* Player = DialogueStartRules::GetPlayer(this);
    // A conversation runs once at a time: a second begin would start it again mid-turn.
    if (!Player || !DialogueComponent || bIsInDialogue)
    {
        return;
    }
    if (!DialogueStartRules::IsPlayerSettled(Player))
    {
        UE_LOG(LogCharacterNPC, Display, TEXT("%s: the player must stand idle on the ground to talk"),
               *GetName());
        return;
    }
    // Only opens the session. The turn and the lines follow from OnDialogueSessionInitialized,
    // which BeginPlay bound to the component.
    DialogueComponent->InitializeDialogueSession();
}

UAnimInstanceCharacterNPCBase* ACharacterNPCBase::GetAnimInstanceCharacterNPCBase() const
{
    const USkeletalMeshComponent* MeshComponent = GetMesh();
    // Null when there is no mesh or when the mesh runs another anim class. Callers then go without
    // montages and look-at, and turns are done by hand.
    return MeshComponent ? Cast<UAnimInstanceCharacterNPCBase>(MeshComponent->GetAnimInstance()) : nullptr;
}

bool ACharacterNPCBase::GetSpeakSlotNameAttached(FName& OutSlotName,
                                                 USceneComponent*& OutAttachComponent) const
{
    OutSlotName = SpeakSocketName;
    OutAttachComponent = GetMesh();
    // True in every case, so a caller that needs the mesh has to check OutAttachComponent itself.
    return true;
}

// ---- Look-at -----------------------------------------------------------------------------------

void ACharacterNPCBase::LookAtTargetTriggerBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                           AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                           int32 OtherBodyIndex, bool bFromSweep,
                                                           const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase();
    // Only players draw the NPC's gaze; other actors entering the box leave the current target as
    // it is.
    if (!Cast<ACharacterPlayerBase>(OtherActor) || !AnimInstance)
    {
        return;
    }
    AnimInstance->StartLookAtTarget(OtherActor, LookAtTargetBoneName, LookAtTargetHeadAlphaTarget,
                                    LookAtTargetBodyAlphaTarget, LookAtTargetHeightOffset,
                                    LookAtTargetInterpDuration);
}

void ACharacterNPCBase::LookAtTargetTriggerBoxEndOverlap(UPrimitiveComponent* OverlappedComponent,
                                                         AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                         int32 OtherBodyIndex)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase();
    if (Cast<ACharacterPlayerBase>(OtherActor) && AnimInstance)
    {
        AnimInstance->StopLookAtTarget();
    }
}

// ---- Turn in place -----------------------------------------------------------------------------

UAnimMontage* ACharacterNPCBase::SelectTurnInPlaceMontage(const FRotator& Current, const FRotator& Desired,
                                                          float& OutYawDelta, float& OutManualYaw,
                                                          float& OutYawRate) const
{
    // The signed shortest turn, where positive is to the right. From yaw 170 to -170 the raw
    // difference is -340, which normalizes to 20. Up to 45 degrees either way no montage is
    // chosen; beyond that up to 135 a quarter turn is used, and past 135 a half turn.
    const float Delta = float(FRotator::NormalizeAxis(Desired.Yaw - Current.Yaw));
    float YawDelta = Delta;
    // The yaw left over once a montage has turned its nominal 90 or 180 degrees. It matters only
    // when root motion does the nominal part.
    float Residual = 0.0f;
    UAnimMontage* Montage = nullptr;
    if (Delta > 45.0f && Delta <= 135.0f)
    {
        Montage = TurnRightInPlaceMontage;
        Residual = Delta - 90.0f;
    }
    else if (Delta >= -135.0f && Delta < -45.0f)
    {
        Montage = TurnLeftInPlaceMontage;
        Residual = Delta + 90.0f;
    }
    else if (Delta > 135.0f && TurnAroundRightInPlaceMontage)
    {
        Montage = TurnAroundRightInPlaceMontage;
        Residual = Delta - 180.0f;
    }
    else if (Delta > 135.0f && TurnAroundLeftInPlaceMontage)
    {
        Montage = TurnAroundLeftInPlaceMontage;
        // Only the left half turn is set, so the NPC goes the long way round to match it. A Delta
        // of 170 becomes -190, and after the montage's -180 a residual of -10 remains.
        YawDelta = Delta - 360.0f;
        Residual = YawDelta + 180.0f;
    }
    else if (Delta < -135.0f && TurnAroundLeftInPlaceMontage)
    {
        Montage = TurnAroundLeftInPlaceMontage;
        Residual = Delta + 180.0f;
    }
    else if (Delta < -135.0f && TurnAroundRightInPlaceMontage)
    {
        Montage = TurnAroundRightInPlaceMontage;
        // The mirror case: a Delta of -170 becomes 190, with a residual of 10 after the right half
        // turn.
        YawDelta = Delta + 360.0f;
        Residual = YawDelta - 180.0f;
    }
    const float Length = Montage ? Montage->GetPlayLength() : 0.0f;
    if (Montage && Length <= 0.0f)
    {
        // A montage that cannot play cannot turn anything: the hand turn covers the whole yaw.
        UE_LOG(LogCharacterNPC, Warning, TEXT("%s: the turn montage %s has no length; turning by hand"),
               *GetName(), *Montage->GetName());
        Montage = nullptr;
    }
    // The full signed yaw, whichever track turns it. The callers fall back to it when the chosen
    // montage fails to play.
    OutYawDelta = YawDelta;
    if (!Montage)
    {
        // No montage (none set or none needed): the whole yaw by hand at the default speed.
        OutManualYaw = YawDelta;
        OutYawRate = TurnInPlaceDefaultRotateSpeed;
        return nullptr;
    }
    // With root motion the animation turns the nominal part and the hand adds the rest; without it
    // the hand turns everything while the montage plays. For a Delta of 100 and a montage of 2
    // seconds, that is 10 degrees at 5 per second with root motion, or 100 degrees at 50 per
    // second without.
    OutManualYaw = bUseRootMotion ? Residual : YawDelta;
    // Spreads the hand part over the montage's length. Length is above zero here, since a montage
    // without length was dropped above.
    OutYawRate = FMath::Abs(OutManualYaw) / Length;
    return Montage;
}

// True means the montage is playing and its delegates will finish the job. False means no handler
// will run for it, so the caller must put that work into TurnDuties.
bool ACharacterNPCBase::PlayTurnMontage(UAnimMontage* Montage, bool bToPlayer)
{
    UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase();
    if (!Montage || !AnimInstance)
    {
        return false;
    }
    // Removes handlers left from an earlier turn, so a turn back never runs with the handlers of a
    // turn to the player.
    UnbindTurnMontage();
    // Set before playing, because the handlers compare against it. The anim instance reports every
    // montage it plays, and this is how others are ignored.
    CurrentTurnMontage = Montage;
    if (bToPlayer)
    {
        AnimInstance->OnMontageBlendingOut.AddUniqueDynamic(
            this, &ACharacterNPCBase::OnTurnToPlayerMontageBlendingOut);
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &ACharacterNPCBase::OnTurnToPlayerMontageEnded);
    }
    else
    {
        // The turn back needs no blending-out handler, as nothing has to start before the montage
        // is over.
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &ACharacterNPCBase::OnTurnToDefaultMontageEnded);
    }
    // Montage_Play returns 0 when it cannot play the montage; the bindings made above are then
    // undone.
    if (AnimInstance->Montage_Play(Montage, 1.0f) > 0.0f)
    {
        return true;
    }
    UnbindTurnMontage();
    CurrentTurnMontage = nullptr;
    return false;
}

// Removes the handlers of both directions, whichever is bound; removing one that is not bound has
// no effect.
void ACharacterNPCBase::UnbindTurnMontage()
{
    UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase();
    if (!AnimInstance)
    {
        return;
    }
    AnimInstance->OnMontageBlendingOut.RemoveDynamic(this,
                                                     &ACharacterNPCBase::OnTurnToPlayerMontageBlendingOut);
    AnimInstance->OnMontageEnded.RemoveDynamic(this, &ACharacterNPCBase::OnTurnToPlayerMontageEnded);
    AnimInstance->OnMontageEnded.RemoveDynamic(this, &ACharacterNPCBase::OnTurnToDefaultMontageEnded);
}

// Starts the turn toward the player and turns the player toward the NPC as well. It sets up state
// only; UpdateTurn does the rotating from the next ticks on, and the lines start from the
// montage's blend-out or, without a montage, from FinishTurn.
void ACharacterNPCBase::TurnToPlayer()
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (!Player)
    {
        // The conversation goes on unturned rather than waiting for a turn that cannot come.
        UE_LOG(LogCharacterNPC, Warning, TEXT("%s: no player to turn to; the dialogue starts unturned"),
               *GetName());
        BeginDialogueLines();
        return;
    }
    const FVector ToPlayer = Player->GetActorLocation() - GetActorLocation();
    float YawDelta = 0.0f;
    float ManualYaw = 0.0f;
    float YawRate = 0.0f;
    UAnimMontage* Montage =
        SelectTurnInPlaceMontage(GetActorRotation(), ToPlayer.Rotation(), YawDelta, ManualYaw, YawRate);
    // Cleared first, as a playing montage starts the lines through its own delegate; a duty left
    // here would start them a second time.
    TurnDuties = DutyNone;
    if (!PlayTurnMontage(Montage, true))
    {
        if (Montage)
        {
            // The montage was to turn part of the yaw; without it the hand turn does it all.
            ManualYaw = YawDelta;
            YawRate = TurnInPlaceDefaultRotateSpeed;
        }
        Montage = nullptr;
        // With no montage to report back, FinishTurn has to start the lines.
        TurnDuties = DutyStartDialogue;
    }
    NPCRemainingYaw = ManualYaw;
    NPCYawRate = YawRate;
    const FVector ToNPC = GetActorLocation() - Player->GetActorLocation();
    PlayerRemainingYaw =
        float(FRotator::NormalizeAxis(ToNPC.Rotation().Yaw - Player->GetActorRotation().Yaw));
    // Scales the player's speed by the ratio of the two angles, so both arrive together when the
    // hand covers the NPC's whole yaw. At 50 degrees per second for 100 degrees, a player with 40
    // to go turns at 20, and both need 2 seconds. An NPC that already faces the player gives 0
    // instead of a division by zero.
    PlayerYawRate =
        FMath::Abs(YawDelta) > 0.0f ? YawRate * FMath::Abs(PlayerRemainingYaw) / FMath::Abs(YawDelta) : 0.0f;
    TurningPlayer = Player;
    // Set even for a yaw of zero: the next UpdateTurn then finishes at once, and the duties are
    // still carried out.
    bIsTurning = true;
    UE_LOG(LogCharacterNPC, Display,
           TEXT("%s turns %.0f degrees to the player: %s, %.0f by hand at %.0f deg/s"), *GetName(), YawDelta,
           Montage ? *Montage->GetName() : TEXT("no montage"), ManualYaw, YawRate);
}

namespace
{
// Moves Remaining toward 0 by at most Step; returns the amount moved (with Remaining's sign).
float StepToward0(float& Remaining, float Step)
{
    // Clamping makes the last move equal to what remains, so Remaining ends at exactly 0 and
    // UpdateTurn can compare with ==. From -12 with a step of 5 the moves are -5, -5 and -2.
    const float Moved = FMath::Clamp(Remaining, -Step, Step);
    Remaining -= Moved;
    return Moved;
}
} // namespace

void ACharacterNPCBase::UpdateTurn(float DeltaSeconds)
{
    const float NPCMoved = StepToward0(NPCRemainingYaw, NPCYawRate * DeltaSeconds);
    if (NPCMoved != 0.0f)
    {
        SetActorRotation(GetActorRotation() + FRotator(0.0, NPCMoved, 0.0));
    }
    // The player may be gone in the middle of a turn; the NPC's own rotation goes on regardless.
    ACharacterPlayerBase* Player = TurningPlayer.Get();
    const float PlayerMoved = StepToward0(PlayerRemainingYaw, PlayerYawRate * DeltaSeconds);
    if (Player && PlayerMoved != 0.0f)
    {
        const FRotator Turn(0.0, PlayerMoved, 0.0);
        Player->SetActorRotation(Player->GetActorRotation() + Turn);
        // A pawn that takes its yaw from its controller would snap back without this.
        AController* Controller = Player->GetController();
        if (Controller && Player->bUseControllerRotationYaw)
        {
            Controller->SetControlRotation(Controller->GetControlRotation() + Turn);
        }
    }
    // The NPC's yaw alone decides when the turn is over.
    if (NPCRemainingYaw == 0.0f)
    {
        FinishTurn();
    }
}

// Ends the hand rotation and carries out the duties. While a montage handles the turn there are
// none, and this only stops the rotating.
void ACharacterNPCBase::FinishTurn()
{
    bIsTurning = false;
    PlayerRemainingYaw = 0.0f;
    TurningPlayer = nullptr;
    // The duties are copied and the turn state is cleared before any of them runs. If starting the
    // lines leads straight to a new turn, that turn's bIsTurning and TurnDuties are not
    // overwritten here.
    const uint8 Duties = TurnDuties;
    TurnDuties = DutyNone;
    UE_LOG(LogCharacterNPC, Display, TEXT("%s finished its turn at yaw %.0f"), *GetName(),
           GetActorRotation().Yaw);
    if (Duties & DutyStartDialogue)
    {
        BeginDialogueLines();
    }
    if (Duties & DutyClearInDialogue)
    {
        bIsInDialogue = false;
    }
    if (Duties & DutyReturnToDefault)
    {
        ReturnToDefaultLocation();
    }
}

// Shared by every path into the lines: no turn, no player, a finished hand turn and a montage
// blending out.
void ACharacterNPCBase::BeginDialogueLines()
{
    if (!bKeepLookAtDuringDialogue)
    {
        if (UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase())
        {
            // Suspended, not stopped, so the look-at comes back when OnDialogueSessionEnded lifts
            // it and the player is still in the box.
            AnimInstance->SetLookAtSuspended(true);
        }
    }
    if (DialogueComponent)
    {
        DialogueComponent->StartDialogueSession();
    }
}

void ACharacterNPCBase::ReturnToDefaultLocation()
{
    // Restores the location only, for instance after root motion has shifted the NPC; the yaw was
    // handled by the turn back.
    SetActorLocation(DefaultLocation);
}

// Starts the lines at blend-out, so they need not wait for the pose to fade. An interrupted
// montage counts as well, otherwise the conversation would wait for lines that never start.
void ACharacterNPCBase::OnTurnToPlayerMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    if (!Montage || Montage != CurrentTurnMontage.Get())
    {
        return;
    }
    if (UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase())
    {
        // Removed before the lines start, so one turn starts them only once.
        AnimInstance->OnMontageBlendingOut.RemoveDynamic(
            this, &ACharacterNPCBase::OnTurnToPlayerMontageBlendingOut);
    }
    BeginDialogueLines();
}

void ACharacterNPCBase::OnTurnToPlayerMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    if (!Montage || Montage != CurrentTurnMontage.Get())
    {
        return;
    }
    if (UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase())
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &ACharacterNPCBase::OnTurnToPlayerMontageEnded);
    }
    // Cleared here and not at blend-out, which comes first and leaves this handler still needing
    // the montage to recognize its own event.
    CurrentTurnMontage = nullptr;
}

// Completes the turn back when a montage plays it, doing the same work as the two duties set in
// OnDialogueSessionEnded for a turn without one.
void ACharacterNPCBase::OnTurnToDefaultMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    if (!Montage || Montage != CurrentTurnMontage.Get())
    {
        return;
    }
    if (UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase())
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &ACharacterNPCBase::OnTurnToDefaultMontageEnded);
    }
    CurrentTurnMontage = nullptr;
    // From here on the NPC can be talked to again.
    bIsInDialogue = false;
    ReturnToDefaultLocation();
}

// ---- Conversation ------------------------------------------------------------------------------

void ACharacterNPCBase::OnDialogueSessionInitialized()
{
    // Set before the delay and the turn, so a second interaction is refused while the NPC has not
    // yet spoken.
    bIsInDialogue = true;
    if (bEnableTurnInPlace)
    {
        UWorld* World = GetWorld();
        if (TurnInPlaceDelay > 0.0f && World)
        {
            // A single shot. Its handle lets OnDialogueSessionEnded and EndPlay cancel a turn that
            // has not begun.
            World->GetTimerManager().SetTimer(TurnInPlaceTimerHandle, this, &ACharacterNPCBase::TurnToPlayer,
                                              TurnInPlaceDelay, false);
            return;
        }
        TurnToPlayer();
        return;
    }
    BeginDialogueLines();
}

void ACharacterNPCBase::OnDialogueSessionStarted() {}

void ACharacterNPCBase::OnDialogueSessionEnded()
{
    // A conversation ended before its turn to the player finished: that turn must not start the
    // dialogue again afterwards.
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TurnInPlaceTimerHandle);
    }
    // A montage still playing would otherwise blend out later and call BeginDialogueLines for a
    // session that is over.
    UnbindTurnMontage();
    CurrentTurnMontage = nullptr;
    if (UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase())
    {
        AnimInstance->SetLookAtSuspended(false);
    }
    // Without turning there is no way back to wait for, so the NPC is free at once.
    if (!bEnableTurnInPlace)
    {
        bIsInDialogue = false;
        return;
    }
    float YawDelta = 0.0f;
    float ManualYaw = 0.0f;
    float YawRate = 0.0f;
    UAnimMontage* Montage =
        SelectTurnInPlaceMontage(GetActorRotation(), DefaultRotation, YawDelta, ManualYaw, YawRate);
    // Also drops a start-dialogue duty left by a hand turn that this end cut short.
    TurnDuties = DutyNone;
    if (!PlayTurnMontage(Montage, false))
    {
        if (Montage)
        {
            ManualYaw = YawDelta;
            YawRate = TurnInPlaceDefaultRotateSpeed;
        }
        // No montage will report the end, so FinishTurn frees the NPC and puts it back in place.
        TurnDuties = DutyClearInDialogue | DutyReturnToDefault;
    }
    NPCRemainingYaw = ManualYaw;
    NPCYawRate = YawRate;
    // The player is not turned on the way back, and any turn still in progress stops where it is.
    PlayerRemainingYaw = 0.0f;
    PlayerYawRate = 0.0f;
    TurningPlayer = nullptr;
    bIsTurning = true;
    UE_LOG(LogCharacterNPC, Display, TEXT("%s turns %.0f degrees back to its post"), *GetName(), YawDelta);
}
