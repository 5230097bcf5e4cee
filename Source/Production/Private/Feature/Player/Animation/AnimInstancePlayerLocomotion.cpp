/*
 * Adds locomotion detail to the base player animation: turning in place, leaning into turns,
 * looking at a locked target's face and blending the strafe. Settings come from the character's
 * data row at begin play; without a row the existing defaults stay. Each update first lets the
 * base class refresh the shared input values, then runs the steps in order, ending with the idle
 * check, which reads the strafe blend just computed. The turn step also drives the movement
 * component, switching its rotation update off during a turn and on again afterwards. A break in
 * desired movement resets the lean through a delegate.
 */
#include "Feature/Player/Animation/AnimInstancePlayerLocomotion.h"

#include "Components/SceneComponent.h"
#include "Feature/Character/LookAtFaceInterface.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerAnimation, Log, All);

IMPLEMENT_ENUM(ECharacterTurnDirection, "/Script/Production")
{
    Enum.Value(ECharacterTurnDirection::None, "None");
    Enum.Value(ECharacterTurnDirection::Left90Degree, "Left90Degree");
    Enum.Value(ECharacterTurnDirection::Right90Degree, "Right90Degree");
    Enum.Value(ECharacterTurnDirection::Backward180Degree, "Backward180Degree");
}

