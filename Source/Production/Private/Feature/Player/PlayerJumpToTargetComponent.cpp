/*
 * Moves the player along a root motion arc towards a target while a montage plays, landing either
 * behind the target or in front of it. StartJumpToTarget picks the target, checks space and floor,
 * shapes the arc and scales the montage's play rate, then hands over to StartSmoothJump, which
 * applies the arc and turns ticking on. While ticking, the arc's time is kept in step with the
 * montage position. The component holds the state of one jump at a time, and StopSmoothJump clears
 * it, so both start methods call it first.
 */
#include "Feature/Player/PlayerJumpToTargetComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/RootMotionSource_JumpToTarget.h"
#include "Feature/Player/Targeting/NotifyJumpToTarget.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerJumpToTarget, Log, All);

IMPLEMENT_CLASS(UPlayerJumpToTargetComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObstacleObjectTypes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FloorCheckSpacing, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaxFloorDrop, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bDebug, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, MeasureSafeJumpDistance, {"Target", "MaxDistance"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, StopSmoothJump, {}, FUNC_BlueprintCallable);
}

namespace
{
// This is the square of 1.0e-4, because it is compared with a squared length; both thresholds
// therefore mean the same distance.
constexpr double NearlyZeroDirectionSquared = 1.0e-8;
constexpr double NearlyZeroDirectionComponent = 1.0e-4;
constexpr float NearlyZeroTime = 1.0e-4f;
// The probe start floats this far above the target's feet.
constexpr double StartAboveFeet = 2.0;
// A jump arc overrides every other root motion of the player.
constexpr uint16 JumpArcPriority = 500;
// The progress curve is stepped this finely, then halved this often, to find when the jump
// passes over the target.
constexpr int32 ProgressSteps = 64;
// Twelve halvings of one 1/64 step narrow the time to 1/262144 of the jump.
constexpr int32 ProgressHalvings = 12;

// Returns a unit vector in the ground plane, or exactly zero when the horizontal part is shorter
// than 1.0e-4. Callers test for that zero and choose their own fallback direction.
FVector HorizontalDirection(const FVector& Vector)
{
    const FVector Flat(Vector.X, Vector.Y, 0.0);
    return Flat.SizeSquared() < NearlyZeroDirectionSquared ? FVector::ZeroVector : Flat.GetSafeNormal();
}

// The capsule's radius under the smaller horizontal scale.
float ScaledRadius(const UCapsuleComponent& Capsule)
{
    const FVector Scale = Capsule.GetComponentTransform().GetScale3D();
    return Capsule.GetUnscaledCapsuleRadius() * float(FMath::Min(Scale.X, Scale.Y));
}

void AppendAttachedActors(const AActor* Actor, TArray<AActor*>& OutActors)
{
    if (!Actor)
    {
        return;
    }
    // GetAttachedActors empties the array it is given (second argument), so a local one is filled
    // and then appended; passing OutActors would drop what an earlier call had added. The third
    // argument includes actors attached to attached actors.
    TArray<AActor*> Attached;
    Actor->GetAttachedActors(Attached, true, true);
    OutActors.Append(Attached);
}
} // namespace

UPlayerJumpToTargetComponent::UPlayerJumpToTargetComponent()
{
    // Ticking is allowed but starts switched off; StartSmoothJump turns it on and StopSmoothJump
    // turns it off again.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UPlayerJumpToTargetComponent::UPlayerJumpToTargetComponent(const FObjectInitializer& ObjectInitializer)
    : UPlayerJumpToTargetComponent()
{
    (void)ObjectInitializer;
}

void UPlayerJumpToTargetComponent::BeginPlay()
{
    Super::BeginPlay();
    // With an owner of another class this stays null, and then the start methods return false and
    // MeasureSafeJumpDistance returns 0.
    OwnerCharacter = Cast<ACharacterPlayerBase>(GetOwner());
}

void UPlayerJumpToTargetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Runs before the base class ends play, so that the root motion source and the changed play
    // rate do not outlive the component.
    StopSmoothJump();
    Super::EndPlay(EndPlayReason);
}

