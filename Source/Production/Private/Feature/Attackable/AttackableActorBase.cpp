/*
 * Gives a prop hit points, lets damage wear them down, and remembers between sessions that it was
 * used up. The configuration row sets the hit points before play begins; BeginPlay then optionally
 * resets the prop and asks the save data whether its UniqueID is already stored. Damage goes
 * through CalculateDamageResult, then the hit points, then the delegate. Tick tracks how near the
 * player is and reports changes. Storing the UniqueID is a separate call that the damage path does
 * not make. Several events go to a script first and fall back to the native version.
 */
#include "Feature/Attackable/AttackableActorBase.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "PooledProjectile.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogAttackable, Log, All);

IMPLEMENT_ENUM(EPlayerDistanceRing, "/Script/Production")
{
    Enum.Value(EPlayerDistanceRing::None, "None");
    Enum.Value(EPlayerDistanceRing::Inner, "Inner");
    Enum.Value(EPlayerDistanceRing::Outer, "Outer");
}

IMPLEMENT_CLASS(AAttackableActorBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, bIsSave, Edit);
    REFLECT_PROPERTY(Class, bUseLevelProgressionSave, Edit);
    REFLECT_PROPERTY(Class, bSaveImmediately, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, ActorConfigID, Edit);
    REFLECT_PROPERTY(Class, ConfigType, Edit);
    REFLECT_PROPERTY(Class, bResetActorOnBeginPlay, Edit);
    REFLECT_PROPERTY(Class, bAlwaysTakeDamageFromQuickShot, Edit);
    REFLECT_PROPERTY(Class, HitPoint, Edit);
    // Runtime state, like bBlockedHit: blueprints can see it, but it lacks the edit flag that the
    // settings around it carry.
    REFLECT_PROPERTY(Class, LastTakenDamage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bCanBeQiDrainAimTarget, Edit);
    REFLECT_PROPERTY(Class, bCanSoftLock, Edit);
    REFLECT_PROPERTY(Class, OnTakeDamageDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, bBlockedHit, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PooledProjectile, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, StaticMeshComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Faction, Edit);
    REFLECT_PROPERTY(Class, InnerRingThresh, Edit);
    REFLECT_PROPERTY(Class, OuterRingThresh, Edit);
    REFLECT_FUNCTION(Class, SetHitPoint, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, SetBlockedHit, {"bInBlockedHit"}, Callable);
    REFLECT_FUNCTION(Class, AddHitPoint, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, RemoveHitPoint, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, SetMaxHitPoint, {"Value"}, Callable);
    REFLECT_FUNCTION(Class, ResetHitPoint, {}, Callable);
    REFLECT_FUNCTION(Class, ResetActor, {}, Callable);
    REFLECT_FUNCTION(Class, GetHitPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxHitPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetHitPointPercentage, {}, Pure);
    REFLECT_FUNCTION(Class, IsDead, {}, Pure);
    REFLECT_FUNCTION(Class, GetLastTakenDamage, {}, Pure);
    REFLECT_FUNCTION(Class, GetActorConfigID, {}, Pure);
    REFLECT_FUNCTION(Class, IsAlwaysTakeDamageFromQuickShot, {}, Pure);
    REFLECT_FUNCTION(Class, CanBeQiDrainAimTarget, {}, Pure);
    REFLECT_FUNCTION(Class, SetCanSoftLock, {"bInCanSoftLock"}, Callable);
    REFLECT_FUNCTION(Class, SetActorConfigID, {"ID"}, Callable);
    // Both an event and callable, so a blueprint can replace the configuration step and also run
    // it again.
    REFLECT_FUNCTION(Class, OnInitialConfig, {}, Event | Callable);
    // These names are plain text and need not equal the C++ ones: the definition below calls the
    // second and fourth parameters Damage and OutDamageResult.
    REFLECT_FUNCTION(Class, CalculateDamageResult,
                     {"HitResult", "DamageProperty", "InDamageResult", "DamageResult"}, Callable);
    REFLECT_FUNCTION(Class, SaveUniqueID, {}, Callable);
    REFLECT_FUNCTION(Class, LaunchActor, {"InSpeed", "InMaxSpeed", "InVelocity"}, Callable);
    // The event names must stay equal to the text passed to DispatchScriptEvent further down,
    // because the compiler does not compare the two.
    REFLECT_FUNCTION(Class, OnLoadUniqueIDEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnDistanceRingChanged, {"OldDistanceRing", "NewDistanceRing"}, Event);
    Class.Interface<IDamageableInterface>();
    Class.Interface<IGenericTeamAgentInterface>();
    Class.Interface<ISoftLockInterface>();
}

