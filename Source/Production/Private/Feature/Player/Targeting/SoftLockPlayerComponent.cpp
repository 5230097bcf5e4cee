/*
 * Chooses the actor that the player's attacks turn to and rotates the player towards it while a
 * soft-lock window is open. Targets come from a sphere overlap filtered by visibility and state,
 * from damage and perfect dodge events, or from the teleport search, and all of them pass through
 * SetSoftLockTarget. Notifies open and close windows in pairs; an open window's settings replace
 * the component's defaults. Outside a window the tick does not rotate, it only decides when to
 * drop the target. The teleport search also remembers visited actors so that a chain moves on to
 * new ones.
 */
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/AdditionalSoftLockActor.h"
#include "Feature/Character/CharacterWarpInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Projectile/Bomb.h"
#include "Feature/Targeting/SoftLockInterface.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoftLockPlayerComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DetectingSoftLockDegree, Edit);
    REFLECT_PROPERTY(Class, InterpRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, DetectingSoftLockRadius, Edit);
    REFLECT_PROPERTY(Class, bIsFallbackToTargetOutside, Edit);
    REFLECT_PROPERTY(Class, bUseCameraForward, Edit);
    REFLECT_PROPERTY(Class, bIsOldTargetFirstPriority, Edit);
    // The object types of the candidates and of what hides them are content: without them the
    // search finds nothing and no attack turns the player.
    REFLECT_PROPERTY(Class, TraceQueries, Edit);
    REFLECT_PROPERTY(Class, ObstacleLineTraceQuery, Edit);
    REFLECT_PROPERTY(Class, bDebug, Edit);
    REFLECT_PROPERTY(Class, MinRotateDistance, Edit);
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, GetSoftLockTarget, {}, Pure);
    REFLECT_FUNCTION(Class, HasSoftLockTarget, {}, Pure);
    REFLECT_FUNCTION(Class, IsActiveSoftLock, {}, Pure);
    REFLECT_FUNCTION(Class, ClearSoftLockTarget, {}, Callable);
    REFLECT_FUNCTION(Class, SetPriorityTypes, {"InPriorityType"}, Callable);
    // BeginPlay binds both handlers by name, so the names registered here have to match
    // TakeDamageHandlerName and PerfectDodgeHandlerName.
    REFLECT_FUNCTION(Class, OnPlayerTakeDamage, {"HitResult", "Damage", "Result"}, Callable);
    REFLECT_FUNCTION(Class, OnPerfectDodge, {"Damage", "Result"}, Callable);
}

namespace
{
// An empty channel list gives parameters for which IsValid is false; callers test that before they
// query the world.
FCollisionObjectQueryParams ObjectTypes(const TArray<ECollisionChannel>& Channels)
{
    FCollisionObjectQueryParams Params;
    for (ECollisionChannel Channel : Channels)
    {
        Params.AddObjectTypesToQuery(Channel);
    }
    return Params;
}

FVector Horizontal(const FVector& Vector)
{
    return FVector(Vector.X, Vector.Y, 0.0);
}

// Returns zero for vectors shorter than 0.0001 (1e-8 is the squared length) instead of dividing by
// almost nothing. In Choose, such an offset gets a dot product of 0.
FVector SafeNormal(const FVector& Vector)
{
    const double SizeSquared = Vector.SizeSquared();
    return SizeSquared < 1e-8 ? FVector::ZeroVector : Vector / FMath::Sqrt(SizeSquared);
}
} // namespace

USoftLockPlayerComponent::USoftLockPlayerComponent()
{
    Construct();
}

USoftLockPlayerComponent::USoftLockPlayerComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    Construct();
}

void USoftLockPlayerComponent::Construct()
{
    PrimaryComponentTick.bCanEverTick = true;
}

namespace
{
// The player's events reach the two damage handlers through their reflected names, so a class made
// from this one that overrides a handler in script has its override called.
const TCHAR* const TakeDamageHandlerName = TEXT("OnPlayerTakeDamage");
const TCHAR* const PerfectDodgeHandlerName = TEXT("OnPerfectDodge");

FScriptDelegate HandlerByName(USoftLockPlayerComponent* Component, const TCHAR* FunctionName)
{
    FScriptDelegate Handler;
    Handler.BindUFunction(Component, FName(FunctionName));
    return Handler;
}
} // namespace

