// UCommandManagerSubsystem: the world's register of enemies that accept named commands, one list
// per priority, and the judge of which of them a new command may reach.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); it is null in worlds whose AGameWorldSettings switch it
//   off (bEnableCommandManager), and then every send delivers nothing.
// - TargetMap always holds exactly the keys Normal and High; both lists are emptied when the world
//   begins play. A destroyed enemy stays in its list (skipped) until it unregisters.
// - GetValidCommandTargets leaves the lists as they are: it works on a copy.
// - It runs at most one combo at a time (ComboStepIndex -1: none; k >= 1: step k-1 handed out).
//   While a combo runs the world's attack-token budget is closed; EndComboCommand reopens it. A
//   combo also ends when its current receiver leaves play, dies, drops the step's command or stops
//   its tree. With no combo running, EndComboCommand does nothing.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/EnemyAI/Command/ComboCommandTypes.h"
#include "Feature/EnemyAI/Command/CommandTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UCommandManagerSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UCommandManagerSubsystem, UWorldSubsystem)
public:
    // The messages of the development on-screen output.
    static constexpr const TCHAR* TargetCountMessage = TEXT("Target Count: %d");
    static constexpr const TCHAR* EmptyFilterMessage = TEXT("Command Target Filter is None");
    // The command whose kept targets are counted on screen.
    static constexpr const TCHAR* CountedCommandName = TEXT("Go");
    static constexpr float DebugMessageSeconds = 5.0f;

    // The command manager of the object's world, or null.
    static UCommandManagerSubsystem* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void OnWorldBeginPlay(UWorld& InWorld) override;

    // The registered enemies that may receive the order, in registration order unless a filter
    // re-ordered them: the sender left out (unless "ComboCommand"), stale and component-less
    // entries and those whose held command's policy refuses the order dropped, then the order's
    // filters applied in turn.
    TArray<TWeakObjectPtr<ACharacterAIBase>> GetValidCommandTargets(const SendCommandParams& Params);

    // The list of a priority; null for a priority that is neither Normal nor High.
    CommandTargetArray* FindTargets(ECommandPriority Priority);

    TMap<ECommandPriority, CommandTargetArray> TargetMap;

    // ==== Combos ==========================================================================================
    // How often the current step's receiver is checked for having left the combo.
    static constexpr float ComboReceiverCheckSeconds = 0.1f;

    // Starts a combo: false (and nothing changes) while one runs; otherwise closes the token
    // budget, hands out the first step and answers whether it was delivered.
    bool StartComboCommand(const ComboCommandParams& Params);
    // Hands the step at ComboStepIndex to a random High receiver other than the previous one, or
    // ends the combo when there is no step or no receiver left.
    void RunNextComboStep();
    // Ends a running combo and reopens the token budget.
    void EndComboCommand();
    bool IsComboRunning() const { return ComboStepIndex >= 0; }
    // The enemy that holds the current step, while a combo runs.
    ACharacterAIBase* GetComboReceiver() const;

    ComboCommandParams ComboParams;
    TWeakObjectPtr<ACharacterAIBase> LastComboReceiver;
    int32 ComboStepIndex = -1;

private:
    // Ends the combo when the current receiver is gone, dead, without the step or without its tree.
    void CheckComboReceiver();
    FTimerHandle ComboReceiverCheckHandle;
};
