#include "Feature/GameCore/ConfigGame.h"

#include "Audio/SoundAttenuation.h"
#include "Audio/SoundConcurrency.h"
#include "Data/DataAsset.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaTexture.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags ConfigFlags = CPF_Config | CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
constexpr float DefaultKnockdownResistanceCooldown = 4.0f;

// The referenced object, loaded now when it is set but not in memory.
template <class T> T* LoadSoftReference(const TSoftObjectPtr<T>& Reference)
{
    if (Reference.IsNull())
    {
        return nullptr;
    }
    if (T* Loaded = Reference.Get())
    {
        return Loaded;
    }
    return Reference.LoadSynchronous();
}

const LevelInChapter* FindChapter(const TArray<LevelInChapter>& Chapters, FName ChapterName)
{
    for (const LevelInChapter& Chapter : Chapters)
    {
        if (Chapter.ChapterName == ChapterName)
        {
            return &Chapter;
        }
    }
    return nullptr;
}

int32 FindLevelIndex(const LevelInChapter& Chapter, FName LevelName)
{
    for (int32 Index = 0; Index < Chapter.Levels.Num(); ++Index)
    {
        if (Chapter.Levels[Index].LevelName == LevelName)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}
} // namespace

IMPLEMENT_CLASS(UConfigGame, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));

    Class.Property("CharacterDataAsset", &UConfigGame::CharacterDataAsset, ConfigFlags);
    Class.Property("StartSkillDataAsset", &UConfigGame::StartSkillDataAsset, ConfigFlags);
    Class.Property("ChaptersDataAsset", &UConfigGame::ChaptersDataAsset, ConfigFlags);
    Class.Property("ShadowEnemyConfig", &UConfigGame::ShadowEnemyConfig, ConfigFlags);
    Class.Property("SubTitleDataTable", &UConfigGame::SubTitleDataTable, ConfigFlags);
    Class.Property("PlayerSkillData", &UConfigGame::PlayerSkillData, ConfigFlags);
    Class.Property("SkillTagData", &UConfigGame::SkillTagData, ConfigFlags);
    Class.Property("ItemDataTable", &UConfigGame::ItemDataTable, ConfigFlags);
    Class.Property("DialogueInputContext", &UConfigGame::DialogueInputContext, ConfigFlags);
    Class.Property("DialogueDefaultAttenuationSettings", &UConfigGame::DialogueDefaultAttenuationSettings,
                   ConfigFlags);
    Class.Property("DialogueDefaultConcurrencySettings", &UConfigGame::DialogueDefaultConcurrencySettings,
                   ConfigFlags);
    Class.Property("MediaPlayerCutSceneMovie", &UConfigGame::MediaPlayerCutSceneMovie, ConfigFlags);
    Class.Property("MediaTextureCutSceneMovie", &UConfigGame::MediaTextureCutSceneMovie, ConfigFlags);
    Class.Property("SkipCutSceneAction", &UConfigGame::SkipCutSceneAction, ConfigFlags);
    Class.Property("StatusEffectStateMachineClass", &UConfigGame::StatusEffectStateMachineClass, ConfigFlags);
    Class.Property("ReviveConfirmWidgetClass", &UConfigGame::ReviveConfirmWidgetClass, ConfigFlags);
    Class.Property("WidgetSubTitleClass", &UConfigGame::WidgetSubTitleClass, ConfigFlags);
    Class.Property("WidgetSkipCutsceneClass", &UConfigGame::WidgetSkipCutsceneClass, ConfigFlags);
    Class.Property("WidgetMainChoiceDialogClass", &UConfigGame::WidgetMainChoiceDialogClass, ConfigFlags);
    Class.Property("WidgetSubChoiceDialogClass", &UConfigGame::WidgetSubChoiceDialogClass, ConfigFlags);
    Class.Property("ConfirmationDialogClass", &UConfigGame::ConfirmationDialogClass, ConfigFlags);

    Class.Property("GameVersionLabel", &UConfigGame::GameVersionLabel, ConfigFlags);
    Class.Property("EditorSaveDataName", &UConfigGame::EditorSaveDataName, ConfigFlags);
    Class.Property("SaveSlotNames", &UConfigGame::SaveSlotNames, ConfigFlags);
    Class.Property("StartChapterName", &UConfigGame::StartChapterName, ConfigFlags);
    Class.Property("OlderVersionToDelete", &UConfigGame::OlderVersionToDelete, ConfigFlags);
    Class.Property("bForceDeleteOlderVersion", &UConfigGame::bForceDeleteOlderVersion, ConfigFlags);

    Class.Property("UrlWishlist", &UConfigGame::UrlWishlist, ConfigFlags);
    Class.Property("UrlFeedback", &UConfigGame::UrlFeedback, ConfigFlags);
    Class.Property("UrlSocialFacebook", &UConfigGame::UrlSocialFacebook, ConfigFlags);
    Class.Property("UrlSocialTwitter", &UConfigGame::UrlSocialTwitter, ConfigFlags);
    Class.Property("UrlSocialDiscord", &UConfigGame::UrlSocialDiscord, ConfigFlags);
    Class.Property("UrlWebsite", &UConfigGame::UrlWebsite, ConfigFlags);

    Class.Property("bEnableCheats", &UConfigGame::bEnableCheats, ConfigFlags);
    Class.Property("bEnableDebugUI", &UConfigGame::bEnableDebugUI, ConfigFlags);
    Class.Property("InstanceSkipCutscene", &UConfigGame::InstanceSkipCutscene, ConfigFlags);
    Class.Property("bShowAnalyticsEventsOnScreen", &UConfigGame::bShowAnalyticsEventsOnScreen, ConfigFlags);

    Class.Property("BenchmarkWorkScale", &UConfigGame::BenchmarkWorkScale, ConfigFlags);
    Class.Property("BenchmarkCPUMultiplier", &UConfigGame::BenchmarkCPUMultiplier, ConfigFlags);
    Class.Property("BenchmarkGPUMultiplier", &UConfigGame::BenchmarkGPUMultiplier, ConfigFlags);
    Class.Property("CinematicGraphicSettingPreset", &UConfigGame::CinematicGraphicSettingPreset, ConfigFlags);
    Class.Property("EpicGraphicSettingPreset", &UConfigGame::EpicGraphicSettingPreset, ConfigFlags);
    Class.Property("HighGraphicSettingPreset", &UConfigGame::HighGraphicSettingPreset, ConfigFlags);
    Class.Property("MediumGraphicSettingPreset", &UConfigGame::MediumGraphicSettingPreset, ConfigFlags);
    Class.Property("LowGraphicSettingPreset", &UConfigGame::LowGraphicSettingPreset, ConfigFlags);

    Class.Property("ExtraKeyInput", &UConfigGame::ExtraKeyInput, ConfigFlags);
    Class.Property("DefaultInputContextOptionData", &UConfigGame::DefaultInputContextOptionData, ConfigFlags);
    Class.Property("CutsceneInputContextOptionData", &UConfigGame::CutsceneInputContextOptionData,
                   ConfigFlags);
    Class.Property("LoadCutsceneSubLevelInputContextOptionData",
                   &UConfigGame::LoadCutsceneSubLevelInputContextOptionData, ConfigFlags);

    Class.Property("AssetCompilationTimeOut", &UConfigGame::AssetCompilationTimeOut, ConfigFlags);
    Class.Property("CheckingLevelScriptActorTimeOut", &UConfigGame::CheckingLevelScriptActorTimeOut,
                   ConfigFlags);
    Class.Property("MinimumLoadingTime", &UConfigGame::MinimumLoadingTime, ConfigFlags);
    Class.Property("LevelWarmUpTimeOut", &UConfigGame::LevelWarmUpTimeOut, ConfigFlags);
    Class.Property("PSOPrecacheTimeOut", &UConfigGame::PSOPrecacheTimeOut, ConfigFlags);
    Class.Property("TextureStreamingTimeOut", &UConfigGame::TextureStreamingTimeOut, ConfigFlags);
    Class.Property("LoadingGateFailsafeTime", &UConfigGame::LoadingGateFailsafeTime, ConfigFlags);

    Class.Property("CharacterAICheckValidationDuration", &UConfigGame::CharacterAICheckValidationDuration,
                   ConfigFlags);
    Class.Property("DefaultPlayerCombatControlPower", &UConfigGame::DefaultPlayerCombatControlPower,
                   ConfigFlags);

    Class.Property("DefaultTokenAmount", &UConfigGame::DefaultTokenAmount, ConfigFlags);
    Class.Property("DefaultTokenCooldown", &UConfigGame::DefaultTokenCooldown, ConfigFlags);
    Class.Property("DefaultTokenTimeoutTime", &UConfigGame::DefaultTokenTimeoutTime, ConfigFlags);
    Class.Property("TokenDistanceWeight", &UConfigGame::TokenDistanceWeight, ConfigFlags);
    Class.Property("TokenInCameraWeight", &UConfigGame::TokenInCameraWeight, ConfigFlags);
    Class.Property("TokenPriorityWeight", &UConfigGame::TokenPriorityWeight, ConfigFlags);
    Class.Property("TokenIdleTimeWeight", &UConfigGame::TokenIdleTimeWeight, ConfigFlags);
    Class.Property("TokenInPositionWeight", &UConfigGame::TokenInPositionWeight, ConfigFlags);
    Class.Property("TokenRangeSetting", &UConfigGame::TokenRangeSetting, ConfigFlags);

    Class.Property("CrowdPositioningSetting", &UConfigGame::CrowdPositioningSetting, ConfigFlags);
    Class.Property("DynamicDifficultySetting", &UConfigGame::DynamicDifficultySetting, ConfigFlags);

    Class.Property("DialogueDefaultMouseRelativeLocation", &UConfigGame::DialogueDefaultMouseRelativeLocation,
                   ConfigFlags);
    Class.Property("DialogueDefaultAdvanceDelay", &UConfigGame::DialogueDefaultAdvanceDelay, ConfigFlags);
    Class.Property("DialogueDefaultAutoAdvanceDelayNoSound",
                   &UConfigGame::DialogueDefaultAutoAdvanceDelayNoSound, ConfigFlags);
    Class.Property("DialogueDefaultAutoAdvanceDelayAfterSound",
                   &UConfigGame::DialogueDefaultAutoAdvanceDelayAfterSound, ConfigFlags);

    Class.Property("EnemyVoiceGatherWindow", &UConfigGame::EnemyVoiceGatherWindow, ConfigFlags);
    Class.Property("VoiceLineCooldown", &UConfigGame::VoiceLineCooldown, ConfigFlags);
    Class.Property("EnemyVoiceAllyDiedRadius", &UConfigGame::EnemyVoiceAllyDiedRadius, ConfigFlags);

    Class.Property("CameraSensitivityConfigController", &UConfigGame::CameraSensitivityConfigController,
                   ConfigFlags);
    Class.Property("CameraSensitivityConfigMouse", &UConfigGame::CameraSensitivityConfigMouse, ConfigFlags);
    Class.Property("AimCameraSensitivityConfigController", &UConfigGame::AimCameraSensitivityConfigController,
                   ConfigFlags);
    Class.Property("AimCameraSensitivityConfigMouse", &UConfigGame::AimCameraSensitivityConfigMouse,
                   ConfigFlags);

    Class.Property("InitialUnlockCodex", &UConfigGame::InitialUnlockCodex, ConfigFlags);
    Class.Property("MaxHitPointPerUpgrade", &UConfigGame::MaxHitPointPerUpgrade, ConfigFlags);
    Class.Property("MaxQiPerUpgrade", &UConfigGame::MaxQiPerUpgrade, ConfigFlags);
    Class.Property("AttackPerUpgrade", &UConfigGame::AttackPerUpgrade, ConfigFlags);
    Class.Property("FragmentsPerMaxHitPointStep", &UConfigGame::FragmentsPerMaxHitPointStep, ConfigFlags);
    Class.Property("MaxHitPointStepCap", &UConfigGame::MaxHitPointStepCap, ConfigFlags);
    Class.Property("FragmentsPerMaxQiStep", &UConfigGame::FragmentsPerMaxQiStep, ConfigFlags);
    Class.Property("MaxQiStepCap", &UConfigGame::MaxQiStepCap, ConfigFlags);
    Class.Property("SelectedLoadoutSaveDelay", &UConfigGame::SelectedLoadoutSaveDelay, ConfigFlags);

    Class.Property("KnockdownResistanceCooldowns", &UConfigGame::KnockdownResistanceCooldowns, ConfigFlags);
    Class.Property("KnockdownResistanceIgnoreHitTags", &UConfigGame::KnockdownResistanceIgnoreHitTags,
                   ConfigFlags);
    Class.Property("BodyPartCutHitTags", &UConfigGame::BodyPartCutHitTags, ConfigFlags);

    Class.Property("DefendPressBeforeHitSeconds", &UConfigGame::DefendPressBeforeHitSeconds, ConfigFlags);
    Class.Property("DefendPressAfterHitSeconds", &UConfigGame::DefendPressAfterHitSeconds, ConfigFlags);

    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    Class.StaticFunction("Get", &UConfigGame::Get, {}, Pure);
    Class.Function("GetAimCameraSensitivityConfigController",
                   &UConfigGame::GetAimCameraSensitivityConfigController, {}, Pure);
    Class.Function("GetAimCameraSensitivityConfigMouse", &UConfigGame::GetAimCameraSensitivityConfigMouse, {},
                   Pure);
    Class.Function("GetAttackPerUpgrade", &UConfigGame::GetAttackPerUpgrade, {}, Pure);
    Class.Function("GetCameraSensitivityConfigController", &UConfigGame::GetCameraSensitivityConfigController,
                   {}, Pure);
    Class.Function("GetCameraSensitivityConfigMouse", &UConfigGame::GetCameraSensitivityConfigMouse, {},
                   Pure);
    Class.Function("GetCharacterAICheckValidationDuration",
                   &UConfigGame::GetCharacterAICheckValidationDuration, {}, Pure);
    Class.Function("GetCrowdPositioningSetting", &UConfigGame::GetCrowdPositioningSetting, {}, Pure);
    Class.Function("GetCutsceneInputContextOptionData", &UConfigGame::GetCutsceneInputContextOptionData, {},
                   Pure);
    Class.Function("GetDefaultInputContextOptionData", &UConfigGame::GetDefaultInputContextOptionData, {},
                   Pure);
    Class.Function("GetDefaultPlayerCombatControlPower", &UConfigGame::GetDefaultPlayerCombatControlPower, {},
                   Pure);
    Class.Function("GetDefaultTokenAmount", &UConfigGame::GetDefaultTokenAmount, {}, Pure);
    Class.Function("GetDefaultTokenCooldown", &UConfigGame::GetDefaultTokenCooldown, {}, Pure);
    Class.Function("GetDefaultTokenTimeoutTime", &UConfigGame::GetDefaultTokenTimeoutTime, {}, Pure);
    Class.Function("GetDefendPressAfterHitSeconds", &UConfigGame::GetDefendPressAfterHitSeconds, {}, Pure);
    Class.Function("GetDefendPressBeforeHitSeconds", &UConfigGame::GetDefendPressBeforeHitSeconds, {}, Pure);
    Class.Function("GetDialogueDefaultAdvanceDelay", &UConfigGame::GetDialogueDefaultAdvanceDelay, {}, Pure);
    Class.Function("GetDialogueDefaultAutoAdvanceDelayAfterSound",
                   &UConfigGame::GetDialogueDefaultAutoAdvanceDelayAfterSound, {}, Pure);
    Class.Function("GetDialogueDefaultAutoAdvanceDelayNoSound",
                   &UConfigGame::GetDialogueDefaultAutoAdvanceDelayNoSound, {}, Pure);
    Class.Function("GetDialogueDefaultMouseRelativeLocation",
                   &UConfigGame::GetDialogueDefaultMouseRelativeLocation, {}, Pure);
    Class.Function("GetEnemyVoiceAllyDiedRadius", &UConfigGame::GetEnemyVoiceAllyDiedRadius, {}, Pure);
    Class.Function("GetEnemyVoiceGatherWindow", &UConfigGame::GetEnemyVoiceGatherWindow, {}, Pure);
    Class.Function("GetFragmentsPerMaxHitPointStep", &UConfigGame::GetFragmentsPerMaxHitPointStep, {}, Pure);
    Class.Function("GetFragmentsPerMaxQiStep", &UConfigGame::GetFragmentsPerMaxQiStep, {}, Pure);
    Class.Function("GetInitialUnlockCodex", &UConfigGame::GetInitialUnlockCodex, {}, Pure);
    Class.Function("GetLoadCutsceneSubLevelInputContextOptionData",
                   &UConfigGame::GetLoadCutsceneSubLevelInputContextOptionData, {}, Pure);
    Class.Function("GetMaxHitPointPerUpgrade", &UConfigGame::GetMaxHitPointPerUpgrade, {}, Pure);
    Class.Function("GetMaxHitPointStepCap", &UConfigGame::GetMaxHitPointStepCap, {}, Pure);
    Class.Function("GetMaxQiPerUpgrade", &UConfigGame::GetMaxQiPerUpgrade, {}, Pure);
    Class.Function("GetMaxQiStepCap", &UConfigGame::GetMaxQiStepCap, {}, Pure);
    Class.Function("GetSelectedLoadoutSaveDelay", &UConfigGame::GetSelectedLoadoutSaveDelay, {}, Pure);
    Class.Function("GetTokenDistanceWeight", &UConfigGame::GetTokenDistanceWeight, {}, Pure);
    Class.Function("GetTokenIdleTimeWeight", &UConfigGame::GetTokenIdleTimeWeight, {}, Pure);
    Class.Function("GetTokenInCameraWeight", &UConfigGame::GetTokenInCameraWeight, {}, Pure);
    Class.Function("GetTokenInPositionWeight", &UConfigGame::GetTokenInPositionWeight, {}, Pure);
    Class.Function("GetTokenPriorityWeight", &UConfigGame::GetTokenPriorityWeight, {}, Pure);
    Class.Function("GetTokenRangeSetting", &UConfigGame::GetTokenRangeSetting, {}, Pure);
    Class.Function("GetVoiceLineCooldown", &UConfigGame::GetVoiceLineCooldown, {}, Pure);
    Class.Function("ShouldShowAnalyticsEventsOnScreen", &UConfigGame::ShouldShowAnalyticsEventsOnScreen, {},
                   Pure);
    Class.Function("GetPlayerSkillData", &UConfigGame::GetPlayerSkillData, {}, Pure);
    Class.Function("GetDialogueDefaultAttenuationSettings",
                   &UConfigGame::GetDialogueDefaultAttenuationSettings, {}, Pure);
    Class.Function("GetDialogueDefaultConcurrencySettings",
                   &UConfigGame::GetDialogueDefaultConcurrencySettings, {}, Pure);
    Class.Function("GetCharacterDataAsset", &UConfigGame::GetCharacterDataAsset, {}, Pure);
    Class.Function("GetDialogueInputContext", &UConfigGame::GetDialogueInputContext, {}, Pure);
    Class.Function("GetMediaPlayerCutSceneMovie", &UConfigGame::GetMediaPlayerCutSceneMovie, {}, Pure);
    Class.Function("GetMediaTextureCutSceneMovie", &UConfigGame::GetMediaTextureCutSceneMovie, {}, Pure);
    Class.Function("GetSkipCutSceneAction", &UConfigGame::GetSkipCutSceneAction, {}, Pure);
    Class.Function("GetStatusEffectStateMachineClass", &UConfigGame::GetStatusEffectStateMachineClass, {},
                   Pure);
    Class.Function("DoesHitIgnoreKnockdownResistance", &UConfigGame::DoesHitIgnoreKnockdownResistance,
                   {"HitTags"}, Pure);
    Class.Function("GetKnockdownResistanceCooldown", &UConfigGame::GetKnockdownResistanceCooldown, {"Rank"},
                   Pure);
    Class.Function("GetChapters", &UConfigGame::GetChapters, {}, Pure);
    Class.Function("GetLevelPropertiesInChapter", &UConfigGame::GetLevelPropertiesInChapter, {"ChapterName"},
                   Pure);
    Class.Function("GetLevelPropertyInChapterByName", &UConfigGame::GetLevelPropertyInChapterByName,
                   {"ChapterName", "LevelName"}, Pure);
    Class.Function("GetLevelIndexInChapterByName", &UConfigGame::GetLevelIndexInChapterByName,
                   {"ChapterName", "LevelName", "OutIndex"}, FUNC_BlueprintCallable);
}

