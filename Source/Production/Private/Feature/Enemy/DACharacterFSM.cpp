#include "Feature/Enemy/DACharacterFSM.h"

#include "Animation/AnimMontage.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDACharacterFSM, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DeadNormalPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, BurnAnimMontages, Edit);
    REFLECT_PROPERTY(Class, DeadNormalFront, Edit);
    REFLECT_PROPERTY(Class, DirectionalDeadNormalFront, Edit);
    REFLECT_PROPERTY(Class, DeadNormalLeft, Edit);
    REFLECT_PROPERTY(Class, DeadNormalRight, Edit);
    REFLECT_PROPERTY(Class, DeadNormalBack, Edit);
    REFLECT_PROPERTY(Class, DeadHeavyPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, DeadHeavyFront, Edit);
    REFLECT_PROPERTY(Class, DirectionalDeadHeavyFront, Edit);
    REFLECT_PROPERTY(Class, DeadHeavyBack, Edit);
    REFLECT_PROPERTY(Class, DeadKnockDownPushBackVelocity, Edit);
    REFLECT_PROPERTY(Class, DeadKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, DirectionalDeadKnockDownFront, Edit);
    REFLECT_PROPERTY(Class, DeadKnockDownBack, Edit);
    REFLECT_PROPERTY(Class, DeadInPlace, Edit);
    REFLECT_PROPERTY(Class, SpecialDirectionMontages, Edit);
}

namespace
{
void TakeEntry(const AnimMontageWithPushBackVelocity* Entry, const PushBackVelocity& ListPushBack,
               UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack)
{
    OutMontage = Entry ? Entry->AnimationMontage : nullptr;
    OutPushBack = Entry && Entry->bIsOverridePushBackDistance ? Entry->PushBackVelocity : ListPushBack;
}
} // namespace

const AnimMontageWithPushBackVelocity* UDACharacterFSM::SelectRandomEntry(const FMontageList& List)
{
    return List.Num() > 0 ? &List[FMath::RandHelper(List.Num())] : nullptr;
}

const AnimMontageWithPushBackVelocity*
UDACharacterFSM::SelectDirectionalEntry(const FMontageList& Front, const FDirectionalMontages& Directional,
                                        const DamageProperty& Prop)
{
    if (Prop.GetEffectiveDamageDirection() == ESimpleDirection::Forward && Directional.Num() > 0)
    {
        const AnimMontageWithPushBackVelocity* Entry = nullptr;
        if (Prop.HitDirection == EHitDirection::FrontRight)
        {
            Entry = Directional.Find(ESimpleDirection::Right);
        }
        else if (Prop.HitDirection == EHitDirection::FrontLeft)
        {
            Entry = Directional.Find(ESimpleDirection::Left);
        }
        if (Entry)
        {
            return Entry;
        }
    }
    return SelectRandomEntry(Front);
}

void UDACharacterFSM::GetDeadAnimMontage(const DamageProperty& Prop, UAnimMontage*& OutMontage,
                                         PushBackVelocity& OutPushBack) const
{
    const ESimpleDirection Direction = Prop.GetEffectiveDamageDirection();
    switch (Prop.KnockbackLevel)
    {
    case EKnockbackLevel::Heavy:
    case EKnockbackLevel::KnockDown:
    {
        const bool bHeavy = Prop.KnockbackLevel == EKnockbackLevel::Heavy;
        const FMontageList& Back = bHeavy ? DeadHeavyBack : DeadKnockDownBack;
        const PushBackVelocity& ListPushBack =
            bHeavy ? DeadHeavyPushBackVelocity : DeadKnockDownPushBackVelocity;
        const AnimMontageWithPushBackVelocity* Entry =
            Direction == ESimpleDirection::Backward && Back.Num() > 0
                ? SelectRandomEntry(Back)
                : SelectDirectionalEntry(bHeavy ? DeadHeavyFront : DeadKnockDownFront,
                                         bHeavy ? DirectionalDeadHeavyFront : DirectionalDeadKnockDownFront,
                                         Prop);
        TakeEntry(Entry, ListPushBack, OutMontage, OutPushBack);
        return;
    }
    case EKnockbackLevel::None:
    case EKnockbackLevel::Normal:
    {
        const AnimMontageWithPushBackVelocity* Entry = nullptr;
        switch (Direction)
        {
        case ESimpleDirection::Forward:
            Entry = SelectDirectionalEntry(DeadNormalFront, DirectionalDeadNormalFront, Prop);
            break;
        case ESimpleDirection::Left:
            Entry = SelectRandomEntry(DeadNormalLeft);
            break;
        case ESimpleDirection::Right:
            Entry = SelectRandomEntry(DeadNormalRight);
            break;
        default:
            Entry = SelectRandomEntry(DeadNormalBack);
            break;
        }
        TakeEntry(Entry, DeadNormalPushBackVelocity, OutMontage, OutPushBack);
        return;
    }
    }
    OutMontage = nullptr;
}

UAnimMontage* UDACharacterFSM::GetBurnAnimMontage() const
{
    return BurnAnimMontages.Num() > 0 ? BurnAnimMontages[FMath::RandHelper(BurnAnimMontages.Num())] : nullptr;
}