AAttackableActorBase::AAttackableActorBase()
{
    // The player's distance is polled in Tick, so without ticking OnDistanceRingChanged would not
    // be raised.
    PrimaryActorTick.bCanEverTick = true;
    PooledProjectile = CreateDefaultSubobject<UPooledProjectile>(TEXT("PooledProjectileComp"));
    // A prop stays where it is until it is launched.
    PooledProjectile->StopSimulating();
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMeshComp"));
    // The mesh is the root, so the actor location used for the ring distance is the mesh's own
    // location.
    SetRootComponent(StaticMeshComponent);
}

void AAttackableActorBase::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // Only a prop its map places keeps one key from load to load; a spawned one has no stable
    // name to derive it from.
    if (!UniqueID.IsNone() || !bNetStartup)
    {
        return;
    }
    // Reached only while the ID is empty, so running construction again keeps an ID that was set
    // by hand or made earlier. Replacing it would cut the prop off from what was saved under the
    // old key.
    UniqueID = FGameCoreLibrary::MakeObjectUniqueID(this);
}

void AAttackableActorBase::PreInitializeComponents()
{
    Super::PreInitializeComponents();
    // Runs before the components are initialised and before BeginPlay, so the hit points are in
    // place when play starts. A script version of the event must not count on anything that
    // BeginPlay sets up.
    OnInitialConfig();
}

void AAttackableActorBase::BeginPlay()
{
    Super::BeginPlay();
    // The reset comes before the save lookup. The other way round it would run over whatever
    // OnLoadUniqueIDEvent had just done to show the prop as used up.
    if (bResetActorOnBeginPlay)
    {
        ResetActor();
    }
    if (!bIsSave || UniqueID.IsNone())
    {
        return;
    }
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    // The flag must pick the same store here as in SaveUniqueID. If it is changed after a prop was
    // saved, the lookup goes to the other store and the saved entry is not found.
    const bool bSaved = bUseLevelProgressionSave
                            ? GameInstance->HasObjectInCurrentLevelProgressionSaveData(UniqueID)
                            : GameInstance->HasObjectUniqueID(UniqueID);
    if (bSaved)
    {
        OnLoadUniqueIDEvent();
    }
}

void AAttackableActorBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    const EPlayerDistanceRing NewRing = ComputeDistanceRing();
    if (NewRing != DistanceRing)
    {
        const EPlayerDistanceRing OldRing = DistanceRing;
        // Stored before the event is raised, so a handler that reads DistanceRing sees the new
        // value. A fast player can skip a ring: going from None straight to Inner raises one
        // event, not two.
        DistanceRing = NewRing;
        OnDistanceRingChanged(OldRing, NewRing);
    }
}

EPlayerDistanceRing AAttackableActorBase::ComputeDistanceRing() const
{
    // A dead prop counts as having no player near, so one that breaks with the player close by
    // reports a change to None on its next tick.
    const ACharacter* Player = IsDead() ? nullptr : UGameplayStatics::GetPlayerCharacter(this, 0);
    if (!Player)
    {
        return EPlayerDistanceRing::None;
    }
    const double Distance = FVector::Dist(Player->GetActorLocation(), GetActorLocation());
    // Both limits are inclusive and the inner one is tested first. With thresholds of 300 and 800,
    // a distance of 300 gives Inner, 301 gives Outer and 801 gives None. An outer threshold below
    // the inner one means Outer is never returned.
    if (Distance <= InnerRingThresh)
    {
        return EPlayerDistanceRing::Inner;
    }
    return Distance <= OuterRingThresh ? EPlayerDistanceRing::Outer : EPlayerDistanceRing::None;
}

