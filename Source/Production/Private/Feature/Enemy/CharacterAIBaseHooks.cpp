#include "Feature/Enemy/CharacterAIBase.h"

// The targeted-by-enemies bookkeeping with the player. Until it is built the enemy registers
// nowhere, so there is nothing to bind, refresh or unregister.

void ACharacterAIBase::BindTargetedByEnemiesComponent(AActor* Player)
{
    (void)Player;
}

void ACharacterAIBase::RefreshTargetedByEnemies() {}

void ACharacterAIBase::UnregisterFromTargetedByEnemies() {}
