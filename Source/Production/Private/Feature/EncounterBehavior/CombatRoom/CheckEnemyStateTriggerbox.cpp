/*
 * Raises a script event once the player has entered the box and a chosen enemy is in a chosen
 * state. The overlap with player 0 arms the box; Tick then compares the enemy's state each frame
 * until it matches. Entering again arms it again, and without a valid enemy it neither arms nor
 * fires.
 */
#include "Feature/EncounterBehavior/CombatRoom/CheckEnemyStateTriggerbox.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ACheckEnemyStateTriggerbox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetEnemy, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TargetStateType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnEventTargetEnemyInTargetStateType, {}, FUNC_BlueprintEvent | FUNC_Event);
}

ACheckEnemyStateTriggerbox::ACheckEnemyStateTriggerbox()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ACheckEnemyStateTriggerbox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (TargetEnemy.IsValid() && OtherActor && OtherActor == UGameplayStatics::GetPlayerCharacter(this, 0))
    {
        bArmed = true;
    }
}

void ACheckEnemyStateTriggerbox::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    const ACharacterAIBase* Enemy = TargetEnemy.Get();
    if (bArmed && Enemy && Enemy->GetCurrentStateType() == TargetStateType)
    {
        // Disarmed before the event, so one entry gives one event even if the enemy stays in the
        // state.
        bArmed = false;
        OnEventTargetEnemyInTargetStateType();
    }
}

void ACheckEnemyStateTriggerbox::OnEventTargetEnemyInTargetStateType()
{
    DispatchScriptEvent(this, TEXT("OnEventTargetEnemyInTargetStateType"));
}
