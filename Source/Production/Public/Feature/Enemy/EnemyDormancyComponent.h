// UEnemyDormancyComponent: lets an idle enemy sleep while nothing needs it. Everything that needs
// the enemy wakes it through HandleCommand (commands, hits, a new target, combat-room events).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class UCommandBase;

class PRODUCTION_API UEnemyDormancyComponent : public UActorComponent
{
    DECLARE_CLASS(UEnemyDormancyComponent, UActorComponent)
public:
    // Wakes the enemy and restarts its idle time.
    void HandleCommand(UCommandBase* Command);

    bool IsDormant() const { return bIsDormant; }
    float GetIdleTime() const { return IdleTime; }
    int32 GetWakeCount() const { return WakeCount; }

private:
    bool bIsDormant = false;
    float IdleTime = 0.0f;
    int32 WakeCount = 0;
};