void USoftLockPlayerComponent::BeginPlay()
{
    Super::BeginPlay();
    CharacterPlayer = Cast<ACharacterPlayerBase>(GetOwner());
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        // AddUnique keeps a repeated BeginPlay from binding twice, which would run the handler
        // twice for one hit.
        Player->OnEventCharacterTakeDamage.AddUnique(HandlerByName(this, TakeDamageHandlerName));
        Player->OnPerfectDodge.AddUnique(HandlerByName(this, PerfectDodgeHandlerName));
    }
}

void USoftLockPlayerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        // Removal needs the same object and function name that were used for binding.
        Player->OnEventCharacterTakeDamage.Remove(this, FName(TakeDamageHandlerName));
        Player->OnPerfectDodge.Remove(this, FName(PerfectDodgeHandlerName));
    }
    Super::EndPlay(EndPlayReason);
}

// Does not broadcast: OnSoftLockTargetChanged fires only for a target that is set, so listeners
// are not told of a loss.
void USoftLockPlayerComponent::ClearSoftLockTarget()
{
    SoftLockTarget = nullptr;
    SoftLockTargetTime = 0.0f;
}

// Writes into the window settings, so the next BeginSoftLockWindow replaces the types and the end
// of the last window empties them. FindSoftLockTarget reads them whether or not a window is open.
void USoftLockPlayerComponent::SetPriorityTypes(const FGameplayTagContainer& InPriorityType)
{
    Window.PriorityCharacterTypes = InPriorityType;
}

// Setting the owner itself is ignored and keeps the current target, while null removes it. Setting
// the same target again restarts its keep time and broadcasts again.
void USoftLockPlayerComponent::SetSoftLockTarget(AActor* Target)
{
    if (Target && Target == GetOwner())
    {
        return;
    }
    SoftLockTarget = Target;
    SoftLockTargetTime = 0.0f;
    if (Target)
    {
        OnSoftLockTargetChanged.Broadcast(Target);
    }
}

// Windows may overlap, as when one attack blends into the next, and the latest settings win. If A
// begins, B begins and A ends, the count goes 1, 2, 1 and B's settings stay in force.
void USoftLockPlayerComponent::BeginSoftLockWindow(const SoftLockWindowSettings& Settings)
{
    Window = Settings;
    ++ActiveWindowCount;
}

void USoftLockPlayerComponent::EndSoftLockWindow()
{
    // An end without a begin is ignored, so the count cannot go below zero.
    if (ActiveWindowCount == 0)
    {
        return;
    }
    if (--ActiveWindowCount == 0)
    {
        // Only the priority types need emptying, because the search reads them without asking
        // whether a window is open; the other settings are read only while one is.
        Window.PriorityCharacterTypes.Reset();
    }
}

// A target counts as valid only if it implements IDamageableInterface and is not dead; no target,
// or one without the interface, gives false.
bool USoftLockPlayerComponent::IsCurrentTargetValid() const
{
    const IDamageableInterface* Damageable = Cast<IDamageableInterface>(SoftLockTarget.Get());
    return Damageable && !Damageable->IsDeadInterface();
}

bool USoftLockPlayerComponent::IsInAimMode() const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    const UPlayerCameraComponent* Camera =
        Player ? Player->FindComponentByClass<UPlayerCameraComponent>() : nullptr;
    return Camera && Camera->IsAiming();
}

