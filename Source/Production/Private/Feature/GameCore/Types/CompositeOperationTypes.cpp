/*
 * Registers the six comparison operators as an enum. They form three opposite pairs: Equal and
 * NotEqual, Greater and LessEqual, Less and GreaterEqual.
 */
#include "Feature/GameCore/Types/CompositeOperationTypes.h"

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
