/*
 * Registers the game's settings as config properties and gives C++ and Blueprint access to them
 * through one shared object, the class defaults returned by Get. Assets are held as soft
 * references and loaded synchronously by the getter that needs them. Chapter lookups go through
 * GetChapters, which copies the whole catalogue, and then search that copy by name. Table lookups
 * check the row type before reading rows. A missing asset, name or row gives a null, empty or
 * default result, or false where the function returns a bool.
 */
#include "Feature/GameCore/ConfigGame.h"

#include "Audio/SoundAttenuation.h"
#include "Audio/SoundConcurrency.h"
#include "Data/DataAsset.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/ActorDefaultsDataAsset.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/DAStartCharacterProgression.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaTexture.h"
#include "UObject/Reflection.h"

namespace
{
// CPF_Config ties a property to the config file. CPF_Edit lets the editor change it, while the two
// Blueprint flags together let graphs read it but not write it.
constexpr EPropertyFlags ConfigFlags = CPF_Config | CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
// Used for a rank that has no entry in KnockdownResistanceCooldowns. It equals the General entry
// set in the constructor, but the two are separate numbers and changing one leaves the other as it
// is.
constexpr float DefaultKnockdownResistanceCooldown = 4.0f;

// The referenced object, loaded now when it is set but not in memory.
template <class T> T* LoadSoftReference(const TSoftObjectPtr<T>& Reference)
{
    // An unset reference ends here, so LoadSynchronous below runs only when a path has been set.
    if (Reference.IsNull())
    {
        return nullptr;
    }
    // Get only resolves an object that is already in memory, so repeated calls skip the blocking
    // load for as long as the asset stays loaded.
    if (T* Loaded = Reference.Get())
    {
        return Loaded;
    }
    // This blocks the calling thread until the load ends. It still gives null when the path
    // doesn't lead to a matching object, so a set reference is no promise of a result.
    return Reference.LoadSynchronous();
}

// Returns a pointer into the array it was given, so the caller must keep that array alive and
// unchanged while using the result. When two chapters share a name the first one wins, and FName
// comparison ignores case.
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

// Gives the zero-based position of the first level with this name, or INDEX_NONE, which is -1 and
// must be tested before indexing. For levels named Intro, Forest and Cave, the name Cave gives 2.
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

// CLASS_DefaultConfig makes saved values go to the project's default config file instead of a
// per-user one, and the config name Game set below makes that file DefaultGame.ini. A member has
// to be registered here before the config system, the editor or Blueprint can see it.
IMPLEMENT_CLASS(UConfigGame, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));

    // Registering a soft reference doesn't load its asset. The load happens later, in getters such
    // as GetCharacterDataAsset.
    REFLECT_PROPERTY(Class, CharacterDataAsset, ConfigFlags);
    REFLECT_PROPERTY(Class, PlayerCharacterDefaults, ConfigFlags);
    REFLECT_PROPERTY(Class, StartSkillDataAsset, ConfigFlags);
    REFLECT_PROPERTY(Class, ChaptersDataAsset, ConfigFlags);
    REFLECT_PROPERTY(Class, ShadowEnemyConfig, ConfigFlags);
    REFLECT_PROPERTY(Class, PlayerStateMachineGraph, ConfigFlags);
    REFLECT_PROPERTY(Class, SubTitleDataTable, ConfigFlags);
    REFLECT_PROPERTY(Class, PlayerSkillData, ConfigFlags);
    REFLECT_PROPERTY(Class, SkillTagData, ConfigFlags);
    REFLECT_PROPERTY(Class, ItemDataTable, ConfigFlags);
    REFLECT_PROPERTY(Class, DialogueInputContext, ConfigFlags);
    REFLECT_PROPERTY(Class, DialogueDefaultAttenuationSettings, ConfigFlags);
    REFLECT_PROPERTY(Class, DialogueDefaultConcurrencySettings, ConfigFlags);
    REFLECT_PROPERTY(Class, MediaPlayerCutSceneMovie, ConfigFlags);
    REFLECT_PROPERTY(Class, MediaTextureCutSceneMovie, ConfigFlags);
    REFLECT_PROPERTY(Class, SkipCutSceneAction, ConfigFlags);
    REFLECT_PROPERTY(Class, StatusEffectStateMachineClass, ConfigFlags);
    REFLECT_PROPERTY(Class, ReviveConfirmWidgetClass, ConfigFlags);
    REFLECT_PROPERTY(Class, WidgetSubTitleClass, ConfigFlags);
    REFLECT_PROPERTY(Class, WidgetSkipCutsceneClass, ConfigFlags);
    REFLECT_PROPERTY(Class, WidgetMainChoiceDialogClass, ConfigFlags);
    REFLECT_PROPERTY(Class, WidgetSubChoiceDialogClass, ConfigFlags);
    REFLECT_PROPERTY(Class, ConfirmationDialogClass, ConfigFlags);

    REFLECT_PROPERTY(Class, GameVersionLabel, ConfigFlags);
    REFLECT_PROPERTY(Class, EditorSaveDataName, ConfigFlags);
    REFLECT_PROPERTY(Class, SaveSlotNames, ConfigFlags);
    REFLECT_PROPERTY(Class, StartChapterName, ConfigFlags);
    REFLECT_PROPERTY(Class, OlderVersionToDelete, ConfigFlags);
    REFLECT_PROPERTY(Class, bForceDeleteOlderVersion, ConfigFlags);

    REFLECT_PROPERTY(Class, UrlWishlist, ConfigFlags);
    REFLECT_PROPERTY(Class, UrlFeedback, ConfigFlags);
    REFLECT_PROPERTY(Class, UrlSocialFacebook, ConfigFlags);
    REFLECT_PROPERTY(Class, UrlSocialTwitter, ConfigFlags);
    REFLECT_PROPERTY(Class, UrlSocialDiscord, ConfigFlags);
    REFLECT_PROPERTY(Class, UrlWebsite, ConfigFlags);

    REFLECT_PROPERTY(Class, bEnableCheats, ConfigFlags);
    REFLECT_PROPERTY(Class, bEnableDebugUI, ConfigFlags);
    REFLECT_PROPERTY(Class, InstanceSkipCutscene, ConfigFlags);
    REFLECT_PROPERTY(Class, bShowAnalyticsEventsOnScreen, ConfigFlags);

    REFLECT_PROPERTY(Class, BenchmarkWorkScale, ConfigFlags);
    REFLECT_PROPERTY(Class, BenchmarkCPUMultiplier, ConfigFlags);
    REFLECT_PROPERTY(Class, BenchmarkGPUMultiplier, ConfigFlags);
    REFLECT_PROPERTY(Class, CinematicGraphicSettingPreset, ConfigFlags);
    REFLECT_PROPERTY(Class, EpicGraphicSettingPreset, ConfigFlags);
    REFLECT_PROPERTY(Class, HighGraphicSettingPreset, ConfigFlags);
    REFLECT_PROPERTY(Class, MediumGraphicSettingPreset, ConfigFlags);
    REFLECT_PROPERTY(Class, LowGraphicSettingPreset, ConfigFlags);

    REFLECT_PROPERTY(Class, ExtraKeyInput, ConfigFlags);
    REFLECT_PROPERTY(Class, DefaultInputContextOptionData, ConfigFlags);
    REFLECT_PROPERTY(Class, CutsceneInputContextOptionData, ConfigFlags);
    REFLECT_PROPERTY(Class, LoadCutsceneSubLevelInputContextOptionData, ConfigFlags);
    REFLECT_PROPERTY(Class, InputJoyControllerPresets, ConfigFlags);

    REFLECT_PROPERTY(Class, AssetCompilationTimeOut, ConfigFlags);
    REFLECT_PROPERTY(Class, CheckingLevelScriptActorTimeOut, ConfigFlags);
    REFLECT_PROPERTY(Class, MinimumLoadingTime, ConfigFlags);
    REFLECT_PROPERTY(Class, LevelWarmUpTimeOut, ConfigFlags);
    REFLECT_PROPERTY(Class, PSOPrecacheTimeOut, ConfigFlags);
    REFLECT_PROPERTY(Class, TextureStreamingTimeOut, ConfigFlags);
    REFLECT_PROPERTY(Class, LoadingGateFailsafeTime, ConfigFlags);

    REFLECT_PROPERTY(Class, CharacterAICheckValidationDuration, ConfigFlags);
    REFLECT_PROPERTY(Class, DefaultPlayerCombatControlPower, ConfigFlags);

    REFLECT_PROPERTY(Class, DefaultTokenAmount, ConfigFlags);
    REFLECT_PROPERTY(Class, DefaultTokenCooldown, ConfigFlags);
    REFLECT_PROPERTY(Class, DefaultTokenTimeoutTime, ConfigFlags);
    REFLECT_PROPERTY(Class, TokenDistanceWeight, ConfigFlags);
    REFLECT_PROPERTY(Class, TokenInCameraWeight, ConfigFlags);
    REFLECT_PROPERTY(Class, TokenPriorityWeight, ConfigFlags);
    REFLECT_PROPERTY(Class, TokenIdleTimeWeight, ConfigFlags);
    REFLECT_PROPERTY(Class, TokenInPositionWeight, ConfigFlags);
    REFLECT_PROPERTY(Class, TokenRangeSetting, ConfigFlags);

    REFLECT_PROPERTY(Class, CrowdPositioningSetting, ConfigFlags);
    REFLECT_PROPERTY(Class, DynamicDifficultySetting, ConfigFlags);

    REFLECT_PROPERTY(Class, DialogueDefaultMouseRelativeLocation, ConfigFlags);
    REFLECT_PROPERTY(Class, DialogueDefaultAdvanceDelay, ConfigFlags);
    REFLECT_PROPERTY(Class, DialogueDefaultAutoAdvanceDelayNoSound, ConfigFlags);
    REFLECT_PROPERTY(Class, DialogueDefaultAutoAdvanceDelayAfterSound, ConfigFlags);

    REFLECT_PROPERTY(Class, EnemyVoiceGatherWindow, ConfigFlags);
    REFLECT_PROPERTY(Class, VoiceLineCooldown, ConfigFlags);
    REFLECT_PROPERTY(Class, EnemyVoiceAllyDiedRadius, ConfigFlags);

    REFLECT_PROPERTY(Class, CameraSensitivityConfigController, ConfigFlags);
    REFLECT_PROPERTY(Class, CameraSensitivityConfigMouse, ConfigFlags);
    REFLECT_PROPERTY(Class, AimCameraSensitivityConfigController, ConfigFlags);
    REFLECT_PROPERTY(Class, AimCameraSensitivityConfigMouse, ConfigFlags);

    REFLECT_PROPERTY(Class, InitialUnlockCodex, ConfigFlags);
    REFLECT_PROPERTY(Class, MaxHitPointPerUpgrade, ConfigFlags);
    REFLECT_PROPERTY(Class, MaxQiPerUpgrade, ConfigFlags);
    REFLECT_PROPERTY(Class, AttackPerUpgrade, ConfigFlags);
    REFLECT_PROPERTY(Class, FragmentsPerMaxHitPointStep, ConfigFlags);
    REFLECT_PROPERTY(Class, MaxHitPointStepCap, ConfigFlags);
    REFLECT_PROPERTY(Class, FragmentsPerMaxQiStep, ConfigFlags);
    REFLECT_PROPERTY(Class, MaxQiStepCap, ConfigFlags);
    REFLECT_PROPERTY(Class, SelectedLoadoutSaveDelay, ConfigFlags);

    // The cooldown map is read by GetKnockdownResistanceCooldown and the ignore tags by
    // DoesHitIgnoreKnockdownResistance. An empty tag list means that no hit is exempt.
    REFLECT_PROPERTY(Class, KnockdownResistanceCooldowns, ConfigFlags);
    REFLECT_PROPERTY(Class, KnockdownResistanceIgnoreHitTags, ConfigFlags);
    REFLECT_PROPERTY(Class, BodyPartCutHitTags, ConfigFlags);

    REFLECT_PROPERTY(Class, DefendPressBeforeHitSeconds, ConfigFlags);
    REFLECT_PROPERTY(Class, DefendPressAfterHitSeconds, ConfigFlags);

    // Pure functions become Blueprint nodes without execution pins and run again for each node
    // that uses their result, so a graph should store the result of a costly one such as
    // GetChapters.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // Registered as static because a caller has no settings object yet; the functions after it are
    // called on the object that Get returns.
    REFLECT_STATIC_FUNCTION(Class, Get, {}, Pure);
    REFLECT_FUNCTION(Class, GetAimCameraSensitivityConfigController, {}, Pure);
    REFLECT_FUNCTION(Class, GetAimCameraSensitivityConfigMouse, {}, Pure);
    REFLECT_FUNCTION(Class, GetAttackPerUpgrade, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraSensitivityConfigController, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraSensitivityConfigMouse, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterAICheckValidationDuration, {}, Pure);
    REFLECT_FUNCTION(Class, GetCrowdPositioningSetting, {}, Pure);
    REFLECT_FUNCTION(Class, GetCutsceneInputContextOptionData, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefaultInputContextOptionData, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefaultPlayerCombatControlPower, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefaultTokenAmount, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefaultTokenCooldown, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefaultTokenTimeoutTime, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefendPressAfterHitSeconds, {}, Pure);
    REFLECT_FUNCTION(Class, GetDefendPressBeforeHitSeconds, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueDefaultAdvanceDelay, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueDefaultAutoAdvanceDelayAfterSound, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueDefaultAutoAdvanceDelayNoSound, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueDefaultMouseRelativeLocation, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnemyVoiceAllyDiedRadius, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnemyVoiceGatherWindow, {}, Pure);
    REFLECT_FUNCTION(Class, GetFragmentsPerMaxHitPointStep, {}, Pure);
    REFLECT_FUNCTION(Class, GetFragmentsPerMaxQiStep, {}, Pure);
    REFLECT_FUNCTION(Class, GetInitialUnlockCodex, {}, Pure);
    REFLECT_FUNCTION(Class, GetLoadCutsceneSubLevelInputContextOptionData, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxHitPointPerUpgrade, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxHitPointStepCap, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxQiPerUpgrade, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxQiStepCap, {}, Pure);
    REFLECT_FUNCTION(Class, GetSelectedLoadoutSaveDelay, {}, Pure);
    REFLECT_FUNCTION(Class, GetTokenDistanceWeight, {}, Pure);
    REFLECT_FUNCTION(Class, GetTokenIdleTimeWeight, {}, Pure);
    REFLECT_FUNCTION(Class, GetTokenInCameraWeight, {}, Pure);
    REFLECT_FUNCTION(Class, GetTokenInPositionWeight, {}, Pure);
    REFLECT_FUNCTION(Class, GetTokenPriorityWeight, {}, Pure);
    REFLECT_FUNCTION(Class, GetTokenRangeSetting, {}, Pure);
    REFLECT_FUNCTION(Class, GetVoiceLineCooldown, {}, Pure);
    REFLECT_FUNCTION(Class, ShouldShowAnalyticsEventsOnScreen, {}, Pure);
    REFLECT_FUNCTION(Class, GetPlayerSkillData, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueDefaultAttenuationSettings, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueDefaultConcurrencySettings, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterDataAsset, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueInputContext, {}, Pure);
    REFLECT_FUNCTION(Class, GetMediaPlayerCutSceneMovie, {}, Pure);
    REFLECT_FUNCTION(Class, GetMediaTextureCutSceneMovie, {}, Pure);
    REFLECT_FUNCTION(Class, GetSkipCutSceneAction, {}, Pure);
    REFLECT_FUNCTION(Class, GetStatusEffectStateMachineClass, {}, Pure);
    // The strings name the parameters in the order of the C++ signature, so the two have to change
    // together.
    REFLECT_FUNCTION(Class, DoesHitIgnoreKnockdownResistance, {"HitTags"}, Pure);
    REFLECT_FUNCTION(Class, GetKnockdownResistanceCooldown, {"Rank"}, Pure);
    REFLECT_FUNCTION(Class, GetChapters, {}, Pure);
    REFLECT_FUNCTION(Class, GetLevelPropertiesInChapter, {"ChapterName"}, Pure);
    REFLECT_FUNCTION(Class, GetLevelPropertyInChapterByName, {"ChapterName", "LevelName"}, Pure);
    // Not marked pure, so the Blueprint node has execution pins: a graph runs it once and can
    // branch on the bool before it reads OutIndex.
    REFLECT_FUNCTION(Class, GetLevelIndexInChapterByName, {"ChapterName", "LevelName", "OutIndex"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetItemDataTable, {"InItemTag"}, Pure);
    REFLECT_FUNCTION(Class, GetItemDataByTag, {"InItemTag"}, Pure);
    REFLECT_FUNCTION(Class, GetSkillTagData, {"InSkillID"}, Pure);
    REFLECT_FUNCTION(Class, MakeNewCharacterProgression, {}, Pure);
}

