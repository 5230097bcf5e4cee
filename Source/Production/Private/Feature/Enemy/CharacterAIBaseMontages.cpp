#include "Feature/Enemy/AIAnimationChooserComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"

namespace
{
// The override asset (when the enemy uses one) and then the default asset, in asking order.
TArray<const UDACharacterFSM*, TInlineAllocator<2>> AssetsInOrder(const ACharacterAIBase& Enemy)
{
    TArray<const UDACharacterFSM*, TInlineAllocator<2>> Assets;
    if (Enemy.bOverrideAnimMontages && Enemy.OverrideConfigAIAnimMontages)
    {
        Assets.Add(Enemy.OverrideConfigAIAnimMontages);
    }
    if (Enemy.ConfigAIAnimMontages)
    {
        Assets.Add(Enemy.ConfigAIAnimMontages);
    }
    return Assets;
}

using FHitLookup = void (UDACharacterFSM::*)(const DamageProperty&, UAnimMontage*&, PushBackVelocity&) const;
using FPlainLookup = void (UDACharacterFSM::*)(UAnimMontage*&, PushBackVelocity&) const;

void AskHitLookup(const ACharacterAIBase& Enemy, FHitLookup Lookup, const DamageProperty& Prop,
                  UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack)
{
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    for (const UDACharacterFSM* Asset : AssetsInOrder(Enemy))
    {
        (Asset->*Lookup)(Prop, OutMontage, OutPushBack);
        if (OutMontage)
        {
            return;
        }
    }
    OutPushBack = PushBackVelocity();
}

void AskPlainLookup(const ACharacterAIBase& Enemy, FPlainLookup Lookup, UAnimMontage*& OutMontage,
                    PushBackVelocity& OutPushBack)
{
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    for (const UDACharacterFSM* Asset : AssetsInOrder(Enemy))
    {
        (Asset->*Lookup)(OutMontage, OutPushBack);
        if (OutMontage)
        {
            return;
        }
    }
    OutPushBack = PushBackVelocity();
}

template <class FunctorType> UAnimMontage* AskMontage(const ACharacterAIBase& Enemy, FunctorType&& Lookup)
{
    for (const UDACharacterFSM* Asset : AssetsInOrder(Enemy))
    {
        if (UAnimMontage* Montage = Lookup(*Asset))
        {
            return Montage;
        }
    }
    return nullptr;
}
// The first asset's record that IsAnswer accepts; an empty record without one.
template <class RecordType, class LookupType, class AnswerType>
RecordType AskRecord(const ACharacterAIBase& Enemy, LookupType&& Lookup, AnswerType&& IsAnswer)
{
    for (const UDACharacterFSM* Asset : AssetsInOrder(Enemy))
    {
        RecordType Record = Lookup(*Asset);
        if (IsAnswer(Record))
        {
            return Record;
        }
    }
    return RecordType();
}
} // namespace

void ACharacterAIBase::GetHurtMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                      PushBackVelocity& OutPushBack) const
{
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    const bool bShield = WeaponTypeLeftHanded == EAIWeaponType::Shield;
    for (const UDACharacterFSM* Asset : AssetsInOrder(*this))
    {
        const bool bDefaultAsset = Asset == ConfigAIAnimMontages;
        if (bShield)
        {
            Asset->GetShieldHurtMontage(Prop, OutMontage, OutPushBack);
        }
        if (!OutMontage && (!bShield || !bDefaultAsset))
        {
            Asset->GetHurtMontage(Prop, OutMontage, OutPushBack);
        }
        if (OutMontage)
        {
            return;
        }
    }
    OutPushBack = PushBackVelocity();
}

void ACharacterAIBase::GetDeadAnimMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                          PushBackVelocity& OutPushBack) const
{
    AskHitLookup(*this, &UDACharacterFSM::GetDeadAnimMontage, Prop, OutMontage, OutPushBack);
}

void ACharacterAIBase::GetBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                       PushBackVelocity& OutPushBack) const
{
    AskHitLookup(*this, &UDACharacterFSM::GetBlockMontage, Prop, OutMontage, OutPushBack);
}

void ACharacterAIBase::GetShieldBlockMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                             PushBackVelocity& OutPushBack) const
{
    AskHitLookup(*this, &UDACharacterFSM::GetShieldBlockMontage, Prop, OutMontage, OutPushBack);
}

