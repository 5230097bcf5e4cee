// UProductionGameInstance: the game's game instance, the first place where the game's own code
// runs. It holds what lives across level loads: the settings object, the option record, the
// current main save and its slot name, the sound classes of the mixer, the language service and
// the events the interface listens to.
//
// Rules a caller must know:
// - Reach it with GetInstance(): null before start-up and after shutdown, so every caller checks.
// - Start-up (Init) loads or creates "GameSettings" and "OptionSetting" (on the very first run it
//   benchmarks the hardware to choose a graphics preset and saves both), applies the settings and
//   subscribes once to three engine notifications: input-device connection changes, changes of
//   "fx.Niagara.QualityLevel" and the notification that a map is about to load. Shutdown removes
//   the subscriptions and writes a pending loadout save; it saves nothing else.
// - Before every map load the pending loadout save is written and chapter advancement re-opens.
// - A gamepad disconnect opens the pause menu of an AControllerPlayerBase, unless the game is
//   paused or a cutscene plays; content may replace that reaction
//   (OnEventInputDeviceConnectionChanged).
// - Game thread only.
#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Settings/GameSettingsTypes.h"
#include "GameUserSettings/PlatformInputDeviceMapper.h"
#include "Templates/Function.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class IConsoleVariable;
class UGameSettings;
class ACharacterPlayerBase;
class ACheckPointTriggerBox;
struct AreaDiscoveryData;
struct MapAreaData;
class UActorComponent;
class UDATemporaryCharacterProgression;
class UInputMappingContext;
class UInstanceLocalize;
class UMainSaveGame;
class USaveGame;
class USaveOptionSetting;
class USoundClass;
class UWorld;
enum class ESaveSlotState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnInputDeviceConnectionChanged, EInputDeviceConnectionState,
                                               NewConnectionState, FPlatformUserId, UserId, FInputDeviceId,
                                               UserIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGameInstancePauseChanged, bool, bIsPause);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPostProcessSettingUpdate, const ::PostProcessSetting&,
                                            PostProcessSetting);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDisplayHitPointBar, bool, bIsVisible);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCallEventInCutscene);

class PRODUCTION_API UProductionGameInstance : public UGameInstance, public IProductionGameInstance
{
    DECLARE_CLASS(UProductionGameInstance, UGameInstance)
public:
    // The name the console variable of the effect quality level is registered under.
    static constexpr const TCHAR* NiagaraQualityLevelVariableName = TEXT("fx.Niagara.QualityLevel");

    UProductionGameInstance();
    explicit UProductionGameInstance(const FObjectInitializer& ObjectInitializer);

    // The one game instance, or null before start-up and after shutdown.
    static UProductionGameInstance* GetInstance();

    // ---- Events -------------------------------------------------------------------------------
    FOnInputTypeUpdated OnInputTypeUpdated;
    FOnInputDeviceConnectionChanged OnInputDeviceConnectionChanged;
    FOnGameInstancePauseChanged OnGameInstancePauseChanged;
    FOnPostProcessSettingUpdate OnPostProcessSettingUpdate;
    FOnDisplayGuardPointBar OnDisplayGuardPointBar;
    FOnDisplayHitPointBar OnDisplayHitPointBar;
    FOnCallEventInCutscene OnCallEventInCutscene;

    // ---- State --------------------------------------------------------------------------------
    EPlayerInputType PlayerInputType = EPlayerInputType::Keyboard;
    FName InteractButtonID;
    EPlatformType PlatformType = EPlatformType::PC;
    // The mixer groups whose volumes the audio settings drive (set in content).
    USoundClass* SoundClassMaster = nullptr;
    USoundClass* SoundClassDialogue = nullptr;
    USoundClass* SoundClassMusic = nullptr;
    USoundClass* SoundClassSFX = nullptr;
    float BlurScaleValue = 0.1f;
    // The display-gamma range the gamma setting (0 to 1) maps onto.
    float MinGamma = 2.0f;
    float MaxGamma = 2.4f;
    UInstanceLocalize* InstanceLocalize = nullptr;
    UGameSettings* GameSettings = nullptr;
    // The main save of the current slot, or null.
    UMainSaveGame* CurrentSaveGameData = nullptr;
    USaveOptionSetting* CurrentSaveOptionSetting = nullptr;
    // Mirrors of the option record.
    bool bIsHidePlayerHUD = false;
    uint8 CurrentGraphicPresetNumber = 5;
    bool bIsShowedPressAnyKeyWidget = false;
    bool bIsFirstTimeOpenMainMenu = false;

