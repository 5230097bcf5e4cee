/*
 * Runs the player's aiming state, from camera setup through per-frame aim work to teardown. On
 * entry it saves the root motion mode, lock-on target and rotation flag it is about to disturb,
 * switches the camera to aiming and picks one snap target near the screen centre. Each update
 * resolves what the crosshair points at, lets the aim assist pull the view toward the snap target,
 * cycles the relaxed pose and turns the character to the aim point. On exit it hands the saved
 * values back, so entry and exit have to stay in step. The bullet time input is bound for the
 * longer span from initialization to shutdown.
 */
#include "Feature/PlayerFSM/QuickShot/FSMPlayerAimBase.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecorators.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "InputAction.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerAimBase, "/Script/Production")
{
    // Copied into StartDelay on entry when positive; zero or less leaves StartDelay as it was.
    REFLECT_PROPERTY(Class, DelayTimeAfterQuickShot, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bUseCustomAimCameraParams, CPF_Edit | CPF_BlueprintVisible);
    // Handed to the camera only when bUseCustomAimCameraParams is set.
    REFLECT_PROPERTY(Class, AimCameraParams, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AimTurnInterpSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AimTurnMinDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AimRelaxDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AimRelaxDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AimMagnetStrength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AimMagnetStrengthOnTarget, CPF_Edit | CPF_BlueprintVisible);
    // Projectile types for which the aim assist keeps following the target after the view has
    // lined up with it.
    REFLECT_PROPERTY(Class, QuickshotStanceAimFollowTypes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AimMagnetDuration, CPF_Edit | CPF_BlueprintVisible);
    // Compared with each look axis on its own, so a strong push on one axis is enough to end the
    // assist.
    REFLECT_PROPERTY(Class, InputThresholdDisableAimFollow, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SnapAimDistanceThreshold, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SnapAimConeDegreeThreshold, CPF_Edit | CPF_BlueprintVisible);
    // An empty list turns the obstacle test of the snap search off.
    REFLECT_PROPERTY(Class, ObstacleAimAssistObjectChannels, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bShowDebug, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    REFLECT_PROPERTY(Class, CameraComponent, CPF_Transient);
    // OnInputAimBulletTime is bound by name, so it has to be registered here under the same name
    // that OnStateInitialized passes to BindUFunction.
    REFLECT_FUNCTION(Class, OnInputAimBulletTime, {"InputActionInstance"});
}

namespace
{
// The object types of the characters the snap search looks for: pawns and the game's Character
// capsules.
const TArray<ECollisionChannel> SnapTargetObjectTypes = {ECC_Pawn, ECC_GameTraceChannel5};
// The snap search keeps the candidate nearest to the screen centre, starting from this distance.
constexpr double SnapStartScreenDistance = 1e8;
// The aim assist ends once the view is this close to the snap target (degrees).
constexpr double AimAssistAlignedDegrees = 0.001;
// The camera's lag goes off when aiming starts and comes back when it ends, each at once.
constexpr float CameraLagSwitchTime = 0.0f;
} // namespace

UFSMPlayerAimBase::UFSMPlayerAimBase()
{
    ObstacleAimAssistObjectChannels = {ECC_WorldStatic, ECC_WorldDynamic};
}

void UFSMPlayerAimBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ACharacterPlayerBase* Owner = Player.Get();
    CharacterPlayer = Owner;
    CameraComponent = Owner ? Owner->GetPlayerCameraComponent() : nullptr;
    if (!Owner)
    {
        return;
    }
    InputActionDelegate BulletTime;
    BulletTime.BindUFunction(this, FName(TEXT("OnInputAimBulletTime")));
    // The handle is kept because OnStateShutdown needs it to undo this subscription.
    AimBulletTimeHandle =
        Owner->SubscribeToAction(EPlayerInputAction::AimBulletTime, ETriggerEvent::Started, BulletTime);
}

