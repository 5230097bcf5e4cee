// UConfigGame: the project-wide tuning of the game. A developer-settings class of the game
// configuration (section "/Script/Production.ConfigGame" of DefaultGame.ini): every field below
// is a config field, so the ini overrides the defaults written here.
//
// Rules a caller must know:
// - Read it only through UConfigGame::Get(): the class default object, made and loaded from the
//   configuration on first use. Nothing writes it at run time.
// - The object getters of soft references load synchronously on first use (menu and travel
//   time, never per frame); they answer null when the reference is unset, cannot be loaded or is
//   of another type. GetChapters also resolves every level's map, on every call.
// - Fields that name content of systems still to come are typed as the nearest engine base for
//   now (data assets, classes of widgets, input actions, textures); the reference itself, its
//   name and its default are final.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/ItemData.h"
#include "Feature/GameCore/Types/ConfigGameTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "GameplayTagContainer.h"
#include "Math/Vector2D.h"
#include "Settings/DeveloperSettings.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"

class UActorDefaultsDataAsset;
class UCharacterDataAsset;
class UChaptersDataAsset;
class UDAStartCharacterProgression;
class UDataAsset;
class UDataTable;
class UMediaPlayer;
class UMediaTexture;
class USoundAttenuation;
class USoundConcurrency;

class PRODUCTION_API UConfigGame : public UDeveloperSettings
{
    DECLARE_CLASS(UConfigGame, UDeveloperSettings)
public:
    UConfigGame();

    static const UConfigGame* Get();

    // ---- References to content ----------------------------------------------------------------
    TSoftObjectPtr<UCharacterDataAsset> CharacterDataAsset;
    TSoftObjectPtr<UDAStartCharacterProgression> StartSkillDataAsset;
    TSoftObjectPtr<UChaptersDataAsset> ChaptersDataAsset;
    TSoftObjectPtr<UDataAsset> ShadowEnemyConfig;
    TSoftObjectPtr<UDataTable> SubTitleDataTable;
    TSoftObjectPtr<UDataAsset> PlayerSkillData;
    TSoftObjectPtr<UDataTable> SkillTagData;
    TSoftObjectPtr<UDataTable> ItemDataTable;
    TSoftObjectPtr<UDataAsset> DialogueInputContext;
    TSoftObjectPtr<USoundAttenuation> DialogueDefaultAttenuationSettings;
    TSoftObjectPtr<USoundConcurrency> DialogueDefaultConcurrencySettings;
    TSoftObjectPtr<UMediaPlayer> MediaPlayerCutSceneMovie;
    TSoftObjectPtr<UMediaTexture> MediaTextureCutSceneMovie;
    TSoftObjectPtr<UObject> SkipCutSceneAction;
    TSoftClassPtr<UObject> StatusEffectStateMachineClass;
    TSoftClassPtr<UObject> ReviveConfirmWidgetClass;
    // The graph file of the player's state machine (a content path).
    FSoftObjectPath PlayerStateMachineGraph =
        FSoftObjectPath(TEXT("/Game/Characters/Player/FSM_Player.FSM_Player"));
    // Content's defaults for the player the game mode spawns (its row name, input actions,
    // animation tables, weapon); none: the native player as it is.
    TSoftObjectPtr<UActorDefaultsDataAsset> PlayerCharacterDefaults;
    TSubclassOf<UObject> WidgetSubTitleClass;
    TSubclassOf<UObject> WidgetSkipCutsceneClass;
    TSubclassOf<UObject> WidgetMainChoiceDialogClass;
    TSubclassOf<UObject> WidgetSubChoiceDialogClass;
    TSubclassOf<UObject> ConfirmationDialogClass;

    // ---- Version, save slots and start ---------------------------------------------------------
    FString GameVersionLabel = TEXT("Quillfort");
    // Slot the save cheats use when given none.
    FName EditorSaveDataName;
    // The main save slots; a new game takes the first one without a save.
    TArray<FName> SaveSlotNames;
    FName StartChapterName = FName(TEXT("Prologue"));
    // Saves stamped with this game version are obsolete, and deleted while bForceDeleteOlderVersion.
    FString OlderVersionToDelete = TEXT("0.8.0.0");
    bool bForceDeleteOlderVersion = true;