    // ---- Accessors ----------------------------------------------------------------------------
    UGameSettings* GetGameSettingsInstance() const override { return GameSettings; }
    USaveOptionSetting* GetCurrentSaveOptionSetting() const override { return CurrentSaveOptionSetting; }
    USoundClass* GetSoundClassMaster() const { return SoundClassMaster; }
    USoundClass* GetSoundClassDialogue() const { return SoundClassDialogue; }
    USoundClass* GetSoundClassMusic() const { return SoundClassMusic; }
    USoundClass* GetSoundClassSFX() const { return SoundClassSFX; }
    UInstanceLocalize* GetInstanceLocalize() const override { return InstanceLocalize; }
    float GetMinGamma() const override { return MinGamma; }
    float GetMaxGamma() const override { return MaxGamma; }
    UGameInstance* AsGameInstance() override { return this; }
    // None while no main slot is selected.
    FName GetCurrentSlotName() const { return CurrentSlotName; }
    int32 GetCachedNiagaraQualityLevel() const { return CachedNiagaraQualityLevel; }

    // ---- Lifecycle ----------------------------------------------------------------------------
    void Init() override;
    void Shutdown() override;

    // Pauses or resumes through the first local player controller; false without one or when the
    // request is refused.
    bool SetGamePaused(bool bIsPaused) override;

    // Called after every input-device connection change; content may override it.
    void OnEventInputDeviceConnectionChanged(EInputDeviceConnectionState ConnectionState);

    // ---- Option record ------------------------------------------------------------------------
    // Replaces the record; a record handed over gets its preset-list upgrade.
    void SetCurrentSaveOptionSetting(USaveOptionSetting* SaveData);
    // False (the record becomes null) when the slot is missing or cannot be read (damaged, another
    // class: then it is moved aside). A loaded record has its fields put back into range first.
    bool LoadOptionSetting();
    // Writes the mirrors into the record, tells its listeners and saves it.
    virtual void SaveOptionSetting();
    bool IsHidePlayerHUD() const { return bIsHidePlayerHUD; }
    void SetIsHidePlayerHUD(bool bIsHide) { bIsHidePlayerHUD = bIsHide; }
    uint8 GetCurrentGraphicPresetNumber() const { return CurrentGraphicPresetNumber; }
    void SetCurrentGraphicPresetNumber(uint8 NewNumber) { CurrentGraphicPresetNumber = NewNumber; }
    // True when the shaders were last compiled for this project version.
    bool ShouldSkipShaderCompilation() const;
    void OnShaderCompilationComplete();

    // ---- Deferred loadout save ----------------------------------------------------------------
    // Called after the equipped loadout changed: one write after SelectedLoadoutSaveDelay seconds
    // of real time, however many changes come meanwhile.
    void QueueSelectedLoadoutSave() override;
    bool IsSelectedLoadoutSavePending() const { return bLoadoutSavePending; }

    // ---- Main save slots ----------------------------------------------------------------------
    // The members the front end calls to start play are virtual, so that a test can record them.
    // Working copies of the current save's records: Save... copy them into the save and write
    // the slot, Load... and Update...FromSave copy them back.
    ::CharacterProgressionData CurrentCharacterProgressionData;
    ::CurrentLevelProgressionSaveData CurrentLevelProgressionSaveData;
    ::LevelsProgressionSaveData LevelsProgressionSaveData;
    ::ChapterProgressionSaveData CurrentChapterProgressionSaveData;
    // The checkpoint record changed since the level record was last saved or reset.
    bool bCheckpointUpdated = false;
    // After a save of the level record that carried a checkpoint change.
    FSimpleMulticastDelegate OnCheckpointSaved;
    // At the end of every successful save of the current level record.
    FSimpleMulticastDelegate OnLevelProgressionSaved;

