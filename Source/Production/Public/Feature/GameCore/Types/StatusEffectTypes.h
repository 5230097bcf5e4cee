// The vocabulary of status effects: how an activation finds its profile, the activation and
// application requests that reach a character's status-effect component, and the profile rows
// that tune one effect.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

enum class EStatusEffectProfilePolicy : uint8
{
    // The character's own profile for the type.
    Default = 0,
    // The profile row named by the request's ProfileTag.
    ProfileTag = 1,
    // The request's own duration and cooldown.
    Custom = 2,
};
DECLARE_ENUM(EStatusEffectProfilePolicy)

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
};

// An application: build-up that, with bForceActivate, also asks for the effect at once.
struct PRODUCTION_API StatusEffectApplicationData : public StatusEffectActivationData
{
    DECLARE_STRUCT(StatusEffectApplicationData, StatusEffectActivationData)

    bool bForceActivate = false;
};

// The tuning of one effect for a character (a row of the status-effect profile table).
struct PRODUCTION_API StatusEffectProfileData : public FTableRowBase
{
    DECLARE_STRUCT(StatusEffectProfileData, FTableRowBase)

    FGameplayTag ProfileTag;
    float ActiveDuration = 0.0f;
    float DurationMultiplier = 1.0f;
    float CooldownDuration = 0.0f;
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
