/*
 * Keeps the player's lock on one target: it finds candidates, picks the best, switches between
 * them and drops a target that is no longer fit. GatherCandidates supplies the living, lockable
 * and visible actors; ActivateTarget and ChangeTargetByDirection score them in their own ways.
 * Changes of target go through SetLockingTarget, which informs both actors and the listeners. The
 * tick runs a countdown that can delay a release and then validates the current target.
 * InitializeComponent must have found an owning player, or the searches and the tick do nothing.
 */
#include "Feature/Player/Targeting/LockTargetComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULockTargetComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TargetLockLength, Edit);
    REFLECT_PROPERTY(Class, OnEventLockTargetUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, DeactivateDelay, Edit);
    REFLECT_PROPERTY(Class, TargetOutsideViewportCost, Edit);
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, ActivateTarget, {"bAllowTargetOutsideViewport"}, Callable);
    REFLECT_FUNCTION(Class, ActivateTargetWithSpecificTarget, {"TargetCharacter"}, Callable);
    REFLECT_FUNCTION(Class, DeactivateTarget, {}, Callable);
    REFLECT_FUNCTION(Class, GetLockingTarget, {}, Pure);
    REFLECT_FUNCTION(Class, HasLockingTarget, {}, Pure);
    REFLECT_FUNCTION(Class, SetLockingTarget, {"TargetActor"}, Callable);
    // A dynamic delegate finds its handler by reflected name, so the binding made in
    // InitializeComponent relies on this entry.
    REFLECT_FUNCTION(Class, OnTakenDamage, {"HitResult", "Damage", "DamageResult"}, Callable);
}

namespace
{
// An empty channel list yields parameters whose IsValid is false, which both callers test before
// they query the world.
FCollisionObjectQueryParams ObjectTypes(const TArray<ECollisionChannel>& Channels)
{
    FCollisionObjectQueryParams Params;
    for (ECollisionChannel Channel : Channels)
    {
        Params.AddObjectTypesToQuery(Channel);
    }
    return Params;
}

// The lock point: the focus location of a lockable actor, else its location.
FVector LockPoint(AActor* Actor)
{
    if (ILockableInterface* Lockable = Cast<ILockableInterface>(Actor))
    {
        return Lockable->GetFocusLocation();
    }
    return Actor->GetActorLocation();
}

// Projects Point onto the viewport; false when it does not land on it.
bool ProjectOntoViewport(const APlayerController* Controller, const FVector& Point, FVector2D& OutScreen)
{
    if (!Controller->ProjectWorldLocationToScreen(Point, OutScreen))
    {
        return false;
    }
    int32 Width = 0;
    int32 Height = 0;
    Controller->GetViewportSize(Width, Height);
    // The borders count as inside: in a viewport 1920 wide, X = 1920 passes and X = -1 fails.
    return OutScreen.X >= 0.0 && OutScreen.Y >= 0.0 && OutScreen.X <= Width && OutScreen.Y <= Height;
}

FVector2D SafeNormal2D(const FVector2D& Vector)
{
    const double SizeSquared = Vector.X * Vector.X + Vector.Y * Vector.Y;
    // A vector too short to have a direction becomes zero instead of being divided by almost
    // nothing. Its dot product with any direction is then 0.
    return SizeSquared <= 1e-8 ? FVector2D::ZeroVector : Vector / FMath::Sqrt(SizeSquared);
}
} // namespace

ULockTargetComponent::ULockTargetComponent()
{
    Construct();
}

ULockTargetComponent::ULockTargetComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    Construct();
}

void ULockTargetComponent::Construct()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticks are spaced by this interval, so the release countdown also advances in steps of about
    // this size.
    PrimaryComponentTick.TickInterval = ValidationInterval;
    // Without this flag the engine does not call InitializeComponent, and PlayerCharacter would
    // not be set.
    bWantsInitializeComponent = true;
}

