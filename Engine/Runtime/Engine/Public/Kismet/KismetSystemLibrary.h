// UKismetSystemLibrary: the script-callable system helpers game code calls with a world context
// object: here the shape traces by trace type and the quit request.
//
// Rules a caller must know:
// - A null or world-less context, or a trace type the project does not define
//   (UEngineTypes::ConvertToCollisionChannel answers ECC_MAX), traces nothing and answers false.
// - bIgnoreSelf ignores the context's actor (the object itself, or the actor that holds it).
// - The answer is whether the trace met a blocking hit; OutHit is the first one (a shape that
//   starts inside a blocker reports it, as any sweep does).
// - Debug drawing records a sphere at the start and at the end of the trace (TraceColor) and, on a
//   hit, a point at the impact (TraceHitColor): for one frame, for DrawTime seconds, or
//   persistently.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/Color.h"

class AActor;

namespace EDrawDebugTrace
{
enum Type : uint8
{
    None,
    ForOneFrame,
    ForDuration,
    Persistent,
};
}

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
    // Sweeps a sphere of Radius from Start to End on the trace type's channel.
    static bool SphereTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End,
                                  float Radius, ETraceTypeQuery TraceChannel, bool bTraceComplex,
                                  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
                                  FHitResult& OutHit, bool bIgnoreSelf,
                                  FLinearColor TraceColor = FLinearColor::Red,
                                  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

    // Asks the game to end: the console command "quit" on the player (the first local player of
    // the object's world when none is given). Background only logs (this engine cannot go to the
    // background); bIgnorePlatformRestrictions changes nothing on a platform without any.
    static void QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
                         EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions);
};
