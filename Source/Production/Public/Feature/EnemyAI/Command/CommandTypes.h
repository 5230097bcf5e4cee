// The records of the named commands enemies give one another: a priority and a policy, the
// command as a receiver holds it (CommandData), the order as a sender issues it
// (SendCommandParams) and the list of enemies registered under one priority (CommandTargetArray).
//
// Rules a caller must know:
// - "ComboCommand" is the name of combo steps; it is the one name a sender may receive itself.
// - CommandParams is shared by every receiver of one send and never copied.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterAIBase;
class UCommandParamsBase;
class UCommandTargetFilterBase;

enum class ECommandPriority : uint8
{
    Normal = 0,
    High = 1,
    MAX = 2,
};
DECLARE_ENUM(ECommandPriority)

// How a command, once a receiver holds it, treats the commands sent after it.
enum class ENewCommandPolicy : uint8
{
    AlwaysAllow = 0,
    PreventLowerPriority = 1,
    PreventLowerOrEqualPriority = 2,
};
DECLARE_ENUM(ENewCommandPolicy)

// The name combo steps send; the sender may be one of its receivers.
inline constexpr const TCHAR* ComboCommandName = TEXT("ComboCommand");

struct PRODUCTION_API CommandData
{
    DECLARE_STRUCT(CommandData)
    FName CommandName;
    ECommandPriority CommandPriority = ECommandPriority::Normal;
    ENewCommandPolicy NewCommandPolicy = ENewCommandPolicy::AlwaysAllow;
    UCommandParamsBase* CommandParams = nullptr;
};

struct PRODUCTION_API SendCommandParams
{
    DECLARE_STRUCT(SendCommandParams)
    // The sending pawn; never one of its own targets unless CommandName is "ComboCommand".
    AActor* CommandSender = nullptr;
    FName CommandName;
    ECommandPriority CommandPriority = ECommandPriority::Normal;
    ENewCommandPolicy NewCommandPolicy = ENewCommandPolicy::AlwaysAllow;
    UCommandParamsBase* CommandParams = nullptr;
    // Applied in order, each on the output of the one before.
    TArray<UCommandTargetFilterBase*> TargetFilters;
};

// The enemies registered under one priority, in registration order, each once.
struct PRODUCTION_API CommandTargetArray
{
    DECLARE_STRUCT(CommandTargetArray)
    TArray<TWeakObjectPtr<ACharacterAIBase>> Targets;
};
