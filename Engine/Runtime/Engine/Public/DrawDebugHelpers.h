// Debug shapes drawn into a world. The headless engine has no renderer: every shape asked for is
// recorded, so that tools and tests can read what a frame would have drawn.
//
// Rules a caller must know:
// - Shapes are kept per world until FlushPersistentDebugLines(World); a null world records
//   nothing. A shape without a positive LifeTime lasts one frame: the next frame's first shape of
//   that world drops it. Other life times are only recorded.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"

class UWorld;

// One recorded shape.
struct ENGINE_API FRecordedDebugShape
{
    // "Sphere", "Point" or "Capsule".
    FString Kind;
    FVector Center = FVector::ZeroVector;
    // A sphere's or capsule's radius, a point's size.
    float Size = 0.0f;
    // A capsule's half height (centre to the end of a cap) and rotation (its axis is the rotated Z).
    float HalfHeight = 0.0f;
    FQuat Rotation = FQuat::Identity;
    FColor Color;
    float LifeTime = -1.0f;
    // GFrameCounter when it was drawn.
    uint64 Frame = 0;
};

ENGINE_API void DrawDebugSphere(const UWorld* World, const FVector& Center, float Radius, int32 Segments,
                                const FColor& Color, bool bPersistentLines = false, float LifeTime = -1.0f,
                                uint8 DepthPriority = 0, float Thickness = 0.0f);
ENGINE_API void DrawDebugCapsule(const UWorld* World, const FVector& Center, float HalfHeight, float Radius,
                                 const FQuat& Rotation, const FColor& Color, bool bPersistentLines = false,
                                 float LifeTime = -1.0f, uint8 DepthPriority = 0, float Thickness = 0.0f);
ENGINE_API void DrawDebugPoint(const UWorld* World, const FVector& Position, float Size, const FColor& Color,
                               bool bPersistentLines = false, float LifeTime = -1.0f,
                               uint8 DepthPriority = 0);
// Forgets the shapes recorded for World.
ENGINE_API void FlushPersistentDebugLines(const UWorld* World);
// The shapes recorded for World, oldest first.
ENGINE_API TArray<FRecordedDebugShape> GetRecordedDebugShapes(const UWorld* World);