    // ---- Front-end links ----------------------------------------------------------------------
    FString UrlWishlist = TEXT("https://store.example.com/app/quillfort");
    FString UrlFeedback = TEXT("https://forms.example.com/quillfort-feedback");
    FString UrlSocialFacebook = TEXT("https://www.facebook.com/quillfort");
    FString UrlSocialTwitter = TEXT("https://twitter.com/quillfort");
    FString UrlSocialDiscord = TEXT("https://discord.gg/quillfort");
    FString UrlWebsite = TEXT("https://www.example.com");

    // ---- Switches -----------------------------------------------------------------------------
    bool bEnableCheats = false;
    bool bEnableDebugUI = false;
    bool InstanceSkipCutscene = true;
    bool bShowAnalyticsEventsOnScreen = false;

    // ---- Hardware benchmark and graphics presets ------------------------------------------------
    int32 BenchmarkWorkScale = 25;
    float BenchmarkCPUMultiplier = 0.1f;
    float BenchmarkGPUMultiplier = 0.1f;
    GraphicSettingPreset CinematicGraphicSettingPreset;
    GraphicSettingPreset EpicGraphicSettingPreset;
    GraphicSettingPreset HighGraphicSettingPreset;
    GraphicSettingPreset MediumGraphicSettingPreset;
    GraphicSettingPreset LowGraphicSettingPreset;

    // ---- Input contexts -----------------------------------------------------------------------
    TArray<FName> ExtraKeyInput;
    InputContextOptionData DefaultInputContextOptionData;
    InputContextOptionData CutsceneInputContextOptionData;
    InputContextOptionData LoadCutsceneSubLevelInputContextOptionData;
    // Gamepad layouts the player chooses by index.
    TArray<InputJoyControllerPreset> InputJoyControllerPresets;

    // ---- Loading gate (seconds) ---------------------------------------------------------------
    float AssetCompilationTimeOut = 3.5f;
    float CheckingLevelScriptActorTimeOut = 2.5f;
    float MinimumLoadingTime = 1.0f;
    float LevelWarmUpTimeOut = 20.0f;
    float PSOPrecacheTimeOut = 10.0f;
    float TextureStreamingTimeOut = 3.0f;
    float LoadingGateFailsafeTime = 120.0f;

    // ---- Enemy AI -----------------------------------------------------------------------------
    float CharacterAICheckValidationDuration = 3.0f;
    int32 DefaultPlayerCombatControlPower = 1;

    // ---- Attack tokens ------------------------------------------------------------------------
    int32 DefaultTokenAmount = 1;
    float DefaultTokenCooldown = 1.0f;
    float DefaultTokenTimeoutTime = 1.0f;
    float TokenDistanceWeight = 0.4f;
    float TokenInCameraWeight = 0.25f;
    float TokenPriorityWeight = 0.2f;
    float TokenIdleTimeWeight = 0.15f;
    float TokenInPositionWeight = 0.65f;
    FTokenRangeSetting TokenRangeSetting;

    // ---- Crowd ring and dynamic difficulty ----------------------------------------------------
    FCrowdPositioningSetting CrowdPositioningSetting;
    FDynamicDifficultySetting DynamicDifficultySetting;

    // ---- Dialogue -----------------------------------------------------------------------------
    FVector2D DialogueDefaultMouseRelativeLocation = FVector2D(0.5, 0.5);
    float DialogueDefaultAdvanceDelay = 1.0f;
    float DialogueDefaultAutoAdvanceDelayNoSound = 3.0f;
    float DialogueDefaultAutoAdvanceDelayAfterSound = 0.5f;

    // ---- Enemy voice --------------------------------------------------------------------------
    float EnemyVoiceGatherWindow = 0.25f;
    float VoiceLineCooldown = 1.5f;
    float EnemyVoiceAllyDiedRadius = 2000.0f;

