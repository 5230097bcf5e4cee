// UStatusEffectComponent: the one place through which status effects reach a character. It holds
// the character's profiles, turns build-up from hits into applications, accepts activation,
// deactivation and reset requests, remembers which effects are activated and which run, and runs
// the character's status-effect state machine, whose states do the work (build-up, the active
// effect, cooldown). The component never counts time itself.
//
// Rules a caller must know:
// - A type tag is a second-level tag under "StatusEffect" (StatusEffect.Burn); a profile tag a
//   third-level one whose direct parent is its type. Invalid tags are ignored, except by
//   ApplyStatusEffect and EndStatusEffectCooldown, which broadcast whatever they get.
// - An effect is activated while ActivatedProfiles holds its type (ActivateStatusEffect until
//   DeactivateStatusEffect) and active while its active state runs (IsStatusEffectActive).
// - The machine is made and started at begin play and stopped at end play; a reset broadcasts
//   OnResetStatusEffects and the character restarts a stopped machine.
// - Game thread only; every event is broadcast synchronously in binding order.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StatusEffectTypes.h"
#include "GameplayTagContainer.h"
#include "Logging/LogMacros.h"
#include "UObject/ScriptDelegates.h"

#include <optional>

struct StatusEffectDamageData;
class USMInstance;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogStatusEffect, Log, All);

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStatusEffectTypeEvent, FGameplayTag, TypeTag);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStatusEffectApplied, const StatusEffectApplicationData&,
                                            ApplicationData);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStatusEffectActivated, const StatusEffectActivationData&,
                                            ActivationData);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStatusEffectsReset);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStatusEffectTick, FGameplayTag, TypeTag, float, RemainTime);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStatusEffectBuildUp, FGameplayTag, TypeTag, float, Progress);

class PRODUCTION_API UStatusEffectComponent : public UActorComponent
{
    DECLARE_CLASS(UStatusEffectComponent, UActorComponent)
public:
    // The path of the machine base class: the machine lives in a feature above the component.
    static constexpr const TCHAR* StateMachineBaseClassPath =
        TEXT("/Script/Production.FSMStatusEffectStateMachineBase");

    // An effect's active state began / ended.
    FOnStatusEffectTypeEvent OnStatusEffectBegin;
    FOnStatusEffectTypeEvent OnStatusEffectEnd;
    // Build-up or an application arrived; the running states listen.
    FOnStatusEffectApplied OnStatusEffectApplied;
    // An activation was accepted (the request as received).
    FOnStatusEffectActivated OnStatusEffectActivated;
    // An activation was withdrawn.
    FOnStatusEffectTypeEvent OnStatusEffectDeactivated;
    FOnStatusEffectTypeEvent OnStatusEffectCooldownEnd;
    FOnStatusEffectsReset OnResetStatusEffects;
    // Each update of an active effect, with the remaining fraction of its duration.
    FOnStatusEffectTick OnStatusEffectTick;
    // Build-ups are to be reset (content broadcasts it).
    FOnStatusEffectsReset OnResetBuildUps;
    // The build-up of a type changed: build-up over its maximum.
    FOnStatusEffectBuildUp OnStatusEffectBuildUp;
    // Per-character machine class (derived from UFSMStatusEffectStateMachineBase); null uses the
    // project's.
    UClass* OverrideStateMachineClass = nullptr;
    // The running machine.
    USMInstance* StateMachine = nullptr;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    // ---- Requests ------------------------------------------------------------------------------
    // Each item of a valid type becomes an application with the profile's duration.
    void TakeStatusEffectDamage(const StatusEffectDamageData& DamageData);
    // Broadcasts OnStatusEffectApplied unchanged.
    void ApplyStatusEffect(const StatusEffectApplicationData& ApplicationData);
    // Resolves the profile by the request's policy and the effective duration; nothing at a
    // duration of 0 or less. An active effect of the type is deactivated first.
    void ActivateStatusEffect(const StatusEffectActivationData& ActivationData);
    // Valid type only; broadcasts also when nothing was activated.
    void DeactivateStatusEffect(FGameplayTag TypeTag);
    void EndStatusEffectCooldown(FGameplayTag TypeTag);
    void ResetStatusEffects();

    // ---- Queries -------------------------------------------------------------------------------
    bool IsStatusEffectActive(FGameplayTag TypeTag) const;
    bool IsStatusEffectActivated(const FGameplayTag& TypeTag) const
    {
        return ActivatedProfiles.Contains(TypeTag);
    }
    static bool IsValidStatusEffectTypeTag(FGameplayTag TypeTag);
    static bool IsValidStatusEffectProfileTag(FGameplayTag ProfileTag);
    // The direct parent of the profile tag (empty when it has none).
    static FGameplayTag GetStatusEffectTypeTagFromProfileTag(FGameplayTag ProfileTag);

    // ---- Profiles ------------------------------------------------------------------------------
    // Copies every row of the profile table (after forgetting the rows and profiles of an earlier
    // set-up), then gives each type named by the items the first row that carries the item's
    // profile tag. The first item of a type wins; an item whose profile is not in the table is
    // ignored. Nothing without the game's character data.
    void InitializeStatusEffectProfiles(const TArray<StatusEffectCharacterDataItem>& ProfileTags);
    // The activated profile of the type, else its default profile; null for an invalid type or
    // one without a profile.
    const StatusEffectProfileData* FindStatusEffectProfile(const FGameplayTag& TypeTag) const;
    // The character lists a profile of the type.
    bool HasProfileTagForType(const FGameplayTag& TypeTag) const
    {
        return ProfileTagsByType.Contains(TypeTag);
    }
    float GetDurationMultiplier(const StatusEffectActivationData& ActivationData) const;
    const TArray<StatusEffectProfileData>& GetProfileRows() const { return ProfileRows; }
    // The character's profile of each type it lists.
    TMap<FGameplayTag, StatusEffectProfileData> DefaultProfiles;

    // ---- Called by the states ------------------------------------------------------------------
    void MarkStatusEffectBegun(const FGameplayTag& TypeTag);
    void MarkStatusEffectEnded(const FGameplayTag& TypeTag);
    // Starts the machine when there is one and it is not running.
    void StartStateMachine();
    // Stops the machine when it runs.
    void StopStateMachine();
    bool IsStateMachineRunning() const;

    const ::FreezeData& GetAIFreezeData() const { return AIFreezeData; }
    void SetAIFreezeData(const ::FreezeData& Data) { AIFreezeData = Data; }
    float GetPlayerFreezeDamageMultiplier() const { return PlayerFreezeDamageMultiplier; }
    void SetPlayerFreezeDamageMultiplier(float Multiplier) { PlayerFreezeDamageMultiplier = Multiplier; }

private:
    // The machine class to run: the override when it is a machine class, else the project's.
    UClass* ChooseStateMachineClass() const;
    // The working profile of an activation; none when the policy finds no profile.
    std::optional<StatusEffectProfileData>
    ResolveActivationProfile(const StatusEffectActivationData& Data) const;
    const StatusEffectProfileData* FindProfileRow(const FGameplayTag& ProfileTag) const;

    TArray<StatusEffectProfileData> ProfileRows;
    TMap<FGameplayTag, FGameplayTag> ProfileTagsByType;
    TMap<FGameplayTag, StatusEffectProfileData> ActivatedProfiles;
    TSet<FGameplayTag> ActiveTypeTags;
    float PlayerFreezeDamageMultiplier = 2.0f;
    ::FreezeData AIFreezeData;
};