// Fills the cooldowns per rank, so the class defaults hold usable values even when the config file
// says nothing about them. The value grows from 4 for General to 8 for Boss.
UConfigGame::UConfigGame()
{
    KnockdownResistanceCooldowns.Add(EEnemyRank::General, 4.0f);
    KnockdownResistanceCooldowns.Add(EEnemyRank::Captain, 5.0f);
    KnockdownResistanceCooldowns.Add(EEnemyRank::Elite, 6.0f);
    KnockdownResistanceCooldowns.Add(EEnemyRank::Boss, 8.0f);
}

// Returns the class default object, which exists once per class and carries the config values, so
// callers have nothing to create or free. It is const because all readers share it.
const UConfigGame* UConfigGame::Get()
{
    return GetDefault<UConfigGame>();
}

// The first call may block on a load, and null comes back when the reference is unset or can't be
// loaded. The next four getters work the same way.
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

// Takes the same steps as LoadSoftReference, written out for a class reference: unset gives null,
// a loaded class is returned at once, and otherwise the load blocks.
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

// A hit is exempt when it carries at least one of the configured tags. HasAny also looks at parent
// tags, so a configured A.B is met by a hit tagged A.B.C, but a configured A.B.C isn't met by a
// hit tagged A.B.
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
    // Find gives null for a rank without an entry. With the constructor's values Boss gives 8,
    // while a rank that was not added gives the fallback of 4.
    const float* Cooldown = KnockdownResistanceCooldowns.Find(Rank);
    return Cooldown ? *Cooldown : DefaultKnockdownResistanceCooldown;
}

