// UCommandComponent: an enemy's holder of commands: the current one and one pending behind it.
//
// Rules a caller must know:
// - A command received while one is current becomes the pending one (replacing an earlier pending).
// - ClearCommands drops both; the enemy clears them when it dies and when it goes back to its pool.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class UCommandBase;

class PRODUCTION_API UCommandComponent : public UActorComponent
{
    DECLARE_CLASS(UCommandComponent, UActorComponent)
public:
    void ReceiveCommand(UCommandBase* Command);
    void ClearCommands();

    UCommandBase* GetCurrentCommand() const { return CurrentCommand; }
    UCommandBase* GetPendingCommand() const { return PendingCommand; }

    UCommandBase* CurrentCommand = nullptr;
    UCommandBase* PendingCommand = nullptr;
};
