// The player's combat-area counter, raised while the player overlaps a combat room's box.
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/PlayerInputTypes.h"

// Each box raises the counter on its own: a player inside two overlapping boxes is raised twice,
// and leaving one still leaves one raise standing.
void ACombatRoomTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
    {
        Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::CombatMode));
    }
}

// Must lower the same notify type that the begin overlap raised, or the count would not return to
// its start.
void ACombatRoomTriggerBox::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
    {
        Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::CombatMode));
    }
}
