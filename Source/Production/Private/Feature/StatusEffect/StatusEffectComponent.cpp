/*
 * Connects requests for status effects with the state machine that runs them. Requests such as
 * TakeStatusEffectDamage and ActivateStatusEffect become broadcasts, and the states report back
 * through MarkStatusEffectBegun and MarkStatusEffectEnded, which maintain ActiveTypeTags.
 * InitializeStatusEffectProfiles fills ProfileRows and DefaultProfiles, while an activation puts
 * its own profile in ActivatedProfiles, which FindStatusEffectProfile prefers. The profiles have
 * to be set up before effects can begin, since the two Mark methods ignore a type with no default
 * profile.
 */
#include "Feature/StatusEffect/StatusEffectComponent.h"

#include "Blueprint/SMBlueprintUtils.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameFramework/Actor.h"
#include "GameplayTagsManager.h"
#include "Instance/SMInstance.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogStatusEffect);

namespace
{
// Tags in the tag and its parents: 1 for "StatusEffect", 2 for a type, 3 for a profile. The status
// effect transitions ask this every frame, so a registered tag's parents are counted where the tags
// manager keeps them, without building a container.
bool IsStatusEffectTagOfLevel(const FGameplayTag& Tag, int32 Levels)
{
    const FGameplayTag& Root = TAG_StatusEffect.GetTag();
    if (!Tag.IsValid() || !Root.IsValid())
    {
        return false;
    }
    // One look-up of a registered tag answers both questions: under "StatusEffect", and how deep.
    if (const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(Tag))
    {
        // The parents kept here leave out the tag itself, hence the + 1: a tag of three parts such
        // as StatusEffect.A.B has 2 parents and is of level 3. Root is not among its own parents,
        // so it needs its own comparison.
        const TArray<FGameplayTag>& Parents = Single->GetParentTagArray();
        return Parents.Num() + 1 == Levels && (Tag == Root || Parents.Contains(Root));
    }
    // For a tag the manager has no entry for, GetGameplayTagParents includes the tag itself, so no
    // 1 is added.
    return Tag.MatchesTag(Root) && Tag.GetGameplayTagParents().Num() == Levels;
}

UClass* StateMachineBaseClass()
{
    return UClass::FindByPath(UStatusEffectComponent::StateMachineBaseClassPath);
}

// False when the base class cannot be found, so no class passes until it is registered.
bool IsStateMachineClass(const UClass* Class)
{
    const UClass* Base = StateMachineBaseClass();
    return Class && Base && Class->IsChildOf(Base);
}
} // namespace