UConfigGame::UConfigGame()
{
    KnockdownResistanceCooldowns.Add(EEnemyRank::General, 4.0f);
    KnockdownResistanceCooldowns.Add(EEnemyRank::Captain, 5.0f);
    KnockdownResistanceCooldowns.Add(EEnemyRank::Elite, 6.0f);
    KnockdownResistanceCooldowns.Add(EEnemyRank::Boss, 8.0f);
}

const UConfigGame* UConfigGame::Get()
{
    return GetDefault<UConfigGame>();
}

UCharacterDataAsset* UConfigGame::GetCharacterDataAsset() const
{
    return LoadSoftReference(CharacterDataAsset);
}

UDataAsset* UConfigGame::GetDialogueInputContext() const
{
    return LoadSoftReference(DialogueInputContext);
}

UMediaPlayer* UConfigGame::GetMediaPlayerCutSceneMovie() const
{
    return LoadSoftReference(MediaPlayerCutSceneMovie);
}

UMediaTexture* UConfigGame::GetMediaTextureCutSceneMovie() const
{
    return LoadSoftReference(MediaTextureCutSceneMovie);
}

UObject* UConfigGame::GetSkipCutSceneAction() const
{
    return LoadSoftReference(SkipCutSceneAction);
}

UClass* UConfigGame::GetStatusEffectStateMachineClass() const
{
    if (StatusEffectStateMachineClass.IsNull())
    {
        return nullptr;
    }
    if (UClass* Loaded = StatusEffectStateMachineClass.Get())
    {
        return Loaded;
    }
    return StatusEffectStateMachineClass.LoadSynchronous();
}

