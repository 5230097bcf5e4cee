/*
 * Puts a temporary defend flag on a character for the length of the notify, with separate
 * percentages for hit points and guard. Several sources can hold that flag at once, so the end
 * goes through ResetDefendFlagUnlessHeld, which resets it only when nothing else needs it.
 */
#include "Feature/CombatNotify/Defence/NotifyDefendFlag.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/Defence/NotifyIFrame.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDefendFlag, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DefendType, Edit);
    REFLECT_PROPERTY(Class, bDamageResistanceWhileSuperArmor, Edit);
    REFLECT_PROPERTY(Class, DefendPercentage, Edit);
    REFLECT_PROPERTY(Class, bSeparateGuardAndHPResistance, Edit);
    REFLECT_PROPERTY(Class, HPDefendPercentage, Edit);
    REFLECT_PROPERTY(Class, GuardDefendPercentage, Edit);
    REFLECT_PROPERTY(Class, HitTags, Edit);
}

// The super armor setting wins over the separate one. With DefendPercentage 30, HPDefendPercentage
// 50 and GuardDefendPercentage 80, super armor gives 30 and 30, the separate setting alone 50 and
// 80, and neither of them 0 and 0.
void UNotifyDefendFlag::GetPercentages(float& OutHPPercentage, float& OutGuardPercentage) const
{
    if (bDamageResistanceWhileSuperArmor)
    {
        OutHPPercentage = DefendPercentage;
        OutGuardPercentage = DefendPercentage;
    }
    else if (bSeparateGuardAndHPResistance)
    {
        OutHPPercentage = HPDefendPercentage;
        OutGuardPercentage = GuardDefendPercentage;
    }
    else
    {
        OutHPPercentage = 0.0f;
        OutGuardPercentage = 0.0f;
    }
}

void UNotifyDefendFlag::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    float HPPercentage = 0.0f;
    float GuardPercentage = 0.0f;
    GetPercentages(HPPercentage, GuardPercentage);
    Character->SetTemporaryDefendFlag(DefendType, HPPercentage, GuardPercentage, HitTags);
    Character->AddNotifyState(this);
}

void UNotifyDefendFlag::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                  const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    // This notify is still on the character's list at this point, which is why it passes itself
    // along to be left out of the search.
    ResetDefendFlagUnlessHeld(*Character, this, UNotifyIFrame::StaticClass());
    Character->RemoveNotifyState(this);
}

void UNotifyDefendFlag::ResetDefendFlagUnlessHeld(ACharacterBase& Character, const UAnimNotifyState* Self,
                                                  const UClass* Other)
{
    // The flag stays while another notify of the same class as Self is active, while the character
    // reports using the temporary flag itself, or while a notify of class Other is active.
    // Resetting in any of these cases would cut the other holder's defence short.
    const bool bHeld = FNotifyOwner::HasOtherActiveNotifyState(Character, Self->GetClass(), Self) ||
                       Character.IsUsingTemporaryDefendFlag() || Character.HasActiveNotifyState(Other);
    if (!bHeld)
    {
        Character.ResetTemporaryDefendFlag();
    }
}
