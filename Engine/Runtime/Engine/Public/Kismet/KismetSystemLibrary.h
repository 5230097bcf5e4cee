// UKismetSystemLibrary: the engine's system calls that content makes; here only the quit request.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

class APlayerController;

namespace EQuitPreference
{
enum Type : uint8
{
    Quit,
    Background,
};
} // namespace EQuitPreference

class ENGINE_API UKismetSystemLibrary : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UKismetSystemLibrary, UBlueprintFunctionLibrary)
public:
    // Asks the game to end: the console command "quit" on the player (the first local player of
    // the object's world when none is given). Background only logs (this engine cannot go to the
    // background); bIgnorePlatformRestrictions changes nothing on a platform without any.
    static void QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
                         EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions);
};
