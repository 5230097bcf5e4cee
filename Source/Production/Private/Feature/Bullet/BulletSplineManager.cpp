/*
 * Moves bullets along splines attached to a character, launches them on request, and passes them
 * from one manager's spline to another's. A bullet waits in one of two lists: riding containers,
 * which Tick advances along their spline, and transfer containers, which fly towards a new spline
 * and then join the riding list. Leaving happens by a timed launch, a discard or a transfer, and
 * the bullet is told of attach, discard and transfer through the attachable interface. Once a
 * manager has held a bullet and both lists are empty, it destroys itself. Death, reset or a
 * matching attack tag from the bound character discards everything at once.
 */
#include "Feature/Bullet/BulletSplineManager.h"

#include "Components/SceneComponent.h"
#include "Components/SplineComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Bullet/SplineAttachableInterface.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "PoolTypes.h"
#include "UObject/Reflection.h"

// The mode is read in two places. AttachToCharacter snaps the rotation to the target for
// AttachToActor and keeps the world rotation for the other two, and Tick copies the owner's yaw
// for UpdateLocationAndRotationYaw.
IMPLEMENT_ENUM(EBulletSplineAttachMode, "/Script/Production")
{
    Enum.Value(EBulletSplineAttachMode::AttachToActor, "AttachToActor");
    Enum.Value(EBulletSplineAttachMode::UpdateOnlyLocation, "UpdateOnlyLocation");
    Enum.Value(EBulletSplineAttachMode::UpdateLocationAndRotationYaw, "UpdateLocationAndRotationYaw");
}

// State of one riding bullet. CurrentAlpha is the position as a fraction of the spline length, and
// PlayRate is the fraction added per second, so 0.5 means a lap of two seconds. Offset is a
// distance along the spline between neighbours, used for the starting alpha. DelayActivate counts
// down only after bStartActive is set.
IMPLEMENT_STRUCT(AttachingBulletContainer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AttachingSplineComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BulletActor, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TargetActor, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PlayRate, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Offset, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentAlpha, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DelayActivate, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bStartActive, CPF_BlueprintVisible);
}

// State of a bullet changing splines. BulletContainer still points at the old spline until
// arrival, while NewSplineComponent and NewPlayRate wait to replace its values.
// CurrentDelayTransition counts up to DelayTransition before the flight begins; CurrentTime counts
// flight seconds alone and is the input of TransferSpeedCurve.
IMPLEMENT_STRUCT(TransferAttachingBulletContainer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BulletContainer, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SpeedTransition, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DelayTransition, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TransferSpeedCurve, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentDelayTransition, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentTime, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, NewPlayRate, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, NewSplineComponent, CPF_BlueprintVisible);
}

// Values a launch may write onto its bullets. A value takes effect only when its flag is set;
// bIsOverrideSpeed covers both Speed and MaxSpeed.
IMPLEMENT_STRUCT(BulletOverrideParameter, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bOverrideDelayAfterHit, Edit);
    REFLECT_PROPERTY(Struct, DelayAfterHit, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideSpeed, Edit);
    REFLECT_PROPERTY(Struct, Speed, Edit);
    REFLECT_PROPERTY(Struct, MaxSpeed, Edit);
    REFLECT_PROPERTY(Struct, bOverrideDamage, Edit);
    REFLECT_PROPERTY(Struct, Damage, Edit);
    REFLECT_PROPERTY(Struct, bOverrideLifeTime, Edit);
    REFLECT_PROPERTY(Struct, LifeTime, Edit);
}

// The function names registered here are the same strings that the Execute_ functions below pass
// on, so a rename has to be made in both places.
IMPLEMENT_CLASS(USplineAttachableInterface, "/Script/Production")
{
    constexpr auto Event = FUNC_Event | FUNC_BlueprintEvent;
    Class.Function(TEXT("OnAttachToSplineComponent"), &ISplineAttachableInterface::OnAttachToSplineComponent,
                   {"InBulletContainer"}, Event);
    Class.Function(TEXT("OnDiscardFromSplineEvent"), &ISplineAttachableInterface::OnDiscardFromSplineEvent,
                   {"bReturnToPool"}, Event);
    Class.Function(TEXT("OnTransferBulletToOtherCharacterEvent"),
                   &ISplineAttachableInterface::OnTransferBulletToOtherCharacterEvent, {}, Event);
    Class.Function(TEXT("OnStopUpdateSplineEvent"), &ISplineAttachableInterface::OnStopUpdateSplineEvent, {},
                   Event);
}