void ACharacterAIBase::GetGuardBreakAnimation(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                              PushBackVelocity& OutPushBack) const
{
    AskHitLookup(*this, &UDACharacterFSM::GetGuardBreakAnimation, Prop, OutMontage, OutPushBack);
}

UAnimMontage* ACharacterAIBase::GetGetParryAnimMontage(ESimpleDirection Direction) const
{
    return AskMontage(*this, [Direction](const UDACharacterFSM& Asset)
                      { return Asset.GetGetParryAnimMontage(Direction); });
}

UAnimMontage* ACharacterAIBase::GetGetDeflectAnimMontage(const FGameplayTagContainer& Tags) const
{
    for (const FGameplayTag& Tag : Tags)
    {
        if (UAnimMontage* Montage = AskMontage(*this, [&Tag](const UDACharacterFSM& Asset)
                                               { return Asset.GetGetDeflectAnimMontage(Tag); }))
        {
            return Montage;
        }
    }
    return nullptr;
}

AnimMontageWithPushBackVelocity ACharacterAIBase::GetReboundAnimation(const FGameplayTagContainer& Tags) const
{
    for (const UDACharacterFSM* Asset : AssetsInOrder(*this))
    {
        AnimMontageWithPushBackVelocity Entry = Asset->GetReboundAnimation(Tags);
        if (Entry.AnimationMontage)
        {
            return Entry;
        }
    }
    return AnimMontageWithPushBackVelocity();
}

HurtInAirAnimWithPushBackVelocity ACharacterAIBase::GetHurtInAirAnimMontage() const
{
    return AskRecord<HurtInAirAnimWithPushBackVelocity>(
        *this, [](const UDACharacterFSM& Asset) { return Asset.GetHurtInAirAnimMontage(); },
        [](const HurtInAirAnimWithPushBackVelocity& Entry) { return !Entry.HurtInAirAnimMontage.IsEmpty(); });
}

InAirMontageInfo ACharacterAIBase::GetGuardBreakInAirMontageInfo() const
{
    return AskRecord<InAirMontageInfo>(
        *this, [](const UDACharacterFSM& Asset) { return Asset.GetGuardBreakInAirMontageInfo(); },
        [](const InAirMontageInfo& Info) { return Info.InAirStart != nullptr; });
}

FearRepositionAnimMontage ACharacterAIBase::GetRandomFearRepositionAnimMontage() const
{
    return AskRecord<FearRepositionAnimMontage>(
        *this, [](const UDACharacterFSM& Asset) { return Asset.GetRandomFearRepositionAnimMontage(); },
        [](const FearRepositionAnimMontage& Entry) { return Entry.FearReposition != nullptr; });
}

void ACharacterAIBase::GetPoiseBreakAnimation(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    AskPlainLookup(*this, &UDACharacterFSM::GetPoiseBreakAnimation, OutMontage, OutPushBack);
}

void ACharacterAIBase::GetShieldBreakAnimMontage(UAnimMontage*& OutMontage,
                                                 PushBackVelocity& OutPushBack) const
{
    AskPlainLookup(*this, &UDACharacterFSM::GetShieldBreakAnimMontage, OutMontage, OutPushBack);
}

void ACharacterAIBase::GetFreezeAnimMontage(UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    AskPlainLookup(*this, &UDACharacterFSM::GetFreezeAnimMontage, OutMontage, OutPushBack);
}

UAnimMontage* ACharacterAIBase::GetStunAnimMontage() const
{
    return AskMontage(*this, [](const UDACharacterFSM& Asset) { return Asset.GetStunAnimMontage(); });
}

UAnimMontage* ACharacterAIBase::GetStepEnemyAttackAnimMontage() const
{
    return AskMontage(*this, [](const UDACharacterFSM& Asset) { return Asset.StepEnemyAttackAnimMontage; });
}

UAnimMontage* ACharacterAIBase::GetDeadInPlace() const
{
    return AskMontage(*this, [](const UDACharacterFSM& Asset) { return Asset.GetDeadInPlace(); });
}

UAnimMontage* ACharacterAIBase::GetRandomFearAnimMontage() const
{
    return AskMontage(*this, [](const UDACharacterFSM& Asset) { return Asset.GetRandomFearAnimMontage(); });
}