// Traces from the player's location to the candidate's, ignoring both, and reports whether an
// obstacle lies between. With no obstacle types configured nothing is hidden. CharacterPlayer has
// to be valid here; GatherCandidates checks it before calling.
bool USoftLockPlayerComponent::IsHidden(const AActor* Candidate) const
{
    UWorld* World = GetWorld();
    const FCollisionObjectQueryParams Types = ObjectTypes(ObstacleLineTraceQuery);
    if (!World || !Types.IsValid())
    {
        return false;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(CharacterPlayer.Get());
    Params.AddIgnoredActor(Candidate);
    FHitResult Hit;
    return World->LineTraceSingleByObjectType(Hit, CharacterPlayer->GetActorLocation(),
                                              Candidate->GetActorLocation(), Types, Params);
}

// Collects what may be targeted within Radius, in two grades: living enemies and other lockable
// actors, or, only if there are none of those, dead enemies. It sets no order of preference; the
// callers choose from the list.
TArray<AActor*> USoftLockPlayerComponent::GatherCandidates(float Radius, bool bRestrictToLockTarget) const
{
    TArray<AActor*> Main;
    TArray<AActor*> Fallback;
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    UWorld* World = GetWorld();
    const FCollisionObjectQueryParams Types = ObjectTypes(TraceQueries);
    if (!Player || !World || !Types.IsValid())
    {
        return Main;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Player);
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, Player->GetActorLocation(), FQuat::Identity, Types,
                                    FCollisionShape::MakeSphere(Radius), Params);
    TArray<AActor*> Found;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        if (AActor* Actor = Overlap.GetActor())
        {
            // An actor with several overlapping components appears several times in the result and
            // must become one candidate.
            Found.AddUnique(Actor);
        }
    }
    // A lock target narrows the choice to itself and the soft-lock spheres it carries.
    AActor* LockTarget = bRestrictToLockTarget ? Player->GetLockTargetActor() : nullptr;
    if (LockTarget)
    {
        Found.RemoveAll(
            [LockTarget](AActor* Actor)
            {
                const AAdditionalSoftLockActor* Sphere = Cast<AAdditionalSoftLockActor>(Actor);
                return Actor != LockTarget &&
                       !(Sphere && Sphere->CanSoftLock() && Sphere->GetOwnerCharacter() == LockTarget);
            });
    }
    for (AActor* Actor : Found)
    {
        if (const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Actor))
        {
            if (IsHidden(Actor))
            {
                continue;
            }
            // A dead enemy is kept as a last resort until its capsule has the dead body collision
            // profile; after that it is no candidate at all.
            if (!Enemy->IsDead())
            {
                Main.Add(Actor);
            }
            else if (Enemy->GetCapsuleComponent() &&
                     Enemy->GetCapsuleComponent()->GetCollisionProfileName() != FName(DeadBodyProfile))
            {
                Fallback.Add(Actor);
            }
            continue;
        }
        const AAdditionalSoftLockActor* Sphere = Cast<AAdditionalSoftLockActor>(Actor);
        const ISoftLockInterface* SoftLockable = Cast<ISoftLockInterface>(Actor);
        // A sphere answers through its own CanSoftLock; any other actor needs ISoftLockInterface,
        // and without it is left out.
        const bool bCanSoftLock =
            Sphere ? Sphere->CanSoftLock() : SoftLockable && SoftLockable->CanSoftLock();
        if (bCanSoftLock && !IsHidden(Actor))
        {
            Main.Add(Actor);
        }
    }
    return Main.Num() > 0 ? Main : Fallback;
}

// Picks the best candidate within a cone around Direction, which has to be a unit or zero vector
// lying flat. It scores by alignment or by nearness: with A 500 units straight ahead and B 200
// units away at 60 degrees, alignment prefers A (1 over 0.5) and nearness prefers B (-40000 over
// -250000). Callers must make sure that the player exists.
AActor* USoftLockPlayerComponent::Choose(const TArray<AActor*>& Candidates, const FVector& Direction,
                                         double MinDot, bool bByAlignment) const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    // The current target is favoured only while the player gives no movement input, so that
    // steering can still change the target.
    const bool bOldTargetFirst =
        (IsActiveSoftLock() ? Window.bIsOldTargetFirstPriority : bIsOldTargetFirstPriority) &&
        !Player->HasInputMovement() && IsCurrentTargetValid();
    const FVector PlayerLocation = Player->GetActorLocation();
    AActor* Best = nullptr;
    double BestScore = 0.0;
    for (AActor* Candidate : Candidates)
    {
        const FVector Offset = Horizontal(Candidate->GetActorLocation() - PlayerLocation);
        const double Dot = FVector::DotProduct(SafeNormal(Offset), Direction);
        // Height is already removed from the offset, so the cone is horizontal. A MinDot of -1
        // serves as no cone at all.
        if (Dot < MinDot)
        {
            continue;
        }
        // Comes after the cone test: the old target wins regardless of score, but only if it lies
        // inside the cone.
        if (bOldTargetFirst && Candidate == SoftLockTarget.Get())
        {
            return Candidate;
        }
        // The distance is negated so that a higher score is better in both modes.
        const double Score = bByAlignment ? Dot : -Offset.SizeSquared();
        if (!Best || Score > BestScore)
        {
            Best = Candidate;
            BestScore = Score;
        }
    }
    return Best;
}