    // The first name of UConfigGame::SaveSlotNames without a save file; none when all are used.
    virtual FName FindFirstEmptySaveSlot() const;
    // A new game in the slot: a fresh save with the start chapter and skills, written whole,
    // remembered by the option record. False, with the previous slot, save and working copies
    // back in place, when the name is refused, the start chapter cannot be resolved or a write
    // fails; a failed write leaves the slot's previous file as it was. The slot's side saves (its
    // stage and roguelike runs) go only once the new save is written. It opens no level: the
    // caller then opens the chapter (OpenNextChapterFromChapterProgressData) and adds the
    // initial codex entries.
    virtual bool CreateNewGameInSlot(FName SlotName);
    // Makes a loaded save current. A slot change ends a live roguelike run and resets the stage
    // run. Nothing for a null save, a none or refused slot name.
    virtual void SetCurrentSaveGameData(UMainSaveGame* SaveData, FName SlotName);
    bool TryGetCurrentSlotName(FName& OutSlotName) const override;
    // Takes the slot the option record remembers (none for the editor's slot or a refused name).
    virtual void UpdateCurrentSaveData();
    UMainSaveGame* GetCurrentSaveGameData() const override { return CurrentSaveGameData; }
    ::CharacterProgressionData GetCurrentCharacterProgressionData() const
    {
        return CurrentCharacterProgressionData;
    }
    virtual void SetCurrentCharacterProgressionData(const ::CharacterProgressionData& NewValue)
    {
        CurrentCharacterProgressionData = NewValue;
    }
    ::CharacterProgressionData& GetProgressionDataRef() override { return CurrentCharacterProgressionData; }
    // The current save's flag; true without a current save.
    bool IsNewGameSave() const override;
    // Deletes the slot and both of its side slots (stage run and roguelike run); true when the
    // main slot held a save and is gone. The current slot and save are not touched.
    virtual bool DeleteGameSaveData(FName SlotName);
    // Deletes the current slot (and both side slots) without writing a pending loadout save; the
    // current slot becomes none, the save object stays.
    bool DeleteCurrentSaveSlot() override;
    // Writes the main save of one slot into another (unchanged, version included); false when
    // a name is refused, the source holds no main save or the write fails.
    bool CopySaveSlot(FName SrcSlotName, FName DestSlotName);
    // Unveils the configuration's initial codex entries through the world's codex manager.
    virtual void AddInitialCodexEntries();

    // Loading from the current slot: false (nothing changed) without a current slot; false when
    // the slot holds no main save (CurrentSaveGameData becomes null).
    bool LoadGameDataFromSaveSlot();
    bool LoadCharacterProgressionData();
    bool LoadCurrentLevelProgressionSaveData();
    bool LoadLevelsProgressionData();
    // Copying from the current save without touching the disk.
    bool UpdateChapterProgressDataFromSave();
    void UpdateLevelsProgressionSaveDataFromSave(const TSoftObjectPtr<UWorld>& TargetLevel);
    void UpdateCurrentLevelProgressionSaveData() override;

    // Writing the current save. Each is false without a current save and when the slot write
    // fails; without a current slot the save changes in memory only and the result is true.
    bool SaveAllGameData(bool bIsOverrideSave, bool bSavePlayedTime) override;
    bool SaveOnlyCurrentSaveGameData() override;
    bool SaveCharacterProgressionData() override;
    bool SaveCurrentLevelProgressionSaveData() override;
    bool IsStageRunInProgress() const override;
    bool SaveCombatZoneData();
    bool SaveLevelsProgressionData();
    // SaveOnlyCurrentSaveGameData of the game instance of the component's world.
    static bool PersistCurrentSaveGame(const UActorComponent* Component);

    // Demo play time: DemoPlayTime plus the stretch since StartTimeStamp (0 without a save).
    double GetPlayTimeInSecond() const;
    void RecordDemoPlayTime();