// The owner itself is not in the list; the path queries receive it separately as their first
// argument. A null Target adds nothing.
TArray<AActor*> UPlayerJumpToTargetComponent::GetIgnoredActors(AActor* Target) const
{
    TArray<AActor*> Ignored;
    AppendAttachedActors(GetOwner(), Ignored);
    AppendAttachedActors(Target, Ignored);
    if (Target)
    {
        Ignored.Add(Target);
    }
    return Ignored;
}

// Measures how far past the target the owner's capsule can travel, up to MaxDistance, with nothing
// in its way and floor below. The way starts at the target's edge and continues in the direction
// from owner to target. First one capsule query shortens the way to the first obstacle, then floor
// probes walk along what is left.
float UPlayerJumpToTargetComponent::MeasureSafeJumpDistance(AActor* Target, float MaxDistance) const
{
    const ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    if (!Owner || MaxDistance <= 0.0f)
    {
        return 0.0f;
    }
    if (!Target)
    {
        UE_LOG(LogPlayerJumpToTarget, Warning, TEXT("%s: no target to measure a safe jump beyond"),
               *Owner->GetName());
        return 0.0f;
    }
    const UCapsuleComponent* OwnerCapsule = Owner->GetCapsuleComponent();
    const double OwnerHalfHeight = OwnerCapsule ? OwnerCapsule->GetScaledCapsuleHalfHeight() : 0.0;
    double TargetRadius = 0.0;
    double TargetHalfHeight = OwnerHalfHeight;
    const ACharacter* TargetCharacter = Cast<ACharacter>(Target);
    if (const UCapsuleComponent* TargetCapsule =
            TargetCharacter ? TargetCharacter->GetCapsuleComponent() : nullptr)
    {
        TargetRadius = ScaledRadius(*TargetCapsule);
        const double HalfHeight = TargetCapsule->GetScaledCapsuleHalfHeight();
        // A target without a usable capsule height is treated as being as tall as the owner, so
        // that its feet can still be estimated.
        TargetHalfHeight = HalfHeight > 0.0 ? HalfHeight : OwnerHalfHeight;
    }

    const FVector TargetLocation = Target->GetActorLocation();
    FVector Direction = HorizontalDirection(TargetLocation - Owner->GetActorLocation());
    if (FMath::Abs(Direction.X) <= NearlyZeroDirectionComponent &&
        FMath::Abs(Direction.Y) <= NearlyZeroDirectionComponent)
    {
        // The target stands on the owner's spot: measure along the way the owner faces.
        Direction = HorizontalDirection(Owner->GetActorForwardVector());
    }
    const double TargetFeetZ = TargetLocation.Z - TargetHalfHeight;
    FVector Start = TargetLocation + Direction * TargetRadius;
    // Puts the owner's capsule centre where its bottom would float 2 units above the target's
    // feet; starting level with the floor could make the floor itself count as an obstacle.
    Start.Z = TargetFeetZ + OwnerHalfHeight + StartAboveFeet;

    const TArray<AActor*> Ignored = GetIgnoredActors(Target);
    const FVector End = Start + Direction * MaxDistance;
    FHitResult Hit;
    // Hit.Time is the fraction of the way covered before the hit: 0.4 of a MaxDistance of 200
    // leaves 80. A clear way gives MaxDistance unchanged, which lets StartJumpToTarget compare the
    // result with >=.
    const float Distance = FGameCoreLibrary::FindCapsulePathHit(Owner, &Start, &End, 0.0f, false,
                                                                ObstacleObjectTypes, Ignored, Hit)
                               ? Hit.Time * MaxDistance
                               : MaxDistance;

    // Floor under the start, then every Spacing along the free way, the last probe at its end.
    const float Spacing = FMath::Max(FloorCheckSpacing, MinFloorCheckSpacing);
    const double BottomZ = TargetFeetZ - MaxFloorDrop;
    float LastWithFloor = 0.0f;
    for (int32 Step = 0;; ++Step)
    {
        // With Spacing 50 and Distance 120 the probes fall at 0, 50, 100 and 120. If the one at
        // 100 finds no floor, the result is 50; if the very first finds none, it is 0.
        const float Probe = FMath::Min(Step * Spacing, Distance);
        FHitResult Floor;
        if (!FGameCoreLibrary::FindCapsulePathFloor(Owner, Start + Direction * Probe, Start.Z, BottomZ,
                                                    ObstacleObjectTypes, Ignored, Floor))
        {
            return LastWithFloor;
        }
        LastWithFloor = Probe;
        if (Probe >= Distance)
        {
            return Distance;
        }
    }
}