// Searches in stages: enemies of a priority type first, then a choice by direction or distance,
// and last the player's lock target. It changes no state; UpdateSoftLockTarget stores the result.
AActor* USoftLockPlayerComponent::FindSoftLockTarget(float Radius) const
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    const bool bWindow = IsActiveSoftLock();
    // A radius of about zero or less asks for the configured one, from the window if it is open
    // and from the component otherwise.
    if (Radius <= CurrentRadiusEpsilon)
    {
        Radius = bWindow ? Window.SoftLockRadius : DetectingSoftLockRadius;
    }
    const TArray<AActor*> Candidates = GatherCandidates(Radius);
    if (Candidates.Num() == 0)
    {
        return nullptr;
    }
    const FVector PlayerLocation = Player->GetActorLocation();
    // A priority enemy is taken by horizontal distance alone, so the cone, the camera and the old
    // target have no say. If none matches, the normal choice follows with all candidates.
    if (!Window.PriorityCharacterTypes.IsEmpty())
    {
        AActor* Best = nullptr;
        double BestDistance = 0.0;
        for (AActor* Candidate : Candidates)
        {
            const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Candidate);
            if (!Enemy || !Window.PriorityCharacterTypes.HasAny(Enemy->CharacterTypes))
            {
                continue;
            }
            const double Distance = Horizontal(Candidate->GetActorLocation() - PlayerLocation).SizeSquared();
            if (!Best || Distance <= BestDistance)
            {
                Best = Candidate;
                BestDistance = Distance;
            }
        }
        if (Best)
        {
            return Best;
        }
    }
    // The reference direction is the camera's yaw if the settings ask for it, else the desired
    // movement while there is input, else the way the player faces.
    const bool bCameraForward = bWindow ? Window.bUseCameraForward : bUseCameraForward;
    const bool bInput = Player->HasInputMovement();
    FVector Direction;
    if (bCameraForward)
    {
        Direction = Horizontal(Player->GetYawControlRotation().Vector());
    }
    else if (bInput && Player->GetDesiredMovementComponent())
    {
        Direction = Player->GetDesiredMovementComponent()->GetDesiredMovementDirection();
    }
    else
    {
        Direction = Player->GetActorForwardVector();
    }
    Direction = SafeNormal(Horizontal(Direction));
    // If no direction can be derived, the world X axis is used, since a zero vector would make
    // each dot product 0 and the cone meaningless.
    if (Direction.IsNearlyZero())
    {
        Direction = FVector(1.0, 0.0, 0.0);
    }
    // Movement input switches the fallback off: a player who steers does not get a target outside
    // the cone.
    const bool bFallback =
        (bWindow ? Window.bIsFallbackToTargetOutside : bIsFallbackToTargetOutside) && !bInput;
    // The angle is measured to either side of the direction: 60 degrees gives 0.5 and thus a cone
    // 120 degrees wide.
    const double MinDot =
        FMath::Cos(FMath::DegreesToRadians(bWindow ? Window.SoftLockAngle : DetectingSoftLockDegree));
    AActor* Result = nullptr;
    if (bCameraForward || bInput)
    {
        // With a camera or input direction the best aligned candidate wins, and the fallback opens
        // the cone to the full circle at once.
        Result = Choose(Candidates, Direction, bFallback ? -1.0 : MinDot, true);
    }
    else
    {
        // Without such a direction the nearest candidate in the cone wins; only when the cone is
        // empty does the fallback look all round, and then by alignment.
        Result = Choose(Candidates, Direction, MinDot, false);
        if (!Result && bFallback)
        {
            Result = Choose(Candidates, Direction, -1.0, true);
        }
    }
    return Result ? Result : Player->GetLockTargetActor();
}