// Callers go through the Execute_ functions instead of calling the member directly, because a
// bullet may implement the interface in content and then has no native override to call.
void ISplineAttachableInterface::Execute_OnAttachToSplineComponent(UObject* Object,
                                                                   const AttachingBulletContainer& Container)
{
    ExecuteInterfaceFunction(Object, TEXT("OnAttachToSplineComponent"),
                             &ISplineAttachableInterface::OnAttachToSplineComponent, Container);
}

void ISplineAttachableInterface::Execute_OnDiscardFromSplineEvent(UObject* Object, bool bReturnToPool)
{
    ExecuteInterfaceFunction(Object, TEXT("OnDiscardFromSplineEvent"),
                             &ISplineAttachableInterface::OnDiscardFromSplineEvent, bReturnToPool);
}

void ISplineAttachableInterface::Execute_OnTransferBulletToOtherCharacterEvent(UObject* Object)
{
    ExecuteInterfaceFunction(Object, TEXT("OnTransferBulletToOtherCharacterEvent"),
                             &ISplineAttachableInterface::OnTransferBulletToOtherCharacterEvent);
}

void ISplineAttachableInterface::Execute_OnStopUpdateSplineEvent(UObject* Object)
{
    ExecuteInterfaceFunction(Object, TEXT("OnStopUpdateSplineEvent"),
                             &ISplineAttachableInterface::OnStopUpdateSplineEvent);
}

