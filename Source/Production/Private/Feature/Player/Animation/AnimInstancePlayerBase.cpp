/*
 * Copies the player character's state into plain properties once per animation update, so that the
 * animation graph reads one consistent set of values. The owner and its components are looked up
 * at begin play, and updates do nothing until the character, the input buffer and the movement
 * component are all there. The current state is read first, because the aim, guard and movement
 * flags are derived from it. Derived classes rely on this update having run before their own,
 * since they read its input values.
 */
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"

#include "Animation/AnimSequence.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimInstancePlayerBase, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CurrentPlayerState, Visible);
    REFLECT_PROPERTY(Class, PlayerActionMode, Visible);
    REFLECT_PROPERTY(Class, bIsDesiredBreak, Visible);
    REFLECT_PROPERTY(Class, InputMovementSpeed, Visible);
    REFLECT_PROPERTY(Class, bIsInGuard, Visible);
    REFLECT_PROPERTY(Class, bIsInAim, Visible);
    REFLECT_PROPERTY(Class, bIsHoldingChargeAttack, Visible);
    REFLECT_PROPERTY(Class, bIsLockingTarget, Visible);
    REFLECT_PROPERTY(Class, bIsSoftLockTarget, Visible);
    REFLECT_PROPERTY(Class, bHasGravity, Visible);
    REFLECT_PROPERTY(Class, bIsInQiDrain, Visible);
    REFLECT_PROPERTY(Class, bIsJumpAtk, Visible);
    REFLECT_PROPERTY(Class, bCanWallRun, Visible);
    REFLECT_PROPERTY(Class, bIsWallRunRight, Visible);
    REFLECT_PROPERTY(Class, bIsWallRunState, Visible);
    REFLECT_PROPERTY(Class, bIsInCombatMode, Visible);
    REFLECT_PROPERTY(Class, bShouldStrafeMove, Visible);
    REFLECT_PROPERTY(Class, bIsYulaiPalmAim, Visible);
    REFLECT_PROPERTY(Class, bIsAimRelaxing, Visible);
    REFLECT_PROPERTY(Class, bIsInAimPose, Visible);
    REFLECT_PROPERTY(Class, AimEndDuration, Edit);
    REFLECT_PROPERTY(Class, bIsSwordInHand, Visible);
    REFLECT_PROPERTY(Class, bIsSwordHidden, Visible);
    REFLECT_PROPERTY(Class, SwordInHandScale, Visible);
    REFLECT_PROPERTY(Class, SwordInSheathScale, Visible);
    REFLECT_PROPERTY(Class, SwordBoneAlpha, Visible);
    REFLECT_PROPERTY(Class, ChargeStartAnimation, Edit);
    REFLECT_PROPERTY(Class, ChargeLoopAnimation, Edit);
    REFLECT_PROPERTY(Class, JumpDirection, Visible);
    REFLECT_PROPERTY(Class, bIsFloating, Visible);
    REFLECT_PROPERTY(Class, Player, Visible);
    REFLECT_PROPERTY(Class, InputBufferComp, Visible);
    REFLECT_PROPERTY(Class, DesiredMovementComp, Visible);
}

UAnimInstancePlayerBase::UAnimInstancePlayerBase()
{
    GlobalAnimationPlayRate = 1.0f;
    LookAtTargetHeadAlpha = 0.0f;
    LookAtTargetBodyAlpha = 0.0f;
}

