#include "Feature/Player/Component/PlayerBurnDetonationComponent.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/BulletBurnDetonation.h"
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
        StatusEffects->DeactivateStatusEffect(TAG_StatusEffect_Burn);
    }
}

UClass* UPlayerBurnDetonationComponent::ResolveDetonationClass(const DamageProperty& Damage,
                                                               const DamageResult& Result,
                                                               const ACharacterBase& Target) const
{
    if (const ABulletBurnDetonation* Detonation = Cast<ABulletBurnDetonation>(Damage.DamageOwner.Get()))
    {
        // A detonation chains to other burning targets, never back onto its own.
        return Detonation->GetBurnTarget() == &Target ? nullptr : Detonation->GetClass();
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
    for (const TCHAR* Charm : {QuickShotOnFireCharm, BurstStrikeOnFireCharm})
    {
        if (!Skills->IsPassiveSkillTagNameActive(FName(Charm)))
        {
            continue;
        }
        const auto* Config = Cast<UBurnDetonationSkillConfig>(Skills->FindOwnedPassiveConfig(FName(Charm)));
        if (Config && Config->TriggerHitTags.HasAny(Result.HitTags))
        {
            if (!Config->BulletClass || !Config->BulletClass->IsChildOf(ABulletBurnDetonation::StaticClass()))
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

ABulletBurnDetonation* UPlayerBurnDetonationComponent::SpawnBurnDetonation(UClass* BulletClass, ACharacterBase* Target)
{
    UWorld* World = GetWorld();
    if (!World || !Target || !BulletClass || !BulletClass->IsChildOf(ABulletBurnDetonation::StaticClass()))
    {
        return nullptr;
    }
    const AActor* Default = BulletClass->GetDefaultObject<AActor>();
    const USceneComponent* DefaultRoot = Default ? Default->GetRootComponent() : nullptr;
    FTransform SpawnTransform = DefaultRoot ? DefaultRoot->GetRelativeTransform() : FTransform::Identity;
    SpawnTransform.SetLocation(Target->GetActorLocation());
    AActor* Owner = GetOwner();
    if (USharedObjectPool* Pool = FGameCoreLibrary::FindLevelSharedPool(*World))
    {
        bool bSuccess = false;
        AActor* Pooled = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            this, Pool, BulletClass, FPoolSpawnOptions(), SpawnTransform,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false, bSuccess);
        if (auto* Detonation = bSuccess ? Cast<ABulletBurnDetonation>(Pooled) : nullptr)
        {
            Detonation->InitBurnDetonation(Owner, Target);
            UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Detonation, SpawnTransform);
            return Detonation;
        }
    }
    FActorSpawnParameters Parameters;
    Parameters.Owner = Owner;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    auto* Detonation = Cast<ABulletBurnDetonation>(World->SpawnActor(BulletClass, &SpawnTransform, Parameters));
    if (Detonation)
    {
        Detonation->InitBurnDetonation(Owner, Target);
    }
    return Detonation;
}