IMPLEMENT_CLASS(UAnimInstancePlayerLocomotion, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CharacterTurnDirection, Visible);
    REFLECT_PROPERTY(Class, LeanSystem, Visible);
    REFLECT_PROPERTY(Class, bEnableLookAtFaceFeature, Visible);
    REFLECT_PROPERTY(Class, LockTargetFaceLocation, Visible);
    REFLECT_PROPERTY(Class, LookAtFaceInterp, Visible);
    REFLECT_PROPERTY(Class, bIsSprinting, Visible);
    REFLECT_PROPERTY(Class, StrafeBlendForward, Visible);
    REFLECT_PROPERTY(Class, StrafeBlendRight, Visible);
    REFLECT_PROPERTY(Class, bCanEnterIdle, Visible);
    REFLECT_PROPERTY(Class, StrafeBlendAccelerationSpeed, Edit);
    REFLECT_PROPERTY(Class, StrafeBlendDecelerationSpeed, Edit);
    REFLECT_PROPERTY(Class, StrafeSlideOutEndThreshold, Edit);
    REFLECT_PROPERTY(Class, ChargeAttackStrafeBlendLimit, Edit);
    // Registered as Blueprint events, so a script can take over the reaction to a turn; the
    // functions of the same names below try the script first.
    REFLECT_FUNCTION(Class, OnEventResetTurnning, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventTurn180Degree, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventTurnRight90Degree, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventTurnLeft90Degree, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UAnimInstancePlayerLocomotion::NativeBeginPlay()
{
    // The base class finds Player and DesiredMovementComp, so it has to run before either is read.
    Super::NativeBeginPlay();
    ACharacterPlayerBase* OwnerPlayer = Player.Get();
    if (!OwnerPlayer)
    {
        return;
    }
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    const FName ConfigID = OwnerPlayer->GetCharacterConfigID();
    const PlayerDataTable* Row =
        Config ? Config->GetDataRow<PlayerDataTable>(EDataTableConfigType::Player, ConfigID, FString())
               : nullptr;
    if (Row)
    {
        TurnInPlaceCooldownTime = Row->TurnInPlaceCooldownTime;
        bUseTurnInPlaceCameraTurning = Row->bUseTurnInPlaceCameraTurning;
        LeanData = Row->LeanSystemData;
        // Only these two values are copied into LeanSystem, where the graph can see them.
        // UpdateLean and ResetLean read the other lean settings straight from LeanData.
        LeanSystem.AcitveLeanthreshold = LeanData.AcitveLeanthreshold;
        LeanSystem.LeanBlendInOut = LeanData.LeanBlendInOut;
        bEnableLookAtFaceFeature = Row->bEnableLookAtFaceFeature;
        LookAtFaceInterp = Row->LookAtFaceInterp;
    }
    else
    {
        UE_LOG(LogPlayerAnimation, Warning,
               TEXT("%s: no player data row '%s'; the locomotion keeps its defaults"), *GetName(),
               *ConfigID.ToString());
    }
    // Begin play can run again with another component. The handle belongs to the component it came
    // from, so that one is remembered and unhooked first; otherwise one break could call ResetLean
    // twice.
    if (UDesiredMovementComponent* Bound = BoundDesiredMovement.Get())
    {
        Bound->OnDesiredBreakStarted.Remove(DesiredBreakHandle);
    }
    UDesiredMovementComponent* DesiredMovement = DesiredMovementComp.Get();
    BoundDesiredMovement = DesiredMovement;
    if (DesiredMovement)
    {
        DesiredBreakHandle = DesiredMovement->OnDesiredBreakStarted.AddUObject(
            this, &UAnimInstancePlayerLocomotion::ResetLean);
    }
}

void UAnimInstancePlayerLocomotion::NativeUpdateAnimation(float DeltaSeconds)
{
    // Refreshes InputMovement and bHasInputMovementBuffer, which the steps below read; running
    // them first would use last frame's input.
    Super::NativeUpdateAnimation(DeltaSeconds);
    const ACharacterPlayerBase* OwnerPlayer = Player.Get();
    UDesiredMovementComponent* DesiredMovement = DesiredMovementComp.Get();
    if (!OwnerPlayer || !DesiredMovement)
    {
        return;
    }
    UpdateTurnInPlace(*OwnerPlayer, *DesiredMovement, DeltaSeconds);
    const ULockTargetComponent* Lock = OwnerPlayer->GetLockTargetComponent();
    UpdateLean(Lock && Lock->HasLockingTarget(), *OwnerPlayer, DeltaSeconds);
    UpdateFaceLocation(*OwnerPlayer);
    bIsSprinting = OwnerPlayer->IsSprinting();
    UpdateStrafeBlend(*OwnerPlayer, DeltaSeconds);
    // Idle has to wait for the input to end and, when strafing, for the blend to slide out. With a
    // threshold of 0.1, a blend length of 0.3 still holds idle back; once it is 0.1 or less, idle
    // is allowed.
    bCanEnterIdle = !bHasInputMovementBuffer &&
                    !(OwnerPlayer->ShouldStrafe() && StrafeBlend.Size() > StrafeSlideOutEndThreshold);
}

// ---- Turn in place ----------------------------------------------------------------------------------

void UAnimInstancePlayerLocomotion::UpdateTurnInPlace(const ACharacterPlayerBase& OwnerPlayer,
                                                      UDesiredMovementComponent& DesiredMovement,
                                                      float DeltaSeconds)
{
    const ULockTargetComponent* Lock = OwnerPlayer.GetLockTargetComponent();
    // Turning in place is meant for a character that stands still with a locked target. In other
    // cases the movement component must be updating, so it is switched back on if an earlier turn
    // had stopped it.
    if (!(Lock && Lock->HasLockingTarget()) || bHasInputMovementBuffer)
    {
        if (!DesiredMovement.IsActiveUpdateDesiredMovement())
        {
            DesiredMovement.SetActiveUpdateDesiredMovement(true);
        }
        return;
    }
    const FRotator Wanted = bUseTurnInPlaceCameraTurning ? OwnerPlayer.GetMovementReferenceRotation()
                                                         : DesiredMovement.GetDesiredMovementRotation();
    StepTurnInPlace(Wanted, OwnerPlayer, DeltaSeconds);
    // Checked after the step, because the turn events raised there can change the direction.
    // During a turn the component is stopped and its rotation set to the actor's facing, so it
    // does not pull against the turn; with None it steers again.
    if (CharacterTurnDirection != ECharacterTurnDirection::None)
    {
        DesiredMovement.SetActiveUpdateDesiredMovement(false);
        DesiredMovement.ForceSetDesiredMovementToForwardVector();
    }
    else
    {
        DesiredMovement.SetActiveUpdateDesiredMovement(true);
    }
}

// Compares the wanted direction with the actor's facing and raises one of four events, by quarter.
// For a level rotation and an actor facing yaw 0, a wanted yaw of 60 scores Forward 0.5 and Right
// 0.87 and turns right; a wanted yaw of 150 scores Back 0.87 and Right 0.5 and turns by 180
// degrees; a wanted yaw of 30 scores Forward highest and resets.
void UAnimInstancePlayerLocomotion::StepTurnInPlace(const FRotator& WantedRotation, const AActor& Actor,
                                                    float DeltaSeconds)
{
    // Runs the timer set by StartTurn. With a cooldown of 0.5 and steps of 0.2 seconds it reads
    // 0.3, then 0.1, then falls below zero, is set to 0 and clears bIsTurning, so the third step
    // can choose a new turn.
    TurnInPlaceCooldownRemaining -= DeltaSeconds;
    if (TurnInPlaceCooldownRemaining < 0.0f)
    {
        TurnInPlaceCooldownRemaining = 0.0f;
        bIsTurning = false;
    }
    // No new choice is made while a turn is cooling down, so a moving camera cannot change the
    // turn halfway.
    if (bIsTurning && TurnInPlaceCooldownRemaining > 0.0f)
    {
        return;
    }
    const FVector Facing = Actor.GetActorForwardVector();
    const double ForwardDot = FVector::DotProduct(WantedRotation.Vector(), Facing);
    const double RightDot = FVector::DotProduct(WantedRotation.GetRightVector(), Facing);
    // Scores in float, so that directions equal up to rounding tie.
    const float Forward = static_cast<float>(FMath::Clamp(ForwardDot, 0.0, 1.0));
    const float Back = static_cast<float>(FMath::Clamp(-ForwardDot, 0.0, 1.0));
    // RightDot is positive when the actor faces to the right of the wanted direction, so the way
    // back is a left turn.
    const float Left = static_cast<float>(FMath::Clamp(RightDot, 0.0, 1.0));
    const float Right = static_cast<float>(FMath::Clamp(-RightDot, 0.0, 1.0));
    // The comparison is strict, so a tie wins nothing. At 135 degrees Back and Right are both
    // about 0.707 and the reset event is raised.
    const auto Beats = [](float Score, float A, float B, float C)
    { return Score > A && Score > B && Score > C; };
    if (Beats(Back, Forward, Left, Right))
    {
        OnEventTurn180Degree();
    }
    else if (Beats(Left, Forward, Back, Right))
    {
        OnEventTurnLeft90Degree();
    }
    else if (Beats(Right, Forward, Back, Left))
    {
        OnEventTurnRight90Degree();
    }
    else
    {
        // Forward is largest, or no score is.
        OnEventResetTurnning();
    }
}

// The timer starts only if no turn is under way, so a second call changes the direction without
// lengthening the cooldown.
void UAnimInstancePlayerLocomotion::StartTurn(ECharacterTurnDirection Direction)
{
    if (!bIsTurning)
    {
        TurnInPlaceCooldownRemaining = TurnInPlaceCooldownTime;
    }
    bIsTurning = true;
    CharacterTurnDirection = Direction;
}

// A script that handles the event replaces the C++ behaviour: the _Implementation runs only when
// the dispatch reports that no script took it. The three turn events below work the same way.
void UAnimInstancePlayerLocomotion::OnEventResetTurnning()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventResetTurnning")))
    {
        OnEventResetTurnning_Implementation();
    }
}

