/*
 * Brings the owning character to a target with a start montage and then plays an ending, which can
 * be fitted so that its strike lands at a set distance. StartMoveToTarget stores the request and
 * enters Approach; TickComponent turns and moves the owner until UpdateApproach calls BeginEnding;
 * the ended event of that montage leads through FinishMoveToTarget to the callback. Reset gives
 * back what the move changed and returns to Idle. Montage plays are marked with RequestCounter and
 * Phase, so that HandleMontageEnded can drop stale events.
 */
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogMoveToTarget, Log, All);

IMPLEMENT_ENUM(EMoveToTargetPhase, "/Script/Production")
{
    Enum.Value(EMoveToTargetPhase::Idle, "Idle");
    Enum.Value(EMoveToTargetPhase::Approach, "Approach");
    Enum.Value(EMoveToTargetPhase::Ending, "Ending");
}

IMPLEMENT_STRUCT(MoveToTargetRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Config, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bHasTargetLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TargetLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MetadataTags, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Direction, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UCharacterMoveToTargetConfig, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIgnoreVerticalMovement, Edit);
    REFLECT_PROPERTY(Class, bRotateToTarget, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadius, Edit);
    REFLECT_PROPERTY(Class, bMeasureToTargetCapsule, Edit);
    REFLECT_PROPERTY(Class, bFitEndingToStrike, Edit);
    REFLECT_PROPERTY(Class, StrikeTime, Edit);
    REFLECT_PROPERTY(Class, StrikeDistance, Edit);
    REFLECT_PROPERTY(Class, MinEndingRootMotionScale, Edit);
    REFLECT_PROPERTY(Class, MaxEndingPlayRate, Edit);
    REFLECT_PROPERTY(Class, RunThroughRootMotionScale, Edit);
    REFLECT_PROPERTY(Class, TimeoutSeconds, Edit);
    REFLECT_PROPERTY(Class, StartMontage, Edit);
    REFLECT_PROPERTY(Class, MinStartDuration, Edit);
    REFLECT_PROPERTY(Class, bUseStartSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, StartAccelerateDuration, Edit);
    REFLECT_PROPERTY(Class, MaxStartSpeed, Edit);
    REFLECT_PROPERTY(Class, StartSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, bUseEndMontage, Edit);
    REFLECT_PROPERTY(Class, EndSection, Edit);
    REFLECT_PROPERTY(Class, EndMontage, Edit);
    REFLECT_PROPERTY(Class, bUseEndSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, EndingDuration, Edit);
    REFLECT_PROPERTY(Class, MaxEndSpeed, Edit);
    REFLECT_PROPERTY(Class, EndSpeedCurve, Edit);
}

IMPLEMENT_CLASS(UCharacterMoveToTargetComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OwnerCharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MoveToTargetConfig, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentMontage, CPF_BlueprintVisible);
}

namespace
{
constexpr float KindaSmall = 1.1920929e-7f;

// Leaves out Z, so a rise or drop in the root motion does not count as ground covered.
double HorizontalLength(const FTransform& Transform)
{
    const FVector Translation = Transform.GetTranslation();
    return FVector(Translation.X, Translation.Y, 0.0).Size();
}
} // namespace

UCharacterMoveToTargetConfig::UCharacterMoveToTargetConfig()
{
    StartSpeedCurve.SpeedOption = EAlphaBlendOption::Cubic;
    StartSpeedCurve.bInvertSpeedOption = false;
    EndSpeedCurve.SpeedOption = EAlphaBlendOption::Cubic;
    EndSpeedCurve.bInvertSpeedOption = true;
}