IMPLEMENT_CLASS(ABulletSplineManager, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SplineRoot, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Splines, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, AttachingBulletContainers, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TransferAttachingBulletContainers, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TransitionTolerance, Edit);
    REFLECT_PROPERTY(Class, AttachMode, Edit);
    REFLECT_PROPERTY(Class, bRotateToTarget, Edit);
    REFLECT_PROPERTY(Class, MaxBulletCount, Edit);
    REFLECT_FUNCTION(Class, DiscardAllBulletsInSpline, {"bReturnToPool"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DiscardBulletsInSplineAndActivateBulletInstantly,
                     {"ActivateNumber", "DelayRemoveBulletFromSpline", "BulletOverrideParameter"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetAttachingBulletContainer, {"Index", "OutSplineBullet", "bOutIsSuccessful"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetAttachingBulletContainerCount, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasAttachingBulletContainer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // These three handlers are bound with AddUniqueDynamic, and dynamic delegates find their
    // target by reflected function name, so they must stay registered. OnResetCharacter is bound
    // natively through AddUObject and needs no entry.
    REFLECT_FUNCTION(Class, OnCharacterDead, {"Character", "bHit"});
    REFLECT_FUNCTION(Class, OnReceiveAttackGameplayTag, {"GamePlayTagReceiveAttackEvent"});
    REFLECT_FUNCTION(Class, OnCharacterDamageResult, {"Result"});
}

namespace
{
// Treats a delay at or below the pool's epsilon as elapsed, so a countdown that ends at a tiny
// positive remainder does not hold a bullet for another frame.
bool IsSet(float Seconds)
{
    return Seconds > PoolLifeSpanEpsilon;
}

// Tells a bullet implementing the attachable interface (natively or in content).
template <class FCall> void TellBullet(ABulletActorBase* Bullet, FCall&& Call)
{
    if (Bullet && Bullet->Implements<USplineAttachableInterface>())
    {
        Call(Bullet);
    }
}

// Spaces a newcomer behind the bullets already riding: with 3 riding, an offset of 50 and a length
// of 600 it starts at 3 * 50 / 600 = 0.25. A spline without length gives 0 and avoids the
// division. The result is not capped; UpdateSplineBullet resets a value of 1 or more to 0.
float StartAlpha(int32 Riding, float Offset, const USplineComponent& Spline)
{
    const float Length = Spline.GetSplineLength();
    return Length > 0.0f ? float(Riding) * Offset / Length : 0.0f;
}
} // namespace

ABulletSplineManager::ABulletSplineManager()
{
    // Riding, launch delays, transfers and the self-destruction of an empty manager all run from
    // Tick.
    PrimaryActorTick.bCanEverTick = true;
    SplineRoot = CreateDefaultSubobject<USceneComponent>(TEXT("SplineRoot"));
    SetRootComponent(SplineRoot);
}

// Hooks this actor's own parentless splines under SplineRoot. GetSplineByName searches only the
// children of that root, so a spline left unattached could not be found by name. Splines that
// already have a parent keep it.
void ABulletSplineManager::PostInitProperties()
{
    Super::PostInitProperties();
    for (USplineComponent* Spline : Splines)
    {
        if (Spline && SplineRoot && Spline->GetOuter() == this && !Spline->GetAttachParent())
        {
            Spline->SetupAttachment(SplineRoot);
        }
    }
}

// ---- Finding and attaching ----------------------------------------------------------------------

ABulletSplineManager* ABulletSplineManager::FindSplineManager(
    AActor* TargetActor, TSubclassOf<ABulletSplineManager> SplineManagerClass, bool bCreateIfNotFound)
{
    // A null target or class ends the search before anything is spawned.
    if (!TargetActor || !SplineManagerClass)
    {
        return nullptr;
    }
    TArray<AActor*> Attached;
    TargetActor->GetAttachedActors(Attached);
    for (AActor* Actor : Attached)
    {
        // IsA also accepts subclasses of the requested class, and the first match wins. Managers
        // already being destroyed are passed over, since a bullet given to one would be lost with
        // it.
        if (Actor && Actor->IsA(SplineManagerClass) && !Actor->IsActorBeingDestroyed())
        {
            return static_cast<ABulletSplineManager*>(Actor);
        }
    }
    UWorld* World = TargetActor->GetWorld();
    if (!bCreateIfNotFound || !World)
    {
        return nullptr;
    }
    FActorSpawnParameters Params;
    const FTransform Where = TargetActor->GetActorTransform();
    auto* Spawned = Cast<ABulletSplineManager>(World->SpawnActor(SplineManagerClass, &Where, Params));
    if (Spawned)
    {
        // Attaching here is what lets the next search on the same target find this manager instead
        // of spawning a second one.
        Spawned->AttachToCharacter(TargetActor);
    }
    return Spawned;
}

// Returns managers of every class derived from this one, in attachment order, and an empty array
// for a null target.
TArray<ABulletSplineManager*> ABulletSplineManager::FindAllSplineManagers(const AActor* TargetActor)
{
    TArray<ABulletSplineManager*> Found;
    if (!TargetActor)
    {
        return Found;
    }
    TArray<AActor*> Attached;
    TargetActor->GetAttachedActors(Attached);
    for (AActor* Actor : Attached)
    {
        ABulletSplineManager* Manager = Cast<ABulletSplineManager>(Actor);
        if (Manager && !Manager->IsActorBeingDestroyed())
        {
            Found.Add(Manager);
        }
    }
    return Found;
}

void ABulletSplineManager::ClearAllSplineManagers(const AActor* TargetActor)
{
    // The loop walks a separate array, so destroying a manager, which detaches it from the target,
    // does not disturb the iteration. A null target yields an empty array and nothing happens.
    for (ABulletSplineManager* Manager : FindAllSplineManagers(TargetActor))
    {
        Manager->Destroy();
    }
}

// May be called again to move the manager to another actor. Any actor can carry it, but events are
// bound only when that actor is an ACharacterBase.
void ABulletSplineManager::AttachToCharacter(AActor* Character)
{
    if (!Character)
    {
        return;
    }
    const bool bWorldRotation = AttachMode != EBulletSplineAttachMode::AttachToActor;
    AttachToActor(Character, FAttachmentTransformRules(EAttachmentRule::SnapToTarget,
                                                       bWorldRotation ? EAttachmentRule::KeepWorld
                                                                      : EAttachmentRule::SnapToTarget,
                                                       EAttachmentRule::KeepWorld, false));
    // The old character must be released before AttachedCharacter is overwritten, because
    // UnbindCharacter finds the delegates to clear through that pointer. For a target that is no
    // ACharacterBase, the manager is left without a bound character.
    UnbindCharacter();
    ACharacterBase* Base = Cast<ACharacterBase>(Character);
    if (!Base)
    {
        return;
    }
    AttachedCharacter = Base;
    Base->OnEventDamageResult.AddUniqueDynamic(this, &ABulletSplineManager::OnCharacterDamageResult);
    // A native delegate is removed by its handle, so the handle is kept for UnbindCharacter. The
    // dynamic delegates are removed by object and function instead.
    ResetHandle = Base->OnCharacterReset.AddUObject(this, &ABulletSplineManager::OnResetCharacter);
    Base->OnCharacterDead.AddUniqueDynamic(this, &ABulletSplineManager::OnCharacterDead);
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Base))
    {
        Enemy->OnReceiveAttackDelegateEvent.AddUniqueDynamic(
            this, &ABulletSplineManager::OnReceiveAttackGameplayTag);
    }
}

ACharacterBase* ABulletSplineManager::GetAttachedCharacter() const
{
    return AttachedCharacter.Get();
}

// Mirrors the bindings made in AttachToCharacter; a delegate added there needs its removal here.
// Does nothing when no character is bound or the character no longer exists, so repeated calls are
// harmless.
void ABulletSplineManager::UnbindCharacter()
{
    ACharacterBase* Base = AttachedCharacter.Get();
    if (!Base)
    {
        return;
    }
    Base->OnEventDamageResult.RemoveDynamic(this, &ABulletSplineManager::OnCharacterDamageResult);
    Base->OnCharacterReset.Remove(ResetHandle);
    Base->OnCharacterDead.RemoveDynamic(this, &ABulletSplineManager::OnCharacterDead);
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Base))
    {
        Enemy->OnReceiveAttackDelegateEvent.RemoveDynamic(this,
                                                          &ABulletSplineManager::OnReceiveAttackGameplayTag);
    }
    ResetHandle.Reset();
    AttachedCharacter.Reset();
}

