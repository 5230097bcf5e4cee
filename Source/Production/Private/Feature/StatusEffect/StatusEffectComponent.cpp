#include "Feature/StatusEffect/StatusEffectComponent.h"

#include "Feature/HitModel/HitModelTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(StatusEffectCharacterDataItem, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProfileTag, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(StatusEffectCharacterData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Items, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UStatusEffectComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnStatusEffectApplied, CPF_BlueprintAssignable);
}

void UStatusEffectComponent::ApplyStatusEffect(const FGameplayTag& TypeTag)
{
    if (!TypeTag.IsValid())
    {
        return;
    }
    ActiveStatusEffects.AddTag(TypeTag);
    OnStatusEffectApplied.Broadcast(TypeTag);
}

void UStatusEffectComponent::TakeStatusEffectDamage(const StatusEffectDamageData& Damage)
{
    for (const StatusEffectDamageDataItem& Item : Damage.Items)
    {
        if (Item.TypeTag.IsValid())
        {
            BuildUps.FindOrAdd(Item.TypeTag) += Item.BuildUpDamage;
        }
    }
}
