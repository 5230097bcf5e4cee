// IProductionGameInstance: the game instance as the folders below it see it. UProductionGameInstance
// (GameInstance/) drives the features above the save records (the player, skills, runs, the codex,
// the demo end), so those features cannot include it; they reach the records it keeps (the current
// main save, the working character progression and level record), their writes and the two
// settings it holds through this interface.
//
// Rules a caller must know:
// - Get() is the running game instance from its start-up to its shutdown, null before, after and
//   once the object is gone (as UProductionGameInstance::GetInstance()); Of() is the given game
//   instance when it is the game's own, else null.
// - Each function does what the game instance's function of the same name does.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"

class UGameInstance;
class UInputMappingContext;
struct GameSettingsControls;
class UGameSettings;
class UInstanceLocalize;
class UMainSaveGame;
class USaveOptionSetting;
class UWorld;
class ACheckPointTriggerBox;

// The guard-bar option was switched on (true) or off.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDisplayGuardPointBar, bool, bIsVisible);
// Broadcast when the player switches between keyboard and gamepad.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnInputTypeUpdated, EPlayerInputType, CurrentInputType);

class PRODUCTION_API IProductionGameInstance
{
public:
    static IProductionGameInstance* Get();
    static IProductionGameInstance* Of(const UGameInstance* GameInstance);

    // The game instance itself.
    virtual UGameInstance* AsGameInstance() = 0;

    // ---- Working records and the current save -------------------------------------------------
    virtual ::CharacterProgressionData& GetProgressionDataRef() = 0;
    virtual ::CurrentLevelProgressionSaveData& GetCurrentLevelProgressionSaveData() = 0;
    virtual UMainSaveGame* GetCurrentSaveGameData() const = 0;
    // The current main slot's name; false (and none) before a slot was chosen.
    virtual bool TryGetCurrentSlotName(FName& OutSlotName) const = 0;
    virtual void SetCurrentCombatZoneData(FName UniqueID, const ::CombatRoomSaveData& CombatRoomSaveData) = 0;
    // Adds (or replaces) the combat room's record in the running level's progression.
    virtual void AddCurrentCombatZoneData(FName UniqueID, const ::CombatRoomSaveData& CombatRoomSaveData) = 0;
    virtual void SetLevelLoadState(const TSoftObjectPtr<UWorld>& Level, ELevelLoadState LoadState) = 0;
    // The levels' record of the running game (its ObjectNames: what fired once per playthrough).
    virtual ::LevelsProgressionSaveData& GetLevelsProgressionSaveDataRef() = 0;

    // ---- Checkpoints --------------------------------------------------------------------------
    virtual void SetCurrentCheckPointData(const ::CheckPointData& CheckPointData) = 0;
    virtual void AddCurrentCheckPointCollisionData(FName UniqueID, bool NewValue) = 0;
    // Replaces the value only when the identifier is present.
    virtual void SetCurrentCheckPointCollisionData(FName UniqueID, bool NewValue) = 0;
    // Registers a live checkpoint box of the level under its identifier.
    virtual void AddCurrentLevelCheckPointTriggerBox(FName UniqueID, ACheckPointTriggerBox* Box) = 0;
    // The live checkpoint box of the level registered under the identifier, or null.
    virtual ACheckPointTriggerBox* GetCurrentLevelCheckPointTriggerBoxByID(FName UniqueID) const = 0;
    // The running level's passed doors: AddDoorID keeps an existing record's side; GetDoorData is
    // a default record for a door never passed.
    virtual void AddDoorID(FName DoorID, bool IsFontDoor) = 0;
    virtual bool HasDoorID(FName DoorID) const = 0;
    virtual ::DoorSaveData GetDoorData(FName DoorID) const = 0;

    // ---- Writes -------------------------------------------------------------------------------
    virtual bool SaveCharacterProgressionData() = 0;
    virtual bool SaveCurrentLevelProgressionSaveData() = 0;
    virtual bool SaveOnlyCurrentSaveGameData() = 0;
    virtual bool DeleteCurrentSaveSlot() = 0;
    // The selected loadout (ignite slot, quick-shot projectile) changed: one deferred write.
    virtual void QueueSelectedLoadoutSave() = 0;
    // Moves the chapter position to the level after the one being played and saves it, once per
    // level (a combat room that ends the level's story calls it); false when it did not advance.
    virtual bool AdvanceChapterProgressFromCurrentLevel() = 0;
    // The chapter steps of a level that ends its story by itself (a movie level): one level on
    // (false at the end of the chapters), the position written into the save, and the level at the
    // position opened.
    virtual bool SetNextLevelIndexInChapterProgressData() = 0;
    virtual bool SaveChapterProgressData() = 0;
    virtual bool OpenNextChapterFromChapterProgressData() = 0;

    // ---- Runs ---------------------------------------------------------------------------------
    // A stage run is in progress (the stage-run subsystem says so).
    virtual bool IsStageRunInProgress() const = 0;
    // The current world is the stage-run hub level.
    virtual bool IsInHubRoom() const = 0;
    // The tag is not empty and among the discovered skills of the current progression.
    virtual bool IsSkillDiscovered(const FGameplayTag& SkillTag) const = 0;

    // ---- Settings held by the game instance ---------------------------------------------------
    virtual UInstanceLocalize* GetInstanceLocalize() const = 0;
    // The display-gamma range the gamma setting (0 to 1) maps onto.
    virtual float GetMinGamma() const = 0;
    virtual float GetMaxGamma() const = 0;