void UFSMPlayerAimBase::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Owner = CharacterPlayer.Get())
    {
        Owner->UnsubscribeFromAction(AimBulletTimeHandle);
    }
    AimBulletTimeHandle = FInputHandlerId();
    Super::OnStateShutdown_Implementation();
}

void UFSMPlayerAimBase::OnInputAimBulletTime(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    const ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    if (Owner && Owner->AimBulletTimeComponent)
    {
        Owner->AimBulletTimeComponent->ToggleSlowTime();
    }
}

void UFSMPlayerAimBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    UPlayerCameraComponent* Camera = CameraComponent.Get();
    if (!Owner || !Camera)
    {
        return;
    }
    if (const UAnimInstancePlayerBase* AnimInstance = Owner->GetAnimInstancePlayerBase())
    {
        // Read before aiming starts, so that OnStateEnd can put back the mode that was in force on
        // entry.
        SavedRootMotionMode = AnimInstance->RootMotionMode;
    }
    bHadLockTarget = false;
    LockTargetAtEntry.Reset();
    if (AActor* LockTarget = Owner->GetLockTargetActor())
    {
        // The flag is kept apart from the pointer: a lock on an actor that is not an
        // ACharacterBase, or on one destroyed while aiming, leaves the pointer null, yet
        // RestoreLockTarget still has to know there was a lock. Both are stored before the lock is
        // dropped.
        bHadLockTarget = true;
        LockTargetAtEntry = Cast<ACharacterBase>(LockTarget);
        Owner->DeactivateLockTarget();
    }
    Camera->SetDisableCameraLag(true, CameraLagSwitchTime);
    Owner->StartQuickShotAim();
    Owner->SetCurrentStateType(EFSMPlayerStateType::Aiming);
    if (UDesiredMovementComponent* DesiredMovement = Owner->GetDesiredMovementComponent())
    {
        // The old value has to be read before the next line overwrites it. While aiming,
        // TurnTowardAimPoint sets the facing instead.
        bSavedRotateDesiredMovement = DesiredMovement->IsEnableRotateDesireMovement();
        DesiredMovement->SetEnableRotateDesiredMovement(false);
    }
    if (bUseCustomAimCameraParams)
    {
        Camera->SetAimCameraParams(AimCameraParams);
    }
    Camera->SetAiming(true);
    if (DelayTimeAfterQuickShot > 0.0f)
    {
        StartDelay = DelayTimeAfterQuickShot;
    }
    // A new decorator is made on each entry, and its handle lets OnStateEnd remove exactly this
    // one.
    CameraDecoratorHandle = Camera->AddCameraDecorator(NewObject<UPlayerCameraDecoratorAim>(Camera));
    RelaxTimer = 0.0f;
    Owner->SetAimRelaxed(false);
    bAimAssistActive = false;
    AimAssistTime = 0.0f;
    SnapTarget = FindSnapTarget();
    if (SnapTarget.IsValid())
    {
        // The setting is read once per entry, so switching it while aiming takes effect the next
        // time aiming starts. Without a snap target the assist stays off for the whole aim.
        bAimAssistActive = IsAimAssistSettingOn();
    }
}

