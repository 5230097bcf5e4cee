// UCodexManagerSubsystem: the per-world keeper of the codex. It holds the level's codex rows (the
// character configuration's codex table, read when the world begins play), answers what an entry
// is and how far the player knows it, writes state changes into the character progression of the
// game instance, saves it at once and tells OnCodexStateChanged about every change.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); it is null in worlds whose settings switch it off
//   (AGameWorldSettings::bEnableCodexManager).
// - The save is the only home of the states: the static readers read the game instance's
//   progression and answer also where there is no manager (Veiled, empty or a default item
//   without a game instance).
// - CodexInfos is empty until the world begins play.
// - While OnCodexStateChanged runs, IsBroadcastForcePopup() is the bForcePopup of the call that
//   broadcasts; it is false at every other time.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnCodexStateChanged, FGameplayTag, CodexTag, ECodexState,
                                               OldCodexState, ECodexState, NewCodexState);

class UCodexManagerSubsystem;
// Every codex manager's changes, beside its own event: the manager, the entry, its old and new
// state and whether the tooltip is asked to announce it whatever its state.
DECLARE_MULTICAST_DELEGATE_FiveParams(FOnAnyCodexStateChanged, const UCodexManagerSubsystem&, FGameplayTag,
                                      ECodexState, ECodexState, bool);

class PRODUCTION_API UCodexManagerSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UCodexManagerSubsystem, UWorldSubsystem)
public:
    // The codex manager of the object's world, or null.
    static UCodexManagerSubsystem* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void OnWorldBeginPlay(UWorld& InWorld) override;

    // Every change of an entry's state (never a write that leaves the state as it was).
    FOnCodexStateChanged OnCodexStateChanged;
    static FOnAnyCodexStateChanged& OnAnyCodexStateChanged();

    // ---- Rows ---------------------------------------------------------------------------------
    // The level's rows, copies in table order; only the manager writes them.
    TArray<CodexInfo> CodexInfos;
    TArray<CodexInfo> GetAllCodexInfos() const { return CodexInfos; }
    // The first row of the tag; a default row (no tag, Narrative, nothing to show) without one.
    CodexInfo GetCodexInfo(FGameplayTag CodexTag) const;

    // ---- Saved states (no manager needed) -----------------------------------------------------
    static TArray<CodexSaveDataItem> GetAllCodexSaveData();
    // The tag's saved item; {the tag, Veiled, false} without one; {no tag, Veiled, false}
    // without a game instance.
    static CodexSaveDataItem GetCodexSaveData(FGameplayTag CodexTag);
    static ECodexState GetCodexState(FGameplayTag CodexTag);

    // ---- Writes (saved at once; nothing without a game instance) ------------------------------
    // Stores the state (a new or changed one raises the entry's notify flag), saves, and tells
    // OnCodexStateChanged when the state changed; bForcePopup asks the tooltip to announce an
    // unveiled entry even while the HUD is hidden.
    void SetCodexState(FGameplayTag CodexTag, ECodexState NewCodexState, bool bForcePopup) const;
    // The player has looked at the entry: its notify flag is lowered and saved; nobody is told.
    void ClearCodexShouldNotify(FGameplayTag CodexTag) const;

    bool IsBroadcastForcePopup() const { return bBroadcastForcePopup; }

private:
    mutable bool bBroadcastForcePopup = false;
};
