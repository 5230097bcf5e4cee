/*
 * Stateless helpers that find the first player and decide whether that player is at rest enough
 * for a conversation to begin.
 */
#include "Feature/NarrativeBehavior/Dialogue/DialogueStartRules.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"

ACharacterPlayerBase* DialogueStartRules::GetPlayer(const UObject* WorldContextObject)
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(WorldContextObject, 0));
}

bool DialogueStartRules::IsPlayerSettled(const ACharacterPlayerBase* Player)
{
    if (!Player)
    {
        return false;
    }
    const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    // Being idle is not sufficient: a jump, a sprint or a lack of ground contact also rules it
    // out, as does a missing movement component.
    return Player->GetCurrentStateType() == EFSMPlayerStateType::Idle && !Player->IsJumping() &&
           !Player->IsSprinting() && Movement && Movement->IsMovingOnGround();
}
