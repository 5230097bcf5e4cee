// The player's side of qi drain (the counted filter tags of filter boxes, the target lookup, the
// hit record of a drain, the charm reset) and the shadow flurry's ghost, drawn from the level's
// shared pool.
#include "Components/SceneComponent.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Feature/Combat/ShadowFlurryGhost.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Logging/LogMacros.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "TimerManager.h"
#include "UObject/UnrealType.h"

// Keeps a counted list of qi drain filter tags, passes target queries to the tracking component,
// builds the damage record of a drain hit and brings in the shadow flurry's ghost. Adding and
// removing filters must be paired, because a tag leaves the list only after as many removals as
// additions. A ghost request runs at once or through a world timer, and both ways end in the same
// spawn method, which initialises the pooled actor before its spawn is finished.
DEFINE_LOG_CATEGORY_STATIC(LogPlayerCharacter, Log, All);

// ---- Filters ------------------------------------------------------------------------------------------

void ACharacterPlayerBase::AddQiDrainFilters(const TArray<FGameplayTag>& Tags)
{
    // A tag that occurs twice, in one array or across two calls, is counted twice but keeps a
    // single entry, so it needs two removals.
    for (const FGameplayTag& Tag : Tags)
    {
        QiDrainFilterData* Entry = QiDrainFilterDataArray.FindByPredicate(
            [&Tag](const QiDrainFilterData& Data) { return Data.Tag == Tag; });
        if (Entry)
        {
            ++Entry->Count;
            continue;
        }
        QiDrainFilterData& Added = QiDrainFilterDataArray.AddDefaulted_GetRef();
        Added.Tag = Tag;
        Added.Count = 1;
    }
}

void ACharacterPlayerBase::RemoveQiDrainFilters(const TArray<FGameplayTag>& Tags)
{
    for (const FGameplayTag& Tag : Tags)
    {
        const int32 Index = QiDrainFilterDataArray.IndexOfByPredicate([&Tag](const QiDrainFilterData& Data)
                                                                      { return Data.Tag == Tag; });
        // A tag without an entry is skipped, so an unmatched removal never leaves a negative count
        // behind.
        if (Index == INDEX_NONE)
        {
            continue;
        }
        // With Count 2 the first removal leaves 1 and the tag stays; the second reaches 0 and
        // drops the entry. The loop runs over Tags, not over this array, so removing here does not
        // disturb it.
        if (--QiDrainFilterDataArray[Index].Count <= 0)
        {
            // Later entries move up: the order of insertion stays.
            QiDrainFilterDataArray.RemoveAt(Index);
        }
    }
}

FGameplayTagContainer ACharacterPlayerBase::GetQiDrainFilterTags() const
{
    FGameplayTagContainer Tags;
    for (const QiDrainFilterData& Data : QiDrainFilterDataArray)
    {
        // The counts are left out: the caller gets a container built afresh, with each tag present
        // or absent.
        Tags.AddTag(Data.Tag);
    }
    return Tags;
}

// ---- Target and hit record ----------------------------------------------------------------------------

ACharacterAIBase* ACharacterPlayerBase::FindQiDrainTarget(int32 SearchMode)
{
    return QiDrainTrackComponent ? QiDrainTrackComponent->FindQiDrainTarget(SearchMode) : nullptr;
}

bool ACharacterPlayerBase::HasQiDrainTarget() const
{
    // Looks only at the target the component holds at the moment; no search mode is passed.
    // Without the component the answer is false.
    return QiDrainTrackComponent && QiDrainTrackComponent->GetQiDrainTarget();
}

