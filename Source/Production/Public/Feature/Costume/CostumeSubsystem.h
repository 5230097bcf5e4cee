// UCostumeSubsystem: puts a costume (another skeletal mesh on the player's skeleton) on the
// player and remembers the choice in "CostumeSave"; after every map load it puts the saved
// costume on again, retrying every 0.25 s while the player is not there yet, at most 40 times.
//
// Rules a caller must know:
// - A game-instance subsystem: it lives as long as the game instance.
// - The player's own mesh is learned from the player of each new world before its first change;
//   a null mesh puts it back.
// - A mesh of another skeleton is refused and nothing changes.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class USkeletalMesh;
class UWorld;

class PRODUCTION_API UCostumeSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UCostumeSubsystem, UGameInstanceSubsystem)
public:
    static constexpr float RetryInterval = 0.25f;
    static constexpr int32 MaxRetries = 40;

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    // Puts the mesh (null: the player's own) on the player; false without a player or mesh
    // component, without a mesh to put, or for a mesh of another skeleton.
    bool ApplyCostume(USkeletalMesh* Mesh);
    // Applies, then writes the choice to "CostumeSave"; false only when the costume was not
    // applied (the player wears it all the same when the write fails, which is logged).
    bool ApplyAndSaveCostume(int32 CostumeIndex, USkeletalMesh* Mesh);
    // Applies what "CostumeSave" holds, retrying while the player is not there yet.
    void ApplySavedCostume();

    void OnPostLoadMap(UWorld* World);

    int32 GetRetryCount() const { return RetryCount; }

    // The mesh the player wore before its first costume change.
    USkeletalMesh* OriginalMesh = nullptr;

private:
    ACharacterPlayerBase* FindPlayer() const;

    TWeakObjectPtr<ACharacterPlayerBase> CostumePlayer;
    TWeakObjectPtr<UWorld> CostumeWorld;
    FDelegateHandle PostLoadMapHandle;
    FTimerHandle RetryTimer;
    int32 RetryCount = 0;
};