    // ---- Chapter position ---------------------------------------------------------------------
    // Position = (ChapterID, LevelIndex), the advance bookkeeping cleared; always true.
    virtual bool SetChapterProgressData(FName ChapterID, int32 LevelIndex);
    ::ChapterProgressionSaveData GetCurrentChapterProgressionSaveData() const
    {
        return CurrentChapterProgressionSaveData;
    }
    // The level at the current position, or none.
    TSoftObjectPtr<UWorld> GetLevelFromCurrentChapter() const;
    // Writes the position into the save and closes the level's record.
    bool SaveChapterProgressData() override;
    // The working level record and the save's back to defaults, the save's cutscenes cleared.
    void ResetCurrentLevelProgressionSaveData();
    // False when no chapter is set; otherwise the part is replaced.
    bool SetChapterIDInChapterProgressData(FName ChapterID);
    bool SetLevelIndexInChapterProgressData(int32 LevelIndex);
    // One level on from the base position (the position before this level's recorded advance,
    // else the current one); past a chapter's last level, level 0 of the next chapter. False,
    // position kept, at the end of the last chapter, without a chapter, while a chapter level
    // opens and inside a stage of the stage run.
    bool SetNextLevelIndexInChapterProgressData() override;
    // Level 0 of the chapter after the base position's chapter; false as above.
    bool SetNextChapterProgressData();
    // Called when a combat room ends: once per level, moves the position to the level being
    // played (when the chapters list it), advances one level and saves. False when the position
    // already advanced in this level or the advance fails.
    bool AdvanceChapterProgressFromCurrentLevel() override;
    // Opens the level at the current position (once per map load); false when it is not a level
    // of a chapter, while an open is in progress and inside a stage of the stage run.
    bool OpenNextChapterFromChapterProgressData() override;
    // The game instance's world is the roguelike hub level (resolved only when already loaded).
    bool IsInHubRoom() const override;
    bool IsSkillDiscovered(const FGameplayTag& SkillTag) const override;