// Applies a finished arc and records the montage span it belongs to. The montage must already be
// playing, since its current position becomes the start of that span. On failure any earlier jump
// has still been stopped.
bool UPlayerJumpToTargetComponent::StartSmoothJump(AActor* Target, UAnimMontage* Montage, float EndTime,
                                                   TSharedPtr<RootMotionSource_JumpToTarget> Arc)
{
    StopSmoothJump();
    ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponent* Movement = Owner ? Owner->GetCharacterMovement() : nullptr;
    USkeletalMeshComponent* Mesh = Owner ? Owner->GetMesh() : nullptr;
    UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance() : nullptr;
    if (!Movement || !Anim || !Montage || !Anim->Montage_IsPlaying(Montage) || !Arc.IsValid())
    {
        UE_LOG(LogPlayerJumpToTarget, Warning,
               TEXT("%s: a jump to target needs the player, its movement, a playing montage and an arc"),
               *GetNameSafe(GetOwner()));
        return false;
    }
    RootMotionSourceID = Movement->ApplyRootMotionSource(Arc);
    JumpTarget = Target;
    JumpMontage = Montage;
    // Start and end are montage positions, not elapsed time, so KeepArcInStep can turn the montage
    // position into a fraction of the jump whatever the play rate is.
    JumpStartTime = Anim->Montage_GetPosition(Montage);
    JumpEndTime = EndTime;
    SetComponentTickEnabled(true);
    return true;
}

// Can be called when no jump is running, and repeatedly: an ID of 0 means that no source was
// applied. It also restores the play rate and forgets the notify, so a caller that needs either
// afterwards must keep its own copy.
void UPlayerJumpToTargetComponent::StopSmoothJump()
{
    SetComponentTickEnabled(false);
    ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponent* Movement = IsValid(Owner) ? Owner->GetCharacterMovement() : nullptr;
    if (Movement && RootMotionSourceID != 0)
    {
        Movement->RemoveRootMotionSourceByID(RootMotionSourceID);
    }
    RootMotionSourceID = 0;
    JumpTarget.Reset();
    JumpMontage.Reset();
    ActiveNotify.Reset();
    PlayRateOverride.Restore();
}

void UPlayerJumpToTargetComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    USkeletalMeshComponent* Mesh = IsValid(Owner) ? Owner->GetMesh() : nullptr;
    UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance() : nullptr;
    UAnimMontage* Montage = JumpMontage.Get();
    // A montage that was stopped or has finished ends the jump, so the arc does not carry the
    // player on without its animation.
    if (!Anim || !Montage || !Anim->Montage_IsPlaying(Montage))
    {
        StopSmoothJump();
        return;
    }
    // Owner needs no check of its own here: Anim could be found only through a valid Owner.
    UCharacterMovementComponent* Movement = Owner->GetCharacterMovement();
    const TSharedPtr<FRootMotionSource> Arc =
        Movement ? Movement->GetRootMotionSourceByID(RootMotionSourceID) : TSharedPtr<FRootMotionSource>();
    if (!Arc.IsValid())
    {
        // The movement component no longer has the source, so there is nothing left to keep in
        // step. ActiveNotify and the rate override stay as they are until StopSmoothJump runs, for
        // example when the notify ends.
        SetComponentTickEnabled(false);
        return;
    }
    KeepArcInStep(Anim->Montage_GetPosition(Montage), *Arc);
}

void UPlayerJumpToTargetComponent::KeepArcInStep(float MontagePosition, FRootMotionSource& Arc) const
{
    const float Window = JumpEndTime - JumpStartTime;
    const float Duration = Arc.GetDuration();
    // Both values are used as divisors below.
    if (Window <= NearlyZeroTime || Duration <= NearlyZeroTime)
    {
        return;
    }
    const float Wanted = FMath::Clamp((MontagePosition - JumpStartTime) / Window, 0.0f, 1.0f);
    // Small differences are left alone, so the arc runs on its own clock instead of being set on
    // each tick.
    if (FMath::Abs(Wanted - Arc.GetTime() / Duration) > ArcResyncTolerance)
    {
        Arc.SetTime(Wanted * Duration);
    }
}

