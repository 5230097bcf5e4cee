/*
 * Moves an enemy from where it stands to a commanded waypoint while a montage supplies the timing,
 * in up to three phases: a turn on the spot, a move shaped by a curve, and an end section. The
 * command handler only stores parameters, and begin derives phase lengths and directions from
 * them, so the command has to arrive first. Each update then advances one clock, Elapsed, which
 * restarts between turn and move. Root motion mode and the agent counter are changed at begin and
 * given back at end, each guarded by its own flag.
 */
#include "Feature/Enemy/FSM/FSMAIRepositionToLocation.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Data/CurveVector.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogEnemyReposition, Log, All);

namespace
{
constexpr double MinTravelSquared = 1e-8;
constexpr double MetresToUnits = 100.0;
const int32 AgentCounter = static_cast<int32>(EAINotifyType::DisableCharacterAgent);

UAnimInstance* AnimInstanceOf(const ACharacterAIBase* Enemy)
{
    return Enemy && Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
}
} // namespace

IMPLEMENT_CLASS(UFSMAIRepositionToLocation, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, StartAnimTurnCurve, Edit);
    REFLECT_PROPERTY(Class, CurveVector, Edit);
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
}

UFSMAIRepositionToLocation::UFSMAIRepositionToLocation()
{
    AIStateType = EFSMAIStateType::Action;
    bShouldReceiveCommands = true;
}

void UFSMAIRepositionToLocation::OnReceiveCommand(UCommandBase* Command)
{
    bTimeOut = false;
    if (const UCommandRepositionToLocation* Reposition = Cast<UCommandRepositionToLocation>(Command))
    {
        WaypointLocation = Reposition->GetWaypointLocation();
        CurveVector = Reposition->GetCurveVector();
        TimeOutTimeLeft = Reposition->GetTimeOutTime();
        RepositionDuration = Reposition->GetRepositionTime();
        EarlyEndTime = Reposition->GetEarlyEndTime();
        StartAnimTurnCurve = Reposition->GetStartAnimTurnCurve();
        AnimMontage = Reposition->GetAnimMontage();
        StartSection = Reposition->GetStartSection();
        RepositionSection = Reposition->GetRepositionSection();
        EndSection = Reposition->GetEndSection();
        OnRepositionFinished = Reposition->OnRepositionFinished;
        DirectionTransformType = Reposition->GetDirectionTransformType();
        bEnableRootMotionOnEndSection = Reposition->GetEnableRootMotionOnEndSection();
        bTimeOut = Reposition->GetTimeOutTime() > 0.0f;
    }
    else if (Cast<UCommandStopRepositionToLocation>(Command))
    {
        // A stop command does not leave the state itself; it reports the same animation end that a
        // timeout reports.
        NotifyAnimationEnded();
    }
}

void UFSMAIRepositionToLocation::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
}

// Gives 0 for a missing montage, a None name or a name the montage lacks. Begin takes that 0 as a
// phase without length, so a missing start section skips the turn.
float UFSMAIRepositionToLocation::SectionLength(FName Section) const
{
    const int32 Index = AnimMontage && !Section.IsNone() ? AnimMontage->GetSectionIndex(Section) : INDEX_NONE;
    return Index == INDEX_NONE ? 0.0f : AnimMontage->GetSectionLength(Index);
}

void UFSMAIRepositionToLocation::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy)
    {
        return;
    }
    StartLocation = Enemy->GetActorLocation();
    // Cleared first, so that a begin without an anim instance cannot make the end restore a mode
    // saved in an earlier run.
    bRootMotionSaved = false;
    if (UAnimInstance* AnimInstance = AnimInstanceOf(Enemy))
    {
        SavedRootMotionMode = AnimInstance->RootMotionMode;
        bRootMotionSaved = true;
        // The update places the actor itself; root motion from the montage would add a second
        // movement on top.
        AnimInstance->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
    }
    // One hold of the agent check among those of other states and notifies.
    Enemy->RaiseNotifyCharacter(AgentCounter);
    bAgentCounterRaised = true;

    Elapsed = 0.0f;
    TurnDuration = 0.0f;
    bEndSectionReached = false;
    StartRotation = Enemy->GetActorRotation();
    WaypointLocation.Z += std::abs(StartLocation.Z) - std::abs(Enemy->GetCharacterFeetLocation().Z);

    const FVector Travel = WaypointLocation - StartLocation;
    // Closer than 1e-4 units there is no usable direction. The zero vector then makes
    // SideDirection zero as well.
    const FVector Direction =
        Travel.SizeSquared() < MinTravelSquared ? FVector::ZeroVector : Travel.GetSafeNormal();
    FacingRotation =
        (DirectionTransformType == EDirectionTransformType::RotateToOppositeDirection ? -Direction
                                                                                      : Direction)
            .Rotation();
    // Level and square to the path: travel along +X gives (1,0,0) x (0,0,1) = (0,-1,0), so a
    // positive curve Y bends towards -Y. A purely vertical path gives zero and no sideways offset.
    SideDirection = FVector::CrossProduct(Direction, FVector::UpVector).GetSafeNormal();

    // The named sections decide which phase the montage times. With a reposition section, the
    // start section times the turn and a positive commanded duration wins over the section's own
    // length. With only an end section the whole montage times the move; with neither it times the
    // turn.
    if (!AnimMontage)
    {
        UE_LOG(LogEnemyReposition, Warning, TEXT("%s (%s): no reposition montage; the reposition only times"),
               *Enemy->GetName(), *GetName());
    }
    else if (!RepositionSection.IsNone())
    {
        TurnDuration = SectionLength(StartSection);
        if (RepositionDuration <= 0.0f)
        {
            RepositionDuration = SectionLength(RepositionSection);
        }
    }
    else if (!EndSection.IsNone())
    {
        RepositionDuration = AnimMontage->GetPlayLength();
    }
    else
    {
        TurnDuration = AnimMontage->GetPlayLength();
    }
    if (!CurveVector && RepositionDuration > 0.0f)
    {
        UE_LOG(
            LogEnemyReposition, Warning,
            TEXT("%s (%s): no movement curve; the enemy stays until the reposition is stopped or times out"),
            *Enemy->GetName(), *GetName());
    }
    if (EarlyEndTime != 0.0f)
    {
        // Turns a lead before the end into a point on the clock: duration 2.0 and lead 0.5 give
        // 1.5. A lead of 3.0 is clamped to 0, which the update reads as no early end.
        EarlyEndTime = FMath::Max(0.0f, FMath::Min(RepositionDuration - EarlyEndTime, RepositionDuration));
    }
}

