/*
 * Offers a sphere sweep with optional debug drawing, and a way to ask the game to quit. A sweep
 * resolves its world and collision channel, gathers the actors to ignore, runs the query, then
 * draws the result if asked to. Both functions start from a world context object and accept a null
 * one. No state is kept between calls.
 */
#include "Kismet/KismetSystemLibrary.h"

#include "Components/ActorComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogKismetSystem, Log, All);

IMPLEMENT_CLASS(UKismetSystemLibrary, "/Script/Engine") {}

namespace
{
constexpr int32 DebugSphereSegments = 12;
constexpr float DebugImpactPointSize = 16.0f;

FCollisionQueryParams MakeQueryParams(bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
                                      bool bIgnoreSelf, const UObject* WorldContextObject)
{
    FCollisionQueryParams Params(FName(TEXT("KismetTrace")), bTraceComplex);
    Params.AddIgnoredActors(ActorsToIgnore);
    if (bIgnoreSelf)
    {
        const AActor* Self = Cast<AActor>(WorldContextObject);
        // A context that is not an actor, such as a component, stands for the actor that contains
        // it, found by climbing its outers. If a component of actor A runs the trace, A is
        // ignored. A context with no actor above it adds nothing to the list.
        if (!Self && WorldContextObject)
        {
            Self = WorldContextObject->GetTypedOuter<AActor>();
        }
        if (Self)
        {
            Params.AddIgnoredActor(Self);
        }
    }
    return Params;
}

void DrawDebugSphereTrace(const UWorld* World, const FVector& Start, const FVector& End, float Radius,
                          EDrawDebugTrace::Type DrawDebugType, const FHitResult* Hit,
                          const FLinearColor& TraceColor, const FLinearColor& TraceHitColor, float DrawTime)
{
    if (DrawDebugType == EDrawDebugTrace::None)
    {
        return;
    }
    const bool bPersistent = DrawDebugType == EDrawDebugTrace::Persistent;
    // Only ForDuration uses DrawTime: a DrawTime of 5 gives a LifeTime of 5 there, while the other
    // drawing modes get -1, meaning no explicit lifetime. Persistent shapes stay because of
    // bPersistent instead.
    const float LifeTime = DrawDebugType == EDrawDebugTrace::ForDuration ? DrawTime : -1.0f;
    const FColor Color = TraceColor.ToFColor(true);
    DrawDebugSphere(World, Start, Radius, DebugSphereSegments, Color, bPersistent, LifeTime);
    DrawDebugSphere(World, End, Radius, DebugSphereSegments, Color, bPersistent, LifeTime);
    // Hit is null on a miss, so only a real hit gets a point. The two spheres keep the trace color
    // either way and mark the ends of the sweep, not where it stopped.
    if (Hit)
    {
        DrawDebugPoint(World, Hit->ImpactPoint, DebugImpactPointSize, TraceHitColor.ToFColor(true),
                       bPersistent, LifeTime);
    }
}
} // namespace

bool UKismetSystemLibrary::SphereTraceSingle(const UObject* WorldContextObject, const FVector Start,
                                             const FVector End, float Radius, ETraceTypeQuery TraceChannel,
                                             bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
                                             EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit,
                                             bool bIgnoreSelf, FLinearColor TraceColor,
                                             FLinearColor TraceHitColor, float DrawTime)
{
    // The result is reset first, so the early return below cannot leave the caller with a hit from
    // an earlier trace.
    OutHit = FHitResult();
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    const ECollisionChannel Channel = UEngineTypes::ConvertToCollisionChannel(TraceChannel);
    // ECC_MAX is not a real channel; it marks a trace type that could not be converted, so no
    // sweep is run and nothing is drawn.
    if (!World || Channel == ECC_MAX)
    {
        return false;
    }
    const FCollisionQueryParams Params =
        MakeQueryParams(bTraceComplex, ActorsToIgnore, bIgnoreSelf, WorldContextObject);
    // The rotation is the identity because turning a sphere does not change its shape.
    const bool bHit = World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, Channel,
                                                  FCollisionShape::MakeSphere(Radius), Params);
    DrawDebugSphereTrace(World, Start, End, Radius, DrawDebugType, bHit ? &OutHit : nullptr, TraceColor,
                         TraceHitColor, DrawTime);
    return bHit;
}

void UKismetSystemLibrary::QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
                                    EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions)
{
    (void)bIgnorePlatformRestrictions;
    // A given player takes precedence; the world's first player controller is only looked up when
    // none was passed.
    APlayerController* Player = SpecificPlayer;
    if (!Player && WorldContextObject)
    {
        if (UWorld* World = WorldContextObject->GetWorld())
        {
            Player = World->GetFirstPlayerController();
        }
    }
    // This returns before the quit command, so a request for the background leaves the game
    // running.
    if (QuitPreference == EQuitPreference::Background)
    {
        UE_LOG(LogKismetSystem, Log, TEXT("QuitGame: going to the background is not supported"));
        return;
    }
    UE_LOG(LogKismetSystem, Log, TEXT("QuitGame: the game is asked to quit"));
    // The quit command is run through a player controller, so one must have been passed or found
    // for it to be issued.
    if (Player)
    {
        Player->ConsoleCommand(TEXT("quit"));
    }
}