void ULockTargetComponent::InitializeComponent()
{
    Super::InitializeComponent();
    PlayerCharacter = Cast<ACharacterPlayerBase>(GetOuter());
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        // The unique form keeps a repeated initialization from binding the handler twice, which
        // would run it twice for one hit.
        Player->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &ULockTargetComponent::OnTakenDamage);
    }
}

void ULockTargetComponent::UninitializeComponent()
{
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        Player->OnEventCharacterTakeDamage.RemoveDynamic(this, &ULockTargetComponent::OnTakenDamage);
    }
    Super::UninitializeComponent();
}

FVector ULockTargetComponent::GetViewPoint() const
{
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    return Player ? Player->GetActorLocation() + FVector(0.0, 0.0, Player->BaseEyeHeight)
                  : FVector::ZeroVector;
}

// Only the ObstacleLineTraceQuery object types can block the line. The player is left out of the
// trace, and so is Ignored when given.
bool ULockTargetComponent::IsLineClear(const FVector& Start, const FVector& End, const AActor* Ignored) const
{
    UWorld* World = GetWorld();
    const FCollisionObjectQueryParams Types = ObjectTypes(ObstacleLineTraceQuery);
    // With no world or no obstacle types configured, nothing can block, so the line counts as
    // clear.
    if (!World || !Types.IsValid())
    {
        return true;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(PlayerCharacter.Get());
    if (Ignored)
    {
        Params.AddIgnoredActor(Ignored);
    }
    FHitResult Hit;
    return !World->LineTraceSingleByObjectType(Hit, Start, End, Types, Params);
}

// Overlaps a sphere of radius TargetLockLength around the eye point, then keeps actors that are
// damageable, alive, lockable by this owner and in line of sight. The result is in overlap order,
// not ranked; it is empty without a player, a world or object types to search for.
TArray<AActor*> ULockTargetComponent::GatherCandidates() const
{
    TArray<AActor*> Candidates;
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    UWorld* World = GetWorld();
    const FCollisionObjectQueryParams Types = ObjectTypes(LockTargetObjectQueries);
    if (!Player || !World || !Types.IsValid())
    {
        return Candidates;
    }
    const FVector ViewPoint = GetViewPoint();
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Player);
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, ViewPoint, FQuat::Identity, Types,
                                    FCollisionShape::MakeSphere(TargetLockLength), Params);
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Actor = Overlap.GetActor();
        const IDamageableInterface* Damageable = Cast<IDamageableInterface>(Actor);
        ILockableInterface* Lockable = Cast<ILockableInterface>(Actor);
        // The duplicate test is needed because an actor with several overlapping components
        // appears once for each of them.
        if (!Damageable || Damageable->IsDeadInterface() || !Lockable || !Lockable->CanBeLocked(GetOwner()) ||
            Candidates.Contains(Actor))
        {
            continue;
        }
        // The current target is ignored by the trace, so it does not hide a candidate standing
        // behind it.
        if (IsLineClear(ViewPoint, Lockable->GetFocusLocation(), LockingTargetActor.Get()))
        {
            Candidates.Add(Actor);
        }
    }
    return Candidates;
}

APlayerController* ULockTargetComponent::GetLocalPlayerController() const
{
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    APlayerController* Controller = Player ? Cast<APlayerController>(Player->GetController()) : nullptr;
    // A controller without a local player has no viewport to project onto, so it is treated as
    // none.
    return Controller && Controller->GetLocalPlayer() ? Controller : nullptr;
}