void USoftLockPlayerComponent::UpdateSoftLockTarget(float Radius, bool bForce)
{
    // A rotate-only window holds on to its living target unless the caller forces a new search.
    if (!bForce && IsActiveSoftLock() && Window.bRotateToTargetOnly && IsCurrentTargetValid())
    {
        return;
    }
    // A search that finds nothing also drops the old target, so the player does not go on turning
    // to it.
    if (AActor* Found = FindSoftLockTarget(Radius))
    {
        SetSoftLockTarget(Found);
    }
    else
    {
        ClearSoftLockTarget();
    }
}

// Makes the attacker the soft-lock target, so that the player's answer goes towards it. Projectile
// attacks, bombs and hits taken while aiming leave the target alone.
void USoftLockPlayerComponent::OnPlayerTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                                  const DamageResult& Result)
{
    (void)HitResult;
    AActor* Owner = Damage.DamageOwner.Get();
    if (!Owner || Damage.bIsProjectileAttack || IsInAimMode() || Cast<ABomb>(Owner))
    {
        return;
    }
    // Only the listed outcomes change the target; any other result of the damage keeps the current
    // one.
    switch (Result.Resolve)
    {
    case EDamageResolve::Hit:
    case EDamageResolve::Blocked:
    case EDamageResolve::Deflected:
    case EDamageResolve::GuardBreak:
    case EDamageResolve::Parried:
        SetSoftLockTarget(Owner);
        break;
    default:
        break;
    }
}

void USoftLockPlayerComponent::OnPerfectDodge(const DamageProperty& Damage, const DamageResult& Result)
{
    (void)Result;
    if (!IsInAimMode() && Damage.DamageOwner.IsValid())
    {
        SetSoftLockTarget(Damage.DamageOwner.Get());
    }
}

// Works in two modes. With no window open it checks whether the target should be dropped; with one
// open it turns the player by one step towards the target.
void USoftLockPlayerComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    AActor* Target = SoftLockTarget.Get();
    if (!Player || Player->IsDead() || IsInAimMode() || !Target)
    {
        return;
    }
    const FVector PlayerLocation = Player->GetActorLocation();
    if (!IsActiveSoftLock())
    {
        const ISoftLockInterface* SoftLockable = Cast<ISoftLockInterface>(Target);
        // Targets without ISoftLockInterface are not dropped by this check; for them only the time
        // and distance rule applies.
        if (SoftLockable && !SoftLockable->CanSoftLock())
        {
            ClearSoftLockTarget();
            return;
        }
        SoftLockTargetTime += DeltaTime;
        // Both limits have to be exceeded: a near target is kept however long it has been held,
        // and a far one until its time is up. Time counts only outside windows and restarts in
        // SetSoftLockTarget.
        if (SoftLockTargetTime > Player->KeepSoftLockTargetTime &&
            FVector::Dist(PlayerLocation, Target->GetActorLocation()) > Player->KeepSoftLockTargetDistance)
        {
            ClearSoftLockTarget();
        }
        return;
    }
    const FVector ToTarget = Target->GetActorLocation() - PlayerLocation;
    // Very close to the target small movements would swing the direction widely, so no turning is
    // done there. Both sides are squared, which saves a square root.
    if (Horizontal(ToTarget).SizeSquared() < static_cast<double>(MinRotateDistance) * MinRotateDistance)
    {
        return;
    }
    const FRotator Wanted = (Window.bIsBackward ? -ToTarget : ToTarget).Rotation();
    // Turns at a constant rate in degrees per second: at speed 360 and a frame of 0.02 seconds the
    // yaw changes by at most 7.2 degrees. Only the yaw of the result is used, so a height
    // difference does not tilt the player.
    const FRotator Turned =
        FMath::RInterpConstantTo(Player->GetActorRotation(), Wanted, DeltaTime, Window.SoftLockRotateSpeed);
    Player->SetActorAndDesireMovementRotationYawAxis(static_cast<float>(Turned.Yaw));
}

