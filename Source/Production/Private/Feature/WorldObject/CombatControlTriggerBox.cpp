/*
 * Sets a player's combat control power on entry: an Overwrite box writes its own Power, and a box
 * of another type puts the configured default back. The value goes straight into the player's
 * component and is not reset here on leaving, so it holds until something else writes it.
 */
#include "Feature/WorldObject/CombatControlTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/TriggerBoxBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECombatControlTriggerBoxType, "/Script/Production")
{
    Enum.Value(ECombatControlTriggerBoxType::Default, "Default");
    Enum.Value(ECombatControlTriggerBoxType::Overwrite, "Overwrite");
    Enum.Value(ECombatControlTriggerBoxType::Max, "Max");
}

IMPLEMENT_CLASS(ACombatControlTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Type, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Power, CPF_Edit | CPF_BlueprintVisible);
}

ACombatControlTriggerBox::ACombatControlTriggerBox()
{
    GetCollisionComponent()->SetCollisionProfileName(FName(ATriggerBoxBase::TriggerBoxProfileName), false);
}

void ACombatControlTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    // Null for an actor that is no player as well as for a player without the component, so one
    // test covers both.
    UCombatControlComponent* Component = Player ? Player->GetCombatControlComponent() : nullptr;
    if (!Component)
    {
        return;
    }
    if (Type == ECombatControlTriggerBoxType::Overwrite)
    {
        Component->TotalPower.Value = Power;
        return;
    }
    const UConfigGame* Config = UConfigGame::Get();
    // Without a config the power falls back to 1.
    Component->TotalPower.Value = Config ? Config->GetDefaultPlayerCombatControlPower() : 1;
}
