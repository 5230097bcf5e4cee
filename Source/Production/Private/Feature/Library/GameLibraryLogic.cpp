/*
 * Exposes one comparison to Blueprint for four number types. Each wrapper hands its operator and
 * operands to CompositeOperation::Compare, so the meaning of an operation is defined in one place;
 * the names differ because reflected functions cannot be overloaded.
 */
#include "Feature/Library/GameLibraryLogic.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameLibraryLogic, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckInteger, {"Operation", "A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckLong, {"Operation", "A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckFloat, {"Operation", "A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckDouble, {"Operation", "A", "B"}, Pure);
}

bool UGameLibraryLogic::CompositeOperationCheckInteger(ECompositeOperation Operation, int32 A, int32 B)
{
    return CompositeOperation::Compare(Operation, A, B);
}

// Needs its own 64-bit entry: passed through the int32 variant, 4294967297 would arrive as 1.
bool UGameLibraryLogic::CompositeOperationCheckLong(ECompositeOperation Operation, int64 A, int64 B)
{
    return CompositeOperation::Compare(Operation, A, B);
}

bool UGameLibraryLogic::CompositeOperationCheckFloat(ECompositeOperation Operation, float A, float B)
{
    return CompositeOperation::Compare(Operation, A, B);
}

bool UGameLibraryLogic::CompositeOperationCheckDouble(ECompositeOperation Operation, double A, double B)
{
    return CompositeOperation::Compare(Operation, A, B);
}