// Chooses the next target of a teleport chain and records it. A lone candidate is taken even if
// visited before; a new chain starts with the current soft-lock target if that is a candidate;
// otherwise the nearest unvisited one is taken. Filter may be empty, and null is returned when no
// candidate is left.
AActor* USoftLockPlayerComponent::FindTeleportTarget(float SearchRadius, int32 ChainKey,
                                                     const TFunction<bool(AActor*)>& Filter)
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    // A different key means a different chain, so the visited actors are forgotten. The key is
    // stored even if no target is found below.
    if (ChainKey != TeleportChainKey)
    {
        TeleportChain.Reset();
        TeleportChainKey = ChainKey;
    }
    // The lock target does not narrow this search, because a chain has to be able to reach other
    // actors.
    TArray<AActor*> Candidates = GatherCandidates(SearchRadius, false);
    Candidates.RemoveAll(
        [&Filter](AActor* Candidate)
        {
            // GatherCandidates can return dead enemies as its fallback; they are taken out here.
            // The filter is not called for a candidate that is already known to be dead.
            const IDamageableInterface* Damageable = Cast<IDamageableInterface>(Candidate);
            return (Damageable && Damageable->IsDeadInterface()) || (Filter && !Filter(Candidate));
        });
    if (Candidates.Num() == 0)
    {
        return nullptr;
    }
    // Destroyed actors are dropped first, so that Last below is the latest visited actor that
    // still exists.
    TeleportChain.RemoveAll([](const TWeakObjectPtr<AActor>& Visited) { return !Visited.IsValid(); });
    AActor* Result = nullptr;
    if (Candidates.Num() == 1)
    {
        Result = Candidates[0];
    }
    else if (TeleportChain.Num() == 0 && Candidates.Contains(SoftLockTarget.Get()))
    {
        Result = SoftLockTarget.Get();
    }
    else
    {
        AActor* Last = TeleportChain.Num() > 0 ? TeleportChain.Last().Get() : nullptr;
        // The latest target is excluded even when the chain starts over, so the same actor is not
        // chosen twice in a row. At least two candidates exist in this branch, so one or more
        // remain.
        Candidates.Remove(Last);
        TArray<AActor*> Unvisited = Candidates.FilterByPredicate(
            [this](AActor* Candidate)
            {
                return !TeleportChain.ContainsByPredicate([Candidate](const TWeakObjectPtr<AActor>& Visited)
                                                          { return Visited.Get() == Candidate; });
            });
        // With A, B and C all visited in that order, C is Last and nothing is unvisited: the chain
        // becomes just C, and the nearer of A and B is next.
        if (Unvisited.Num() == 0)
        {
            // Every one was visited: the chain starts over from the last.
            TeleportChain.Reset();
            if (Last)
            {
                TeleportChain.Add(Last);
            }
            Unvisited = Candidates;
        }
        const FVector PlayerLocation = Player->GetActorLocation();
        double BestDistance = 0.0;
        for (AActor* Candidate : Unvisited)
        {
            const double Distance = Horizontal(Candidate->GetActorLocation() - PlayerLocation).SizeSquared();
            if (!Result || Distance < BestDistance)
            {
                Result = Candidate;
                BestDistance = Distance;
            }
        }
    }
    if (Result)
    {
        TeleportChain.Add(Result);
        // The chosen actor also becomes the soft-lock target, so an open window turns the player
        // towards it and listeners are told.
        SetSoftLockTarget(Result);
    }
    return Result;
}

// Restricts the teleport search to candidates that can offer a warp point, by asking each one
// inside the filter. OutWarpPoint is written only when a target is returned; otherwise the
// caller's value stays untouched.
AActor* USoftLockPlayerComponent::FindTeleportTargetWithWarpPoint(float SearchRadius, int32 ChainKey,
                                                                  FVector& OutWarpPoint, float WarpDistance)
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    TMap<AActor*, FVector> Points;
    AActor* Target =
        FindTeleportTarget(SearchRadius, ChainKey,
                           [Player, WarpDistance, &Points](AActor* Candidate)
                           {
                               ICharacterWarpInterface* Warp = Cast<ICharacterWarpInterface>(Candidate);
                               FVector Point;
                               if (!Warp || !Warp->FindRandomWarpLocation(Player, Point, WarpDistance))
                               {
                                   return false;
                               }
                               // The point is random, so asking again later could give another one
                               // or fail. It is kept per candidate, and the chosen target gets
                               // exactly the point it was accepted with.
                               Points.Add(Candidate, Point);
                               return true;
                           });
    if (const FVector* Point = Target ? Points.Find(Target) : nullptr)
    {
        OutWarpPoint = *Point;
    }
    return Target;
}