// Returns a copy of the catalogue after loading the map of each level in it, so a caller can
// resolve Level without a load of its own. The first call may block until all the maps are in
// memory, and each of the three lookups below makes this call and pays for the copy.
TArray<LevelInChapter> UConfigGame::GetChapters() const
{
    const UChaptersDataAsset* Chapters = LoadSoftReference(ChaptersDataAsset);
    if (!Chapters)
    {
        return {};
    }
    // The returned pointers aren't needed: once a map is in memory, the soft references in the
    // copy resolve to it. Soft references don't keep a map loaded, so a later garbage collection
    // may drop it.
    for (const LevelInChapter& Chapter : Chapters->Chapters)
    {
        for (const LevelProperty& Level : Chapter.Levels)
        {
            LoadSoftReference(Level.Level);
        }
    }
    return Chapters->Chapters;
}

// An unknown chapter and a chapter without levels both give an empty array, so the result alone
// doesn't tell them apart.
TArray<LevelProperty> UConfigGame::GetLevelPropertiesInChapter(FName ChapterName) const
{
    // This local array must outlive the pointer from FindChapter, which leads into it.
    const TArray<LevelInChapter> Chapters = GetChapters();
    const LevelInChapter* Chapter = FindChapter(Chapters, ChapterName);
    return Chapter ? Chapter->Levels : TArray<LevelProperty>();
}