    // ---- Input preferences (the controllable characters' input) -------------------------------
    virtual bool GetInvertVerticalController() const = 0;
    virtual bool GetInvertHorizontalController() const = 0;
    virtual bool GetInvertVerticalMouse() const = 0;
    virtual bool GetInvertHorizontalMouse() const = 0;
    virtual int32 GetVerticalSensitivityController() const = 0;
    virtual int32 GetHorizontalSensitivityController() const = 0;
    virtual int32 GetVerticalSensitivityMouse() const = 0;
    virtual int32 GetHorizontalSensitivityMouse() const = 0;
    // The 1-based aim sensitivity levels of the camera settings, per device and axis.
    virtual int32 GetAimVerticalSensitivityController() const = 0;
    virtual int32 GetAimHorizontalSensitivityController() const = 0;
    virtual int32 GetAimVerticalSensitivityMouse() const = 0;
    virtual int32 GetAimHorizontalSensitivityMouse() const = 0;
    virtual EPlayerInputType GetPlayerInputType() const = 0;
    virtual void SetPlayerInputType(EPlayerInputType Type) = 0;
    // Tells OnInputTypeUpdated.
    virtual void BroadcastInputTypeUpdated(EPlayerInputType Type) = 0;
    // The broadcast itself, for widgets that bind at construction and unbind at destruction.
    virtual FOnInputTypeUpdated& GetOnInputTypeUpdated() = 0;
    // The row of the character configuration's Button table that holds the interact button's icons.
    virtual FName GetInteractButtonID() const = 0;
    virtual const ::GameSettingsControls& GetControlsSettingsRef() const = 0;
    virtual UInputMappingContext* GetSpecialInputMappingPresets() const = 0;
    virtual bool SwitchJoyControllerInputActionPreset(int32 PresetIndex) = 0;

    // ---- Gameplay preferences -----------------------------------------------------------------
    // Whether the lock-on moves to the next target by itself when its target stops being lockable.
    virtual bool IsAutoLockNextTarget() const = 0;
    // The aim-assist setting (false without the settings).
    virtual bool IsEnableAimAssist() const = 0;
    // ---- What the player reads at its configuration -------------------------------------------
    virtual bool IsNewGameSave() const = 0;
    virtual bool IsAutoRotateCamera() const = 0;
    virtual bool IsForceFeedbackEnabled() const = 0;
    virtual float GetForceFeedbackIntensity() const = 0;
    // The settings object (null without one).
    virtual ::UGameSettings* GetGameSettingsInstance() const = 0;
    // ---- HUD options (the enemies' guard bars follow them) -----------------------------------
    virtual bool IsShownHUDWidget() const = 0;
    virtual bool IsShownGuardPointWidget() const = 0;
    virtual FOnDisplayGuardPointBar& GetOnDisplayGuardPointBar() = 0;
    // Broadcasts the game instance's OnDisplayGuardPointBar with the value.
    virtual void BroadcastDisplayGuardPointBar(bool bIsVisible) = 0;
    // ---- What the player controller reads and asks -------------------------------------------
    // Pauses or resumes the game; false when refused or without a local player controller.
    virtual bool SetGamePaused(bool bIsPaused) = 0;
    virtual bool IsDisplayTutorial() const = 0;
    // The option record (null without one).
    virtual ::USaveOptionSetting* GetCurrentSaveOptionSetting() const = 0;
    virtual bool SaveAllGameData(bool bIsOverrideSave, bool bSavePlayedTime) = 0;
    // Whether the identifier is among the current level's saved object identifiers.
    virtual bool HasObjectInCurrentLevelProgressionSaveData(FName UniqueID) const = 0;
    // ---- Used-up objects and played cutscenes (props, quick-time events) ----------------------
    virtual void AddObjectToCurrentLevelProgressionSaveData(FName UniqueID) = 0;
    virtual void RemoveObjectFromCurrentLevelProgressionSaveData(FName UniqueID) = 0;
    // Copies the running level's progression into the current save (no write).
    virtual void UpdateCurrentLevelProgressionSaveData() = 0;
    // Objects of the whole playthrough, kept in the current save; the "AndSave" form also writes it.
    virtual bool HasObjectUniqueID(FName UniqueID) const = 0;
    virtual void AddObjectUniqueID(FName UniqueID) = 0;
    virtual void AddObjectUniqueIDAndSave(FName UniqueID) = 0;
    virtual void RemoveObjectUniqueIDAndSave(FName UniqueID) = 0;
    // Records a cutscene identifier as played (no disk write).
    virtual void AddCutsceneUniqueID(FName CutsceneUniqueID) = 0;
    // Whether the cutscene was played: in the playthrough's once-per-playthrough list or the save's.
    virtual bool HasCutsceneUniqueID(FName CutsceneUniqueID) const = 0;
    // Adds it to the playthrough's once-per-playthrough list and copies the progression into the
    // current save (no disk write).
    virtual void MarkCutscenePlayedOncePerPlaythrough(FName CutsceneUniqueID) = 0;
    // ---- Development views ---------------------------------------------------------------------
    // Whether the game's debug view is switched on (the crowd ring's labels and lines); the game
    // has no switch for it yet, so it is off.
    virtual bool IsDebugViewEnabled() const { return false; }

protected:
    ~IProductionGameInstance() = default;
    // The game instance names itself at start-up and null at shutdown.
    static void SetRunning(UGameInstance* GameInstance, IProductionGameInstance* Interface);
};