void UFSMAIRepositionToLocation::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    if (bTimeOut)
    {
        // Tested before the subtraction, so the end is reported one update after the time is used
        // up: 1.0 s in steps of 0.5 is reported on the third update.
        if (TimeOutTimeLeft <= 0.0f)
        {
            NotifyAnimationEnded();
        }
        TimeOutTimeLeft -= DeltaSeconds;
    }
    ACharacterAIBase* Enemy = AICharacter.Get();

    if (TurnDuration > 0.0f && TurnDuration > Elapsed)
    {
        if (Enemy && DirectionTransformType != EDirectionTransformType::None)
        {
            float Alpha = FMath::Clamp(Elapsed / TurnDuration, 0.0f, 1.0f);
            if (StartAnimTurnCurve)
            {
                Alpha = StartAnimTurnCurve->GetFloatValue(Alpha);
            }
            // Normalizing the difference takes the shorter way round: from -170 to 170 the raw 340
            // becomes -20, so half way the yaw is -180.
            const double Yaw =
                StartRotation.Yaw + Alpha * FRotator::NormalizeAxis(FacingRotation.Yaw - StartRotation.Yaw);
            Enemy->SetActorRotation(FRotator(0.0, Yaw, 0.0));
        }
        Elapsed += DeltaSeconds;
        return;
    }
    if (TurnDuration > 0.0f)
    {
        // Runs once, on the first update after the turn. Zeroing both makes the move start at the
        // beginning of its curve and keeps the turn branch closed.
        TurnDuration = 0.0f;
        Elapsed = 0.0f;
    }

    if (Elapsed < RepositionDuration)
    {
        if (Enemy && CurveVector)
        {
            const float Alpha =
                RepositionDuration > 0.0f ? FMath::Clamp(Elapsed / RepositionDuration, 0.0f, 1.0f) : 0.0f;
            const FVector Curve = CurveVector->GetVectorValue(Alpha);
            // Curve X is the fraction of the path, Y and Z are offsets in metres. For a waypoint
            // 400 units along +X, a curve value of (0.5, 1, 2) gives the start plus (200, -100,
            // 200).
            const FVector Location = StartLocation + (WaypointLocation - StartLocation) * Curve.X +
                                     SideDirection * (Curve.Y * MetresToUnits) +
                                     FVector(0.0, 0.0, Curve.Z * MetresToUnits);
            Enemy->SetActorLocation(Location, false, nullptr, ETeleportType::None);
            // The clock advances only when the enemy can be moved, so without a curve a positive
            // duration is never reached.
            Elapsed += DeltaSeconds;
        }
        if (EarlyEndTime > 0.0f && Elapsed >= EarlyEndTime)
        {
            GoToEndSection();
        }
    }
    if (Elapsed >= RepositionDuration)
    {
        if (EndSection.IsNone() || RepositionSection.IsNone())
        {
            if (!bEndSectionReached)
            {
                NotifyAnimationEnded();
            }
        }
        else
        {
            GoToEndSection();
        }
    }
}

// Update calls this again on later frames, so the flag limits it to one jump; repeated jumps would
// keep restarting the section.
void UFSMAIRepositionToLocation::GoToEndSection()
{
    if (RepositionSection.IsNone() || EndSection.IsNone() || bEndSectionReached)
    {
        return;
    }
    UAnimInstance* AnimInstance = AnimInstanceOf(AICharacter.Get());
    if (AnimInstance && AnimMontage)
    {
        AnimInstance->Montage_JumpToSection(EndSection, AnimMontage);
        if (bEnableRootMotionOnEndSection && bRootMotionSaved)
        {
            AnimInstance->SetRootMotionMode(SavedRootMotionMode);
        }
    }
    bEndSectionReached = true;
}

void UFSMAIRepositionToLocation::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (ACharacterAIBase* Enemy = AICharacter.Get())
    {
        if (UAnimInstance* AnimInstance = AnimInstanceOf(Enemy); AnimInstance && bRootMotionSaved)
        {
            AnimInstance->SetRootMotionMode(SavedRootMotionMode);
        }
        // Lowered only when this run raised it, as the counter is shared and an extra lowering
        // would cancel another holder's.
        if (bAgentCounterRaised)
        {
            Enemy->LowerNotifyCharacter(AgentCounter);
        }
        OnRepositionFinished.ExecuteIfBound();
    }
    bRootMotionSaved = false;
    bAgentCounterRaised = false;
    // The curves serve one run: a later begin without a new reposition command finds none and does
    // not move the enemy.
    CurveVector = nullptr;
    StartAnimTurnCurve = nullptr;
}
