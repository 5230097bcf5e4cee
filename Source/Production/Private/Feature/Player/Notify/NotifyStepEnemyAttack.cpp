/*
 * Sends a stomp to the enemy the player is stepping on. Notify finds the player and the enemy,
 * MakeCommand fills a command with the damage values, and the enemy's OnExecuteCommand delegate
 * broadcasts it.
 */
#include "Feature/Player/Notify/NotifyStepEnemyAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandGettingStepAttack.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStepEnemyAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DamageCalculation, CPF_Edit | CPF_BlueprintVisible);
}

UCommandGettingStepAttack* UNotifyStepEnemyAttack::MakeCommand(ACharacterPlayerBase& Player) const
{
    UCommandGettingStepAttack* Command = NewObject<UCommandGettingStepAttack>();
    Command->Instigator = &Player;
    // A missing skill manager counts as nothing equipped: the stomp without the passive.
    Command->bHasDamageCalculation = true;
    // The changes below are made to the command's own values, so the values set on this notify
    // stay as they are for the next stomp.
    Command->DamageCalculation = DamageCalculation;
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(&Player);
    if (Skills && Skills->IsPassiveSkillTagNameActive(FName(StompPassiveRowName)))
    {
        // Starts at 1 so that a lookup which leaves Value untouched does not change the guard
        // damage. With a configured 1.5, a GuardDamageRatio of 0.5 becomes 0.75.
        float Value = 1.0f;
        Skills->GetPassiveSkillConfigFloat(FName(StompPassiveRowName), Value);
        Command->DamageCalculation.GuardDamageRatio *= Value;
    }
    else
    {
        // Without the passive the stomp carries no attack damage, while its guard damage ratio
        // stays as set on the notify.
        Command->DamageCalculation.AttackDamageOverrideAmount = 0.0f;
        Command->DamageCalculation.AttackDamageRatio = 0.0f;
    }
    return Command;
}

void UNotifyStepEnemyAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player)
    {
        return;
    }
    // A stepped-on character that is not an ACharacterAIBase counts as no enemy, the same as null.
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Player->GetStepEnemyAttackCharacter());
    if (!Enemy)
    {
        UE_LOG(LogCombatNotify, Verbose, TEXT("%s: %s steps on no enemy; no stomp is sent"), *GetNotifyName(),
               *Player->GetName());
        return;
    }
    Enemy->OnExecuteCommand.Broadcast(MakeCommand(*Player));
}