// Gathers candidates in a sphere around the player, drops those outside the aim cone or off the
// screen, and keeps the one nearest to the screen centre. Only that winner is tested for
// obstacles: if it is blocked the result is null, and the runner-up is not tried.
AActor* UFSMPlayerAimBase::FindSnapTarget() const
{
    const ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    const UPlayerCameraComponent* Camera = CameraComponent.Get();
    const APlayerController* Controller = Owner ? Owner->GetPlayerController() : nullptr;
    UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    if (!Camera || !Controller || !World)
    {
        return nullptr;
    }
    int32 SizeX = 0;
    int32 SizeY = 0;
    Controller->GetViewportSize(SizeX, SizeY);
    const FVector PlayerLocation = Owner->GetActorLocation();
    TArray<FOverlapResult> Overlaps;
    FCollisionQueryParams Params(FName(TEXT("AimSnapTarget")), false, Owner);
    World->OverlapMultiByObjectType(Overlaps, PlayerLocation, FQuat::Identity,
                                    FCollisionObjectQueryParams(SnapTargetObjectTypes),
                                    FCollisionShape::MakeSphere(SnapAimDistanceThreshold), Params);
    FVector AimOrigin;
    FVector AimDirection;
    Camera->GetAimRay(AimOrigin, AimDirection);
    // Comparing cosines saves an angle per candidate: a threshold of 60 degrees gives 0.5, and a
    // larger dot product means a smaller angle. The threshold is thus measured from the centre
    // line to the edge, so 60 spans 120 degrees in total.
    const double MinDot =
        FMath::Cos(FMath::DegreesToRadians(static_cast<double>(SnapAimConeDegreeThreshold)));
    const FVector2D Centre(SizeX * 0.5, SizeY * 0.5);
    double BestDistance = SnapStartScreenDistance;
    AActor* Best = nullptr;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Candidate = Overlap.GetActor();
        if (!Candidate || Candidate == Owner)
        {
            continue;
        }
        const FVector Location = Candidate->GetActorLocation();
        // The direction is flattened but the aim ray is not, so looking up or down lowers the dot
        // product: with the view pitched by 30 degrees, a candidate straight ahead scores about
        // 0.87 instead of 1. A candidate exactly above or below the player gets a zero vector and
        // scores 0.
        const FVector Direction = (Location - PlayerLocation).GetSafeNormal2D();
        if (FVector::DotProduct(Direction, AimDirection) < MinDot)
        {
            continue;
        }
        FVector2D Screen;
        // A point behind the camera fails to project, and one beyond the viewport edges is dropped
        // by the range tests.
        if (!Controller->ProjectWorldLocationToScreen(Location, Screen) || Screen.X < 0.0 || Screen.Y < 0.0 ||
            Screen.X > SizeX || Screen.Y > SizeY)
        {
            continue;
        }
        const double Distance = FVector2D::Distance(Screen, Centre);
        // On a 1920 by 1080 viewport the centre is (960, 540), so a candidate at (1000, 570) is 50
        // pixels away and beats one at (960, 600), which is 60 away. The strict comparison keeps
        // the first of two equals.
        if (Distance < BestDistance)
        {
            BestDistance = Distance;
            Best = Candidate;
        }
    }
    if (!Best || ObstacleAimAssistObjectChannels.IsEmpty())
    {
        return Best;
    }
    FHitResult Hit;
    // The trace runs from the candidate to the player, and both are ignored, so neither can count
    // as its own obstacle.
    FCollisionQueryParams TraceParams(FName(TEXT("AimSnapObstacle")), false, Best);
    TraceParams.AddIgnoredActor(Owner);
    const FVector From = Best->GetActorLocation();
    if (World->LineTraceSingleByObjectType(Hit, From, PlayerLocation,
                                           FCollisionObjectQueryParams(ObstacleAimAssistObjectChannels),
                                           TraceParams) &&
        Hit.Distance < FVector::Distance(From, PlayerLocation))
    {
        return nullptr;
    }
    return Best;
}

void UFSMPlayerAimBase::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    UPlayerCameraComponent* Camera = CameraComponent.Get();
    if (!Owner || !Camera)
    {
        return;
    }
    FVector AimPoint;
    AActor* HitActor = nullptr;
    // Resolved before the assist moves the view, so the crosshair state and the turn below share
    // one aim point for this frame.
    const EAimTargetType TargetType = Camera->ResolveAimTarget(AimPoint, HitActor);
    Owner->UpdateCrosshairAimTargetState(TargetType);
    UpdateAimAssist(*Owner, *Camera, TargetType == EAimTargetType::Character, DeltaSeconds);
    UpdateRelax(*Owner, DeltaSeconds);
    TurnTowardAimPoint(*Owner, AimPoint, DeltaSeconds);
}