// ---- Character events ---------------------------------------------------------------------------

void ABulletSplineManager::OnCharacterDead(ACharacterBase* Character, bool bHit)
{
    (void)Character;
    (void)bHit;
    // A death may also arrive through OnCharacterDamageResult. The second discard then finds both
    // lists empty, and DestroyManager ignores the repeated request.
    DiscardAllBulletsInSpline(true);
}

void ABulletSplineManager::OnResetCharacter()
{
    DiscardAllBulletsInSpline(true);
}

void ABulletSplineManager::OnCharacterDamageResult(const DamageResult& Result)
{
    if (Result.bIsDead)
    {
        DiscardAllBulletsInSpline(true);
    }
}

void ABulletSplineManager::OnReceiveAttackGameplayTag(FGameplayTag GamePlayTagReceiveAttackEvent)
{
    // The match is exact, so a child tag of the discard tag does not trigger it.
    if (GamePlayTagReceiveAttackEvent.MatchesTagExact(TAG_Developer_Attack_DiscardBulletsFromSpline))
    {
        DiscardAllBulletsInSpline(true);
    }
}

// ---- Containers ---------------------------------------------------------------------------------

void ABulletSplineManager::GetAttachingBulletContainer(int32 Index, AttachingBulletContainer& OutSplineBullet,
                                                       bool& bOutIsSuccessful) const
{
    // With a bad index OutSplineBullet is left untouched, so callers have to check
    // bOutIsSuccessful first. On success they get a copy, and changing it does not affect the
    // riding bullet.
    bOutIsSuccessful = AttachingBulletContainers.IsValidIndex(Index);
    if (bOutIsSuccessful)
    {
        OutSplineBullet = AttachingBulletContainers[Index];
    }
}

// Compares component names without regard to case among the direct children of SplineRoot. Returns
// null for a None name or when nothing matches.
USplineComponent* ABulletSplineManager::GetSplineByName(FName Name) const
{
    if (!SplineRoot || Name.IsNone())
    {
        return nullptr;
    }
    const FString Wanted = Name.ToString();
    for (USceneComponent* Child : SplineRoot->GetAttachChildren())
    {
        auto* Spline = Cast<USplineComponent>(Child);
        if (Spline && Spline->GetName().Equals(Wanted, ESearchCase::IgnoreCase))
        {
            return Spline;
        }
    }
    return nullptr;
}

