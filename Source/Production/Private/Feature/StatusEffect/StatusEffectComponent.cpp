#include "Feature/StatusEffect/StatusEffectComponent.h"

#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Reflection.h"

namespace
{
// Tags in the tag and its parents: 1 for "StatusEffect", 2 for a type, 3 for a profile.
int32 CountTagLevels(const FGameplayTag& Tag)
{
    return Tag.GetGameplayTagParents().Num();
}

bool IsStatusEffectTagOfLevel(const FGameplayTag& Tag, int32 Levels)
{
    return Tag.IsValid() && Tag.MatchesTag(TAG_StatusEffect) && CountTagLevels(Tag) == Levels;
}
} // namespace

IMPLEMENT_CLASS(UStatusEffectComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnStatusEffectApplied, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnResetBuildUps, CPF_BlueprintAssignable);
    REFLECT_STATIC_FUNCTION(Class, IsValidStatusEffectTypeTag, {"TypeTag"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, IsValidStatusEffectProfileTag, {"ProfileTag"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, GetStatusEffectTypeTagFromProfileTag, {"ProfileTag"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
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
bool UStatusEffectComponent::IsValidStatusEffectTypeTag(const FGameplayTag& TypeTag)
{
    return IsStatusEffectTagOfLevel(TypeTag, 2);
}

bool UStatusEffectComponent::IsValidStatusEffectProfileTag(const FGameplayTag& ProfileTag)
{
    return IsStatusEffectTagOfLevel(ProfileTag, 3);
}

FGameplayTag UStatusEffectComponent::GetStatusEffectTypeTagFromProfileTag(const FGameplayTag& ProfileTag)
{
    return ProfileTag.RequestDirectParent();
}

void UStatusEffectComponent::InitializeStatusEffectProfiles(
    const TArray<StatusEffectCharacterDataItem>& ProfileTags)
{
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    if (!DataAsset)
    {
        return;
    }
    for (const StatusEffectProfileData* Row :
         DataAsset->GetAllRows<StatusEffectProfileData>(EDataTableConfigType::StatusEffectProfileDataTable))
    {
        ProfileRows.Add(*Row);
    }
    for (const StatusEffectCharacterDataItem& Item : ProfileTags)
    {
        if (!IsValidStatusEffectProfileTag(Item.ProfileTag))
        {
            continue;
        }
        const FGameplayTag TypeTag = GetStatusEffectTypeTagFromProfileTag(Item.ProfileTag);
        if (IsValidStatusEffectTypeTag(TypeTag) && ProfileTagsByType.Contains(TypeTag))
        {
            continue;
        }
        for (const StatusEffectProfileData& Row : ProfileRows)
        {
            // The item's tag is a valid profile tag, so an equal row tag is one too.
            if (Row.ProfileTag == Item.ProfileTag)
            {
                ProfileTagsByType.Add(TypeTag, Item.ProfileTag);
                DefaultProfiles.Add(TypeTag, Row);
                break;
            }
        }
    }
}

const StatusEffectProfileData*
UStatusEffectComponent::FindStatusEffectProfile(const FGameplayTag& TypeTag) const
{
    return IsValidStatusEffectTypeTag(TypeTag) ? DefaultProfiles.Find(TypeTag) : nullptr;
}

void UStatusEffectComponent::ApplyStatusEffect(const StatusEffectApplicationData& ApplicationData)
{
    OnStatusEffectApplicationReceived.Broadcast(ApplicationData);
    ApplyStatusEffect(ApplicationData.TypeTag);
}
