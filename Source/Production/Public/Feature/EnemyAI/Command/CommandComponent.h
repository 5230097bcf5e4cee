// UCommandComponent: an enemy's holder of named commands: one current command and one pending
// behind it. Its own behaviour tree reads the slots; the command manager reads them to decide
// whether a new command may still reach the enemy.
//
// Rules a caller must know:
// - ReceiveCommand is the only way a command enters. While idle the command becomes current; while
//   executing it becomes pending and bHasCommand drops (the running command is interrupted); while
//   interrupted it becomes current again and the earlier pending one stays pending.
// - PromotePendingCommand makes the pending command current (or clears the current one when
//   nothing is pending); ClearCommands empties both. The enemy clears them when it dies and when it
//   goes back to its pool.
// - Command objects (UCommandBase) never go through here: they go through the enemy's
//   OnExecuteCommand.
// - SendCommand, RegisterAsCommandTarget and UnregisterAsCommandTarget reach the world's command
//   manager; without one (switched off in the world settings) they do nothing and SendCommand
//   answers false.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/EnemyAI/Command/CommandTypes.h"

class UCommandComponent;

// Told of every command a component received, after its slots changed.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyCommandReceived, UCommandComponent*, const CommandData&);

class PRODUCTION_API UCommandComponent : public UActorComponent
{
    DECLARE_CLASS(UCommandComponent, UActorComponent)
public:
    UCommandComponent();
    explicit UCommandComponent(const FObjectInitializer& ObjectInitializer);

    // Delivers the order to every target the manager lets through; true when there was at least
    // one. The component serves only as the world context.
    bool SendCommand(const SendCommandParams& Params);
    void ReceiveCommand(const CommandData& Data);
    // Registration of the owning enemy (an ACharacterAIBase; anything else is ignored) as a
    // receiver of commands of the priority; once per priority.
    void RegisterAsCommandTarget(ECommandPriority Priority);
    void UnregisterAsCommandTarget(ECommandPriority Priority);
    void PromotePendingCommand();
    void ClearCommands();

    bool HasCommand() const { return bHasCommand; }
    bool HasPendingCommand() const { return bHasPendingCommand; }
    const CommandData& GetCurrentCommand() const { return CurrentCommand; }
    const CommandData& GetPendingCommand() const { return PendingCommand; }

    static FOnAnyCommandReceived& OnAnyCommandReceived();

    bool bHasCommand = false;
    CommandData CurrentCommand;
    bool bHasPendingCommand = false;
    CommandData PendingCommand;
};
