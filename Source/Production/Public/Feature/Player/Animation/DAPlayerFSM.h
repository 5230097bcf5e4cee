// UDAPlayerFSM: the player's state animations that the states do not carry themselves. It holds
// the set edited in content (AnimationAssets) and a second set the game swaps in at run time (a
// changed look or weapon set); wherever an entry of the swapped set is set (an array: not empty,
// a map: holds the key), it wins over the edited one.
//
// Rules a caller must know:
// - A swapped set is used until the next swap or reset; ResetAnimationAssets empties it.
// - Lookups that find nothing leave their outputs at none and a zero push-back.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/Enemy/EnemyMontageTypes.h"

class UAnimMontage;
struct DamageProperty;
struct UniqueRandomIndex;

class PRODUCTION_API UDAPlayerFSM : public UDataAsset
{
    DECLARE_CLASS(UDAPlayerFSM, UDataAsset)
public:
    using FAnimationAssets = ::AnimationAssets;

    // The set edited in content.
    FAnimationAssets AnimationAssets;
    // The set swapped in at run time, empty at construction; not edited (reflected so that the
    // collector sees the montages of other assets it holds).
    FAnimationAssets SwappedAnimationAssets;

    // Copies the given set into the swapped set.
    void SwapAnimationAssets(const FAnimationAssets& InAnimationAssets);
    // Empties the swapped set: every lookup falls back to AnimationAssets.
    void ResetAnimationAssets();

    // The swapped set's entry when it is set (a montage: not none; an array: not empty), else the
    // edited one.
    template <class T> const T& GetEntry(T FAnimationAssets::*Member) const
    {
        const T& Swapped = SwappedAnimationAssets.*Member;
        return IsSet(Swapped) ? Swapped : AnimationAssets.*Member;
    }
    UAnimMontage* GetJumpStartIdle() const { return GetEntry(&FAnimationAssets::JumpStartIdle); }
    UAnimMontage* GetJumpStartForward() const { return GetEntry(&FAnimationAssets::JumpStartForward); }
    UAnimMontage* GetJumpStartLeft() const { return GetEntry(&FAnimationAssets::JumpStartLeft); }
    UAnimMontage* GetJumpStartRight() const { return GetEntry(&FAnimationAssets::JumpStartRight); }
    UAnimMontage* GetJumpEndIdle() const { return GetEntry(&FAnimationAssets::JumpEndIdle); }
    UAnimMontage* GetJumpEndForward() const { return GetEntry(&FAnimationAssets::JumpEndForward); }
    UAnimMontage* GetJumpEndLeft() const { return GetEntry(&FAnimationAssets::JumpEndLeft); }
    UAnimMontage* GetJumpEndRight() const { return GetEntry(&FAnimationAssets::JumpEndRight); }

    // The deflect for the hit: direction keys are tried in an order fixed by its hit direction
    // (a key that comes again draws its montage variant again) until one yields a montage; the
    // heavy montage for heavy hits when it is set. ShuffleStream (may be null) draws the variant.
    bool GetDeflectMontage(UniqueRandomIndex* ShuffleStream, const DamageProperty& Damage,
                           UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const;
    // A uniform pick among the valid special reactions of Tag (the swapped set's when it has any).
    bool GetSpecialMontage(FGameplayTag Tag, const DamageProperty& Damage, UAnimMontage*& OutMontage,
                           PushBackVelocity& OutPushBack) const;
    // The special reaction named by the hit's dead override tag.
    bool GetSpecialDeadMontage(const DamageProperty& Damage, UAnimMontage*& OutMontage,
                               PushBackVelocity& OutPushBack) const;

private:
    static bool IsSet(const UAnimMontage* Montage) { return Montage != nullptr; }
    template <class T> static bool IsSet(const TArray<T>& Array) { return !Array.IsEmpty(); }
};