    // ---- Level records ------------------------------------------------------------------------
    // The working level record; operations marked none-ignored never store the none name. The
    // save-side operations do nothing without a current save and their queries answer false.
    ::CurrentLevelProgressionSaveData& GetCurrentLevelProgressionSaveData() override
    {
        return CurrentLevelProgressionSaveData;
    }
    void SetCurrentLevelProgressionSaveData(const ::CurrentLevelProgressionSaveData& NewValue)
    {
        CurrentLevelProgressionSaveData = NewValue;
    }
    ::LevelsProgressionSaveData GetLevelsProgressionSaveData() const { return LevelsProgressionSaveData; }
    ::LevelsProgressionSaveData& GetLevelsProgressionSaveDataRef() override
    {
        return LevelsProgressionSaveData;
    }
    void SetLevelsProgressionSaveData(const ::LevelsProgressionSaveData& NewValue)
    {
        LevelsProgressionSaveData = NewValue;
    }
    // The save adds an entry for the level when it has none.
    virtual void AddLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                              const ::LevelsProgressionSaveData& NewValue);
    ::CheckPointData GetCurrentCheckPointData() const
    {
        return CurrentLevelProgressionSaveData.CheckPointData;
    }
    // Replaces the checkpoint; the change is announced by the next save of the level record.
    void SetCurrentCheckPointData(const ::CheckPointData& CheckPointData) override;
    void AddCurrentCheckPointCollisionData(FName UniqueID, bool NewValue) override;
    // Replaces the value only when the identifier is present.
    void SetCurrentCheckPointCollisionData(FName UniqueID, bool NewValue) override;
    // The checkpoint save: the player's respawn points, the checkpoint record of the level (its
    // collision entry set when it has one) and, with bInstantSave, the level record and the
    // character progression written. Nothing without a player in a world with a checkpoint
    // component.
    void SaveCheckPointAt(ACharacterPlayerBase* PlayerCharacter, const FTransform& SpawnTransform,
                          FName UniqueID, bool bInstantSave);
    // The level's checkpoint boxes by identifier (weak: boxes of an unloaded level drop out).
    TMap<FName, TWeakObjectPtr<ACheckPointTriggerBox>> CurrentLevelCheckPointTriggerBox;
    void AddCurrentLevelCheckPointTriggerBox(FName UniqueID,
                                             ACheckPointTriggerBox* CheckPointTriggerBox) override;
    ACheckPointTriggerBox* GetCurrentLevelCheckPointTriggerBoxByID(FName UniqueID) const override;
    TMap<FName, ACheckPointTriggerBox*> GetAllCurrentLevelCheckPointTriggerBox() const;
    void AddCurrentCombatZoneData(FName UniqueID, const ::CombatRoomSaveData& CombatRoomSaveData) override;
    void SetCurrentCombatZoneData(FName UniqueID, const ::CombatRoomSaveData& CombatRoomSaveData) override;
    // None-ignored; a recorded room is no longer passed, and the level record is saved.
    void ClearCombatZoneProgressData(FName CombatZoneUniqueID);
    // An existing record keeps its door side.
    void AddDoorID(FName DoorID, bool IsFontDoor) override;
    bool HasDoorID(FName DoorID) const override;
    ::DoorSaveData GetDoorData(FName DoorID) const override;
    void AddIndependentRoomID(FName IndependentRoomID);
    bool HasIndependentRoomID(FName IndependentRoomID) const;
    void RemoveIndependentRoomID(FName IndependentRoomID);
    void AddObjectToCurrentLevelProgressionSaveData(FName UniqueID) override;
    bool HasObjectInCurrentLevelProgressionSaveData(FName UniqueID) const override;
    void RemoveObjectFromCurrentLevelProgressionSaveData(FName UniqueID) override;
    // Objects of the whole playthrough, kept in the save.
    void AddObjectUniqueID(FName InUniqueID) override;
    void RemoveObjectUniqueID(FName InUniqueID);
    bool HasObjectUniqueID(FName InUniqueID) const override;
    // The same, then the save is written when a slot is current.
    void AddObjectUniqueIDAndSave(FName InUniqueID) override;
    void RemoveObjectUniqueIDAndSave(FName InUniqueID) override;
    void AddCutsceneUniqueID(FName CutsceneUniqueID) override;
    // Played once per playthrough (working progression) or recorded in the save.
    bool HasCutsceneUniqueID(FName CutsceneUniqueID) const override;
    void ClearCutsceneSaveData();
    // The area row of the data's table whose AreaKey is the data's (table order), or null.
    const MapAreaData* FindAreaDiscoveryRow(const ::AreaDiscoveryData& AreaDiscoveryData) const;
    // Hands the area row to the first player controller's area-discovery notice.
    void ShowAreaNotification(const ::AreaDiscoveryData& AreaDiscoveryData);
    // Remembers the cutscene in the working progression and hands the progression to the save
    // in memory.
    void MarkCutscenePlayedOncePerPlaythrough(FName CutsceneUniqueID) override;

    // ---- Level record -------------------------------------------------------------------------
    // Records a sub-level's state in the working level record: Unload drops the level's entry,
    // Load and Hide overwrite or add it (levels compared by package and sub-path, any case).
    void SetLevelLoadState(const TSoftObjectPtr<UWorld>& Level, ELevelLoadState LoadState) override;

    // ---- Temporary character progression ------------------------------------------------------
    // Sets the permanent skills and upgrade counts aside; the current skills become temporary.
    void BeginTemporaryProgressionFromCurrent();
    // Sets the permanent skills aside and takes the asset's skills and character configuration.
    void SetTemporaryCharacterProgression(UDATemporaryCharacterProgression* TemporaryCharacterProgression);
    // Ends the temporary progression, back to the permanent skills.
    void ClearTemporaryCharacterProgression();
    // Ends the temporary progression, keeping its skills as the permanent ones.
    void CommitTemporaryCharacterProgression();
    // As ClearTemporaryCharacterProgression, without the currency reload and notifications.
    void EndTemporaryProgression();
    // After a load: a temporary progression begun from the current one (stats backed up) is
    // reverted unless a roguelike run is live.
    void CheckStrayTemporaryProgression();

    // The preset number a scalability level of the hardware benchmark selects: below 1 Low (0),
    // 1 Medium (1), 2 and above High (2).
    static uint8 GetGraphicPresetNumberForScalabilityLevel(int32 ScalabilityLevel);
    // The platform of an engine platform name ("Windows", "XboxOne", "PS4", "PS5", any case); PC
    // for every other name.
    static EPlatformType GetPlatformTypeFromName(const FString& PlatformName);

    // ---- Player preferences -------------------------------------------------------------------
    // Fields of the settings object; getters answer 0 or false and setters do nothing without
    // one. Saving the settings is the caller's business. Sensitivity setters truncate toward zero.
    int32 GetVerticalSensitivityController() const override;
    void SetVerticalSensitivityController(float NewSensitivity);
    int32 GetHorizontalSensitivityController() const override;
    void SetHorizontalSensitivityController(float NewSensitivity);
    int32 GetVerticalSensitivityMouse() const override;
    void SetVerticalSensitivityMouse(float NewSensitivity);
    int32 GetHorizontalSensitivityMouse() const override;
    void SetHorizontalSensitivityMouse(float NewSensitivity);
    int32 GetAimVerticalSensitivityController() const override;
    void SetAimVerticalSensitivityController(float NewSensitivity);
    int32 GetAimHorizontalSensitivityController() const override;
    void SetAimHorizontalSensitivityController(float NewSensitivity);
    int32 GetAimVerticalSensitivityMouse() const override;
    void SetAimVerticalSensitivityMouse(float NewSensitivity);
    int32 GetAimHorizontalSensitivityMouse() const override;
    void SetAimHorizontalSensitivityMouse(float NewSensitivity);
    bool GetInvertVerticalController() const override;
    void SetInvertVerticalController(bool bIsEnable);
    bool GetInvertHorizontalController() const override;
    void SetInvertHorizontalController(bool bIsEnable);
    bool GetInvertVerticalMouse() const override;
    void SetInvertVerticalMouse(bool bIsEnable);
    bool GetInvertHorizontalMouse() const override;
    void SetInvertHorizontalMouse(bool bIsEnable);
    bool IsDisplayTutorial() const override;
    void SetIsDisplayTutorial(bool IsDisplay);
    bool IsAutoRotateCamera() const override;
    void SetIsAutoRotateCamera(bool bIsEnable);
    bool IsAutoLockNextTarget() const override;
    void SetIsAutoLockNextTarget(bool bInIsAutoLockNextTarget);
    bool IsEnableAimAssist() const override;
    void SetIsEnableAimAssist(bool bInIsEnableAimAssist);
    bool IsShownHUDWidget() const override;
    bool IsShownGuardPointWidget() const override;
    FOnDisplayGuardPointBar& GetOnDisplayGuardPointBar() override { return OnDisplayGuardPointBar; }
    // Also tells OnDisplayHitPointBar, even when the value stays the same.
    void SetShownHUDWidget(bool bVisible);
    // Also tells OnDisplayGuardPointBar.
    void SetShownGuardPointWidget(bool bVisible);
    bool IsForceFeedbackEnabled() const override;
    void SetIsForceFeedbackEnabled(bool bIsEnable);
    float GetForceFeedbackIntensity() const override;
    void BroadcastDisplayGuardPointBar(bool bIsVisible) override
    {
        OnDisplayGuardPointBar.Broadcast(bIsVisible);
    }
    GameSettingsControls GetControlsSettings() const;
    // The settings object's controls settings by reference (an empty record without one).
    const GameSettingsControls& GetControlsSettingsRef() const override;
    // The context of the special input mapping presets, applied with the default contexts at a
    // level's input set-up (set in content; loaded on first use); null when unset.
    TSoftObjectPtr<UInputMappingContext> SpecialInputMappingPresets;
    UInputMappingContext* GetSpecialInputMappingPresets() const override;
    // The keyboard-and-mouse key setting of that mapping name, or an empty one.
    KeySetting FindSavedKey(FName Name) const;
    // Stores the player's key for that mapping name in the settings object's keyboard-and-mouse
    // list (replacing the first entry of the name, else appending one); saves nothing.
    void SetSavedKey(FName Name, FName Key);
    EPlayerInputType GetPlayerInputType() const override { return PlayerInputType; }
    // Stores only; the player's any-key handler tells OnInputTypeUpdated itself.
    void SetPlayerInputType(EPlayerInputType Type) override { PlayerInputType = Type; }
    void BroadcastInputTypeUpdated(EPlayerInputType Type) override { OnInputTypeUpdated.Broadcast(Type); }
    FName GetInteractButtonID() const override { return InteractButtonID; }
    FOnInputTypeUpdated& GetOnInputTypeUpdated() override { return OnInputTypeUpdated; }
    bool IsShowedPressAnyKeyWidget() const { return bIsShowedPressAnyKeyWidget; }
    void SetIsShowedPressAnyKeyWidget(bool NewValue) { bIsShowedPressAnyKeyWidget = NewValue; }
    bool IsFirstTimeOpenMainMenu() const { return bIsFirstTimeOpenMainMenu; }
    void SetFirstTimeOpenMainMenu(bool bIsOpened) { bIsFirstTimeOpenMainMenu = bIsOpened; }
    // Sends the motion-blur console commands of the post-process setting (nothing without a
    // settings object or a world).
    void ApplyPostProcessSetting();
    void ApplyAdditionalGraphicSettings();
    // Puts the keys of the configured gamepad layout into the player's second key slot of each
    // action and rebuilds the player's mappings. False for an index outside the layouts or a
    // layout without keys; true when the layout named at least one action with a valid key.
    bool SwitchJoyControllerInputActionPreset(int32 PresetIndex) override;