void UAnimInstancePlayerLocomotion::OnEventTurn180Degree()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventTurn180Degree")))
    {
        OnEventTurn180Degree_Implementation();
    }
}

void UAnimInstancePlayerLocomotion::OnEventTurnRight90Degree()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventTurnRight90Degree")))
    {
        OnEventTurnRight90Degree_Implementation();
    }
}

void UAnimInstancePlayerLocomotion::OnEventTurnLeft90Degree()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventTurnLeft90Degree")))
    {
        OnEventTurnLeft90Degree_Implementation();
    }
}

// ---- Lean, face and strafe ----------------------------------------------------------------------------

void UAnimInstancePlayerLocomotion::UpdateLean(bool bLocked, const AActor& Actor, float DeltaSeconds)
{
    // ResetLean starts this pause. Until it has run out the lean is inactive and LeanValue is not
    // touched.
    if (LeanResetCooldownRemaining > 0.0f)
    {
        LeanSystem.bActiveLean = false;
        LeanResetCooldownRemaining -= DeltaSeconds;
        return;
    }
    // Judged on the previous frame's LeanValue, as the new one is computed below. A locked target
    // keeps the lean active however small it is.
    LeanSystem.bActiveLean = FMath::Abs(LeanSystem.LeanValue) > LeanSystem.AcitveLeanthreshold || bLocked;
    const FRotator Rotation = Actor.GetActorRotation();
    // Normalising takes the short way round: from yaw 179 to -179 the raw difference is -358,
    // which becomes 2.
    const FRotator Change = (Rotation - LeanPreviousActorRotation).GetNormalized();
    // The target grows with the yaw turned since the last step. An intensity of 5 and a change of
    // 2 degrees aim for 10, which the interpolation then approaches.
    float Target = static_cast<float>(LeanData.LeanIntensity * Change.Yaw);
    Target = FMath::FInterpTo(LeanSystem.LeanValue, Target, DeltaSeconds, LeanData.LeanInterpSpeed);
    const float Limit = bLocked ? LeanData.LeanLockOnMaxLimit : LeanData.LeanMaxLimit;
    // A limit of zero or less means no clamp, so a data row can leave the lean unbounded.
    if (Limit > 0.0f)
    {
        Target = FMath::Clamp(Target, -Limit, Limit);
    }
    LeanSystem.LeanValue = Target;
    LeanPreviousActorRotation = Rotation;
}

