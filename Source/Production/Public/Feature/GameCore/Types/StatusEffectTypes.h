// The vocabulary of status effects: how an activation finds its profile, the activation and
// application requests that reach a character's status-effect component, the profile rows that
// tune one effect, and the per-type configs a profile carries.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"

#include <memory>

enum class EStatusEffectProfilePolicy : uint8
{
    // The character's own profile for the type.
    Default = 0,
    // The profile row named by the request's ProfileTag.
    ProfileTag = 1,
    // The request's own duration, cooldown and config.
    Custom = 2,
};
DECLARE_ENUM(EStatusEffectProfilePolicy)

// One config struct held by value with its reflected type (the Config of a profile or an
// activation). The value is fixed once made, so copies share it. In JSON it is
// {"Struct": "/Script/Production.StatusEffectProfileConfigAIBurn", "Value": {...}}, or null.
struct PRODUCTION_API StatusEffectInstancedConfig
{
    DECLARE_STRUCT(StatusEffectInstancedConfig)

    template <class T> static StatusEffectInstancedConfig Make(const T& Value)
    {
        StatusEffectInstancedConfig Result;
        Result.ScriptStruct = T::StaticStruct();
        Result.Memory = std::make_shared<T>(Value);
        return Result;
    }
    // A default value of Struct (empty for none).
    static StatusEffectInstancedConfig MakeDefault(const UScriptStruct* Struct);

    bool IsValid() const { return ScriptStruct && Memory; }
    const UScriptStruct* GetScriptStruct() const { return ScriptStruct; }
    const void* GetMemory() const { return Memory.get(); }
    // The value when it is a T or derives from it, else null.
    template <class T> const T* GetPtr() const
    {
        return IsValid() && ScriptStruct->IsChildOf(T::StaticStruct()) ? static_cast<const T*>(GetMemory())
                                                                       : nullptr;
    }
    friend bool operator==(const StatusEffectInstancedConfig& A, const StatusEffectInstancedConfig& B)
    {
        return A.ScriptStruct == B.ScriptStruct && A.Memory == B.Memory;
    }

private:
    friend struct FStatusEffectInstancedConfigAccess;
    // Reflected structs live as long as the process.
    NOT_OWNED const UScriptStruct* ScriptStruct = nullptr;
    std::shared_ptr<const void> Memory;
};

// A request to activate an effect. A negative ActiveDuration stands for the profile's.
struct PRODUCTION_API StatusEffectActivationData
{
    DECLARE_STRUCT(StatusEffectActivationData)

    FGameplayTag TypeTag;
    float ActiveDuration = 1.0f;
    float BuildUpDamage = 1.0f;
    EStatusEffectProfilePolicy ProfilePolicy = EStatusEffectProfilePolicy::Default;
    FGameplayTag ProfileTag;
    float CooldownDuration = 10.0f;
    StatusEffectInstancedConfig Config;
};

// An application: build-up that, with bForceActivate, also asks for the effect at once.
struct PRODUCTION_API StatusEffectApplicationData : public StatusEffectActivationData
{
    DECLARE_STRUCT(StatusEffectApplicationData, StatusEffectActivationData)

    bool bForceActivate = false;
};

// Build-up tuning of one profile.
struct PRODUCTION_API CharacterDebuffBuildUpData
{
    DECLARE_STRUCT(CharacterDebuffBuildUpData)

    // Build-up at which the effect activates.
    float DebuffBuildupMax = 100.0f;
    // Seconds after the last build-up before the build-up starts to decay.
    float DebuffBuildupCooldown = 1.0f;
    // Build-up lost per second while decaying.
    float DebuffBuildupDecrease = 10.0f;
};

// The tuning of one effect for a character (a row of the status-effect profile table).
struct PRODUCTION_API StatusEffectProfileData : public FTableRowBase
{
    DECLARE_STRUCT(StatusEffectProfileData, FTableRowBase)

    FGameplayTag ProfileTag;
    float ActiveDuration = 0.0f;
    float DurationMultiplier = 1.0f;
    float CooldownDuration = 0.0f;
    CharacterDebuffBuildUpData BuildUpData;
    StatusEffectInstancedConfig Config;
};

