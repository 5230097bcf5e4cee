/*
 * Keeps debug shapes in memory, in one list per world, instead of drawing them. The draw functions
 * pass their arguments to Record, which stamps the shape with the current frame and stores it.
 * Callers read a world's list back as a copy and clear it with a flush.
 */
#include "DrawDebugHelpers.h"

#include "EngineGlobals.h"

namespace
{
TMap<const UWorld*, TArray<FRecordedDebugShape>>& RecordedShapes()
{
    // A function-local static is built on first use, so the map is ready however early a draw call
    // comes.
    static TMap<const UWorld*, TArray<FRecordedDebugShape>> Shapes;
    return Shapes;
}

void Record(const UWorld* World, const TCHAR* Kind, const FVector& Center, float Size, const FColor& Color,
            float LifeTime, float HalfHeight = 0.0f, const FQuat& Rotation = FQuat::Identity)
{
    if (!World)
    {
        return;
    }
    FRecordedDebugShape Shape;
    Shape.Kind = Kind;
    Shape.Center = Center;
    Shape.Size = Size;
    Shape.HalfHeight = HalfHeight;
    Shape.Rotation = Rotation;
    Shape.Color = Color;
    Shape.LifeTime = LifeTime;
    Shape.Frame = GFrameCounter;
    TArray<FRecordedDebugShape>& Shapes = RecordedShapes().FindOrAdd(World);
    // A shape without a life time is drawn for one frame: the frames before it are over.
    Shapes.RemoveAll([](const FRecordedDebugShape& Old)
                     { return Old.LifeTime <= 0.0f && Old.Frame < GFrameCounter; });
    Shapes.Add(Shape);
}
} // namespace

void DrawDebugSphere(const UWorld* World, const FVector& Center, float Radius, int32 /*Segments*/,
                     const FColor& Color, bool /*bPersistentLines*/, float LifeTime, uint8 /*DepthPriority*/,
                     float /*Thickness*/)
{
    Record(World, TEXT("Sphere"), Center, Radius, Color, LifeTime);
}

void DrawDebugCapsule(const UWorld* World, const FVector& Center, float HalfHeight, float Radius,
                      const FQuat& Rotation, const FColor& Color, bool /*bPersistentLines*/, float LifeTime,
                      uint8 /*DepthPriority*/, float /*Thickness*/)
{
    Record(World, TEXT("Capsule"), Center, Radius, Color, LifeTime, HalfHeight, Rotation);
}

void DrawDebugPoint(const UWorld* World, const FVector& Position, float Size, const FColor& Color,
                    bool /*bPersistentLines*/, float LifeTime, uint8 /*DepthPriority*/)
{
    Record(World, TEXT("Point"), Position, Size, Color, LifeTime);
}

void FlushPersistentDebugLines(const UWorld* World)
{
    RecordedShapes().Remove(World);
}

TArray<FRecordedDebugShape> GetRecordedDebugShapes(const UWorld* World)
{
    const TArray<FRecordedDebugShape>* Shapes = RecordedShapes().Find(World);
    // A world with nothing recorded gives an empty array, and asking does not add an entry for it.
    return Shapes ? *Shapes : TArray<FRecordedDebugShape>();
}