bool UConfigGame::DoesHitIgnoreKnockdownResistance(const FGameplayTagContainer& HitTags) const
{
    if (KnockdownResistanceIgnoreHitTags.IsEmpty())
    {
        return false;
    }
    return HitTags.HasAny(KnockdownResistanceIgnoreHitTags);
}

float UConfigGame::GetKnockdownResistanceCooldown(EEnemyRank Rank) const
{
    const float* Cooldown = KnockdownResistanceCooldowns.Find(Rank);
    return Cooldown ? *Cooldown : DefaultKnockdownResistanceCooldown;
}

TArray<LevelInChapter> UConfigGame::GetChapters() const
{
    const UChaptersDataAsset* Chapters = LoadSoftReference(ChaptersDataAsset);
    if (!Chapters)
    {
        return {};
    }
    for (const LevelInChapter& Chapter : Chapters->Chapters)
    {
        for (const LevelProperty& Level : Chapter.Levels)
        {
            LoadSoftReference(Level.Level);
        }
    }
    return Chapters->Chapters;
}

TArray<LevelProperty> UConfigGame::GetLevelPropertiesInChapter(FName ChapterName) const
{
    const TArray<LevelInChapter> Chapters = GetChapters();
    const LevelInChapter* Chapter = FindChapter(Chapters, ChapterName);
    return Chapter ? Chapter->Levels : TArray<LevelProperty>();
}

LevelProperty UConfigGame::GetLevelPropertyInChapterByName(FName ChapterName, FName LevelName) const
{
    const TArray<LevelInChapter> Chapters = GetChapters();
    const LevelInChapter* Chapter = FindChapter(Chapters, ChapterName);
    if (!Chapter)
    {
        return LevelProperty();
    }
    const int32 Index = FindLevelIndex(*Chapter, LevelName);
    return Index == INDEX_NONE ? LevelProperty() : Chapter->Levels[Index];
}

bool UConfigGame::GetLevelIndexInChapterByName(FName ChapterName, FName LevelName, int32& OutIndex) const
{
    const TArray<LevelInChapter> Chapters = GetChapters();
    const LevelInChapter* Chapter = FindChapter(Chapters, ChapterName);
    if (!Chapter)
    {
        return false;
    }
    const int32 Index = FindLevelIndex(*Chapter, LevelName);
    if (Index == INDEX_NONE)
    {
        return false;
    }
    OutIndex = Index;
    return true;
}