IMPLEMENT_CLASS(UStatusEffectComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnStatusEffectBegin, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatusEffectEnd, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatusEffectApplied, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatusEffectActivated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatusEffectDeactivated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatusEffectCooldownEnd, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnResetStatusEffects, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatusEffectTick, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnResetBuildUps, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatusEffectBuildUp, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OverrideStateMachineClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateMachine, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, TakeStatusEffectDamage, {"DamageData"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ApplyStatusEffect, {"ApplicationData"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ActivateStatusEffect, {"ActivationData"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DeactivateStatusEffect, {"TypeTag"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EndStatusEffectCooldown, {"TypeTag"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetStatusEffects, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsStatusEffectActive, {"TypeTag"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, IsValidStatusEffectTypeTag, {"TypeTag"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, IsValidStatusEffectProfileTag, {"ProfileTag"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, GetStatusEffectTypeTagFromProfileTag, {"ProfileTag"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// ---- Lifecycle --------------------------------------------------------------------------------------

void UStatusEffectComponent::BeginPlay()
{
    Super::BeginPlay();
    // A machine that already exists is kept, and started again if it is not active.
    if (!StateMachine)
    {
        if (UClass* MachineClass = ChooseStateMachineClass())
        {
            StateMachine = USMBlueprintUtils::CreateStateMachineInstance(MachineClass, this, true);
        }
    }
    StartStateMachine();
}

void UStatusEffectComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    StopStateMachine();
}

UClass* UStatusEffectComponent::ChooseStateMachineClass() const
{
    // The override wins when it is a status-effect machine. One of another class is passed over
    // without a log line, and the configured class is tried.
    if (IsStateMachineClass(OverrideStateMachineClass))
    {
        return OverrideStateMachineClass;
    }
    UClass* Configured = GetDefault<UConfigGame>()->GetStatusEffectStateMachineClass();
    if (Configured && !IsStateMachineClass(Configured))
    {
        UE_LOG(LogStatusEffect, Warning,
               TEXT("%s: the status-effect machine class %s is not a status-effect machine; no effects run"),
               *GetNameSafe(GetOwner()), *Configured->GetName());
        return nullptr;
    }
    // May be null when nothing is configured; BeginPlay then creates no machine.
    return Configured;
}

void UStatusEffectComponent::StartStateMachine()
{
    // Calling this on a running machine does nothing, as does calling it without one.
    if (StateMachine && !StateMachine->IsActive())
    {
        StateMachine->Start();
    }
}

void UStatusEffectComponent::StopStateMachine()
{
    if (StateMachine && StateMachine->IsActive())
    {
        StateMachine->Stop();
    }
}

bool UStatusEffectComponent::IsStateMachineRunning() const
{
    return StateMachine && StateMachine->IsActive();
}

// ---- Requests ---------------------------------------------------------------------------------------

void UStatusEffectComponent::TakeStatusEffectDamage(const StatusEffectDamageData& DamageData)
{
    for (const StatusEffectDamageDataItem& Item : DamageData.Items)
    {
        if (!IsValidStatusEffectTypeTag(Item.TypeTag))
        {
            continue;
        }
        StatusEffectApplicationData Application;
        Application.TypeTag = Item.TypeTag;
        Application.BuildUpDamage = Item.BuildUpDamage;
        const StatusEffectProfileData* Profile = FindStatusEffectProfile(Item.TypeTag);
        // FindStatusEffectProfile prefers an activated profile to the default; with neither, the
        // duration is 1 second.
        Application.ActiveDuration = Profile ? Profile->ActiveDuration : 1.0f;
        OnStatusEffectApplied.Broadcast(Application);
    }
}

void UStatusEffectComponent::ApplyStatusEffect(const StatusEffectApplicationData& ApplicationData)
{
    // The caller's data goes out as it is; tag, damage and duration are the caller's to fill.
    OnStatusEffectApplied.Broadcast(ApplicationData);
}

// Returns a copy, so ActivateStatusEffect can change the duration without touching the stored
// rows, and removing the old activated profile does not affect it. Empty when the policy yields no
// profile.
std::optional<StatusEffectProfileData>
UStatusEffectComponent::ResolveActivationProfile(const StatusEffectActivationData& Data) const
{
    switch (Data.ProfilePolicy)
    {
    case EStatusEffectProfilePolicy::Default:
        if (const StatusEffectProfileData* Profile = FindStatusEffectProfile(Data.TypeTag))
        {
            return *Profile;
        }
        return std::nullopt;
    case EStatusEffectProfilePolicy::ProfileTag:
        for (const StatusEffectProfileData& Row : ProfileRows)
        {
            // The row must also belong to the requested type: a profile tag StatusEffect.A.B is
            // refused when TypeTag is StatusEffect.C.
            if (IsValidStatusEffectProfileTag(Row.ProfileTag) && Row.ProfileTag == Data.ProfileTag &&
                GetStatusEffectTypeTagFromProfileTag(Row.ProfileTag) == Data.TypeTag)
            {
                return Row;
            }
        }
        return std::nullopt;
    case EStatusEffectProfilePolicy::Custom:
    {
        // A custom activation needs a valid config; its durations are taken as given.
        if (!Data.Config.IsValid())
        {
            return std::nullopt;
        }
        StatusEffectProfileData Profile;
        Profile.ActiveDuration = Data.ActiveDuration;
        Profile.CooldownDuration = Data.CooldownDuration;
        Profile.Config = Data.Config;
        return Profile;
    }
    }
    return std::nullopt;
}

// Resolves a profile, works out the duration, then replaces an active effect of the same type.
// Nothing is changed or broadcast when the tag, the profile or the duration is not usable.
void UStatusEffectComponent::ActivateStatusEffect(const StatusEffectActivationData& ActivationData)
{
    if (!IsValidStatusEffectTypeTag(ActivationData.TypeTag))
    {
        return;
    }
    std::optional<StatusEffectProfileData> Profile = ResolveActivationProfile(ActivationData);
    if (!Profile)
    {
        UE_LOG(LogStatusEffect, Verbose, TEXT("%s: no profile to activate %s"), *GetNameSafe(GetOwner()),
               *ActivationData.TypeTag.ToString());
        return;
    }
    // Zero or more is a real request; a negative value means the profile's duration. With -1, a
    // profile of 4 s and a multiplier of 1.5, Duration is 6 s. A request of 0 gives 0 and ends at
    // the check below.
    const float Requested =
        ActivationData.ActiveDuration >= 0.0f ? ActivationData.ActiveDuration : Profile->ActiveDuration;
    const float Duration = Requested * GetDurationMultiplier(ActivationData);
    // Written as a negation so that NaN is refused along with zero and negative results.
    if (!(Duration > 0.0f))
    {
        return;
    }
    Profile->ActiveDuration = Duration;
    // Has to happen before the Add below, because DeactivateStatusEffect removes the entry of this
    // type and would delete the new one.
    if (IsStatusEffectActive(ActivationData.TypeTag))
    {
        DeactivateStatusEffect(ActivationData.TypeTag);
    }
    // Stored before the broadcast, so listeners that look the type up get the new duration.
    ActivatedProfiles.Add(ActivationData.TypeTag, std::move(*Profile));
    UE_LOG(LogStatusEffect, Log, TEXT("%s: %s activated for %.2f s"), *GetNameSafe(GetOwner()),
           *ActivationData.TypeTag.ToString(), Duration);
    OnStatusEffectActivated.Broadcast(ActivationData);
}

void UStatusEffectComponent::DeactivateStatusEffect(FGameplayTag TypeTag)
{
    if (!IsValidStatusEffectTypeTag(TypeTag))
    {
        return;
    }
    // ActiveTypeTags is not changed here: the type leaves it when MarkStatusEffectEnded is called,
    // so IsStatusEffectActive can still be true until then.
    ActivatedProfiles.Remove(TypeTag);
    OnStatusEffectDeactivated.Broadcast(TypeTag);
}

void UStatusEffectComponent::EndStatusEffectCooldown(FGameplayTag TypeTag)
{
    OnStatusEffectCooldownEnd.Broadcast(TypeTag);
}

void UStatusEffectComponent::ResetStatusEffects()
{
    OnResetStatusEffects.Broadcast();
}

// ---- Queries ----------------------------------------------------------------------------------------

bool UStatusEffectComponent::IsStatusEffectActive(FGameplayTag TypeTag) const
{
    return IsValidStatusEffectTypeTag(TypeTag) && ActiveTypeTags.Contains(TypeTag);
}

bool UStatusEffectComponent::IsValidStatusEffectTypeTag(FGameplayTag TypeTag)
{
    return IsStatusEffectTagOfLevel(TypeTag, 2);
}

bool UStatusEffectComponent::IsValidStatusEffectProfileTag(FGameplayTag ProfileTag)
{
    return IsStatusEffectTagOfLevel(ProfileTag, 3);
}

// Dropping the last part of a profile tag leaves the type tag: StatusEffect.A.B gives
// StatusEffect.A. Callers here check the level themselves, as this method does not.
FGameplayTag UStatusEffectComponent::GetStatusEffectTypeTagFromProfileTag(FGameplayTag ProfileTag)
{
    return ProfileTag.RequestDirectParent();
}

// ---- Profiles ---------------------------------------------------------------------------------------

void UStatusEffectComponent::InitializeStatusEffectProfiles(
    const TArray<StatusEffectCharacterDataItem>& ProfileTags)
{
    const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig();
    if (!DataAsset)
    {
        return;
    }
    // A pooled character is set up again from another row: nothing of the last set-up stays.
    ProfileRows.Reset();
    ProfileTagsByType.Reset();
    DefaultProfiles.Reset();
    for (const StatusEffectProfileData* Row :
         DataAsset->GetAllRows<StatusEffectProfileData>(EDataTableConfigType::StatusEffectProfileDataTable))
    {
        ProfileRows.Add(*Row);
    }
    for (const StatusEffectCharacterDataItem& Item : ProfileTags)
    {
        if (!IsValidStatusEffectProfileTag(Item.ProfileTag))
        {
            continue;
        }
        const FGameplayTag TypeTag = GetStatusEffectTypeTagFromProfileTag(Item.ProfileTag);
        // The first tag of a type that has a row becomes its default; later tags of that type are
        // ignored.
        if (IsValidStatusEffectTypeTag(TypeTag) && ProfileTagsByType.Contains(TypeTag))
        {
            continue;
        }
        // A tag without a row does not claim its type, so a later tag may still supply the
        // default.
        if (const StatusEffectProfileData* Row = FindProfileRow(Item.ProfileTag))
        {
            ProfileTagsByType.Add(TypeTag, Item.ProfileTag);
            DefaultProfiles.Add(TypeTag, *Row);
        }
    }
}

// The first match is taken. The pointer leads into ProfileRows and must not be kept across
// InitializeStatusEffectProfiles, which refills that array.
const StatusEffectProfileData* UStatusEffectComponent::FindProfileRow(const FGameplayTag& ProfileTag) const
{
    for (const StatusEffectProfileData& Row : ProfileRows)
    {
        if (IsValidStatusEffectProfileTag(Row.ProfileTag) && Row.ProfileTag == ProfileTag)
        {
            return &Row;
        }
    }
    return nullptr;
}

const StatusEffectProfileData*
UStatusEffectComponent::FindStatusEffectProfile(const FGameplayTag& TypeTag) const
{
    if (!IsValidStatusEffectTypeTag(TypeTag))
    {
        return nullptr;
    }
    // An activated profile hides the default until the type is deactivated, so a look-up gives the
    // duration of the activation.
    if (const StatusEffectProfileData* Activated = ActivatedProfiles.Find(TypeTag))
    {
        return Activated;
    }
    return DefaultProfiles.Find(TypeTag);
}

float UStatusEffectComponent::GetDurationMultiplier(const StatusEffectActivationData& ActivationData) const
{
    switch (ActivationData.ProfilePolicy)
    {
    case EStatusEffectProfilePolicy::Default:
    {
        const StatusEffectProfileData* Profile = FindStatusEffectProfile(ActivationData.TypeTag);
        return Profile ? Profile->DurationMultiplier : 1.0f;
    }
    case EStatusEffectProfilePolicy::ProfileTag:
    {
        // The last matching row: rows of one profile tag later in the table win here.
        float Multiplier = 1.0f;
        for (const StatusEffectProfileData& Row : ProfileRows)
        {
            if (IsValidStatusEffectProfileTag(Row.ProfileTag) && Row.ProfileTag == ActivationData.ProfileTag)
            {
                Multiplier = Row.DurationMultiplier;
            }
        }
        return Multiplier;
    }
    case EStatusEffectProfilePolicy::Custom:
        // A custom activation states its full duration, so nothing scales it.
        return 1.0f;
    }
    return 1.0f;
}

// ---- Called by the states ---------------------------------------------------------------------------

void UStatusEffectComponent::MarkStatusEffectBegun(const FGameplayTag& TypeTag)
{
    // A type without a default profile is ignored here, even if it was activated with a custom
    // one, so it is not recorded as active.
    if (!IsValidStatusEffectTypeTag(TypeTag) || !DefaultProfiles.Contains(TypeTag))
    {
        return;
    }
    // Recorded before the broadcast, so a listener that asks IsStatusEffectActive gets true.
    ActiveTypeTags.Add(TypeTag);
    UE_LOG(LogStatusEffect, Log, TEXT("%s: %s began"), *GetNameSafe(GetOwner()), *TypeTag.ToString());
    OnStatusEffectBegin.Broadcast(TypeTag);
}

void UStatusEffectComponent::MarkStatusEffectEnded(const FGameplayTag& TypeTag)
{
    if (!IsValidStatusEffectTypeTag(TypeTag) || !DefaultProfiles.Contains(TypeTag))
    {
        return;
    }
    // Removed before the broadcast, so listeners already find the type inactive.
    ActiveTypeTags.Remove(TypeTag);
    UE_LOG(LogStatusEffect, Log, TEXT("%s: %s ended"), *GetNameSafe(GetOwner()), *TypeTag.ToString());
    OnStatusEffectEnd.Broadcast(TypeTag);
}