// The ending is either a separate montage played from 0 or the EndSection of the start montage,
// with OutStartTime set to where that section begins. When the result is true OutMontage is not
// null, and callers use it unchecked.
bool UCharacterMoveToTargetConfig::GetEndPart(UAnimMontage*& OutMontage, float& OutStartTime) const
{
    OutMontage = nullptr;
    OutStartTime = 0.0f;
    if (bUseEndMontage)
    {
        OutMontage = EndMontage;
        return OutMontage != nullptr;
    }
    if (!StartMontage)
    {
        return false;
    }
    const int32 Index = StartMontage->GetSectionIndex(EndSection);
    if (Index == INDEX_NONE)
    {
        return false;
    }
    OutMontage = StartMontage;
    OutStartTime = StartMontage->CompositeSections[Index].GetTime();
    return true;
}

// Ground that the ending covers by root motion up to its strike. Without an ending it is 0, which
// UpdateApproach takes as a sign to use the acceptance radius.
float UCharacterMoveToTargetConfig::GetEndPartStrikeDistance() const
{
    UAnimMontage* Montage = nullptr;
    float StartTime = 0.0f;
    if (!GetEndPart(Montage, StartTime))
    {
        return 0.0f;
    }
    return static_cast<float>(
        HorizontalLength(Montage->ExtractRootMotionFromRange(StartTime, StartTime + StrikeTime)));
}

// Finds the factor that makes the remaining root motion stop StrikeDistance short of the target.
// At distance 300, strike distance 100 and root motion 400 it is 200 / 400 = 0.5. At distance 600
// the raw 1.25 is cut to 1, so root motion is not stretched, and a target that is too close gives
// MinScale.
float EndingRootMotionScale(float Distance, float StrikeDistance, float RootMotionDistance, float MinScale)
{
    const float Scale = RootMotionDistance > 0.0f ? (Distance - StrikeDistance) / RootMotionDistance : 1.0f;
    // The upper bound rises with a MinScale above 1, so the lower bound can't exceed it.
    return FMath::Clamp(Scale, MinScale, FMath::Max(MinScale, 1.0f));
}

// Speeds the montage up as its root motion shrinks, to keep the ground speed: a scale of 0.8 gives
// a rate of 1.25, and 0.8 * 1.25 is 1 again. A scale of 0.5 asks for 2 and is cut to MaxPlayRate,
// for example 1.5. The rate does not fall below 1.
float EndingPlayRateForScale(float Scale, float MaxPlayRate)
{
    if (Scale <= 0.0f)
    {
        return 1.0f;
    }
    return FMath::Clamp(1.0f / Scale, 1.0f, FMath::Max(MaxPlayRate, 1.0f));
}

UCharacterMoveToTargetComponent::UCharacterMoveToTargetComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UCharacterMoveToTargetComponent::UCharacterMoveToTargetComponent(const FObjectInitializer& ObjectInitializer)
    : UCharacterMoveToTargetComponent()
{
    (void)ObjectInitializer;
}

void UCharacterMoveToTargetComponent::BeginPlay()
{
    Super::BeginPlay();
    OwnerCharacter = Cast<ACharacterBase>(GetOwner());
    SetComponentTickEnabled(false);
}

void UCharacterMoveToTargetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Reset();
    Super::EndPlay(EndPlayReason);
}

void UCharacterMoveToTargetComponent::StartMoveToTargetActor(UCharacterMoveToTargetConfig* Config,
                                                             AActor* InTargetActor)
{
    // A null actor would otherwise make a request without a target, which StartMoveToTarget
    // answers by going straight to the ending.
    if (!InTargetActor)
    {
        return;
    }
    MoveToTargetRequest Request;
    Request.Config = Config;
    Request.TargetActor = InTargetActor;
    StartMoveToTarget(MoveTemp(Request));
}