// Picks the candidate with the lowest score. When targets outside the viewport are allowed, the
// score is world distance plus a penalty for being off screen; otherwise it is the distance in
// pixels from the viewport centre, and off-screen candidates are skipped. Returns true if a
// candidate won, even when it is the target already held.
bool ULockTargetComponent::ActivateTarget(bool bAllowTargetOutsideViewport)
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (!Player)
    {
        return false;
    }
    const TArray<AActor*> Candidates = GatherCandidates();
    APlayerController* Controller = GetLocalPlayerController();
    if (Candidates.Num() == 0 || !Controller)
    {
        // Leaves before anything has changed, so an existing lock survives a search with no
        // candidates.
        return false;
    }
    // The old target is forgotten for the search, so that the scoring traces no longer ignore it
    // and it may win again; it is put back before the change so that it is untargeted and told.
    AActor* const OldTarget = LockingTargetActor.Get();
    LockingTargetActor = nullptr;

    const FVector PlayerLocation = Player->GetActorLocation();
    const FVector ViewPoint = GetViewPoint();
    int32 Width = 0;
    int32 Height = 0;
    Controller->GetViewportSize(Width, Height);
    const FVector2D Centre(Width * 0.5, Height * 0.5);

    AActor* Best = nullptr;
    double BestScore = 0.0;
    for (AActor* Candidate : Candidates)
    {
        FVector2D Screen;
        const bool bOnScreen = ProjectOntoViewport(Controller, LockPoint(Candidate), Screen);
        double Score = 0.0;
        if (bAllowTargetOutsideViewport)
        {
            if (!IsLineClear(PlayerLocation, Candidate->GetActorLocation(), nullptr))
            {
                continue;
            }
            // The penalty prefers visible targets without ruling the others out. With a cost of
            // 500, an off-screen candidate 300 units away scores 800 and loses to an on-screen one
            // at 700.
            Score = FVector::Dist(PlayerLocation, Candidate->GetActorLocation()) +
                    (bOnScreen ? 0.0 : TargetOutsideViewportCost);
        }
        else
        {
            if (!bOnScreen || !IsLineClear(ViewPoint, Candidate->GetActorLocation(), nullptr))
            {
                continue;
            }
            Score = FVector2D::Distance(Screen, Centre);
        }
        // Best is tested first because BestScore means nothing until a candidate has been taken.
        // On a tie the earlier candidate stays.
        if (!Best || Score < BestScore)
        {
            Best = Candidate;
            BestScore = Score;
        }
    }
    LockingTargetActor = OldTarget;
    // Best is null when each candidate failed the checks in the loop, and the old lock is then
    // cleared.
    SetLockingTarget(Best);
    return Best != nullptr;
}

// Locks the given character without checking range, sight or CanBeLocked. ValidateTarget applies
// its own range and lockability rules on a later tick, so the lock may not last.
bool ULockTargetComponent::ActivateTargetWithSpecificTarget(ACharacterBase* TargetCharacter)
{
    if (!PlayerCharacter.IsValid() || !TargetCharacter || TargetCharacter->IsDead())
    {
        return false;
    }
    SetLockingTarget(TargetCharacter);
    return true;
}

// Moves the lock to the candidate nearest to the current target on screen, among those lying in
// the given direction. It needs a current target that is itself on screen, since directions are
// measured from it. On failure the lock and OutLockingTargetActor are left untouched.
bool ULockTargetComponent::ChangeTargetByDirection(FVector2D Direction, AActor*& OutLockingTargetActor)
{
    AActor* Current = LockingTargetActor.Get();
    const APlayerController* Controller =
        PlayerCharacter.IsValid() ? Cast<APlayerController>(PlayerCharacter->GetController()) : nullptr;
    if (!Current || !Controller)
    {
        return false;
    }
    FVector2D CurrentScreen;
    if (!ProjectOntoViewport(Controller, LockPoint(Current), CurrentScreen))
    {
        return false;
    }
    const TArray<AActor*> Candidates = GatherCandidates();
    const FVector2D Wanted = SafeNormal2D(Direction);
    AActor* Best = nullptr;
    double BestDistance = 0.0;
    for (AActor* Candidate : Candidates)
    {
        ILockableInterface* Lockable = Cast<ILockableInterface>(Candidate);
        FVector2D Screen;
        if (Candidate == Current || !Lockable ||
            !ProjectOntoViewport(Controller, Lockable->GetFocusLocation(), Screen))
        {
            continue;
        }
        const FVector2D Delta = Screen - CurrentScreen;
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them. A wanted direction of (1, 0) and an offset of (30, 40), normalized to (0.6, 0.8),
        // give 0.6. A zero Direction gives 0 for every candidate.
        if (FVector2D::DotProduct(Wanted, SafeNormal2D(Delta)) < ChangeTargetMinDot)
        {
            continue;
        }
        const double Distance = Delta.Size();
        if (!Best || Distance < BestDistance)
        {
            Best = Candidate;
            BestDistance = Distance;
        }
    }
    if (!Best)
    {
        return false;
    }
    OutLockingTargetActor = Best;
    SetLockingTarget(Best);
    return true;
}