    // ---- Camera sensitivity -------------------------------------------------------------------
    CameraSensitivityConfig CameraSensitivityConfigController;
    CameraSensitivityConfig CameraSensitivityConfigMouse;
    CameraSensitivityConfig AimCameraSensitivityConfigController;
    CameraSensitivityConfig AimCameraSensitivityConfigMouse;

    // ---- Progression --------------------------------------------------------------------------
    TArray<FGameplayTag> InitialUnlockCodex;
    int32 MaxHitPointPerUpgrade = 50;
    int32 MaxQiPerUpgrade = 1;
    int32 AttackPerUpgrade = 1;
    int32 FragmentsPerMaxHitPointStep = 4;
    int32 MaxHitPointStepCap = 5;
    int32 FragmentsPerMaxQiStep = 3;
    int32 MaxQiStepCap = 5;
    // Delay of the deferred save after the equipped loadout changed.
    float SelectedLoadoutSaveDelay = 10.0f;

    // ---- Enemy reactions ----------------------------------------------------------------------
    TMap<EEnemyRank, float> KnockdownResistanceCooldowns;
    FGameplayTagContainer KnockdownResistanceIgnoreHitTags;
    TMap<EBodyPart, FGameplayTagContainer> BodyPartCutHitTags;

    // ---- Player defence -----------------------------------------------------------------------
    float DefendPressBeforeHitSeconds = 0.8f;
    float DefendPressAfterHitSeconds = 0.2f;

    // ---- Plain getters ------------------------------------------------------------------------
    const CameraSensitivityConfig& GetAimCameraSensitivityConfigController() const
    {
        return AimCameraSensitivityConfigController;
    }
    const CameraSensitivityConfig& GetAimCameraSensitivityConfigMouse() const
    {
        return AimCameraSensitivityConfigMouse;
    }
    int32 GetAttackPerUpgrade() const { return AttackPerUpgrade; }
    const CameraSensitivityConfig& GetCameraSensitivityConfigController() const
    {
        return CameraSensitivityConfigController;
    }
    const CameraSensitivityConfig& GetCameraSensitivityConfigMouse() const
    {
        return CameraSensitivityConfigMouse;
    }
    float GetCharacterAICheckValidationDuration() const { return CharacterAICheckValidationDuration; }
    const FCrowdPositioningSetting& GetCrowdPositioningSetting() const { return CrowdPositioningSetting; }
    const InputContextOptionData& GetCutsceneInputContextOptionData() const
    {
        return CutsceneInputContextOptionData;
    }
    const InputContextOptionData& GetDefaultInputContextOptionData() const
    {
        return DefaultInputContextOptionData;
    }
    int32 GetDefaultPlayerCombatControlPower() const { return DefaultPlayerCombatControlPower; }
    int32 GetDefaultTokenAmount() const { return DefaultTokenAmount; }
    float GetDefaultTokenCooldown() const { return DefaultTokenCooldown; }
    float GetDefaultTokenTimeoutTime() const { return DefaultTokenTimeoutTime; }
    float GetDefendPressAfterHitSeconds() const { return DefendPressAfterHitSeconds; }
    float GetDefendPressBeforeHitSeconds() const { return DefendPressBeforeHitSeconds; }
    float GetDialogueDefaultAdvanceDelay() const { return DialogueDefaultAdvanceDelay; }
    float GetDialogueDefaultAutoAdvanceDelayAfterSound() const
    {
        return DialogueDefaultAutoAdvanceDelayAfterSound;
    }
    float GetDialogueDefaultAutoAdvanceDelayNoSound() const { return DialogueDefaultAutoAdvanceDelayNoSound; }
    FVector2D GetDialogueDefaultMouseRelativeLocation() const { return DialogueDefaultMouseRelativeLocation; }
    float GetEnemyVoiceAllyDiedRadius() const { return EnemyVoiceAllyDiedRadius; }
    float GetEnemyVoiceGatherWindow() const { return EnemyVoiceGatherWindow; }
    int32 GetFragmentsPerMaxHitPointStep() const { return FragmentsPerMaxHitPointStep; }
    int32 GetFragmentsPerMaxQiStep() const { return FragmentsPerMaxQiStep; }
    TArray<FGameplayTag> GetInitialUnlockCodex() const { return InitialUnlockCodex; }
    const InputContextOptionData& GetLoadCutsceneSubLevelInputContextOptionData() const
    {
        return LoadCutsceneSubLevelInputContextOptionData;
    }
    int32 GetMaxHitPointPerUpgrade() const { return MaxHitPointPerUpgrade; }
    int32 GetMaxHitPointStepCap() const { return MaxHitPointStepCap; }
    int32 GetMaxQiPerUpgrade() const { return MaxQiPerUpgrade; }
    int32 GetMaxQiStepCap() const { return MaxQiStepCap; }
    float GetSelectedLoadoutSaveDelay() const { return SelectedLoadoutSaveDelay; }
    float GetTokenDistanceWeight() const { return TokenDistanceWeight; }
    float GetTokenIdleTimeWeight() const { return TokenIdleTimeWeight; }
    float GetTokenInCameraWeight() const { return TokenInCameraWeight; }
    float GetTokenInPositionWeight() const { return TokenInPositionWeight; }
    float GetTokenPriorityWeight() const { return TokenPriorityWeight; }
    const FTokenRangeSetting& GetTokenRangeSetting() const { return TokenRangeSetting; }
    float GetVoiceLineCooldown() const { return VoiceLineCooldown; }
    bool ShouldShowAnalyticsEventsOnScreen() const { return bShowAnalyticsEventsOnScreen; }
    TSoftObjectPtr<UDataAsset> GetPlayerSkillData() const { return PlayerSkillData; }
    TSoftObjectPtr<USoundAttenuation> GetDialogueDefaultAttenuationSettings() const
    {
        return DialogueDefaultAttenuationSettings;
    }
    TSoftObjectPtr<USoundConcurrency> GetDialogueDefaultConcurrencySettings() const
    {
        return DialogueDefaultConcurrencySettings;
    }