// Cancels a move in progress without running its callback, even if the new request is then
// refused. On false the new callback is not run either. True means that the request was taken up:
// without a target the ending starts at once, and if it can't play, the callback has already
// reported an interruption.
bool UCharacterMoveToTargetComponent::StartMoveToTarget(MoveToTargetRequest Request)
{
    Reset();
    ACharacterBase* Owner = OwnerCharacter.Get();
    if (!Owner || !Request.Config || !Request.Config->StartMontage)
    {
        UE_LOG(LogMoveToTarget, Warning, TEXT("%s: move to target refused (%s)"), *GetNameSafe(GetOwner()),
               !Owner            ? TEXT("no owner")
               : !Request.Config ? TEXT("no config")
                                 : TEXT("no start montage"));
        return false;
    }
    MoveToTargetConfig = Request.Config;
    TargetActor = Request.TargetActor;
    bHasTargetLocation = Request.bHasTargetLocation;
    TargetLocation = Request.TargetLocation;
    MetadataTags = Request.MetadataTags;
    Direction = Request.Direction;
    OnMoveFinished = MoveTemp(Request.OnMoveFinished);
    // Must change before a montage is played, because PlayMoveMontage captures it for the ended
    // handler.
    ++RequestCounter;
    PhaseTime = 0.0f;
    TotalTime = 0.0f;
    StrikeOffset =
        MoveToTargetConfig->bFitEndingToStrike ? MoveToTargetConfig->GetEndPartStrikeDistance() : 0.0f;
    Phase = EMoveToTargetPhase::Approach;
    SetComponentTickEnabled(true);
    if (MoveToTargetConfig->bUseStartSpeedCurve && MoveToTargetConfig->StartAccelerateDuration <= 0.0f)
    {
        UE_LOG(LogMoveToTarget, Warning,
               TEXT("%s: StartAccelerateDuration %f is not above 0; the approach runs at full speed"),
               *GetNameSafe(MoveToTargetConfig), MoveToTargetConfig->StartAccelerateDuration);
    }

    if (TargetActor.IsValid() || bHasTargetLocation)
    {
        if (AActor* Target = TargetActor.Get())
        {
            Owner->ForceLookAtActor(Target);
        }
        if (PlayMoveMontage(MoveToTargetConfig->StartMontage, NAME_None) <= 0.0f)
        {
            UE_LOG(LogMoveToTarget, Warning, TEXT("%s: start montage %s did not play"), *GetNameSafe(Owner),
                   *GetNameSafe(Request.Config->StartMontage));
            Reset();
            return false;
        }
    }
    else
    {
        BeginEnding();
    }
    return true;
}

// The ended handler captures RequestCounter and Phase by value, so both must hold their new values
// before this is called. CurrentMontage and CurrentPlayID are replaced just when the montage
// really plays, which a length above 0 shows.
float UCharacterMoveToTargetComponent::PlayMoveMontage(UAnimMontage* Montage, FName Section)
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    if (!Owner)
    {
        return 0.0f;
    }
    CharacterPlayMontageInfo Info(Montage, Section, 1.0f, false);
    Info.MontageInfo->Metadata.Tags = MetadataTags;
    Info.MontageInfo->Metadata.Direction = Direction;
    Info.OnEnded.BindWeakLambda(
        this, [this, Request = RequestCounter, PlayPhase = Phase](UAnimMontage* Ended, bool bInterrupted)
        { HandleMontageEnded(Ended, bInterrupted, Request, PlayPhase); });
    const float Length = Owner->PlayMontage(Info, FVector::ZeroVector);
    if (Length > 0.0f)
    {
        CurrentMontage = Montage;
        CurrentPlayID = Info.PlayID;
    }
    return Length;
}

void UCharacterMoveToTargetComponent::HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted,
                                                         int32 Request, EMoveToTargetPhase PlayPhase)
{
    (void)Montage;
    // Starting the ending can interrupt the start montage. That event carries Approach while Phase
    // is already Ending, so it is dropped here and does not finish the move.
    if (Request != RequestCounter || PlayPhase != Phase || Phase == EMoveToTargetPhase::Idle)
    {
        return;
    }
    // The start montage ran out before the target was reached. The move goes on to its ending from
    // where the owner stands.
    if (Phase == EMoveToTargetPhase::Approach && !bInterrupted)
    {
        BeginEnding();
        return;
    }
    FinishMoveToTarget(bInterrupted);
}