// Returns false, leaving the bullet untouched, when the spline name is unknown, the bullet is null
// or the manager is full. The bullet is not moved here; the next Tick places it at its starting
// alpha.
bool ABulletSplineManager::AttachBulletToSpline(FName SplineName, float PlayRate, float Offset,
                                                ABulletActorBase* Bullet, AActor* Target)
{
    USplineComponent* Spline = GetSplineByName(SplineName);
    if (!Spline || !Bullet)
    {
        UE_LOG(LogBullet, Verbose, TEXT("%s: no %s; the bullet is not attached"), *GetName(),
               !Spline ? *FString::Printf(TEXT("spline named %s"), *SplineName.ToString()) : TEXT("bullet"));
        return false;
    }
    if (GetHeldContainerCount() >= MaxBulletCount)
    {
        UE_LOG(LogBullet, Verbose, TEXT("%s: full (%d bullets); %s is not attached"), *GetName(),
               MaxBulletCount, *Bullet->GetName());
        return false;
    }
    AttachingBulletContainer Container;
    Container.AttachingSplineComponent = Spline;
    Container.BulletActor = Bullet;
    Container.TargetActor = Target;
    Container.PlayRate = PlayRate;
    Container.Offset = Offset;
    // The count is taken before the new container is added, so the first bullet starts at 0 and
    // the second one offset further along.
    Container.CurrentAlpha = StartAlpha(AttachingBulletContainers.Num(), Offset, *Spline);
    AttachingBulletContainers.Add(Container);
    bHeldBullets = true;
    // The event receives the local container rather than the array element, so a handler that
    // changes the list cannot invalidate what it is reading.
    TellBullet(Bullet, [&](ABulletActorBase* B)
               { ISplineAttachableInterface::Execute_OnAttachToSplineComponent(B, Container); });
    return true;
}

// Takes a riding bullet out of Source and queues it here for the flight. The checks come before
// the detach, so a refused transfer leaves the bullet riding on its old spline.
bool ABulletSplineManager::TransferBulletToSpline(FName SplineName, int32 Index, ABulletSplineManager* Source,
                                                  float SpeedTransition, float Delay, UCurveFloat* SpeedCurve,
                                                  float PlayRate)
{
    USplineComponent* Spline = GetSplineByName(SplineName);
    if (!Spline || GetHeldContainerCount() >= MaxBulletCount)
    {
        UE_LOG(LogBullet, Verbose, TEXT("%s: %s; the bullet stays where it is"), *GetName(),
               !Spline ? TEXT("no such spline") : TEXT("full"));
        return false;
    }
    if (!Source || !Source->AttachingBulletContainers.IsValidIndex(Index))
    {
        return false;
    }
    // This has to be a copy, because DetachBulletAt removes the element from the source array on
    // the next line.
    const AttachingBulletContainer Taken = Source->AttachingBulletContainers[Index];
    // False keeps the bullet's life span from being restarted while it is on its way. The bullet
    // hears the discard event first and the transfer event afterwards. A source emptied by this
    // destroys itself in its next Tick.
    Source->DetachBulletAt(Index, false);
    TransferAttachingBulletContainer Transfer;
    Transfer.BulletContainer = Taken;
    Transfer.SpeedTransition = SpeedTransition;
    Transfer.DelayTransition = Delay;
    Transfer.TransferSpeedCurve = SpeedCurve;
    Transfer.NewPlayRate = PlayRate;
    Transfer.NewSplineComponent = Spline;
    TransferAttachingBulletContainers.Add(Transfer);
    bHeldBullets = true;
    TellBullet(Taken.BulletActor.Get(), [](ABulletActorBase* B)
               { ISplineAttachableInterface::Execute_OnTransferBulletToOtherCharacterEvent(B); });
    return true;
}

// Turns a finished transfer into a riding container with the new spline, rate and starting alpha.
// Target, offset and a pending launch are carried over from the old container. Capacity is not
// tested again; that happened when the transfer was accepted.
void ABulletSplineManager::AttachTransferredBullet(const TransferAttachingBulletContainer& Transfer)
{
    USplineComponent* Spline = Transfer.NewSplineComponent.Get();
    if (!Spline)
    {
        return;
    }
    AttachingBulletContainer Container = Transfer.BulletContainer;
    Container.AttachingSplineComponent = Spline;
    Container.PlayRate = Transfer.NewPlayRate;
    Container.CurrentAlpha = StartAlpha(AttachingBulletContainers.Num(), Container.Offset, *Spline);
    AttachingBulletContainers.Add(Container);
    bHeldBullets = true;
    TellBullet(Container.BulletActor.Get(), [&](ABulletActorBase* B)
               { ISplineAttachableInterface::Execute_OnAttachToSplineComponent(B, Container); });
}