UNotifyJumpToTarget* UPlayerJumpToTargetComponent::GetActiveNotify() const
{
    return ActiveNotify.Get();
}

// Finds where the owner's capsule centre should end up, on the line through owner and target, and
// requires floor there. OutLanding is written only on success.
bool UPlayerJumpToTargetComponent::FindLandingPoint(const JumpToTargetSettings& Settings, AActor* Target,
                                                    bool bBehind, FVector& OutLanding) const
{
    const ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    if (!Owner || !Target)
    {
        return false;
    }
    const UCapsuleComponent* OwnerCapsule = Owner->GetCapsuleComponent();
    const double H = OwnerCapsule ? OwnerCapsule->GetScaledCapsuleHalfHeight() : 0.0;
    const ACharacter* TargetCharacter = Cast<ACharacter>(Target);
    const UCapsuleComponent* TargetCapsule =
        TargetCharacter ? TargetCharacter->GetCapsuleComponent() : nullptr;
    const double Radius = TargetCapsule ? ScaledRadius(*TargetCapsule) : 0.0;
    const FVector S = Owner->GetActorLocation();
    const FVector T = Target->GetActorLocation();
    FVector U = HorizontalDirection(T - S);
    if (U.IsZero())
    {
        // Owner and target share a spot, so there is no line between them and the world X axis
        // stands in. For a landing in front this has no effect, as Along is then 0 for any Reach
        // that is not negative.
        U = FVector(1.0, 0.0, 0.0);
    }
    const double Distance = FVector(T.X - S.X, T.Y - S.Y, 0.0).Size();
    const double Reach = Radius + Settings.LandingDistance;
    // With Distance 300, Radius 40 and LandingDistance 60, Reach is 100: the landing lies 400 away
    // when behind and 200 away when in front. An owner already closer than Reach gets 0 and jumps
    // in place instead of backwards.
    const double Along = bBehind ? Reach + Distance : FMath::Max(Distance - Reach, 0.0);
    // MaxJumpDistance cuts the jump short. For a landing behind, StartJumpToTarget has already
    // checked that the full length fits, because a cut one could end on the target.
    FVector Landing = S + U * FMath::Min(Along, double(Settings.MaxJumpDistance));
    Landing.Z = T.Z;
    const double TargetFeet = TargetCapsule ? T.Z - TargetCapsule->GetScaledCapsuleHalfHeight() : T.Z;
    // The floor search reaches from above both the target's centre and the owner's standing height
    // down to MaxFloorDrop below the lower of the two possible feet heights, so it copes with
    // capsules of different sizes.
    const double Top = FMath::Max(TargetFeet + H, T.Z) + H;
    const double Bottom = FMath::Min(T.Z - H, TargetFeet) - MaxFloorDrop;
    FHitResult Floor;
    if (!FGameCoreLibrary::FindCapsulePathFloor(Owner, Landing, Top, Bottom, ObstacleObjectTypes,
                                                GetIgnoredActors(Target), Floor))
    {
        return false;
    }
    // The floor point is raised to a capsule centre: with a half height of 90 and floor at 0, the
    // landing is at 92.
    Landing.Z = Floor.ImpactPoint.Z + H + StartAboveFeet;
    OutLanding = Landing;
    return true;
}

