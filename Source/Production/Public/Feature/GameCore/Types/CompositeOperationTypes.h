// ECompositeOperation: the comparison a content author picks to test a count or a value against a
// threshold. The left side is always the measured value (Greater means Value > Threshold); an
// operation outside the enumeration (a bad value from content) compares false.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class ECompositeOperation : uint8
{
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    GreaterEqual = 3,
    Less = 4,
    LessEqual = 5,
};
DECLARE_ENUM(ECompositeOperation)

namespace CompositeOperation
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
} // namespace CompositeOperation
