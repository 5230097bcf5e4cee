/*
 * Finds the enemy the player can drain qi from and keeps it marked as open for draining. The
 * component is a capsule around the player whose overlaps supply the candidates. On each tick of a
 * living player the radius is updated first, then the candidates are filtered by height, distance,
 * sight, screen and rush path, and the one nearest the camera direction is tracked.
 * GetQiDrainTarget reads that stored result, while FindQiDrainTarget searches afresh and changes
 * nothing. A separate function at the end picks what to aim at after a drain, ahead of the player
 * or else behind.
 */
#include "Feature/Player/Component/QiDrainTrackComponent.h"

#include "Containers/ScratchArray.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Encounter/Tower/Tower.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Mushroom.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

namespace
{
// The share of a partly visible target's bounds corners that counts as on screen.
constexpr float OnScreenCornerShare = 0.25f;
// The tracking runs ten times a second.
constexpr float TrackInterval = 0.1f;
// The object type of character capsules ("Character" in the project's collision channels).
constexpr ECollisionChannel CharacterObjectType = ECC_GameTraceChannel5;

// Uses the smaller horizontal scale and ignores the vertical one: a radius of 30 at scale (2, 1.5,
// 1) gives 45.
float ScaledRadius(const UCapsuleComponent& Capsule)
{
    const FVector Scale = Capsule.GetComponentTransform().GetScale3D();
    return Capsule.GetUnscaledCapsuleRadius() * float(FMath::Min(Scale.X, Scale.Y));
}
} // namespace

IMPLEMENT_CLASS(UQiDrainTrackComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObstacleLineTraceQuery, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RushObstacleObjectTypes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RushPathRadiusTolerance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RushContactMargin, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bDebug, CPF_Edit);
    REFLECT_FUNCTION(Class, SetTrackShape, {"Radius", "HeightUp", "HeightDown"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetQiDrainTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, FindQiDrainTarget, {"Mode"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetRushStopDistance, {"Target"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsRushPathClear, {"Target"}, FUNC_BlueprintCallable);
}

UQiDrainTrackComponent::UQiDrainTrackComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickInterval = TrackInterval;
    // These defaults leave out ECC_Pawn and the character object type, so other characters do not
    // block a rush unless they are added.
    RushObstacleObjectTypes = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Destructible};
    // The capsule only looks for the characters inside it.
    SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    SetCollisionObjectType(ECC_WorldDynamic);
    // Everything is ignored first and the two character channels are opened afterwards; in the
    // other order this call would wipe them out.
    SetCollisionResponseToAllChannels(ECR_Ignore);
    SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
    SetCollisionResponseToChannel(CharacterObjectType, ECR_Overlap);
    // GetOverlappingActors reads the list kept up by overlap events, so the search would find
    // nothing without this.
    SetGenerateOverlapEvents(true);
}

void UQiDrainTrackComponent::SetTrackShape(float Radius, float InHeightUp, float InHeightDown)
{
    // BaseRadius keeps the unwidened value. ApplyCapsuleRadius always starts from it, so a
    // widening does not build up from tick to tick.
    BaseRadius = Radius;
    CurrentRadius = Radius;
    HeightUp = InHeightUp;
    HeightDown = InHeightDown;
    // The half height of a capsule includes its round ends, hence the added radius. With a radius
    // of 500, 200 up and 100 down, it is 150 + 500 = 650. The centre moves up by 50, so the
    // straight part runs from 100 below to 200 above the attachment point.
    SetCapsuleSize(Radius, (HeightUp + HeightDown) / 2.0f + Radius);
    SetRelativeLocation(FVector(0.0, 0.0, (HeightUp - HeightDown) / 2.0));
}

void UQiDrainTrackComponent::BeginPlay()
{
    Super::BeginPlay();
    // Stays empty when the owner is not a player character; the tick and the searches then do
    // nothing.
    OwnerPlayer = Cast<ACharacterPlayerBase>(GetOwner());
}

ACharacterPlayerBase* UQiDrainTrackComponent::GetLivingOwnerPlayer() const
{
    ACharacterPlayerBase* Player = OwnerPlayer.Get();
    return Player && !Player->IsDead() ? Player : nullptr;
}

// ---- Tracking --------------------------------------------------------------------------------------

void UQiDrainTrackComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!GetLivingOwnerPlayer())
    {
        return;
    }
    // The radius has to be current before the search, which uses both the capsule's overlaps and
    // CurrentRadius.
    ApplyCapsuleRadius();
    Track(FindQiDrainTarget(0));
}