// Removes one riding bullet and returns it, or null for a bad index or a bullet that no longer
// exists. In the latter case the container is still removed. Later containers move down one index.
ABulletActorBase* ABulletSplineManager::DetachBulletAt(int32 Index, bool bReturnToPool)
{
    if (!AttachingBulletContainers.IsValidIndex(Index))
    {
        return nullptr;
    }
    // The pointer is read before RemoveAt destroys the container, and the bullet is told only
    // afterwards, when the list no longer holds it.
    ABulletActorBase* Bullet = AttachingBulletContainers[Index].BulletActor.Get();
    AttachingBulletContainers.RemoveAt(Index);
    if (Bullet && bReturnToPool)
    {
        Bullet->RestartLifeSpan();
    }
    TellBullet(Bullet, [&](ABulletActorBase* B)
               { ISplineAttachableInterface::Execute_OnDiscardFromSplineEvent(B, bReturnToPool); });
    return Bullet;
}

// Empties both lists, informing each bullet that still exists, and then destroys the manager, so
// it cannot be refilled afterwards. Going from the last index down keeps the remaining indices
// valid while elements are removed.
void ABulletSplineManager::DiscardAllBulletsInSpline(bool bReturnToPool)
{
    for (int32 Index = AttachingBulletContainers.Num() - 1; Index >= 0; --Index)
    {
        DetachBulletAt(Index, bReturnToPool);
    }
    for (int32 Index = TransferAttachingBulletContainers.Num() - 1; Index >= 0; --Index)
    {
        ABulletActorBase* Bullet = TransferAttachingBulletContainers[Index].BulletContainer.BulletActor.Get();
        TransferAttachingBulletContainers.RemoveAt(Index);
        if (Bullet && bReturnToPool)
        {
            Bullet->RestartLifeSpan();
        }
        TellBullet(Bullet, [&](ABulletActorBase* B)
                   { ISplineAttachableInterface::Execute_OnDiscardFromSplineEvent(B, bReturnToPool); });
    }
    DestroyManager();
}

// Marks the first ActivateNumber riding bullets for launch and writes the overrides at once; Tick
// activates each when its delay has run out. Calling it again before they leave rewrites their
// delays.
void ABulletSplineManager::DiscardBulletsInSplineAndActivateBulletInstantly(
    int32 ActivateNumber, float DelayRemoveBulletFromSpline, const BulletOverrideParameter& Parameter)
{
    // Asking for more bullets than are riding launches those present. A negative number makes the
    // loop below run zero times.
    const int32 Count = FMath::Min(ActivateNumber, AttachingBulletContainers.Num());
    if (ActivateNumber < 0)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: a negative launch count %d launches nothing"), *GetName(),
               ActivateNumber);
    }
    float Delay = 0.0f;
    // The highest index leaves first. With three bullets and a delay of 0.2, index 2 gets 0, index
    // 1 gets 0.2 and index 0 gets 0.4. The delay grows in the loop header, so a container whose
    // bullet is gone still uses up its slot.
    for (int32 Index = Count - 1; Index >= 0; --Index, Delay += DelayRemoveBulletFromSpline)
    {
        AttachingBulletContainer& Container = AttachingBulletContainers[Index];
        Container.bStartActive = true;
        Container.DelayActivate = Delay;
        ABulletActorBase* Bullet = Container.BulletActor.Get();
        if (!Bullet)
        {
            continue;
        }
        if (Parameter.bOverrideDamage)
        {
            Bullet->DamageCalculation = Parameter.Damage;
        }
        // Must follow the damage override, which replaces the whole DamageCalculation and would
        // wipe a source animation set earlier.
        if (Parameter.SourceAnimation.IsValid())
        {
            Bullet->DamageCalculation.SourceAnimation = Parameter.SourceAnimation;
        }
        UBulletProjectileComponent* Flight = Bullet->ProjectileComponent;
        if (Parameter.bIsOverrideSpeed && Flight)
        {
            Flight->InitialSpeed = Parameter.Speed;
            Flight->MaxSpeed = Parameter.MaxSpeed;
        }
        if (Parameter.bOverrideDelayAfterHit)
        {
            Bullet->DelayActivate = Parameter.DelayAfterHit;
        }
        if (Parameter.bOverrideLifeTime)
        {
            Bullet->LifeSpanPool = Parameter.LifeTime;
        }
        if (Flight)
        {
            // Homing follows the target given when the bullet was attached, whatever the overrides
            // say. Without a living target it is switched off.
            Flight->IsHomingProjectile = Container.TargetActor.IsValid();
            Flight->HomingTarget = Container.TargetActor.Get();
        }
    }
}