namespace
{
// The arc's height raised, for a jump over the target, so that it clears the target's top.
float ClearedArcHeight(const RootMotionSource_JumpToTarget& Arc, const FVector& TargetLocation,
                       double TargetTop)
{
    const FVector Start = Arc.StartLocation;
    const FVector End = Arc.TargetLocation;
    const double Length = FVector(End.X - Start.X, End.Y - Start.Y, 0.0).Size();
    // A vertical or in-place jump has no horizontal way to divide by, so its height stays
    // unchanged.
    if (Length <= NearlyZeroDirectionComponent)
    {
        return Arc.ArcHeight;
    }
    // The share of the horizontal way at which the target is passed. The cap at 1 keeps it within
    // what the progress curve is expected to reach.
    const double Over =
        FMath::Min(FVector(TargetLocation.X - Start.X, TargetLocation.Y - Start.Y, 0.0).Size() / Length, 1.0);
    // The time at which the progress reaches the target: coarse steps, then halvings.
    float Low = 0.0f;
    // If no coarse step reaches Over, the halvings work on the whole range from 0 to 1.
    float High = 1.0f;
    for (int32 Step = 1; Step <= ProgressSteps; ++Step)
    {
        const float Time = float(Step) / ProgressSteps;
        // Stopping at the first step that reaches Over picks the first passage, even if a custom
        // curve falls back later; halving the full range at once could settle on another one.
        if (Arc.Progress.Evaluate(Time) >= Over)
        {
            High = Time;
            Low = float(Step - 1) / ProgressSteps;
            break;
        }
    }
    for (int32 Halving = 0; Halving < ProgressHalvings; ++Halving)
    {
        // The half that contains the crossing is kept, so High stays on the side that has reached
        // Over and is the time used below.
        const float Middle = (Low + High) * 0.5f;
        (Arc.Progress.Evaluate(Middle) >= Over ? High : Low) = Middle;
    }
    const double Progress = Arc.Progress.Evaluate(High);
    const double H = FMath::Clamp(double(Arc.Height.Evaluate(High)), 0.0, 1.0);
    // A parabola that is 0 at H = 0 and H = 1 and peaks at 1 for H = 0.5; ArcHeight is thus the
    // height at the peak.
    const double Shape = 4.0 * H * (1.0 - H);
    // Near either end of the parabola the division below would ask for an enormous height, so the
    // configured one is kept.
    if (Shape <= NearlyZeroDirectionComponent)
    {
        return Arc.ArcHeight;
    }
    // Solves for the peak height that puts the path at TargetTop over the target. With start and
    // end at 90, TargetTop 290 and H 0.25, Shape is 0.75 and Needed is 200 / 0.75, about 267. The
    // configured height wins if it is larger.
    const double Needed = (TargetTop - (Start.Z + (End.Z - Start.Z) * Progress)) / Shape;
    return static_cast<float>(FMath::Max(double(Arc.ArcHeight), Needed));
}
} // namespace