void AAttackableActorBase::SetHitPoint(float Value)
{
    HitPoint.SetValue(Value);
}

float AAttackableActorBase::GetHitPointPercentage() const
{
    // The result is a fraction, not a number out of a hundred: 30 of 120 hit points gives 0.25. A
    // maximum of zero gives 0 instead of a division by zero.
    return HitPoint.MaxValue > 0.0f ? HitPoint.Value / HitPoint.MaxValue : 0.0f;
}

void AAttackableActorBase::SetActorConfigID(FName ID)
{
    ActorConfigID = ID;
    // The new ID takes effect at once. The native configuration also refills the hit points, so
    // calling this on a damaged prop restores it to full.
    OnInitialConfig();
}

void AAttackableActorBase::OnInitialConfig()
{
    // When the dispatch returns true the native version is skipped, so a script that takes over
    // this event has to set the hit points itself.
    if (DispatchScriptEvent(this, TEXT("OnInitialConfig")))
    {
        return;
    }
    OnInitialConfig_Implementation();
}

void AAttackableActorBase::OnInitialConfig_Implementation()
{
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    const UDataTable* Table = DataAsset ? DataAsset->GetRowTable(ConfigType) : nullptr;
    // The table is chosen by ConfigType and the row by ActorConfigID. A missing asset, table, ID
    // or row all end in a null row and the fallback below.
    const AttackableActorDataTable* Row =
        Table && !ActorConfigID.IsNone() ? Table->FindRow<AttackableActorDataTable>(
                                               ActorConfigID, TEXT("AAttackableActorBase::OnInitialConfig"))
                                         : nullptr;
    // An empty ID is a valid way to ask for the one-hit-point default and stays silent; an ID that
    // leads to no row is reported.
    if (!Row && !ActorConfigID.IsNone())
    {
        UE_LOG(LogAttackable, Warning, TEXT("%s: no configuration row %s; the prop has 1 hit point"),
               *GetName(), *ActorConfigID.ToString());
    }
    const float BaseHitPoint = Row ? static_cast<float>(Row->BaseHitPoint) : 1.0f;
    // Maximum and current value get the same number, so the prop starts full: a row with 50 gives
    // 50 of 50.
    HitPoint.SetMaxValue(BaseHitPoint);
    HitPoint.SetValue(BaseHitPoint);
}

void AAttackableActorBase::CalculateDamageResult(const FHitResult& HitResult, const DamageProperty& Damage,
                                                 const DamageResult& InDamageResult,
                                                 DamageResult& OutDamageResult)
{
    (void)HitResult;
    // The copy has to come before Resolve is set, or it would overwrite that field with the
    // incoming value.
    OutDamageResult = InDamageResult;
    // Only records the hit; the hit points are taken off in OnReceiveDamage. A blueprint calling
    // CalculateDamageResult alone therefore changes the last damage and the block flag but not the
    // hit points.
    LastTakenDamage = Damage;
    bBlockedHit = false;
    OutDamageResult.Resolve = EDamageResolve::AttackableHit;
}

void AAttackableActorBase::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                           const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    CalculateDamageResult(HitResult, Damage, InDamageResult, OutDamageResult);
    // Subtracted before the broadcast, so listeners see the hit points after this hit: 50 with an
    // attack of 20 reads 30. Hits that land after the prop is dead are broadcast too, so a
    // listener that should act once must check for that.
    SetHitPoint(HitPoint.Value - Damage.AttackDamage);
    UE_LOG(LogAttackable, Log, TEXT("%s: hit for %.1f, %.1f of %.1f hit points left%s"), *GetName(),
           Damage.AttackDamage, HitPoint.Value, HitPoint.MaxValue, IsDead() ? TEXT(", broken") : TEXT(""));
    OnTakeDamageDelegate.Broadcast(HitResult, Damage, OutDamageResult);
}

