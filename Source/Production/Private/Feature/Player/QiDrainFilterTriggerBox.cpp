/*
 * Adds this box's tags to the player's qi drain filters on entry and removes the same tag list on
 * exit. Both handlers skip actors that are not players, and do nothing beyond the Super call while
 * bEnabled is false.
 */
#include "Feature/Player/QiDrainFilterTriggerBox.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AQiDrainFilterTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bEnabled, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainFilterTags, CPF_Edit | CPF_BlueprintVisible);
}

void AQiDrainFilterTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    // The conditional yields null when disabled, so one test covers both the switch and the actor
    // type.
    if (ACharacterPlayerBase* Player = bEnabled ? Cast<ACharacterPlayerBase>(OtherActor) : nullptr)
    {
        Player->AddQiDrainFilters(QiDrainFilterTags.GetGameplayTagArray());
    }
}

void AQiDrainFilterTriggerBox::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    if (ACharacterPlayerBase* Player = bEnabled ? Cast<ACharacterPlayerBase>(OtherActor) : nullptr)
    {
        Player->RemoveQiDrainFilters(QiDrainFilterTags.GetGameplayTagArray());
    }
}