bool UPlayerJumpToTargetComponent::StartJumpToTarget(UNotifyJumpToTarget* Notify,
                                                     UAnimSequenceBase* Animation, float EndTime)
{
    StopSmoothJump();
    ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
    USkeletalMeshComponent* Mesh = Owner ? Owner->GetMesh() : nullptr;
    UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance() : nullptr;
    if (!Notify || !Anim || !Montage || !Anim->Montage_IsPlaying(Montage) || !Owner->GetCharacterMovement())
    {
        return false;
    }
    const UPlayerExecutionStrikeComponent* Strike = Owner->GetExecutionStrikeComponent();
    // The target of an execution strike takes precedence over the ordinary attack target.
    AActor* Target = Strike && Strike->HasTarget() ? Strike->GetTarget() : Owner->GetAttackingTarget();
    if (!Target)
    {
        UE_LOG(LogPlayerJumpToTarget, Verbose, TEXT("%s: a jump to target without a target"),
               *Owner->GetName());
        return false;
    }
    const JumpToTargetSettings& Settings = Notify->Settings;
    const ACharacter* TargetCharacter = Cast<ACharacter>(Target);
    const UCapsuleComponent* TargetCapsule =
        TargetCharacter ? TargetCharacter->GetCapsuleComponent() : nullptr;
    const double Radius = TargetCapsule ? ScaledRadius(*TargetCapsule) : 0.0;
    const FVector S = Owner->GetActorLocation();
    const FVector T = Target->GetActorLocation();
    const double Distance = FVector(T.X - S.X, T.Y - S.Y, 0.0).Size();
    FVector Landing;
    // Landing behind needs all four conditions, tested in order: the setting, enough jump length,
    // a free way with floor past the target, and floor at the landing itself. If one fails, the
    // jump falls back to landing in front. For example, a needed length of 400 with
    // MaxJumpDistance 350 lands in front.
    bool bBehind = Settings.LandingSide == EJumpLandingSide::Behind &&
                   Settings.MaxJumpDistance >= Distance + Radius + Settings.LandingDistance &&
                   MeasureSafeJumpDistance(Target, Settings.LandingDistance) >= Settings.LandingDistance &&
                   FindLandingPoint(Settings, Target, true, Landing);
    if (!bBehind && !FindLandingPoint(Settings, Target, false, Landing))
    {
        UE_LOG(LogPlayerJumpToTarget, Verbose, TEXT("%s: no floor to land on before %s"), *Owner->GetName(),
               *Target->GetName());
        return false;
    }
    const double JumpLength = FVector(Landing.X - S.X, Landing.Y - S.Y, 0.0).Size();
    TSharedPtr<RootMotionSource_JumpToTarget> Arc = MakeShared<RootMotionSource_JumpToTarget>();
    Arc->StartLocation = S;
    Arc->TargetLocation = Landing;
    Arc->Progress = {Settings.ProgressBlend, Settings.ProgressCurve, Settings.bReverseProgressBlend};
    Arc->Height = {Settings.HeightBlend, Settings.HeightCurve, Settings.bReverseHeightBlend};
    Arc->ArcHeight = Settings.ArcHeight(JumpLength);
    if (bBehind && JumpLength > NearlyZeroDirectionComponent)
    {
        const UCapsuleComponent* OwnerCapsule = Owner->GetCapsuleComponent();
        const double H = OwnerCapsule ? OwnerCapsule->GetScaledCapsuleHalfHeight() : 0.0;
        const double TargetHalfHeight = TargetCapsule ? TargetCapsule->GetScaledCapsuleHalfHeight() : 0.0;
        // The arc moves the capsule's centre, so the owner's half height is added for its feet to
        // clear the target: a top at 180, a margin of 20 and a half height of 90 give 290.
        Arc->ArcHeight = ClearedArcHeight(*Arc, T, T.Z + TargetHalfHeight + Settings.ClearanceMargin + H);
    }

    PlayRateOverride.Begin(Anim, Montage);
    // The rate must be scaled before it is read below, since the arc's duration is derived from
    // the new rate.
    PlayRateOverride.Scale(Settings.PlayRateFactor(JumpLength));
    const float Rate = Anim->Montage_GetPlayRate(Montage);
    // Converts the montage span that remains into real time: 0.6 seconds of montage at rate 1.5
    // gives an arc of 0.4 seconds, so both end together.
    const float Duration =
        Rate > NearlyZeroTime ? (EndTime - Anim->Montage_GetPosition(Montage)) / Rate : 0.0f;
    if (Rate <= NearlyZeroTime || Duration <= NearlyZeroTime)
    {
        // From here on the montage's rate has been changed, so a failure has to put it back.
        PlayRateOverride.Restore();
        return false;
    }
    Owner->StopSmoothRotation();
    // A jump in place has no direction of its own, so the owner turns towards the target instead.
    // Just the yaw is used, which keeps the owner upright when the landing is higher or lower.
    const FVector Facing = HorizontalDirection(Landing - S).IsZero() ? T - S : Landing - S;
    Owner->SetActorRotation(FRotator(0.0, Facing.Rotation().Yaw, 0.0));
    Arc->Priority = JumpArcPriority;
    Arc->Duration = Duration;
    // StartSmoothJump stops a running jump first: keep this jump's rate override through it.
    MontagePlayRateOverride Override = PlayRateOverride;
    PlayRateOverride = MontagePlayRateOverride();
    if (!StartSmoothJump(Target, Montage, EndTime, Arc))
    {
        Override.Restore();
        return false;
    }
    // Set after StartSmoothJump, whose StopSmoothJump call would have restored the rate and
    // cleared the notify. From now on StopSmoothJump restores the rate when this jump ends.
    PlayRateOverride = Override;
    ActiveNotify = Notify;
    return true;
}

void UPlayerJumpToTargetComponent::StopJumpToTarget(UNotifyJumpToTarget* Notify)
{
    // Just the notify that began the current jump may end it; a late end from an earlier notify
    // leaves a newer jump running.
    if (Notify && ActiveNotify.Get() == Notify)
    {
        StopSmoothJump();
    }
}