UAnimMontage* ACharacterAIBase::GetMontageAtIndex(const FGameplayTag& Tag, int32 Index) const
{
    return AskMontage(
        *this, [&](const UDACharacterFSM& Asset)
        { return Asset.GetMontageAtIndex(Tag, Index, WeaponTypeLeftHanded, WeaponTypeRightHanded); });
}

UAnimMontage* ACharacterAIBase::GetRandomMontage(const FGameplayTag& Tag) const
{
    return AskMontage(*this, [&](const UDACharacterFSM& Asset)
                      { return Asset.GetRandomMontage(Tag, WeaponTypeLeftHanded, WeaponTypeRightHanded); });
}

bool ACharacterAIBase::GetExternalMontageAtIndex(const FGameplayTag& Tag, UAnimMontage*& OutMontage,
                                                 int32 Index) const
{
    OutMontage = GetMontageAtIndex(Tag, Index);
    return OutMontage != nullptr;
}

bool ACharacterAIBase::GetRandomExternalMontage(const FGameplayTag& Tag, UAnimMontage*& OutMontage) const
{
    OutMontage = GetRandomMontage(Tag);
    return OutMontage != nullptr;
}

UAnimMontageInfo* ACharacterAIBase::GetDeadMontageInfo() const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateDead() : nullptr;
}

UAnimMontageInfo* ACharacterAIBase::GetHurtMontageInfo(const DamageProperty& Prop) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateHurt(Prop) : nullptr;
}

UAnimMontageInfo* ACharacterAIBase::GetGuardBreakMontageInfo(const DamageProperty& Prop) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateGuardBreak(Prop) : nullptr;
}

UAnimMontageInfo* ACharacterAIBase::GetGetDeflectedMontageInfo(const DamageProperty& Prop) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateGetDeflected(Prop) : nullptr;
}

UAnimMontageInfo* ACharacterAIBase::GetGetParryMontageInfo(const FGameplayTagContainer& HitTags,
                                                           ESimpleDirection PreferDirection) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateGetParry(HitTags, PreferDirection)
                                     : nullptr;
}

bool ACharacterAIBase::GetTurnMontage(ESimpleDirection Direction, FGameplayTag Tag,
                                      UAnimMontage*& OutMontage) const
{
    OutMontage =
        AskMontage(*this,
                   [Direction, &Tag](const UDACharacterFSM& Asset) -> UAnimMontage*
                   {
                       const TurnAnimMontage* Record =
                           Direction == ESimpleDirection::Backward ? &Asset.TurnBackAnimMontage
                           : Direction == ESimpleDirection::Left   ? &Asset.TurnLeftAnimMontage
                           : Direction == ESimpleDirection::Right  ? &Asset.TurnRightAnimMontage
                                                                   : nullptr;
                       if (!Record)
                       {
                           return nullptr;
                       }
                       if (Tag.IsValid() && Record->bUseGameplayTag && !Record->TurnTagAnimations.IsEmpty())
                       {
                           if (UAnimMontage* const* Mapped = Record->TurnTagAnimations.Find(Tag))
                           {
                               return *Mapped;
                           }
                       }
                       return UDACharacterFSM::RandomMontage(Record->TurnAnimations);
                   });
    return OutMontage != nullptr;
}

UAnimMontage* ACharacterAIBase::GetReactJumpOverlapMontage() const
{
    return AskMontage(*this, [](const UDACharacterFSM& Asset) { return Asset.ReactJumpOverlapAnimMontage; });
}

bool ACharacterAIBase::GetSpecialReactionMontage(const FGameplayTag& Tag, const DamageProperty& Prop,
                                                 UAnimMontage*& OutMontage,
                                                 PushBackVelocity& OutPushBack) const
{
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    for (const UDACharacterFSM* Asset : AssetsInOrder(*this))
    {
        SpecialDirectionMontageRequest Request;
        Request.HitTag = Tag;
        Request.Damage = Prop;
        if (Asset->GetDirectionSpecialMontage(Request) && Request.OutMontage)
        {
            OutMontage = Request.OutMontage;
            OutPushBack = Request.OutPushBackVelocity;
            return true;
        }
        if (Asset->GetRandomSpecialMontage(Tag, Prop, OutMontage, OutPushBack) && OutMontage)
        {
            return true;
        }
    }
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    return false;
}
