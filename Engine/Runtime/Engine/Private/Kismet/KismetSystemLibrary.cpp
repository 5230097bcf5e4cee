#include "Kismet/KismetSystemLibrary.h"

#include "Components/ActorComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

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
    const float LifeTime = DrawDebugType == EDrawDebugTrace::ForDuration ? DrawTime : -1.0f;
    const FColor Color = TraceColor.ToFColor(true);
    DrawDebugSphere(World, Start, Radius, DebugSphereSegments, Color, bPersistent, LifeTime);
    DrawDebugSphere(World, End, Radius, DebugSphereSegments, Color, bPersistent, LifeTime);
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
    OutHit = FHitResult();
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    const ECollisionChannel Channel = UEngineTypes::ConvertToCollisionChannel(TraceChannel);
    if (!World || Channel == ECC_MAX)
    {
        return false;
    }
    const FCollisionQueryParams Params =
        MakeQueryParams(bTraceComplex, ActorsToIgnore, bIgnoreSelf, WorldContextObject);
    const bool bHit = World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, Channel,
                                                  FCollisionShape::MakeSphere(Radius), Params);
    DrawDebugSphereTrace(World, Start, End, Radius, DrawDebugType, bHit ? &OutHit : nullptr, TraceColor,
                         TraceHitColor, DrawTime);
    return bHit;
}