void AAttackableActorBase::SaveUniqueID()
{
    if (!bIsSave)
    {
        return;
    }
    if (UniqueID.IsNone())
    {
        UE_LOG(LogAttackable, Warning, TEXT("%s: saved prop without a UniqueID; nothing saved"), *GetName());
        return;
    }
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        UE_LOG(LogAttackable, Warning, TEXT("%s: no game instance; %s not saved"), *GetName(),
               *UniqueID.ToString());
        return;
    }
    if (bUseLevelProgressionSave)
    {
        GameInstance->AddObjectToCurrentLevelProgressionSaveData(UniqueID);
        // Without this flag the key is only added to the progression data, and writing it out is
        // left to a later save.
        if (bSaveImmediately)
        {
            GameInstance->SaveCurrentLevelProgressionSaveData();
            GameInstance->SaveCharacterProgressionData();
        }
    }
    else if (bSaveImmediately)
    {
        // The ID store has one call that adds and saves together, unlike the progression store
        // above. The character progression is saved along with either of them.
        GameInstance->AddObjectUniqueIDAndSave(UniqueID);
        GameInstance->SaveCharacterProgressionData();
    }
    else
    {
        GameInstance->AddObjectUniqueID(UniqueID);
    }
    UE_LOG(LogAttackable, Log, TEXT("%s: %s saved as used up"), *GetName(), *UniqueID.ToString());
}

void AAttackableActorBase::LaunchActor(float InSpeed, float InMaxSpeed, const FVector& InVelocity)
{
    if (!PooledProjectile)
    {
        return;
    }
    // As a projectile starts: the velocity's direction at the initial speed when one is given.
    const FVector Velocity = GetActorRotation().RotateVector(InVelocity);
    PooledProjectile->InitialSpeed = InSpeed;
    PooledProjectile->MaxSpeed = InMaxSpeed;
    PooledProjectile->Velocity = InSpeed > 0.0f ? Velocity.GetSafeNormal() * InSpeed : Velocity;
    PooledProjectile->bSimulating = true;
}

// The stop in the constructor happens once per object, so a prop reused from the pool needs this
// second one.
void AAttackableActorBase::EVENT_OnPoolBeginPlay_Implementation()
{
    Super::EVENT_OnPoolBeginPlay_Implementation();
    // The pool starts every projectile movement it finds; a prop rests until it is launched.
    if (PooledProjectile)
    {
        PooledProjectile->StopSimulating();
    }
}

void AAttackableActorBase::OnLoadUniqueIDEvent()
{
    if (DispatchScriptEvent(this, TEXT("OnLoadUniqueIDEvent")))
    {
        return;
    }
    OnLoadUniqueIDEvent_Implementation();
}

void AAttackableActorBase::OnLoadUniqueIDEvent_Implementation()
{
    // The native version changes nothing on the prop; showing it as used up is left to a script or
    // an override.
    UE_LOG(LogAttackable, Log, TEXT("%s: %s is saved as used up"), *GetName(), *UniqueID.ToString());
}

void AAttackableActorBase::OnDistanceRingChanged(EPlayerDistanceRing OldDistanceRing,
                                                 EPlayerDistanceRing NewDistanceRing)
{
    if (DispatchScriptEvent(this, TEXT("OnDistanceRingChanged"), OldDistanceRing, NewDistanceRing))
    {
        return;
    }
    OnDistanceRingChanged_Implementation(OldDistanceRing, NewDistanceRing);
}

void AAttackableActorBase::OnDistanceRingChanged_Implementation(EPlayerDistanceRing OldDistanceRing,
                                                                EPlayerDistanceRing NewDistanceRing)
{
    UE_LOG(LogAttackable, Log, TEXT("%s: player ring %s -> %s"), *GetName(),
           *UEnum::GetDisplayValueAsString(OldDistanceRing),
           *UEnum::GetDisplayValueAsString(NewDistanceRing));
}