void UCharacterMoveToTargetComponent::FinishMoveToTarget(bool bInterrupted)
{
    // The callback is taken out first because Reset unbinds it, and it runs last so that it can
    // start a new move without having it reset.
    FOnMoveToTargetFinished Callback = MoveTemp(OnMoveFinished);
    OnMoveFinished.Unbind();
    Reset();
    Callback.ExecuteIfBound(bInterrupted);
}

void UCharacterMoveToTargetComponent::Reset()
{
    const bool bWasMoving = Phase != EMoveToTargetPhase::Idle;
    // Set before the steps below, so that a montage event arriving during them is ignored.
    Phase = EMoveToTargetPhase::Idle;
    SetComponentTickEnabled(false);
    ACharacterBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponentBase* Movement = Owner ? Owner->GetCharacterMovementComponentBase() : nullptr;
    if (bHasSavedScale)
    {
        bHasSavedScale = false;
        // Another value than the one applied by this component means that other code has changed
        // the scale since, and that change is kept.
        if (Movement && Movement->HorizontalRootMotionScale == AppliedHorizontalScale)
        {
            SetHorizontalRootMotionScale(SavedHorizontalScale);
        }
    }
    // Needs CurrentMontage, so it comes before that field is cleared.
    SetEndingPlayRate(1.0f);
    bFitDone = false;
    OnMoveFinished.Unbind();
    MoveToTargetConfig = nullptr;
    CurrentMontage = nullptr;
    CurrentPlayID = FGuid();
    TargetActor.Reset();
    bHasTargetLocation = false;
    // An idle component leaves the owner's rotation alone, so the Reset at the start of a move
    // does not stop a turn that this component did not begin.
    if (bWasMoving && Owner)
    {
        Owner->StopSmoothRotation();
    }
}

// Ends the move without running its callback. The montage is stopped just during Approach and on
// request; an ending that is under way plays on.
void UCharacterMoveToTargetComponent::StopMoveToTarget(bool bStopStartMontage)
{
    const EMoveToTargetPhase WasPhase = Phase;
    UAnimMontage* Montage = CurrentMontage;
    const FGuid PlayID = CurrentPlayID;
    Reset();
    if (bStopStartMontage && WasPhase == EMoveToTargetPhase::Approach)
    {
        StopMontageIfCurrent(Montage, PlayID);
    }
}

void UCharacterMoveToTargetComponent::StopMontageIfCurrent(UAnimMontage* Montage, const FGuid& PlayID) const
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    // The play ID is compared as well, so that a later play of the same montage is not stopped by
    // mistake.
    if (!Owner || !Montage || Owner->GetLastPlayMontageInfo().PlayID != PlayID)
    {
        return;
    }
    if (UAnimInstance* Anim = Owner->GetMesh() ? Owner->GetMesh()->GetAnimInstance() : nullptr)
    {
        Anim->Montage_StopWithBlendOut(Montage->BlendOut, Montage);
    }
}

FVector UCharacterMoveToTargetComponent::GetVectorToTarget() const
{
    const ACharacterBase* Owner = OwnerCharacter.Get();
    if (!Owner)
    {
        return FVector::ZeroVector;
    }
    const AActor* Target = TargetActor.Get();
    // Without a live actor this uses TargetLocation, which has a meaning just when
    // bHasTargetLocation is set. UpdateApproach and FollowTarget therefore check HasTarget before
    // they measure.
    FVector Vector = (Target ? Target->GetActorLocation() : TargetLocation) - Owner->GetActorLocation();
    if (!MoveToTargetConfig || MoveToTargetConfig->bIgnoreVerticalMovement)
    {
        Vector.Z = 0.0;
    }
    return Vector;
}