DamageProperty ACharacterPlayerBase::GetQiDrainDamageProperty(bool backward, bool overrideKnockback,
                                                              EKnockbackLevel level, float factor,
                                                              const FGameplayTagContainer& extraTags) const
{
    DamageProperty Damage;
    // The method is const but the record takes a mutable owner, hence the cast.
    Damage.DamageOwner = const_cast<ACharacterPlayerBase*>(this);
    // The tags must be complete before CalculateAttackDamage receives them below; a tag added
    // later would not count towards the damage.
    Damage.HitTags.AddTag(TAG_Player_Move_QiDrain);
    Damage.HitTags.AppendTags(extraTags);
    // A negative factor selects the character's own QiDrainHitPointDamage. Zero is a real factor
    // and gives a hit with no damage.
    const float Scale = factor >= 0.0f ? factor : QiDrainHitPointDamage;
    // The drain scales with the attack bonuses that apply to qi-drain hits.
    const float Base = static_cast<float>(BaseStatusAttackDamage.GetFilteredValue(FGameplayTag()));
    // Only the ratio of boosted to base attack is kept. With a base of 100, a calculated 150 and a
    // scale of 20, the hit does 1.5 * 20 = 30. A base of 0 gives 0 instead of a division by zero.
    const float Bonus =
        Base != 0.0f ? CalculateAttackDamage(Damage.HitTags, nullptr, FHitResult()) / Base : 0.0f;
    Damage.AttackDamage = Bonus * Scale;
    Damage.KnockbackLevel = overrideKnockback ? level : QiDrainKnockbackLevel;
    Damage.AttackType = EAttackType::Unblock;
    Damage.bIsQiDrain = true;
    Damage.DesiredDirection = EDesiredAttackDirection::Random;
    Damage.bIsOverrideDamageDirection = true;
    Damage.OverrideDamageDirection = backward ? ESimpleDirection::Backward : ESimpleDirection::Forward;
    Damage.CalculateHitDirection(nullptr, FHitResult());
    return Damage;
}

void ACharacterPlayerBase::ResetQiDrainCharm()
{
    if (QiDrainCharmComponent)
    {
        QiDrainCharmComponent->ResetCharmBuffs();
    }
}

// ---- Shadow flurry ghost ------------------------------------------------------------------------------

void ACharacterPlayerBase::SpawnShadowFlurry(const ShadowFlurrySkillData& SkillData)
{
    // Zero and negative delays spawn directly, as a timer needs a positive rate to fire.
    if (SkillData.ShadowSpawnDelay <= 0.0f)
    {
        SpawnShadowFlurryGhost(SkillData);
        return;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // The handle is local, so a pending ghost cannot be cancelled through it later.
    FTimerHandle Handle;
    World->GetTimerManager().SetTimer(
        Handle,
        [WeakPlayer = TWeakObjectPtr<ACharacterPlayerBase>(this), SkillData]()
        {
            if (ACharacterPlayerBase* Player = WeakPlayer.Get())
            {
                Player->SpawnShadowFlurryGhost(SkillData);
            }
        },
        SkillData.ShadowSpawnDelay, false);
}

void ACharacterPlayerBase::SpawnShadowFlurryGhost(const ShadowFlurrySkillData& SkillData)
{
    UWorld* World = GetWorld();
    USharedObjectPool* Pool = World ? FGameCoreLibrary::FindLevelSharedPool(*World) : nullptr;
    if (!Pool)
    {
        UE_LOG(LogPlayerCharacter, Warning,
               TEXT("%s: no shared object pool in the level; no shadow flurry ghost"), *GetName());
        return;
    }
    // The soft class is loaded on the spot if it is not in memory yet, which can stall the first
    // flurry.
    UClass* GhostClass = ShadowFlurryActorClass.LoadSynchronous();
    if (!GhostClass || !GhostClass->IsChildOf(AShadowFlurryGhost::StaticClass()))
    {
        UE_LOG(LogPlayerCharacter, Warning,
               TEXT("%s: the shadow flurry class %s is not a shadow flurry ghost"), *GetName(),
               *ShadowFlurryActorClass.ToString());
        return;
    }
    // Read at spawn time, so a delayed ghost appears where the player is when the timer fires, not
    // where the flurry was requested.
    const FTransform SpawnTransform =
        GetRootComponent() ? GetRootComponent()->GetComponentTransform() : GetActorTransform();
    bool bSuccess = false;
    AActor* Spawned = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
        this, Pool, GhostClass, FPoolSpawnOptions(), SpawnTransform,
        ESpawnActorCollisionHandlingMethod::AlwaysSpawn, this, false, bSuccess);
    AShadowFlurryGhost* Ghost = bSuccess ? Cast<AShadowFlurryGhost>(Spawned) : nullptr;
    if (!Ghost)
    {
        return;
    }
    // The ghost must get its owner and skill data between the begin and the finish of the deferred
    // spawn, so that they are in place when the spawn completes.
    Ghost->InitGhost(this, SkillData);
    UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Ghost, SpawnTransform);
    // The shift follows the player's facing in world space and comes after the finish, which takes
    // the transform without the offset. An offset of 150 puts the ghost 150 units ahead; a
    // negative one puts it behind.
    Ghost->AddActorWorldOffset(GetActorForwardVector() * SkillData.ShadowOffset);
}