    // ---- Object getters (synchronous load on first use) ---------------------------------------
    UCharacterDataAsset* GetCharacterDataAsset() const;
    UDataAsset* GetDialogueInputContext() const;
    UMediaPlayer* GetMediaPlayerCutSceneMovie() const;
    UMediaTexture* GetMediaTextureCutSceneMovie() const;
    UObject* GetSkipCutSceneAction() const;
    UClass* GetStatusEffectStateMachineClass() const;

    // ---- Operations ---------------------------------------------------------------------------
    // True when a hit tag is one of the ignore tags or a child of one.
    bool DoesHitIgnoreKnockdownResistance(const FGameplayTagContainer& HitTags) const;
    // The cooldown of the rank; 4 seconds for a rank without an entry.
    float GetKnockdownResistanceCooldown(EEnemyRank Rank) const;

    // The chapters of ChaptersDataAsset, every level's map resolved; empty without the asset.
    TArray<LevelInChapter> GetChapters() const;
    // The levels of the first chapter of that name; empty when there is none.
    TArray<LevelProperty> GetLevelPropertiesInChapter(FName ChapterName) const;
    // The first level of that name in that chapter; a default record when there is none.
    LevelProperty GetLevelPropertyInChapterByName(FName ChapterName, FName LevelName) const;
    // The level's index in the chapter; false (OutIndex untouched) when chapter or level is absent.
    bool GetLevelIndexInChapterByName(FName ChapterName, FName LevelName, int32& OutIndex) const;
    // The first row of ItemDataTable, in table order, whose ItemTag is exactly the tag (rows with
    // an empty tag never match); a default record (image size 250 x 250) otherwise.
    ItemData GetItemDataTable(FGameplayTag InItemTag) const;
    // The same row, under the name the dialogue's item gift asks for it by.
    ItemData GetItemDataByTag(FGameplayTag InItemTag) const { return GetItemDataTable(InItemTag); }
    // A copy of the row of that name of the skill tag table; a record with an empty tag otherwise.
    ::SkillTagData GetSkillTagData(FName InSkillID) const;
    // A fresh character progression: the record's defaults with the skills of
    // StartSkillDataAsset when that is set and loads.
    CharacterProgressionData MakeNewCharacterProgression() const;
};