void UQiDrainTrackComponent::ApplyCapsuleRadius()
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        return;
    }
    // Stays 0 while the passive is inactive, which takes the radius back to its base. A configured
    // 0.2 turns a base of 500 into 600.
    float Widening = 0.0f;
    if (Skills->IsPassiveSkillTagNameActive(FName(WiderTrackPassive)))
    {
        Skills->GetPassiveSkillConfigFloat(FName(WiderTrackPassive), Widening);
    }
    CurrentRadius = (1.0f + Widening) * BaseRadius;
    // The capsule is resized only on a change, since resizing also refreshes the overlaps. That
    // refresh lets the search in this same tick see enemies that the wider capsule has just
    // reached.
    if (GetUnscaledCapsuleRadius() != CurrentRadius)
    {
        SetCapsuleSize(CurrentRadius, (HeightUp + HeightDown) / 2.0f + CurrentRadius, true);
    }
}

void UQiDrainTrackComponent::Track(ACharacterAIBase* Best)
{
    ACharacterAIBase* Old = TrackedTarget.Get();
    // The same target again needs no work, so an enemy is told only when its state changes.
    if (Best == Old)
    {
        return;
    }
    if (Best)
    {
        Best->ToggleOpenForQiDrain(true);
    }
    if (Old)
    {
        Old->ToggleOpenForQiDrain(false);
    }
    // Also stores null when nothing was found; the previous target has been closed by then.
    TrackedTarget = Best;
}

ACharacterAIBase* UQiDrainTrackComponent::GetQiDrainTarget() const
{
    ACharacterAIBase* Target = TrackedTarget.Get();
    // Tracking runs only at intervals, so the enemy may have stopped being drainable since the
    // last search. It is asked again here.
    return Target && Target->CanTakeQiDrain() ? Target : nullptr;
}

// ---- Search ----------------------------------------------------------------------------------------

ACharacterAIBase* UQiDrainTrackComponent::FindQiDrainTarget(int32 Mode) const
{
    const ACharacterPlayerBase* Player = GetLivingOwnerPlayer();
    if (!Player)
    {
        return nullptr;
    }
    // Flattened to the ground plane, as are the directions to the enemies, so looking up or down
    // does not change the choice.
    const FVector CameraDirection = FGameCoreLibrary::PlayerCameraDirection(Player).GetSafeNormal2D();
    const AActor* LockTarget = Player->GetLockTargetActor();
    // Searched every few frames: the overlap list is a scratch array.
    TScratchArray<AActor*> Overlapping;
    GetOverlappingActors(*Overlapping, ACharacterAIBase::StaticClass());
    ACharacterAIBase* Best = nullptr;
    // Lies below any possible score, which runs from -1 to 1, so the first valid candidate is
    // accepted even if it is directly behind.
    double BestScore = -100.0;
    for (AActor* Actor : *Overlapping)
    {
        ACharacterAIBase* Candidate = Cast<ACharacterAIBase>(Actor);
        if (!Candidate || !IsValidCandidate(*Player, *Candidate, Mode))
        {
            continue;
        }
        // A locked enemy wins over better scores, but only after passing the same checks as the
        // others.
        if (Candidate == LockTarget)
        {
            return Candidate;
        }
        const FVector Direction =
            (Candidate->GetActorLocation() - Player->GetActorLocation()).GetSafeNormal2D();
        // The score is the cosine of the angle to the camera direction: 30 degrees off gives about
        // 0.87 and 60 degrees gives 0.5. Distance plays no part, and on a tie the earlier
        // candidate stays.
        const double Score = FVector::DotProduct(Direction, CameraDirection);
        if (Score > BestScore)
        {
            Best = Candidate;
            BestScore = Score;
        }
    }
    return Best;
}

bool UQiDrainTrackComponent::IsValidCandidate(const ACharacterPlayerBase& Player,
                                              const ACharacterAIBase& Target, int32 Mode) const
{
    if (!Target.CanTakeQiDrain())
    {
        return false;
    }
    const FVector PlayerLocation = Player.GetActorLocation();
    const FVector TargetLocation = Target.GetActorLocation();
    // The player may stand less than HeightUp above the target and less than HeightDown below it.
    const double Rise = PlayerLocation.Z - TargetLocation.Z;
    if (!(-HeightDown < Rise && Rise < HeightUp))
    {
        return false;
    }
    // An overlap begins when the enemy's edge touches the capsule. This asks more: its centre must
    // be inside the radius, measured on the ground plane.
    if (FVector::Dist2D(PlayerLocation, TargetLocation) >= CurrentRadius)
    {
        return false;
    }
    if (!HasLineOfSight(Player, Target))
    {
        return false;
    }
    // Passing either screen test is enough, so a large enemy whose centre is off screen can still
    // qualify through its bounds.
    if ((Mode & RelaxedSearchMode) == 0 && !FGameCoreLibrary::IsInPlayerViewport(&Target) &&
        !FGameCoreLibrary::IsInPlayerViewportUsingBounds(&Target, OnScreenCornerShare))
    {
        return false;
    }
    // The path sweep comes last so that it runs only for candidates that passed the other tests.
    return IsRushPathClear(&Target);
}