// Gives a default LevelProperty when either name is unknown. A caller that must know whether the
// level exists can use GetLevelIndexInChapterByName, which reports it separately.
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

// OutIndex is written only on success. On false it keeps what the caller had in it, so the result
// must be checked first.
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

// Walks the item table for the row whose ItemTag field equals the given tag; the row name plays no
// part. The match is exact, so a parent or child of the tag doesn't count.
ItemData UConfigGame::GetItemDataTable(FGameplayTag InItemTag) const
{
    const UDataTable* Table = LoadSoftReference(ItemDataTable);
    // Rows are read as ItemData below, so the table's row struct must be ItemData or derived from
    // it. An invalid tag is turned away too, since it would equal the ItemTag of a row where that
    // field was left unset.
    if (!Table || !InItemTag.IsValid() || !Table->GetRowStruct() ||
        !Table->GetRowStruct()->IsChildOf(ItemData::StaticStruct()))
    {
        return ItemData();
    }
    ItemData Found;
    bool bFound = false;
    Table->ForeachRow<ItemData>(FString(),
                                [&](const FName&, const ItemData& Row)
                                {
                                    // ForeachRow has no early exit, so bFound keeps the first
                                    // match when several rows share a tag.
                                    if (!bFound && Row.ItemTag == InItemTag)
                                    {
                                        Found = Row;
                                        bFound = true;
                                    }
                                });
    return bFound ? Found : ItemData();
}

::SkillTagData UConfigGame::GetSkillTagData(FName InSkillID) const
{
    // Within this class the plain name SkillTagData means the config member, so the row struct has
    // to be written as ::SkillTagData.
    const UDataTable* Table = LoadSoftReference(SkillTagData);
    if (!Table || !Table->GetRowStruct() || !Table->GetRowStruct()->IsChildOf(::SkillTagData::StaticStruct()))
    {
        return ::SkillTagData();
    }
    // The skill ID is the row name, which makes this a direct lookup instead of a scan. Passing
    // false keeps a missing row from logging a warning, as it is an expected case answered with a
    // default value.
    const ::SkillTagData* Row = Table->FindRow<::SkillTagData>(InSkillID, FString(), false);
    return Row ? *Row : ::SkillTagData();
}

// Builds a new value on each call and copies the start asset's SkillCharacterData into it. Without
// the asset the progression keeps its default contents, and the caller isn't told.
CharacterProgressionData UConfigGame::MakeNewCharacterProgression() const
{
    CharacterProgressionData Progression;
    if (const UDAStartCharacterProgression* Start = LoadSoftReference(StartSkillDataAsset))
    {
        Progression.SkillCharacterData = Start->SkillCharacterData;
    }
    return Progression;
}