// ---- Frames -------------------------------------------------------------------------------------

void ABulletSplineManager::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Runs backwards because launched bullets are removed inside the loop.
    for (int32 Index = AttachingBulletContainers.Num() - 1; Index >= 0; --Index)
    {
        AttachingBulletContainer& Container = AttachingBulletContainers[Index];
        if (!Container.bStartActive)
        {
            UpdateSplineBullet(Container, DeltaSeconds);
        }
        else if (IsSet(Container.DelayActivate))
        {
            // A bullet waiting for its launch keeps riding, so it departs from wherever the spline
            // has taken it by then.
            Container.DelayActivate -= DeltaSeconds;
            UpdateSplineBullet(Container, DeltaSeconds);
        }
        else
        {
            // Container refers into the array and is invalid after RemoveAt, so the bullet is
            // fetched first. It leaves the list before activation, and no later update pulls it
            // back onto the spline.
            ABulletActorBase* Bullet = Container.BulletActor.Get();
            AttachingBulletContainers.RemoveAt(Index);
            if (Bullet)
            {
                Bullet->ActivateBullet();
            }
        }
    }
    // Runs after the riding loop, so a bullet that arrives in this frame is first moved along its
    // new spline in the next one. It also has to precede the empty check, which would otherwise
    // judge by outdated lists.
    UpdateTransfers(DeltaSeconds);
    // bHeldBullets protects a freshly spawned manager, whose lists are empty until the first
    // bullet is attached.
    if (bHeldBullets && AttachingBulletContainers.IsEmpty() && TransferAttachingBulletContainers.IsEmpty())
    {
        DestroyManager();
        return;
    }
    const ACharacterBase* Character = AttachedCharacter.Get();
    const USceneComponent* CharacterRoot = Character ? Character->GetRootComponent() : nullptr;
    if (AttachMode == EBulletSplineAttachMode::UpdateLocationAndRotationYaw && CharacterRoot)
    {
        const double Yaw = CharacterRoot->GetComponentRotation().Yaw;
        if (Yaw != LastOwnerYaw)
        {
            // Only the yaw is taken over; pitch and roll are set to zero, so the splines stay
            // level when the owner tilts.
            SetActorRotation(FRotator(0.0, Yaw, 0.0));
            LastOwnerYaw = GetActorRotation().Yaw;
        }
    }
}

// Places the bullet at the current alpha and advances the alpha afterwards, so the starting alpha
// is really shown. The alpha moves on even when the spline or bullet is gone.
void ABulletSplineManager::UpdateSplineBullet(AttachingBulletContainer& Container, float DeltaSeconds) const
{
    // A finished lap restarts at exactly 0 and drops the excess: at 0.98 with a rate of 0.5 and a
    // frame of 0.1 s the alpha becomes 1.03, and the next update begins at 0.
    if (Container.CurrentAlpha >= 1.0f)
    {
        Container.CurrentAlpha = 0.0f;
    }
    const USplineComponent* Spline = Container.AttachingSplineComponent.Get();
    ABulletActorBase* Bullet = Container.BulletActor.Get();
    if (Spline && Bullet)
    {
        const FVector Location = Spline->GetLocationAtDistanceAlongSpline(
            Container.CurrentAlpha * Spline->GetSplineLength(), ESplineCoordinateSpace::World);
        const AActor* Target = Container.TargetActor.Get();
        const USceneComponent* TargetRoot = Target ? Target->GetRootComponent() : nullptr;
        // The bullet faces its target when that is enabled and the target has a root component.
        // Otherwise it takes the rotation of the spline root, not the direction of the curve.
        const FRotator Rotation =
            bRotateToTarget && TargetRoot
                ? (TargetRoot->GetComponentLocation() - Location).Rotation()
                : (SplineRoot ? SplineRoot->GetComponentRotation() : GetActorRotation());
        Bullet->SetActorLocationAndRotation(Location, Rotation);
    }
    Container.CurrentAlpha += Container.PlayRate * DeltaSeconds;
}