bool UQiDrainTrackComponent::HasLineOfSight(const ACharacterPlayerBase& Player,
                                            const ACharacterAIBase& Target) const
{
    const UWorld* World = GetWorld();
    // An empty list of object types counts as no sight, so no target can be found until
    // ObstacleLineTraceQuery is filled.
    if (!World || ObstacleLineTraceQuery.IsEmpty())
    {
        return false;
    }
    FCollisionQueryParams Params(FName(TEXT("QiDrainSight")), false, &Player);
    TArray<FHitResult> Hits;
    World->LineTraceMultiByObjectType(Hits, Player.GetActorLocation(), Target.GetActorLocation(),
                                      FCollisionObjectQueryParams(ObstacleLineTraceQuery), Params);
    // The hits are read from the player outward. World-static objects and towers block the view,
    // the target ends the search with success, and anything else is looked past, such as another
    // enemy in between.
    for (const FHitResult& Hit : Hits)
    {
        const UPrimitiveComponent* Component = Hit.GetComponent();
        const AActor* HitActor = Hit.GetActor();
        if ((Component && Component->GetCollisionObjectType() == ECC_WorldStatic) || Cast<ATower>(HitActor))
        {
            return false;
        }
        if (HitActor == &Target)
        {
            return true;
        }
    }
    // The target must itself be hit, so its object type has to be in ObstacleLineTraceQuery; an
    // unobstructed line that hits nothing is not enough.
    return false;
}

// ---- Rush path -------------------------------------------------------------------------------------

float UQiDrainTrackComponent::GetRushStopDistance(const ACharacterAIBase* Target) const
{
    const ACharacterPlayerBase* Player = OwnerPlayer.Get();
    if (!Target)
    {
        return 0.0f;
    }
    const UCapsuleComponent* TargetCapsule = Target->GetCapsuleComponent();
    const UCapsuleComponent* PlayerCapsule = Player ? Player->GetCapsuleComponent() : nullptr;
    const float Contact = (TargetCapsule ? ScaledRadius(*TargetCapsule) : 0.0f) +
                          (PlayerCapsule ? ScaledRadius(*PlayerCapsule) : 0.0f) + RushContactMargin;
    // The larger of the enemy's own minimum and the distance at which the capsules meet. Radii of
    // 40 and 35 with a margin of 5 give 80, so a minimum of 60 yields 80 and a minimum of 150
    // yields 150.
    return FMath::Max(Target->GetQiDrainMinDistance(), Contact);
}

bool UQiDrainTrackComponent::IsRushPathClear(const ACharacterAIBase* Target) const
{
    const ACharacterPlayerBase* Player = OwnerPlayer.Get();
    const UCapsuleComponent* PlayerCapsule = Player ? Player->GetCapsuleComponent() : nullptr;
    if (!Target || !PlayerCapsule)
    {
        return false;
    }
    const FVector Start = Player->GetActorLocation();
    FVector TargetPoint = Target->GetActorLocation();
    const double Distance = FVector::Dist2D(Start, TargetPoint);
    const double StopDistance = GetRushStopDistance(Target);
    // Already close enough, so there is no path to test. For a stop distance of zero or more this
    // also keeps the division below from dividing by zero.
    if (Distance <= StopDistance)
    {
        return true;
    }
    const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    const bool bOnGround = Movement && Movement->IsMovingOnGround();
    if (bOnGround)
    {
        // On the ground the rush ends at the player's height over the target's feet.
        const UCapsuleComponent* TargetCapsule = Target->GetCapsuleComponent();
        // Works from the feet because capsules differ in height. On level ground an enemy with a
        // half height of 150 has its centre 60 above that of a player with 90, and aiming at that
        // centre would tilt the path upward.
        const double Bottom =
            TargetCapsule ? TargetPoint.Z - TargetCapsule->GetScaledCapsuleHalfHeight() : TargetPoint.Z;
        TargetPoint.Z = Bottom + PlayerCapsule->GetScaledCapsuleHalfHeight();
    }
    // Stops short of the target by StopDistance: from 400 away with a stop of 100, the end lies
    // 0.75 of the way along, 300 units from the start.
    const FVector End = FMath::Lerp(Start, TargetPoint, 1.0 - StopDistance / Distance);
    // The target and whatever is attached to it or to the player must not count as obstacles. The
    // cast only fits the array's element type; the target is not changed here.
    TArray<AActor*> Ignored{const_cast<ACharacterAIBase*>(Target)};
    TArray<AActor*> Attached;
    Player->GetAttachedActors(Attached);
    // Appended before the next call because GetAttachedActors empties the array it is given by
    // default.
    Ignored.Append(Attached);
    Target->GetAttachedActors(Attached);
    Ignored.Append(Attached);
    FHitResult Blocking;
    return !FGameCoreLibrary::FindCapsulePathHit(Player, &Start, &End, RushPathRadiusTolerance, bOnGround,
                                                 RushObstacleObjectTypes, Ignored, Blocking);
}

