// Forward declarations of the math types, for headers that only pass them by reference or pointer.
// Include the type's own header (or Math/UnrealMath.h) where its members are used.
#pragma once

struct FVector;
struct FVector2D;
struct FVector4;
struct FIntPoint;
struct FIntVector;
struct FRotator;
struct FQuat;
struct FMatrix;
struct FRotationMatrix;
struct FTransform;
struct FBox;
struct FBox2D;
struct FBoxSphereBounds;
struct FSphere;
struct FLinearColor;
struct FColor;
struct FRandomStream;
struct FMath;
