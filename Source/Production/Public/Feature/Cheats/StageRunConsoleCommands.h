// The operations of the "StageRun." console commands: each acts on the stage run of the world's
// game (or its skill manager, for the slot commands) and answers one line: what it did, what
// stopped it, or its usage.
#pragma once

#include "CoreMinimal.h"

class UWorld;

namespace StageRunConsoleCommands
{
using FHandler = void (*)(const TArray<FString>& Args, UWorld* World);
// The operation of a "StageRun." command (any case), or null for another name.
FHandler Find(const TCHAR* Name);
} // namespace StageRunConsoleCommands
