// UCodexManagerSubsystem: the per-world keeper of the codex entries. The entries live in the
// character progression of the game instance (CodexSaveData); the manager changes them there and
// saves the progression.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); it is null in worlds whose settings switch it off
//   (AGameWorldSettings::bEnableCodexManager).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Subsystems/WorldSubsystem.h"

class PRODUCTION_API UCodexManagerSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UCodexManagerSubsystem, UWorldSubsystem)
public:
    // The codex manager of the object's world, or null.
    static UCodexManagerSubsystem* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;

    // Sets the entry's state (adding the entry when it has none) in the current character
    // progression and saves it; bForcePopup asks for the entry's pop-up (it marks the entry to
    // notify). Nothing for the empty tag or without a game instance.
    void SetCodexState(FGameplayTag CodexTag, ECodexState NewCodexState, bool bForcePopup);

    // A copy of every entry, in stored order.
    TArray<CodexSaveDataItem> GetAllCodexInfos() const;
};
