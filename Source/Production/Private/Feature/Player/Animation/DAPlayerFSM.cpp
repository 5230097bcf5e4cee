/*
 * Picks the player's montages for deflects and for tagged special reactions, death among them.
 * There are two sets of assets: the asset's own and a swapped one that can be put over it at run
 * time. The swapped set is searched first, and the own set fills in where it has no match. The
 * lookups clear their outputs, then return whether a montage was found and hand back the push-back
 * that goes with it.
 */
#include "Feature/Player/Animation/DAPlayerFSM.h"

#include "Animation/AnimMontage.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <span>

IMPLEMENT_CLASS(UDAPlayerFSM, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnimationAssets, CPF_Edit | CPF_BlueprintVisible);
    // Transient, so a set swapped in at run time is not saved with the asset.
    REFLECT_PROPERTY(Class, SwappedAnimationAssets, CPF_Transient);
    REFLECT_FUNCTION(Class, ResetAnimationAssets, {}, FUNC_BlueprintCallable);
}

namespace
{
// The direction keys a deflect tries, in order, for each hit direction.
std::span<const EHitDirection> DeflectKeysFor(EHitDirection HitDirection)
{
    using enum EHitDirection;
    // These arrays have to be static: the returned span does not own its elements and would dangle
    // over local ones.
    static constexpr EHitDirection FromFrontRight[] = {FrontRight, BackRight,  FrontLeft, BackLeft,
                                                       FrontRight, FrontRight, FrontLeft};
    static constexpr EHitDirection FromFrontLeft[] = {FrontLeft};
    static constexpr EHitDirection FromBackRight[] = {BackRight,  FrontLeft, BackLeft,
                                                      FrontRight, BackRight, FrontLeft};
    static constexpr EHitDirection FromBackLeft[] = {BackLeft, FrontRight, BackLeft, FrontLeft};
    static constexpr EHitDirection FromLeft[] = {Left, FrontLeft};
    static constexpr EHitDirection FromRight[] = {Right, FrontLeft};
    switch (HitDirection)
    {
    case FrontRight:
        return FromFrontRight;
    case BackRight:
        return FromBackRight;
    case BackLeft:
        return FromBackLeft;
    case Left:
        return FromLeft;
    case Right:
        return FromRight;
    // FrontLeft and None share the list after the switch, which also serves a value outside the
    // enum.
    case FrontLeft:
    case None:
        break;
    }
    return FromFrontLeft;
}

using FDeflectMap = TMap<EHitDirection, AnimationDeflect>;
} // namespace

void UDAPlayerFSM::SwapAnimationAssets(const FAnimationAssets& InAnimationAssets)
{
    SwappedAnimationAssets = InAnimationAssets;
}

// An empty set matches nothing, so the lookups fall through to AnimationAssets again.
void UDAPlayerFSM::ResetAnimationAssets()
{
    SwappedAnimationAssets = FAnimationAssets();
}

// Tries the direction keys in order until one yields a montage. For a hit from Left where only
// FrontLeft has an entry, Left misses in both sets and the second key finds it. An entry whose
// selection fails moves the search on to the next key, without trying the other set for the same
// key.
bool UDAPlayerFSM::GetDeflectMontage(UniqueRandomIndex* ShuffleStream, const DamageProperty& Damage,
                                     UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    const bool bProjectile = Damage.bIsProjectileAttack && !Damage.bDeflectAsMelee;
    // A pointer to the member map, so that the choice between projectile and melee is made once
    // and applied to both sets.
    const FDeflectMap FAnimationAssets::*Map = bProjectile
                                                   ? &FAnimationAssets::DeflectProjectileSuperGlidingMontages
                                                   : &FAnimationAssets::DeflectSuperGlidingMontages;
    for (const EHitDirection Key : DeflectKeysFor(Damage.HitDirection))
    {
        const FAnimationAssets* Source = &SwappedAnimationAssets;
        const AnimationDeflect* Entry = (Source->*Map).Find(Key);
        if (!Entry)
        {
            // Source changes together with Entry, so the in-air push-back comes from the same set
            // as the montage.
            Source = &AnimationAssets;
            Entry = (Source->*Map).Find(Key);
        }
        if (!Entry)
        {
            continue;
        }
        if (SelectMontageFromVariantPair(Entry->NormalDeflectMontage, Entry->HeavyDeflectMontage, Damage,
                                         ShuffleStream, Source->DeflectInAirPushBackVelocity, OutMontage,
                                         OutPushBack))
        {
            return true;
        }
    }
    // Earlier tries were given this output to fill, so it is cleared again before reporting
    // failure.
    OutPushBack = PushBackVelocity();
    return false;
}

// Chooses at random among the valid entries with the tag, from one set only. If the swapped set
// has one match and the own set three, the swapped one is picked every time.
bool UDAPlayerFSM::GetSpecialMontage(FGameplayTag Tag, const DamageProperty& Damage,
                                     UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    TArray<const TaggedAnimMontageWithPushBackVelocity*> Candidates;
    for (const FAnimationAssets* Set : {&SwappedAnimationAssets, &AnimationAssets})
    {
        for (const TaggedAnimMontageWithPushBackVelocity& Entry : Set->SpecialMontages)
        {
            if (Entry.IsValid() && Entry.Tag == Tag)
            {
                Candidates.Add(&Entry);
            }
        }
        if (!Candidates.IsEmpty())
        {
            break;
        }
    }
    if (Candidates.IsEmpty())
    {
        return false;
    }
    // RandRange includes both ends, hence the minus one: three candidates give 0 to 2. The list
    // must not be empty here, which the return above ensures.
    const TaggedAnimMontageWithPushBackVelocity& Picked =
        *Candidates[FMath::RandRange(0, Candidates.Num() - 1)];
    OutMontage = Picked.SelectMontageFromVariants(Damage, nullptr);
    // Without the override the push-back stays at its default, so the caller gets no special
    // distance from the entry.
    if (Picked.bIsOverridePushBackDistance)
    {
        OutPushBack = Picked.PushBackVelocity;
    }
    return OutMontage != nullptr;
}

bool UDAPlayerFSM::GetSpecialDeadMontage(const DamageProperty& Damage, UAnimMontage*& OutMontage,
                                         PushBackVelocity& OutPushBack) const
{
    return GetSpecialMontage(Damage.SpecialMontageDamageData.Dead.Tag, Damage, OutMontage, OutPushBack);
}
