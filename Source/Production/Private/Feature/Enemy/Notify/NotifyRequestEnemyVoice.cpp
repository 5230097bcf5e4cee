/*
 * Asks the enemy voice director for a greeting voice for the enemy playing the animation. Nothing
 * is requested if the owner is not an AI character or no director is found.
 */
#include "Feature/Enemy/Notify/NotifyRequestEnemyVoice.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRequestEnemyVoice, "/Script/Production") {}

void UNotifyRequestEnemyVoice::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    if (UEnemyVoiceDirectorSubsystem* Director = Enemy ? UEnemyVoiceDirectorSubsystem::Get(Enemy) : nullptr)
    {
        Director->RequestGreetingVoice(Enemy, false, false);
    }
}