// Pulls the view toward the snap target by feeding yaw and pitch input to the aim camera
// controller. The pull ends when AimMagnetDuration has passed, when the view has lined up, or when
// the player moves the look input past the threshold. Nothing here turns it on again; only
// OnStateBegin does.
void UFSMPlayerAimBase::UpdateAimAssist(ACharacterPlayerBase& Owner, UPlayerCameraComponent& Camera,
                                        bool bOnTarget, float DeltaSeconds)
{
    if (!bAimAssistActive)
    {
        return;
    }
    AimAssistTime += DeltaSeconds;
    // Checked before any pull, so a duration of zero or less ends the assist on its first update.
    if (AimAssistTime >= AimMagnetDuration)
    {
        bAimAssistActive = false;
        return;
    }
    UPlayerCameraControllerAim* AimController = Camera.GetCameraControllerAim();
    const AActor* Target = SnapTarget.Get();
    if (!AimController)
    {
        return;
    }
    // A target destroyed in the meantime gives no pull, but the timer and the look input test
    // still run.
    if (Target && AimMagnetStrength > 0.0f)
    {
        FVector Origin;
        FVector Direction;
        Camera.GetAimRay(Origin, Direction);
        const FRotator Aim = Direction.Rotation();
        const FRotator ToTarget = (Target->GetActorLocation() - Origin).Rotation();
        // Normalizing takes the short way round: from 170 to -170 degrees the raw difference is
        // -340, which becomes 20.
        const double Yaw = FRotator::NormalizeAxis(ToTarget.Yaw - Aim.Yaw);
        const double Pitch = FRotator::NormalizeAxis(ToTarget.Pitch - Aim.Pitch);
        const double Strength = bOnTarget ? AimMagnetStrengthOnTarget : AimMagnetStrength;
        // The input is a share of the remaining error, so the pull weakens as the view closes in.
        // With 10 degrees to go, a strength of 5 and a frame of 0.02 s, the yaw input is 1.
        AimController->AddYawInput(static_cast<float>(Yaw * DeltaSeconds * Strength));
        AimController->AddPitchInput(static_cast<float>(Pitch * DeltaSeconds * Strength));
        if (FMath::Sqrt(Yaw * Yaw + Pitch * Pitch) <= AimAssistAlignedDegrees &&
            !QuickshotStanceAimFollowTypes.Contains(Owner.GetQuickShotProjectileType()))
        {
            bAimAssistActive = false;
        }
    }
    const FVector2D Look = AimController->GetLastLookInput();
    if (FMath::Abs(Look.X) > InputThresholdDisableAimFollow ||
        FMath::Abs(Look.Y) > InputThresholdDisableAimFollow)
    {
        bAimAssistActive = false;
    }
}

// Alternates between the ready and the relaxed aim pose while no shot is running or charging. With
// a delay of 3 s and a duration of 2 s, the pose is relaxed from 3 s to 5 s, then the timer wraps
// to 0 and the wait begins again. A shot or a charge restarts the wait.
void UFSMPlayerAimBase::UpdateRelax(ACharacterPlayerBase& Owner, float DeltaSeconds)
{
    if (IsShotInProgress() || IsCharging())
    {
        RelaxTimer = 0.0f;
        Owner.SetAimRelaxed(false);
        return;
    }
    RelaxTimer += DeltaSeconds;
    if (RelaxTimer > AimRelaxDelay + AimRelaxDuration)
    {
        RelaxTimer = 0.0f;
    }
    Owner.SetAimRelaxed(RelaxTimer >= AimRelaxDelay);
}