// Sets the starting pose: no aim or guard, and a visible sword in its sheath (hand scale 0, sheath
// scale 1, bone alpha 1). AimEndDuration is left alone because it is an editable setting and not
// state.
void UAnimInstancePlayerBase::NativeInitializeAnimation()
{
    Super::NativeInitializeAnimation();
    PlayerActionMode = EPlayerActionMode::Normal;
    bIsDesiredBreak = false;
    InputMovementSpeed = 0.0f;
    bIsInGuard = false;
    bIsInAim = false;
    // These flags share one start value; a new flag that must start false can be added to the
    // list.
    for (bool* Flag : {&bIsLockingTarget, &bIsSoftLockTarget, &bHasGravity, &bIsInQiDrain, &bIsJumpAtk,
                       &bCanWallRun, &bIsWallRunRight, &bIsWallRunState, &bIsInCombatMode, &bShouldStrafeMove,
                       &bIsYulaiPalmAim, &bIsAimRelaxing, &bIsInAimPose})
    {
        *Flag = false;
    }
    AimEndRemaining = 0.0f;
    bIsSwordInHand = false;
    bIsSwordHidden = false;
    SwordInHandScale = 0.0f;
    SwordInSheathScale = 1.0f;
    SwordBoneAlpha = 1.0f;
}

void UAnimInstancePlayerBase::NativeBeginPlay()
{
    Super::NativeBeginPlay();
    AActor* Owner = GetOwningActor();
    CharacterBase = Cast<ACharacterBase>(Owner);
    ACharacterPlayerBase* OwnerPlayer = Cast<ACharacterPlayerBase>(Owner);
    // Stored even when the cast fails, so an owner of another class leaves Player null and turns
    // the updates off.
    Player = OwnerPlayer;
    if (!OwnerPlayer)
    {
        return;
    }
    UInputBufferComponent* Buffer = OwnerPlayer->GetInputBufferComponent();
    InputBufferComp = Buffer;
    if (Buffer)
    {
        // Looked up only when there is an input buffer. NativeUpdateAnimation needs both, so a
        // character without a buffer gets no updates from here.
        DesiredMovementComp = OwnerPlayer->GetDesiredMovementComponent();
    }
}

void UAnimInstancePlayerBase::NativeUpdateAnimation(float DeltaSeconds)
{
    Super::NativeUpdateAnimation(DeltaSeconds);
    const ACharacterPlayerBase* OwnerPlayer = Player.Get();
    const UInputBufferComponent* Buffer = InputBufferComp.Get();
    const UDesiredMovementComponent* DesiredMovement = DesiredMovementComp.Get();
    // On this early return the properties keep the values they already have; nothing is reset.
    if (!OwnerPlayer || !Buffer || !DesiredMovement)
    {
        return;
    }
    // Must come before UpdateAim and the state flags below, which compare against this copy and
    // not against the character, so they agree with each other within a frame.
    CurrentPlayerState = OwnerPlayer->GetCurrentStateType();
    InputMovementSpeed = OwnerPlayer->GetInputMovementSize();
    bHasInputMovementBuffer = Buffer->HasInputMovement();
    // The guarding state alone is not enough. The guard flag drops as soon as the defend input is
    // released, even if the state has not changed yet.
    bIsInGuard = CurrentPlayerState == EFSMPlayerStateType::Guarding && OwnerPlayer->IsHoldingDefend();
    UpdateAim(*OwnerPlayer, DeltaSeconds);

    bIsYulaiPalmAim = OwnerPlayer->GetQuickShotProjectileType() == EQuickShotProjectileType::YulaiPalm;
    const EPlayerChargeState Charge = OwnerPlayer->GetHeavyChargeState();
    // A completed charge still counts as held, so the flag stays true from the progress phase
    // through the full charge.
    bIsHoldingChargeAttack =
        Charge == EPlayerChargeState::Progressing || Charge == EPlayerChargeState::Completed;
    JumpDirection = OwnerPlayer->JumpDirection;

    const UCharacterMovementComponent* Movement = OwnerPlayer->GetCharacterMovement();
    // Tests for zero only, so a negative scale also counts as gravity. A character without a
    // movement component has none.
    bHasGravity = Movement && Movement->GravityScale != 0.0f;
    const ULockTargetComponent* Lock = OwnerPlayer->GetLockTargetComponent();
    bIsLockingTarget = Lock && Lock->HasLockingTarget();
    const USoftLockPlayerComponent* SoftLock = OwnerPlayer->GetSoftLockPlayerComponent();
    bIsSoftLockTarget = SoftLock && SoftLock->IsActiveSoftLock();

    bIsInQiDrain = CurrentPlayerState == EFSMPlayerStateType::QiDrain;
    bIsJumpAtk = CurrentPlayerState == EFSMPlayerStateType::Plunge;
    bIsWallRunState = CurrentPlayerState == EFSMPlayerStateType::WallRun;
    bIsFloating = OwnerPlayer->IsFloating();
    PlayerActionMode = OwnerPlayer->PlayerActionMode;
    bIsInCombatMode = PlayerActionMode == EPlayerActionMode::Combat;
    UpdateSword(*OwnerPlayer);

    // Without a wall run component both flags stay as they were, which is false after
    // initialisation.
    if (const UWallRunComponent* WallRun = OwnerPlayer->GetWallRunComponent())
    {
        bCanWallRun = WallRun->CanWallRun();
        bIsWallRunRight = WallRun->IsWallOnRight();
    }
    bIsDesiredBreak = DesiredMovement->bIsBreak;
    bShouldStrafeMove = OwnerPlayer->ShouldStrafe();
    // Uses bShouldStrafeMove from the line above: strafing needs input relative to the camera,
    // other movement takes the direction from the input buffer. UAnimInstancePlayerLocomotion
    // blends towards this value when it updates the strafe.
    InputMovement = bShouldStrafeMove ? OwnerPlayer->GetInputMoveRelateToCameraDirection()
                                      : Buffer->GetInputDirectionCircularInSquare();
}