// ---- Follow-up target ------------------------------------------------------------------------------

namespace
{
// The nearest actor of the list that Accepts takes, or none.
template <class TPredicate>
AActor* NearestOf(const TArray<AActor*>& Actors, const FVector& Origin, TPredicate Accepts)
{
    AActor* Nearest = nullptr;
    double NearestDistance = 0.0;
    for (AActor* Actor : Actors)
    {
        const double Distance = FVector::Dist(Actor->GetActorLocation(), Origin);
        // The first accepted actor is taken at any distance, and later ones must be strictly
        // nearer, so a tie keeps the earlier one. The list must not contain null, since entries
        // are used unchecked.
        if (Accepts(*Actor) && (!Nearest || Distance < NearestDistance))
        {
            Nearest = Actor;
            NearestDistance = Distance;
        }
    }
    return Nearest;
}

// Kind comes before distance: mushrooms that are not dead, then props allowed as aim targets, then
// living enemies. A mushroom 900 units away is chosen over an enemy at 100; distance decides only
// within a kind.
AActor* PickFollowUp(const TArray<AActor*>& Actors, const FVector& Origin)
{
    if (AActor* Mushroom = NearestOf(Actors, Origin,
                                     [](const AActor& Actor)
                                     {
                                         const auto* Plant = Cast<AMushroom>(&Actor);
                                         return Plant && Plant->GetState() != MushRoomState::Dead;
                                     }))
    {
        return Mushroom;
    }
    if (AActor* Prop = NearestOf(Actors, Origin,
                                 [](const AActor& Actor)
                                 {
                                     const auto* Attackable = Cast<AAttackableActorBase>(&Actor);
                                     return Attackable && !Attackable->IsDead() &&
                                            Attackable->bCanBeQiDrainAimTarget;
                                 }))
    {
        return Prop;
    }
    return NearestOf(Actors, Origin,
                     [](const AActor& Actor)
                     {
                         const auto* Enemy = Cast<ACharacterAIBase>(&Actor);
                         return Enemy && !Enemy->IsDead();
                     });
}
} // namespace

AActor* FindQiDrainFollowUpTarget(const ACharacterPlayerBase* Player, const AActor* DrainTarget,
                                  const TArray<ECollisionChannel>& ObjectTypes, float AimTargetMaxDistance,
                                  float AimTargetMaxAngle, bool& bOutBehind)
{
    // Set before the early return, so the caller gets a defined value even when nothing is
    // searched.
    bOutBehind = false;
    const UWorld* World = Player ? Player->GetWorld() : nullptr;
    if (!World || ObjectTypes.IsEmpty())
    {
        return nullptr;
    }
    const FVector Origin = Player->GetActorLocation();
    FCollisionQueryParams Params(FName(TEXT("QiDrainFollowUp")), false, Player);
    Params.AddIgnoredActor(DrainTarget);
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, Origin, FQuat::Identity,
                                    FCollisionObjectQueryParams(ObjectTypes),
                                    FCollisionShape::MakeSphere(AimTargetMaxDistance), Params);
    // The angle is measured from the facing direction to the edge of the cone, so 30 degrees gives
    // a cosine of about 0.87 and a cone 60 degrees wide.
    const double ConeCos = FMath::Cos(FMath::DegreesToRadians(double(AimTargetMaxAngle)));
    const FVector Forward = Player->GetActorForwardVector();
    TArray<AActor*> Front;
    TArray<AActor*> Back;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Actor = Overlap.GetActor();
        // An actor with several overlapping components is reported once for each, so those already
        // sorted into a list are skipped.
        if (!Actor || Actor == Player || Actor == DrainTarget || Front.Contains(Actor) ||
            Back.Contains(Actor))
        {
            continue;
        }
        // Height counts here, unlike in the search for a drain target: something almost straight
        // overhead falls outside a narrow cone.
        const double Dot = FVector::DotProduct((Actor->GetActorLocation() - Origin).GetSafeNormal(), Forward);
        if (Dot > ConeCos)
        {
            Front.Add(Actor);
        }
        else if (-Dot > ConeCos)
        {
            Back.Add(Actor);
        }
    }
    if (AActor* Picked = PickFollowUp(Front, Origin))
    {
        return Picked;
    }
    // The rear is tried when the front holds nothing usable, even if the front list has entries,
    // such as dead enemies. Any usable actor in front therefore wins over a mushroom behind.
    AActor* Picked = PickFollowUp(Back, Origin);
    // True only when a target behind was really found, not merely because the front had none.
    bOutBehind = Picked != nullptr;
    return Picked;
}
