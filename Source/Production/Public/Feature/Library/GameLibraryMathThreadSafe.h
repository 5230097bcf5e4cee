// UGameLibraryMathThreadSafe: the math helper that animation graphs may call from worker threads.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/Vector2D.h"

class PRODUCTION_API UGameLibraryMathThreadSafe : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibraryMathThreadSafe, UBlueprintFunctionLibrary)
public:
    // Vector x (1 / Float), the reciprocal in double; the zero vector for a zero Float.
    static FVector2D DivideVector2DByFloat(const FVector2D& Vector, float Float);
};