// Keeps the aim pose up for AimEndDuration seconds after aiming stops. Aiming frames refill the
// timer and other frames run it down. With a duration of 0.5 and frames of 0.2 seconds it goes
// 0.3, 0.1, 0, so the pose holds for two frames after the last aiming one and drops on the third.
void UAnimInstancePlayerBase::UpdateAim(const ACharacterPlayerBase& InPlayer, float DeltaSeconds)
{
    if (CurrentPlayerState == EFSMPlayerStateType::Aiming && InPlayer.IsInAimMode())
    {
        bIsInAim = true;
        AimEndRemaining = AimEndDuration;
    }
    else
    {
        bIsInAim = false;
        // Falling empties the timer at once, so the held pose is not carried into the air. The Max
        // keeps the timer from going below zero.
        AimEndRemaining = InPlayer.IsFalling() ? 0.0f : FMath::Max(AimEndRemaining - DeltaSeconds, 0.0f);
    }
    bIsInAimPose = bIsInAim || AimEndRemaining > 0.0f;
    // Needs bIsInAim and not just the pose, so it is false during the time the pose is held after
    // aiming.
    bIsAimRelaxing = bIsInAim && InPlayer.bIsAimingQuickShot;
}

// Turns the stance summary into scales for the two sword meshes. In hand gives 1 and 0, sheathed
// gives 0 and 1, hidden gives 0 and 0, so the two scales are never both 1.
void UAnimInstancePlayerBase::UpdateSword(const ACharacterPlayerBase& InPlayer)
{
    const SwordStanceSummary Sword = InPlayer.GetSwordStanceSummary();
    bIsSwordInHand = Sword.bInHand;
    bIsSwordHidden = Sword.bSwordHidden;
    SwordInHandScale = Sword.bInHand && !Sword.bSwordHidden ? 1.0f : 0.0f;
    SwordInSheathScale = !Sword.bInHand && !Sword.bSwordHidden ? 1.0f : 0.0f;
    // The alpha is 0 only while a visible sword follows the montage. Hiding the sword brings it
    // back to 1 even if the montage flag is still set.
    SwordBoneAlpha = !Sword.bSwordFollowsMontage || Sword.bSwordHidden ? 1.0f : 0.0f;
}