// Called when a desired break starts. The present rotation becomes the new reference, so yaw
// turned before the break does not show up as lean later.
void UAnimInstancePlayerLocomotion::ResetLean()
{
    LeanSystem.LeanValue = 0.0f;
    LeanResetCooldownRemaining = LeanData.LeanResetCooldownTime;
    if (const AActor* Owner = GetOwningActor())
    {
        LeanPreviousActorRotation = Owner->GetActorRotation();
    }
}

void UAnimInstancePlayerLocomotion::UpdateFaceLocation(const ACharacterPlayerBase& OwnerPlayer)
{
    const ULockTargetComponent* Lock = OwnerPlayer.GetLockTargetComponent();
    const AActor* Target = OwnerPlayer.GetLockTargetActor();
    // On this return the last face location stays, so the look-at point does not jump when the
    // lock ends.
    if (!bEnableLookAtFaceFeature || !(Lock && Lock->HasLockingTarget()) || !Target)
    {
        return;
    }
    if (const ILookAtFaceInterface* Face = Cast<ILookAtFaceInterface>(Target))
    {
        // A target that has a face but does not allow looking at it keeps the last location. The
        // root below is only for targets without the interface.
        if (Face->CanLookAtFace())
        {
            LockTargetFaceLocation = Face->GetFaceLocation();
        }
        return;
    }
    const USceneComponent* Root = Target->GetRootComponent();
    LockTargetFaceLocation = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

void UAnimInstancePlayerLocomotion::UpdateStrafeBlend(const ACharacterPlayerBase& OwnerPlayer,
                                                      float DeltaSeconds)
{
    const EPlayerChargeState Charge = OwnerPlayer.GetHeavyChargeState();
    const bool bCharging =
        Charge == EPlayerChargeState::Progressing || Charge == EPlayerChargeState::Completed;
    // Holding a heavy charge narrows each axis separately. With a limit of 0.5, an input of (1,
    // -0.3) becomes (0.5, -0.3).
    const double Limit = bCharging ? ChargeAttackStrafeBlendLimit : 1.0;
    const FVector2D Target(FMath::Clamp(InputMovement.X, -Limit, Limit),
                           FMath::Clamp(InputMovement.Y, -Limit, Limit));
    // Lengths are compared, not directions: going from (1, 0) to (0, 0) uses the deceleration
    // speed, while reversing from (1, 0) to (-1, 0) has equal lengths and uses the acceleration
    // speed.
    const float Speed = StrafeBlend.SizeSquared() > Target.SizeSquared() ? StrafeBlendDecelerationSpeed
                                                                         : StrafeBlendAccelerationSpeed;
    StrafeBlend = FMath::Vector2DInterpTo(StrafeBlend, Target, DeltaSeconds, Speed);
    StrafeBlendForward = static_cast<float>(StrafeBlend.X);
    StrafeBlendRight = static_cast<float>(StrafeBlend.Y);
}
