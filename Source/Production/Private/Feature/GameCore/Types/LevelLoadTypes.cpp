/*
 * Names, converts and compares level streaming states and the operations that lead to them. The
 * reflection blocks register the enums and structs, while the LevelLoad functions are free
 * functions that keep no state of their own. A live ULevelStreaming is reduced to one of three
 * states by GetStreamingState, and NeedsWork then tells whether an operation still has anything to
 * do in that state. GetStateOfOperation and GetOperationOfState convert between the two enums, but
 * four operations share three states, so the round trip loses PrepareToUnload.
 */
#include "Feature/GameCore/Types/LevelLoadTypes.h"

#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ELevelLoadState, "/Script/Production")
{
    Enum.Value(ELevelLoadState::Load, "Load");
    Enum.Value(ELevelLoadState::Unload, "Unload");
    Enum.Value(ELevelLoadState::Hide, "Hide");
}

IMPLEMENT_ENUM(ELevelLoadOperation, "/Script/Production")
{
    Enum.Value(ELevelLoadOperation::Load, "Load");
    Enum.Value(ELevelLoadOperation::Unload, "Unload");
    Enum.Value(ELevelLoadOperation::Hide, "Hide");
    Enum.Value(ELevelLoadOperation::PrepareToUnload, "PrepareToUnload");
}

IMPLEMENT_STRUCT(FLevelToLoad, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, LevelToLoad, Flags);
    REFLECT_PROPERTY(Struct, LoadOperation, Flags);
    REFLECT_PROPERTY(Struct, DelayLoadUnLoad, Flags);
    REFLECT_PROPERTY(Struct, bCollectGarbage, Flags);
}

IMPLEMENT_STRUCT(FLoadLevelData, "/Script/Production")
{
    // CPF_None leaves these members registered but neither editable nor visible to Blueprints,
    // unlike those of the other two structs here.
    REFLECT_PROPERTY(Struct, LevelToLoad, CPF_None);
    REFLECT_PROPERTY(Struct, PreviousState, CPF_None);
    REFLECT_PROPERTY(Struct, DesiredState, CPF_None);
    REFLECT_PROPERTY(Struct, bCollectGarbage, CPF_None);
}

IMPLEMENT_STRUCT(FLevelsToReloadWhenPlayerRespawn, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, OwnerLevel, Flags);
    REFLECT_PROPERTY(Struct, LevelsToReload, Flags);
}

namespace LevelLoad
{
ELevelLoadState GetStateOfOperation(ELevelLoadOperation Operation)
{
    switch (Operation)
    {
    case ELevelLoadOperation::Load:
        return ELevelLoadState::Load;
    case ELevelLoadOperation::Hide:
        return ELevelLoadState::Hide;
    // Both unload operations end in the same state, and so does a value outside the enum.
    // PrepareToUnload converted to a state and back therefore returns as Unload.
    case ELevelLoadOperation::Unload:
    case ELevelLoadOperation::PrepareToUnload:
        break;
    }
    return ELevelLoadState::Unload;
}

ELevelLoadOperation GetOperationOfState(ELevelLoadState State)
{
    switch (State)
    {
    case ELevelLoadState::Load:
        return ELevelLoadOperation::Load;
    case ELevelLoadState::Hide:
        return ELevelLoadOperation::Hide;
    case ELevelLoadState::Unload:
        break;
    }
    return ELevelLoadOperation::Unload;
}

FString GetPackageName(const TSoftObjectPtr<UWorld>& Level)
{
    FString Path = Level.ToString();
    int32 Dot = INDEX_NONE;
    // Cuts at the first dot, so "/Game/Maps/Cave.Cave" becomes "/Game/Maps/Cave". A path without a
    // dot is returned whole, and an empty one stays empty.
    if (Path.FindChar(TEXT('.'), Dot))
    {
        Path = Path.Left(Dot);
    }
    return Path;
}

ELevelLoadState GetStreamingState(const ULevelStreaming& Streaming)
{
    // Loading is tested first, so a level that is not loaded reads as Unload whatever its
    // visibility. Hide means loaded but not visible.
    if (!Streaming.IsLevelLoaded())
    {
        return ELevelLoadState::Unload;
    }
    return Streaming.IsLevelVisible() ? ELevelLoadState::Load : ELevelLoadState::Hide;
}

bool NeedsWork(ELevelLoadOperation Operation, ELevelLoadState State)
{
    switch (Operation)
    {
    case ELevelLoadOperation::Load:
        return State != ELevelLoadState::Load;
    case ELevelLoadOperation::Unload:
        return State != ELevelLoadState::Unload;
    case ELevelLoadOperation::Hide:
        return State != ELevelLoadState::Hide;
    // Preparing only concerns a level that is still shown: in state Hide this gives false,
    // although GetStateOfOperation maps the operation to Unload. Comparing states through that
    // function would give a different answer here.
    case ELevelLoadOperation::PrepareToUnload:
        return State == ELevelLoadState::Load;
    }
    return false;
}
} // namespace LevelLoad
