// UStageRunSubsystem: the stage run of the hub and its stages, a game-instance subsystem. Its
// state of a run in progress lives in memory and in the side slot "<main slot>_StageRun" of
// each main save slot; its permanent part is StageRunProgressionData in the character
// progression.
//
// Rules a caller must know:
// - Reach it with Get(World) or from the game instance; null without a game instance.
// - The game instance calls ResetRunState whenever a new save is made or another slot becomes
//   current, and deletes the side slot together with its main slot (GetSideSlotName).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "Subsystems/GameInstanceSubsystem.h"

class UWorld;

class PRODUCTION_API UStageRunSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UStageRunSubsystem, UGameInstanceSubsystem)
public:
    // The side slot of a main slot: "%s_StageRun" with the main slot's name inserted.
    static FString GetSideSlotName(const FString& MainSlotName);

    // The stage-run subsystem of the world's game instance, or null.
    static UStageRunSubsystem* Get(const UWorld* World);

    // Back to no run: the in-memory run state is a default one, nothing pending.
    void ResetRunState();

    // A run is held in memory (a stage was started and not yet ended or reset).
    bool HasRunInProgress() const { return bRunInProgress; }
    // The stage of the run in progress; none without a run. (Stage levels played outside a run
    // are not known here: the stage catalogue that names them is not part of the game yet.)
    FGameplayTag GetCurrentStageId() const;

    // The guard of the chapter operations: a stage of the run is being played and the subsystem
    // has not opened its own allowance (the scope around the chapter calls it makes itself).
    // OperationName is for diagnostics.
    bool IsChapterProgressBlocked(const TCHAR* OperationName) const;
    // The hub's done objects in the live character progression (StageRunProgression): Add and
    // Remove save the character progression, also when nothing changed; nothing without the
    // game's game instance.
    void AddHubObjectName(FName ObjectName);
    bool HasHubObjectName(FName ObjectName) const;
    void RemoveHubObjectName(FName ObjectName);

    // Continuing a save: resumes a saved stage run, or opens the hub for a pending reward. The
    // run state has no saved form yet, so there is never a run to resume nor a reward pending:
    // both answer false and change nothing.
    bool TryResumeRun() { return false; }
    bool TryOpenHubForPendingReward() { return false; }

    // The allowance scope: set around this subsystem's own chapter calls, restored after.
    bool bAllowChapterProgress = false;

protected:
    bool bRunInProgress = false;
    ::StageRunState State;
};