// Handles each transfer in three stages: ride the old spline during the delay, fly straight to the
// start of the new one, then join the riding list.
void ABulletSplineManager::UpdateTransfers(float DeltaSeconds)
{
    for (int32 Index = TransferAttachingBulletContainers.Num() - 1; Index >= 0; --Index)
    {
        TransferAttachingBulletContainer& Transfer = TransferAttachingBulletContainers[Index];
        if (Transfer.CurrentDelayTransition < Transfer.DelayTransition)
        {
            // The container still holds the old spline and rate here. If that spline no longer
            // exists, the bullet stays where it is until the delay ends.
            UpdateSplineBullet(Transfer.BulletContainer, DeltaSeconds);
            Transfer.CurrentDelayTransition += DeltaSeconds;
            continue;
        }
        ABulletActorBase* Bullet = Transfer.BulletContainer.BulletActor.Get();
        const USplineComponent* Spline = Transfer.NewSplineComponent.Get();
        if (!Bullet || !Spline)
        {
            // Nothing left to fly, or nowhere to go: the bullet goes back.
            TransferAttachingBulletContainers.RemoveAt(Index);
            if (Bullet)
            {
                Bullet->RestartLifeSpan();
            }
            continue;
        }
        // The goal is read anew every frame, since the new spline moves with the character
        // carrying it.
        const FVector Goal = Spline->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World);
        const FVector Here = Bullet->GetActorLocation();
        if (FVector::Dist(Here, Goal) <= TransitionTolerance)
        {
            // Transfer is a reference into the array, so it is copied before RemoveAt;
            // AttachTransferredBullet would otherwise read a removed element.
            const TransferAttachingBulletContainer Arrived = Transfer;
            TransferAttachingBulletContainers.RemoveAt(Index);
            AttachTransferredBullet(Arrived);
            continue;
        }
        Transfer.CurrentTime += DeltaSeconds;
        // The curve scales SpeedTransition over the flight time, and without a curve the speed is
        // constant. At a speed of 600 and a factor of 1, a frame of 0.1 s asks for 60 units; with
        // 25 left, the step becomes 25.
        const float Factor = Transfer.TransferSpeedCurve
                                 ? Transfer.TransferSpeedCurve->GetFloatValue(Transfer.CurrentTime)
                                 : 1.0f;
        const FVector Direction = (Goal - Here).GetSafeNormal();
        // A step never passes the goal: a fast bullet would otherwise jump back and forth over it and
        // never come within the tolerance.
        const double Step =
            FMath::Min(double(DeltaSeconds * Factor * Transfer.SpeedTransition), FVector::Dist(Here, Goal));
        Bullet->SetActorLocationAndRotation(Here + Direction * Step, Direction.Rotation());
    }
}

// Several paths can ask for destruction, such as two death events or a discard followed by the
// empty check in Tick. The flag lets the first through and ignores the rest.
void ABulletSplineManager::DestroyManager()
{
    if (bDestroying)
    {
        return;
    }
    bDestroying = true;
    Destroy();
}

void ABulletSplineManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Other reasons, such as the level being unloaded, skip the return and merely drop the
    // containers. After a discard the lists are already empty here, so no life span is restarted
    // twice.
    if (EndPlayReason == EEndPlayReason::Destroyed)
    {
        // Bullets still riding or travelling would stay out of their pool for good (a manual bullet
        // without a life span never leaves by itself): they go back as a discard sends them.
        for (const AttachingBulletContainer& Container : AttachingBulletContainers)
        {
            if (ABulletActorBase* Bullet = Container.BulletActor.Get())
            {
                Bullet->RestartLifeSpan();
            }
        }
        for (const TransferAttachingBulletContainer& Transfer : TransferAttachingBulletContainers)
        {
            if (ABulletActorBase* Bullet = Transfer.BulletContainer.BulletActor.Get())
            {
                Bullet->RestartLifeSpan();
            }
        }
    }
    AttachingBulletContainers.Empty();
    TransferAttachingBulletContainers.Empty();
    // Releases the character's delegates while the manager still exists, so a character that
    // outlives it no longer calls into it.
    UnbindCharacter();
    Super::EndPlay(EndPlayReason);
}
