#include "Feature/Library/GameLibraryLogic.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECompositeOperation, "/Script/Production")
{
    Enum.Value(ECompositeOperation::Equal, "Equal");
    Enum.Value(ECompositeOperation::NotEqual, "NotEqual");
    Enum.Value(ECompositeOperation::Greater, "Greater");
    Enum.Value(ECompositeOperation::GreaterEqual, "GreaterEqual");
    Enum.Value(ECompositeOperation::Less, "Less");
    Enum.Value(ECompositeOperation::LessEqual, "LessEqual");
}

IMPLEMENT_CLASS(UGameLibraryLogic, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckInteger, {"Operation", "A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckLong, {"Operation", "A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckFloat, {"Operation", "A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CompositeOperationCheckDouble, {"Operation", "A", "B"}, Pure);
}

namespace
{
template <typename T> bool Compare(ECompositeOperation Operation, T A, T B)
{
    switch (Operation)
    {
    case ECompositeOperation::Equal:
        return A == B;
    case ECompositeOperation::NotEqual:
        return A != B;
    case ECompositeOperation::Greater:
        return A > B;
    case ECompositeOperation::GreaterEqual:
        return A >= B;
    case ECompositeOperation::Less:
        return A < B;
    case ECompositeOperation::LessEqual:
        return A <= B;
    }
    return false;
}
} // namespace

bool UGameLibraryLogic::CompositeOperationCheckInteger(ECompositeOperation Operation, int32 A, int32 B)
{
    return Compare(Operation, A, B);
}

bool UGameLibraryLogic::CompositeOperationCheckLong(ECompositeOperation Operation, int64 A, int64 B)
{
    return Compare(Operation, A, B);
}

bool UGameLibraryLogic::CompositeOperationCheckFloat(ECompositeOperation Operation, float A, float B)
{
    return Compare(Operation, A, B);
}

bool UGameLibraryLogic::CompositeOperationCheckDouble(ECompositeOperation Operation, double A, double B)
{
    return Compare(Operation, A, B);
}
