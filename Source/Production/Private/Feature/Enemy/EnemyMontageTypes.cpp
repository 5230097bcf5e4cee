#include "Feature/Enemy/EnemyMontageTypes.h"

#include "Animation/AnimMontage.h"
#include "Data/CurveFloat.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, PushBackDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PushBackDistanceCurve, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageWithPushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnimationMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AnimationMontageVariations, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GetHitWithBurningBuffMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GetHitWithBurningBuffMontageVariations, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsOverridePushBackDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageName, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MontageWithPushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageNameWithProjectileReacting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProjectileMontageWithPushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(DesiredAttackDirectionAnimMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DesiredAttackDirectionMontages, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(TaggedDirectionAnimMontageWithPushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SpecialMontages, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(SpecialDirectionMontageRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTag, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Damage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OutMontage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OutPushBackVelocity, CPF_BlueprintVisible);
}

UAnimMontage*
AnimMontageWithPushBackVelocity::SelectMontageFromVariants(const DamageProperty& Damage,
                                                           FUniqueRandomIndex* ShuffleStream) const
{
    const bool bBurning = Damage.bIsBurningBuffActive &&
                          (GetHitWithBurningBuffMontage || !GetHitWithBurningBuffMontageVariations.IsEmpty());
    UAnimMontage* Montage = bBurning ? GetHitWithBurningBuffMontage : AnimationMontage;
    const TArray<UAnimMontage*>& Variations =
        bBurning ? GetHitWithBurningBuffMontageVariations : AnimationMontageVariations;
    if (Variations.IsEmpty())
    {
        return Montage;
    }
    TArray<UAnimMontage*> Candidates = Variations;
    if (Montage)
    {
        Candidates.Add(Montage);
    }
    int32 Index = 0;
    if (ShuffleStream)
    {
        if (ShuffleStream->GetSize() != Candidates.Num())
        {
            ShuffleStream->SetSize(Candidates.Num());
        }
        Index = ShuffleStream->GetNextIndex();
    }
    else
    {
        Index = FMath::RandRange(0, Candidates.Num() - 1);
    }
    return Candidates.IsValidIndex(Index) ? Candidates[Index] : nullptr;
}

bool SelectSpecialDirectionMontage(SpecialDirectionMontageRequest& Request,
                                   const TArray<TaggedDirectionAnimMontageWithPushBackVelocity>& List)
{
    TArray<const TaggedDirectionAnimMontageWithPushBackVelocity*> Candidates;
    for (const TaggedDirectionAnimMontageWithPushBackVelocity& Entry : List)
    {
        if (Entry.Tag.IsValid() && Entry.Tag == Request.HitTag && !Entry.SpecialMontages.IsEmpty())
        {
            Candidates.Add(&Entry);
        }
    }
    if (Candidates.IsEmpty())
    {
        return false;
    }
    const TaggedDirectionAnimMontageWithPushBackVelocity* Picked =
        Candidates[FMath::RandRange(0, Candidates.Num() - 1)];
    const DesiredAttackDirectionAnimMontage* ByDesired =
        Picked->SpecialMontages.Find(Request.Damage.GetEffectiveDamageDirection());
    if (!ByDesired || ByDesired->DesiredAttackDirectionMontages.IsEmpty())
    {
        return false;
    }
    const AnimMontageWithPushBackVelocity* Reaction =
        ByDesired->DesiredAttackDirectionMontages.Find(Request.Damage.DesiredDirection);
    if (!Reaction)
    {
        return false;
    }
    Request.OutMontage = Reaction->SelectMontageFromVariants(Request.Damage, nullptr);
    Request.OutPushBackVelocity =
        Reaction->bIsOverridePushBackDistance ? Reaction->PushBackVelocity : PushBackVelocity();
    return true;
}
