// The game's console variables and the console commands registered while the game module is
// loaded (before any world exists). Commands whose operation the game does not offer yet say so
// in the log instead of doing nothing silently.
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Templates/UniquePtr.h"

class FOutputDevice;

namespace GameConsoleVariables
{
// "AI.Dormancy.Enable": off-screen idle enemies stop ticking.
extern PRODUCTION_API TAutoConsoleVariable<bool> CVarAIDormancyEnable;
// "Cloth.SuspendOffScreen": cloth simulation of off-screen meshes is suspended.
extern PRODUCTION_API TAutoConsoleVariable<bool> CVarClothSuspendOffScreen;

// Writes "<Command>: this command has no effect yet" to the log.
PRODUCTION_API void ReportNoEffectYet(const TCHAR* CommandName);
// Writes "<Command>: <Text>" to the log: what a console command or cheat did, or what stopped it.
PRODUCTION_API void Answer(const TCHAR* CommandName, const FString& Text);
// Counts an answer given another way (a command's own on-screen message).
PRODUCTION_API void NoteAnswer();
// How many answers were given so far (Answer, ReportNoEffectYet, NoteAnswer): a caller compares
// two readings to learn whether a command answered.
PRODUCTION_API int32 GetAnswerCount();
// Reads a numeric console argument as a plain decimal integer (text that is no number reads 0).
PRODUCTION_API int32 ReadIntArgument(const TArray<FString>& Args, int32 Index, int32 Default);

// A group of console commands that act on the world they are run in (never without one), held
// for the life of the group.
class PRODUCTION_API FWorldCommandSet
{
public:
    using FHandler = void (*)(const TArray<FString>& Args, UWorld* World);
    void Add(const TCHAR* Name, const TCHAR* Help, FHandler Handler);

private:
    TArray<TUniquePtr<FAutoConsoleObject>> Commands;
};
} // namespace GameConsoleVariables