// Measures between the two actor locations, or up to the target's capsule if the config asks for
// it: 250 with a radius of 40 gives 210. The result is negative when the owner is closer than the
// radius. A plain location, or an actor that is not an ACharacterBase, is measured without this
// reduction.
float UCharacterMoveToTargetComponent::GetDistanceToTarget() const
{
    float Distance = static_cast<float>(GetVectorToTarget().Size());
    if (MoveToTargetConfig && MoveToTargetConfig->bMeasureToTargetCapsule)
    {
        if (const ACharacterBase* Target = Cast<ACharacterBase>(TargetActor.Get()))
        {
            if (const UCapsuleComponent* Capsule = Target->GetCapsuleComponent())
            {
                Distance -= Capsule->GetScaledCapsuleRadius();
            }
        }
    }
    return Distance;
}

bool UCharacterMoveToTargetComponent::HasTarget() const
{
    return bHasTargetLocation || TargetActor.IsValid();
}

void UCharacterMoveToTargetComponent::TurnToTarget() const
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    // The owner turns just towards a live actor; a fixed target location does not turn it.
    if (!Owner || !TargetActor.IsValid() || !MoveToTargetConfig || !MoveToTargetConfig->bRotateToTarget)
    {
        return;
    }
    const float Speed =
        Owner->SmoothRotationComponent ? Owner->SmoothRotationComponent->DefaultSmoothRotationSpeed : 0.0f;
    Owner->SmoothRotateTo(GetVectorToTarget().Rotation(), Speed);
}

void UCharacterMoveToTargetComponent::MoveAlong(const FVector& Vector, float Speed, float DeltaSeconds) const
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    if (!Owner)
    {
        return;
    }
    // Closer than 0.0001 units to the target there is no useful direction, so the owner is moved
    // by zero.
    const FVector Unit = Vector.SizeSquared() < 1e-8 ? FVector::ZeroVector : Vector.GetSafeNormal();
    Owner->AddMoveSmooth(Unit * Speed, DeltaSeconds);
}

void UCharacterMoveToTargetComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (Phase == EMoveToTargetPhase::Idle)
    {
        return;
    }
    if (!OwnerCharacter.IsValid() || !MoveToTargetConfig)
    {
        FinishMoveToTarget(true);
        return;
    }
    TotalTime += DeltaTime;
    // TotalTime runs on through both phases, so the limit covers the whole move and not just the
    // approach. A limit of 0 turns it off.
    if (MoveToTargetConfig->TimeoutSeconds > KindaSmall && TotalTime > MoveToTargetConfig->TimeoutSeconds)
    {
        // Both are copied because finishing clears them. The callback runs before the stop and may
        // play another montage, which the ID check then spares.
        UAnimMontage* Montage = CurrentMontage;
        const FGuid PlayID = CurrentPlayID;
        FinishMoveToTarget(true);
        StopMontageIfCurrent(Montage, PlayID);
        return;
    }
    // Nothing in this branch ends the phase. That is left to the montage's ended event or the
    // timeout, while this code turns and moves the owner.
    if (Phase == EMoveToTargetPhase::Ending)
    {
        const UCharacterMoveToTargetConfig* Config = MoveToTargetConfig;
        if (Config->bFitEndingToStrike)
        {
            FollowTarget();
        }
        // A fitted ending keeps following the target until FollowTarget sets bFitDone; any other
        // does so for EndingDuration seconds.
        const bool bMoves = Config->bFitEndingToStrike ? !bFitDone : PhaseTime < Config->EndingDuration;
        if (bMoves && HasTarget())
        {
            PhaseTime += DeltaTime;
            TurnToTarget();
            if (Config->bUseEndSpeedCurve)
            {
                const float Alpha = Config->EndingDuration > 0.0f
                                        ? FMath::Clamp(PhaseTime / Config->EndingDuration, 0.0f, 1.0f)
                                        : 0.0f;
                MoveAlong(GetVectorToTarget(),
                          Config->EndSpeedCurve.GetSpeedFactor(Alpha) * Config->MaxEndSpeed, DeltaTime);
            }
        }
        return;
    }
    UpdateApproach(DeltaTime);
}