void UFSMPlayerAimBase::TurnTowardAimPoint(ACharacterPlayerBase& Owner, const FVector& AimPoint,
                                           float DeltaSeconds)
{
    FVector ToAimPoint = AimPoint - Owner.GetActorLocation();
    ToAimPoint.Z = 0.0;
    // Close to the character, a small shift of the aim point would swing the yaw widely, so the
    // current facing is kept.
    if (ToAimPoint.Size() < AimTurnMinDistance)
    {
        return;
    }
    const FRotator Current = Owner.GetActorRotation();
    // Only the yaw comes from the aim point; pitch and roll stay as they are, so aiming up or down
    // does not tilt the character.
    const FRotator Wanted(Current.Pitch, ToAimPoint.Rotation().Yaw, Current.Roll);
    // The step is a fraction of the remaining angle: at speed 10 and a frame of 0.02 s, one fifth
    // of it. A speed of zero or less jumps to the wanted rotation at once.
    Owner.SetActorAndDesireMovementRotation(
        FMath::RInterpTo(Current, Wanted, DeltaSeconds, AimTurnInterpSpeed));
}

// Plays the crosshair's shot animation and, for a SpiritRush shot, also ends the bullet time.
// Other projectile types leave a running slow time as it is.
void UFSMPlayerAimBase::OnAfterQuickShot()
{
    ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    if (!Owner)
    {
        return;
    }
    Owner->PlayCrosshairShootAnimation();
    if (Owner->GetQuickShotProjectileType() == EQuickShotProjectileType::SpiritRush &&
        Owner->AimBulletTimeComponent)
    {
        Owner->AimBulletTimeComponent->StopSlowTime();
    }
}

void UFSMPlayerAimBase::OnStateEnd_Implementation()
{
    ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    UPlayerCameraComponent* Camera = CameraComponent.Get();
    // The restore relies on values saved in OnStateBegin, which needs the same two pointers. The
    // assist state below is cleared in either case.
    if (Owner && Camera)
    {
        if (UDesiredMovementComponent* DesiredMovement = Owner->GetDesiredMovementComponent())
        {
            DesiredMovement->SetEnableRotateDesiredMovement(bSavedRotateDesiredMovement);
        }
        Camera->SetDisableCameraLag(false, CameraLagSwitchTime);
        Owner->CancelQuickShotAim();
        Camera->SetAiming(false);
        Camera->RemoveCameraDecorator(CameraDecoratorHandle);
        CameraDecoratorHandle = PlayerCameraDecoratorHandle();
        Owner->SetAimRelaxed(false);
        RestoreLockTarget(*Owner);
        if (UAnimInstancePlayerBase* AnimInstance = Owner->GetAnimInstancePlayerBase())
        {
            AnimInstance->SetRootMotionMode(SavedRootMotionMode);
        }
    }
    bAimAssistActive = false;
    SnapTarget.Reset();
    Super::OnStateEnd_Implementation();
}

// Gives back the lock that aiming took away. A lock made in the meantime wins; otherwise the
// remembered character is locked again if it still lives, and failing that a new target is sought
// when the auto-lock setting allows it.
void UFSMPlayerAimBase::RestoreLockTarget(ACharacterPlayerBase& Owner)
{
    const bool bHadLock = bHadLockTarget;
    ACharacterBase* Remembered = LockTargetAtEntry.Get();
    // Cleared before the early returns, so a second call cannot restore the same lock again.
    bHadLockTarget = false;
    LockTargetAtEntry.Reset();
    if (!bHadLock || Owner.GetLockTargetActor())
    {
        return;
    }
    if (Remembered && !Remembered->IsDead())
    {
        Owner.ActivateLockTargetWithSpecificCharacter(Remembered);
        return;
    }
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (GameInstance && GameInstance->IsAutoLockNextTarget())
    {
        Owner.ActivateLockTarget(true);
    }
}

// Answers false when the owner, the world or a game instance of the expected class is missing, so
// the assist stays off in doubt.
bool UFSMPlayerAimBase::IsAimAssistSettingOn() const
{
    const ACharacterPlayerBase* Owner = CharacterPlayer.Get();
    const UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    const UProductionGameInstance* GameInstance =
        World ? Cast<UProductionGameInstance>(World->GetGameInstance()) : nullptr;
    return GameInstance && GameInstance->IsEnableAimAssist();
}
