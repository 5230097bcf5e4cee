// ACheckEnemyStateTriggerbox: a trigger box that, once the player has entered it, raises its
// script event OnEventTargetEnemyInTargetStateType the first frame its target enemy is in the
// target state. It fires once per entry; entering again arms it again.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;

class PRODUCTION_API ACheckEnemyStateTriggerbox : public ATriggerBox
{
    DECLARE_CLASS(ACheckEnemyStateTriggerbox, ATriggerBox)
public:
    ACheckEnemyStateTriggerbox();

    TWeakObjectPtr<ACharacterAIBase> TargetEnemy;
    EFSMAIStateType TargetStateType = EFSMAIStateType::Idle;
    bool bArmed = false;

    // The player character (player 0) entering arms the box while it has a target.
    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;
    // Content's notice; nothing natively.
    void OnEventTargetEnemyInTargetStateType();
};