// One status-effect profile a character uses.
struct PRODUCTION_API StatusEffectCharacterDataItem
{
    DECLARE_STRUCT(StatusEffectCharacterDataItem)
    FGameplayTag ProfileTag;
};

// The status-effect part of a character data row.
struct PRODUCTION_API StatusEffectCharacterData
{
    DECLARE_STRUCT(StatusEffectCharacterData)
    TArray<StatusEffectCharacterDataItem> Items;
};

// ---- Profile configs (the payload of a profile's Config) ------------------------------------------

struct PRODUCTION_API StatusEffectProfileConfigBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigBase)
};

// Bit n of RemoveStateFlags stands for EFSMAIStateType n: entering such a state removes the effect.
struct PRODUCTION_API StatusEffectProfileConfigAIBase : public StatusEffectProfileConfigBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigAIBase, StatusEffectProfileConfigBase)
    int32 RemoveStateFlags = 0;
};

// Bit n of RemoveStateFlags stands for EFSMPlayerStateType n.
struct PRODUCTION_API StatusEffectProfileConfigPlayerBase : public StatusEffectProfileConfigBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigPlayerBase, StatusEffectProfileConfigBase)
    int32 RemoveStateFlags = 0;
};

struct PRODUCTION_API StatusEffectProfileConfigAIBurn : public StatusEffectProfileConfigAIBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigAIBurn, StatusEffectProfileConfigAIBase)
    float TickDuration = 0.0f;
    float TickDamage = 0.0f;
    bool bUseLoopAnimation = false;
    float LoopAnimationDuration = 0.0f;
    bool bCanResumeLoopAnimation = true;
};

struct PRODUCTION_API StatusEffectProfileConfigAIFreeze : public StatusEffectProfileConfigAIBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigAIFreeze, StatusEffectProfileConfigAIBase)
    ::FreezeData FreezeData;
};

struct PRODUCTION_API StatusEffectProfileConfigAIPoison : public StatusEffectProfileConfigAIBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigAIPoison, StatusEffectProfileConfigAIBase)
    float TickDuration = 0.0f;
    float TotalDamage = 0.0f;
};

// Masks of EDamageResolve: which outcomes of the character's own hits apply the effect, and which
// count against the hit limit.
struct PRODUCTION_API StatusEffectProfileConfigAIStatusAttack : public StatusEffectProfileConfigAIBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigAIStatusAttack, StatusEffectProfileConfigAIBase)
    int32 ApplyDamageResolveFlags = 0;
    bool bApplyOnProjectileAttack = false;
    bool bApplyForceActivate = false;
    bool bUseHitCountLimit = false;
    int32 HitCountLimit = 5;
    int32 HitCountDamageResolveFlags = 0;
    FGameplayTag CharacterType;
};

struct PRODUCTION_API StatusEffectProfileConfigPlayerCold : public StatusEffectProfileConfigPlayerBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigPlayerCold, StatusEffectProfileConfigPlayerBase)
    float TickDuration = 0.0f;
    float TotalIgniteReduction = 0.0f;
};

struct PRODUCTION_API StatusEffectProfileConfigPlayerFreeze : public StatusEffectProfileConfigPlayerBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigPlayerFreeze, StatusEffectProfileConfigPlayerBase)
    float DamageMultiplier = 2.0f;
};

struct PRODUCTION_API StatusEffectProfileConfigPlayerPoison : public StatusEffectProfileConfigPlayerBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigPlayerPoison, StatusEffectProfileConfigPlayerBase)
    float TickDuration = 0.0f;
    float TotalDamage = 0.0f;
};

struct PRODUCTION_API StatusEffectProfileConfigPlayerStatusAttack : public StatusEffectProfileConfigPlayerBase
{
    DECLARE_STRUCT(StatusEffectProfileConfigPlayerStatusAttack, StatusEffectProfileConfigPlayerBase)
    int32 ApplyDamageResolveFlags = 0;
    bool bApplyOnProjectileAttack = false;
    bool bApplyForceActivate = false;
    bool bUseHitCountLimit = false;
    int32 HitCountLimit = 5;
    int32 HitCountDamageResolveFlags = 0;
};