protected:
    virtual void
    OnEventInputDeviceConnectionChanged_Implementation(EInputDeviceConnectionState ConnectionState);

private:
    void ReportMissingProjectVersion();
    void SubscribeToEngineNotifications();
    void UnsubscribeFromEngineNotifications();
    void ApplySoundClassVolumes();
    bool LoadOptionSettingFromSlot(ESaveSlotState& OutState);
    void ApplyLoadedOptionSetting();
    void CreateOptionSettingForFirstRun();
    void ChooseGraphicPresetFromBenchmark();

    void HandleInputDeviceConnectionChange(EInputDeviceConnectionState NewConnectionState,
                                           FPlatformUserId UserId, FInputDeviceId DeviceId);
    void HandleNiagaraQualityLevelChanged(IConsoleVariable* Variable);
    void HandlePreLoadMap(const FString& MapName);

    void CancelSelectedLoadoutSave();
    void FlushSelectedLoadoutSave();
    bool HandleSelectedLoadoutSaveTicker(float DeltaTime);
    void StoreSelectedLoadoutIntoSave();
    void ResetChapterAdvance();
    bool IsChapterProgressBlocked(const TCHAR* OperationName) const;
    ::ChapterProgressionSaveData GetBaseChapterPosition() const;
    void SetAdvancedPosition(FName ChapterName, int32 LevelIndex);

    bool LoadCurrentSlotIntoSave();
    bool StampAndWriteCurrentSave();
    void DeleteSideSlots(const FString& SlotName) const;
    ::CharacterProgressionData GetProgressionForSaving() const;
    void FoldDemoPlayTime();
    ACharacterPlayerBase* GetPlayer() const;
    // Runs Change between the player's currency save and (when bReloadCurrency) reload, saving
    // the character progression in between.
    void ChangeProgressionWithCurrency(TFunctionRef<void(::CharacterProgressionData&)> Change,
                                       bool bReloadCurrency);
    void BroadcastSkillsChanged(bool bIgniteChanged) const;
    void BroadcastPlayerCharacterInitialized() const;

    static TWeakObjectPtr<UProductionGameInstance> Instance;

    FName CurrentSlotName;
    int32 CachedNiagaraQualityLevel = INDEX_NONE;
    FDelegateHandle InputDeviceConnectionHandle;
    FDelegateHandle NiagaraQualityChangedHandle;
    FDelegateHandle PreLoadMapHandle;
    FTSTicker::FDelegateHandle PendingLoadoutSaveTicker;
    bool bLoadoutSavePending = false;

    // Chapter-advance bookkeeping, re-opened before every map load.
    bool bIsOpeningNextChapter = false;
    TWeakObjectPtr<UWorld> ChapterAdvancedWorld;
    TWeakObjectPtr<UWorld> RecordedAdvanceWorld;
    FName RecordedAdvanceChapterName;
    int32 RecordedAdvanceLevelIndex = 0;
    bool bHasRecordedAdvance = false;
};
