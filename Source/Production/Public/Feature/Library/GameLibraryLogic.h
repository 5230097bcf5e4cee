// UGameLibraryLogic: turns a comparison operator chosen in content into a test over two numbers.
// A is always the left side (Greater means A > B); an operation outside the enumeration is false.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CompositeOperationTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/ObjectMacros.h"

class PRODUCTION_API UGameLibraryLogic : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibraryLogic, UBlueprintFunctionLibrary)
public:
    static bool CompositeOperationCheckInteger(ECompositeOperation Operation, int32 A, int32 B);
    static bool CompositeOperationCheckLong(ECompositeOperation Operation, int64 A, int64 B);
    static bool CompositeOperationCheckFloat(ECompositeOperation Operation, float A, float B);
    static bool CompositeOperationCheckDouble(ECompositeOperation Operation, double A, double B);
};