float UCharacterMoveToTargetComponent::StartSpeedAlpha() const
{
    const float Duration = MoveToTargetConfig->StartAccelerateDuration;
    if (Duration <= 0.0f)
    {
        // No acceleration time: the approach runs at full speed (logged when the move starts).
        return 1.0f;
    }
    // With a duration of 0.6, a PhaseTime of 0.15 gives 0.25, and from 0.6 on the result stays at
    // 1.
    return FMath::Clamp(PhaseTime / Duration, 0.0f, 1.0f);
}

void UCharacterMoveToTargetComponent::UpdateApproach(float DeltaSeconds)
{
    // A target lost on the way, such as a destroyed actor, leads to the ending instead of
    // cancelling the move.
    if (!HasTarget())
    {
        BeginEnding();
        return;
    }
    TurnToTarget();
    const UCharacterMoveToTargetConfig* Config = MoveToTargetConfig;
    // A fitted ending starts from further out, by the ground its own root motion covers. With 180
    // units of root motion and a strike distance of 120 it starts at 300, and the root motion then
    // brings the owner to 120.
    const float Reach = Config->bFitEndingToStrike && StrikeOffset > 0.0f
                            ? StrikeOffset + Config->StrikeDistance
                            : Config->AcceptanceRadius;
    const bool bPastMinimum = TotalTime >= Config->MinStartDuration;
    const float Distance = GetDistanceToTarget();
    if (bPastMinimum && Distance <= Reach)
    {
        BeginEnding();
        return;
    }
    // Without the curve this code adds no movement; it just waits for the distance to be met or
    // for the start montage to end.
    if (!Config->bUseStartSpeedCurve)
    {
        return;
    }
    PhaseTime += DeltaSeconds;
    float Speed = Config->StartSpeedCurve.GetSpeedFactor(StartSpeedAlpha()) * Config->MaxStartSpeed;
    if (DeltaSeconds > 0.0f)
    {
        // Limits the step so that the owner does not run past Reach. At distance 350, reach 300
        // and a tick of 0.1 the speed is at most 500, which covers just the missing 50. An owner
        // already inside Reach, but held back by MinStartDuration, gets 0 and does not move
        // backwards.
        Speed = FMath::Max(FMath::Min(Speed, (Distance - Reach) / DeltaSeconds), 0.0f);
    }
    MoveAlong(GetVectorToTarget(), Speed, DeltaSeconds);
    // The limited step aims exactly at Reach, so one unit of tolerance lets the ending start in
    // this tick even if rounding leaves the owner slightly short.
    if (bPastMinimum && GetDistanceToTarget() <= Reach + 1.0f)
    {
        BeginEnding();
    }
}

void UCharacterMoveToTargetComponent::BeginEnding()
{
    PhaseTime = 0.0f;
    // Set before the ending is played, so that its handler captures Ending and the handler of the
    // start montage becomes stale.
    Phase = EMoveToTargetPhase::Ending;
    UAnimMontage* EndMontage = nullptr;
    float StartTime = 0.0f;
    if (!MoveToTargetConfig || !MoveToTargetConfig->GetEndPart(EndMontage, StartTime))
    {
        FinishMoveToTarget(true);
        return;
    }
    EndPartStartTime = StartTime;
    const FName Section = MoveToTargetConfig->bUseEndMontage ? NAME_None : MoveToTargetConfig->EndSection;
    if (PlayMoveMontage(EndMontage, Section) <= 0.0f)
    {
        FinishMoveToTarget(true);
        return;
    }
    ACharacterBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponentBase* Movement = Owner ? Owner->GetCharacterMovementComponentBase() : nullptr;
    if (MoveToTargetConfig->bFitEndingToStrike && Movement)
    {
        // The scale found here is the base that fitted scales are multiplied with: a base of 0.5
        // and a fit of 0.8 give 0.4. Reset goes back to this base.
        SavedHorizontalScale = Movement->HorizontalRootMotionScale;
        bHasSavedScale = true;
        AppliedHorizontalScale = SavedHorizontalScale;
        AppliedPlayRate = 1.0f;
        bFitDone = false;
        // Fits once right away, so that the ending does not begin with an unfitted scale until the
        // next tick.
        FollowTarget();
    }
}