// Accepts null to clear the lock; setting the same target again does nothing and sends no events.
// The old target is told first, then the new one, and both calls run while LockingTargetActor
// still holds the old target. The broadcast comes last, so its listeners see the new state.
void ULockTargetComponent::SetLockingTarget(AActor* TargetActor)
{
    AActor* const OldTarget = LockingTargetActor.Get();
    if (TargetActor == OldTarget)
    {
        return;
    }
    // Cancels a countdown begun for the old target, which would otherwise release the new one.
    DeactivateTimer = 0.0f;
    if (ILockableInterface* OldLockable = Cast<ILockableInterface>(OldTarget))
    {
        OldLockable->OnLockUntargeted(GetOwner());
    }
    if (ILockableInterface* NewLockable = Cast<ILockableInterface>(TargetActor))
    {
        NewLockable->OnLockTargeted(GetOwner());
    }
    LockingTargetActor = TargetActor;
    OnEventLockTargetUpdated.Broadcast(TargetActor, OldTarget);
}

void ULockTargetComponent::OnTakenDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                         const DamageResult& Result)
{
    (void)HitResult;
    (void)Damage;
    // This is bound to the player's own damage event, so the lock is dropped when a hit leaves the
    // player dead.
    if (Result.bIsDead)
    {
        SetLockingTarget(nullptr);
    }
}

void ULockTargetComponent::ReleaseTarget(bool bLockNext)
{
    // Cleared before the search so that the old target is no longer ignored by the sight traces.
    // When a next target is found, listeners therefore get two updates: old to null, then null to
    // new.
    SetLockingTarget(nullptr);
    if (bLockNext)
    {
        ActivateTarget(true);
    }
}

void ULockTargetComponent::ValidateTarget()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    AActor* Target = LockingTargetActor.Get();
    if (!Player || !Target)
    {
        return;
    }
    ILockableInterface* Lockable = Cast<ILockableInterface>(Target);
    if (!Lockable)
    {
        SetLockingTarget(nullptr);
        return;
    }
    // The timer test keeps a running countdown from being restarted on each tick. While it runs,
    // control falls through to the distance check, so a target that moves out of range is still
    // dropped at once.
    if (!Lockable->CanBeLocked(GetOwner()) && DeactivateTimer <= 0.0f)
    {
        const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Target);
        const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        // Stored now because the release may come several ticks later, and TickComponent passes
        // this value on when the countdown ends.
        bAutoLockNextAfterDeactivate = Enemy && GameInstance && GameInstance->IsAutoLockNextTarget();
        if (Enemy && Enemy->CanTakeQiDrain())
        {
            // Held a little longer so that the qi drain can still be started on it.
            DeactivateTimer = DeactivateDelay;
        }
        else
        {
            ReleaseTarget(bAutoLockNextAfterDeactivate);
        }
        return;
    }
    if (FVector::Dist(Player->GetActorLocation(), Lockable->GetFocusLocation()) > TargetLockLength)
    {
        SetLockingTarget(nullptr);
    }
}

void ULockTargetComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                         FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!PlayerCharacter.IsValid())
    {
        return;
    }
    // Counts down before validating, so a countdown started below loses no time until the next
    // tick. With a delay of 0.6 s and ticks 0.25 s apart, the timer goes 0.35, 0.10, -0.15 and the
    // release comes on the third tick.
    if (DeactivateTimer > 0.0f)
    {
        DeactivateTimer -= DeltaTime;
        if (DeactivateTimer <= 0.0f)
        {
            ReleaseTarget(bAutoLockNextAfterDeactivate);
        }
    }
    // Runs after a release too, so a target just picked by ReleaseTarget is checked in the same
    // tick.
    ValidateTarget();
}
