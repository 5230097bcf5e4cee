/*
 * Makes a hit by the owner on a burning target set off a detonation that uses up the burn. The
 * component listens to the owner's attack hits from BeginPlay to EndPlay. HandleAttackHit filters
 * each hit, ResolveDetonationClass picks the class from the detonation that dealt the damage or
 * from an active charm, and SpawnBurnDetonation places it at the target. The burn is removed only
 * after a successful spawn, so a failed attempt leaves the target burning.
 */
#include "Feature/Player/Component/PlayerBurnDetonationComponent.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/BurnDetonationInterface.h"
#include "Feature/Skill/BurnDetonationSkillConfig.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Logging/LogMacros.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogBurnDetonation, Log, All);

IMPLEMENT_CLASS(UPlayerBurnDetonationComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SpawnBurnDetonation, {"BulletClass", "Target"}, FUNC_BlueprintCallable);
}

void UPlayerBurnDetonationComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        // The handle is kept because EndPlay needs it to remove exactly this binding.
        AttackHitHandle = Owner->OnAttackHit.AddUObject(this, &UPlayerBurnDetonationComponent::HandleAttackHit);
    }
}

void UPlayerBurnDetonationComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        Owner->OnAttackHit.Remove(AttackHitHandle);
    }
    AttackHitHandle.Reset();
    Super::EndPlay(EndPlayReason);
}

void UPlayerBurnDetonationComponent::HandleAttackHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                                     const DamageResult& Result)
{
    (void)HitResult;
    ACharacterBase* Target = Cast<ACharacterBase>(Result.DamagedActor.Get());
    if (!Target || !ACharacterBase::CanTakeStatusEffect(Result))
    {
        return;
    }
    // Blocked hits set nothing off. Other outcomes go on, provided they passed the status effect
    // test above.
    switch (Result.Resolve)
    {
    case EDamageResolve::Blocked:
    case EDamageResolve::ShieldBlocked:
    case EDamageResolve::AttackableBlocked:
        return;
    default:
        break;
    }
    UStatusEffectComponent* StatusEffects = Target->GetStatusEffectComponent();
    if (!StatusEffects || !StatusEffects->IsStatusEffectActive(TAG_StatusEffect_Burn))
    {
        return;
    }
    UClass* BulletClass = ResolveDetonationClass(Damage, Result, *Target);
    if (BulletClass && SpawnBurnDetonation(BulletClass, Target))
    {
        // Must follow the spawn: clearing the burn first would lose it whenever no detonation
        // appears.
        StatusEffects->DeactivateStatusEffect(TAG_StatusEffect_Burn);
    }
}

namespace
{
bool IsDetonationClass(const UClass* Class)
{
    return Class && Class->ImplementsInterface(UBurnDetonationInterface::StaticClass());
}
} // namespace

UClass* UPlayerBurnDetonationComponent::ResolveDetonationClass(const DamageProperty& Damage,
                                                               const DamageResult& Result,
                                                               const ACharacterBase& Target) const
{
    // A detonation deals its damage as a collision naming itself as the source.
    for (AActor* Source : {Damage.DamageOwner.Get(), Damage.DamageSource.Get()})
    {
        // Damage dealt by a detonation is settled here and does not reach the charm checks. Its
        // own class is used again for the next target, so a chain keeps the kind of detonation it
        // began with. If the detonation was spawned for A and hits burning B, B gets one, while a
        // hit on A yields null.
        if (const IBurnDetonationInterface* Detonation = Cast<IBurnDetonationInterface>(Source))
        {
            // A detonation chains to other burning targets, never back onto its own.
            return Detonation->GetBurnTarget() == &Target ? nullptr : Source->GetClass();
        }
    }
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(GetOwner());
    if (Player && Player->IsCriticalQuickShot(Result.HitTags))
    {
        return nullptr;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        return nullptr;
    }
    // The order matters: the first active charm whose trigger tags match the hit decides. If its
    // class is unusable, the search ends with null and the second charm is not tried.
    for (const TCHAR* Charm : {QuickShotOnFireCharm, BurstStrikeOnFireCharm})
    {
        if (!Skills->IsPassiveSkillTagNameActive(FName(Charm)))
        {
            continue;
        }
        const auto* Config = Cast<UBurnDetonationSkillConfig>(Skills->FindOwnedPassiveConfig(FName(Charm)));
        if (Config && Config->TriggerHitTags.HasAny(Result.HitTags))
        {
            if (!Config->BulletClass || !IsDetonationClass(Config->BulletClass))
            {
                UE_LOG(LogBurnDetonation, Warning, TEXT("%s: the charm %s names no burn detonation class"),
                       *GetName(), Charm);
                return nullptr;
            }
            return Config->BulletClass;
        }
    }
    return nullptr;
}

AActor* UPlayerBurnDetonationComponent::SpawnBurnDetonation(UClass* BulletClass, ACharacterBase* Target)
{
    UWorld* World = GetWorld();
    // Blueprints can call this directly with a class of their choice, so the interface is tested
    // here again.
    if (!World || !Target || !BulletClass || !IsDetonationClass(BulletClass))
    {
        return nullptr;
    }
    const AActor* Default = BulletClass->GetDefaultObject<AActor>();
    const USceneComponent* DefaultRoot = Default ? Default->GetRootComponent() : nullptr;
    // The class's default root supplies rotation and scale; only the location is replaced by the
    // target's.
    FTransform SpawnTransform = DefaultRoot ? DefaultRoot->GetRelativeTransform() : FTransform::Identity;
    SpawnTransform.SetLocation(Target->GetActorLocation());
    AActor* Owner = GetOwner();
    if (USharedObjectPool* Pool = FGameCoreLibrary::FindLevelSharedPool(*World))
    {
        bool bSuccess = false;
        AActor* Pooled = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            this, Pool, BulletClass, FPoolSpawnOptions(), SpawnTransform,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false, bSuccess);
        if (auto* Detonation = bSuccess ? Cast<IBurnDetonationInterface>(Pooled) : nullptr)
        {
            // The pooled actor is set up between the deferred begin and the finish, so it knows
            // its owner and target before its spawn completes. The last argument is true for a
            // pooled actor and false for a fresh one.
            Detonation->InitializeBurnDetonation(Owner, Target, true);
            UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Pooled, SpawnTransform);
            return Pooled;
        }
    }
    // Reached when the level has no shared pool or the pool gave no usable actor, so an exhausted
    // pool does not cost the player the detonation.
    FActorSpawnParameters Parameters;
    Parameters.Owner = Owner;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    AActor* Spawned = World->SpawnActor(BulletClass, &SpawnTransform, Parameters);
    if (auto* Detonation = Cast<IBurnDetonationInterface>(Spawned))
    {
        Detonation->InitializeBurnDetonation(Owner, Target, false);
    }
    return Spawned;
}