// Fits the rest of the ending to where the target is now. The root motion left before the strike
// is measured anew on each call, so a target that moves during the ending changes the scale and
// play rate. Once bFitDone is set, further calls do nothing.
void UCharacterMoveToTargetComponent::FollowTarget()
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponentBase* Movement = Owner ? Owner->GetCharacterMovementComponentBase() : nullptr;
    UAnimInstance* Anim = Owner && Owner->GetMesh() ? Owner->GetMesh()->GetAnimInstance() : nullptr;
    if (bFitDone || !Movement || !Anim || !CurrentMontage || !bHasSavedScale)
    {
        return;
    }
    const UCharacterMoveToTargetConfig* Config = MoveToTargetConfig;
    // Either other code has set its own scale or the montage no longer plays. The fit gives up and
    // leaves the scale as it is, so as not to overwrite the other value.
    if (Movement->HorizontalRootMotionScale != AppliedHorizontalScale ||
        !Anim->Montage_IsPlaying(CurrentMontage))
    {
        bFitDone = true;
        SetEndingPlayRate(1.0f);
        return;
    }
    const float Position = Anim->Montage_GetPosition(CurrentMontage);
    // Montage positions count from the start of the whole montage, so the start of the section is
    // added: a section at 1.2 with a StrikeTime of 0.5 strikes at 1.7.
    const float StrikeAt = EndPartStartTime + Config->StrikeTime;
    const double Remaining =
        Position < StrikeAt ? HorizontalLength(CurrentMontage->ExtractRootMotionFromRange(Position, StrikeAt))
                            : 0.0;
    // Below one unit of remaining root motion the quotient in EndingRootMotionScale would swing
    // wildly, and there is hardly anything left to fit.
    if (Remaining >= 1.0 && HasTarget())
    {
        const float Scale =
            EndingRootMotionScale(GetDistanceToTarget(), Config->StrikeDistance,
                                  static_cast<float>(Remaining), Config->MinEndingRootMotionScale);
        SetHorizontalRootMotionScale(Scale * SavedHorizontalScale);
        SetEndingPlayRate(EndingPlayRateForScale(Scale, Config->MaxEndingPlayRate));
        return;
    }
    // The strike is reached or the target is gone. The rest of the ending runs at normal speed
    // with its own root motion scale, still relative to the saved base.
    bFitDone = true;
    SetEndingPlayRate(1.0f);
    SetHorizontalRootMotionScale(Config->RunThroughRootMotionScale * SavedHorizontalScale);
}

void UCharacterMoveToTargetComponent::SetEndingPlayRate(float Rate)
{
    // FollowTarget calls this on each tick, so an unchanged rate is not passed to the montage
    // again.
    if (Rate == AppliedPlayRate)
    {
        return;
    }
    AppliedPlayRate = Rate;
    ACharacterBase* Owner = OwnerCharacter.Get();
    UAnimInstance* Anim = Owner && Owner->GetMesh() ? Owner->GetMesh()->GetAnimInstance() : nullptr;
    if (Anim && CurrentMontage)
    {
        Anim->Montage_SetPlayRate(CurrentMontage, Rate);
    }
}

void UCharacterMoveToTargetComponent::SetHorizontalRootMotionScale(float Scale)
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponentBase* Movement = Owner ? Owner->GetCharacterMovementComponentBase() : nullptr;
    if (!Movement)
    {
        return;
    }
    // Remembered so that FollowTarget and Reset can tell this component's scale from one set by
    // other code. Both compare for exact equality, so the movement component must hold this very
    // value.
    AppliedHorizontalScale = Scale;
    ScaleRootMotion RootMotionScale;
    RootMotionScale.HorizontalScale = Scale;
    // The vertical scale is passed through as it stands, because both axes are set in one call and
    // just the horizontal one is fitted.
    RootMotionScale.VerticalScale = Movement->VerticalRootMotionScale;
    Owner->SetAxisRootMotionScale(RootMotionScale);
}
