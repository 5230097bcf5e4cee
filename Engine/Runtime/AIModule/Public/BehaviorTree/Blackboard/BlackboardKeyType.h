// UBlackboardKeyType: the type of one blackboard key. Subclasses name the value kind a key
// holds (object, class, vector, rotator, bool, int, float, enum, name, string) and any filter
// on it (the base class of object and class keys, the enum of enum keys).
#pragma once

#include "UObject/Object.h"

enum class EBlackboardValueKind : uint8
{
    Object,
    Class,
    Vector,
    Rotator,
    Bool,
    Int,
    Float,
    Enum,
    Name,
    String,
};

class AIMODULE_API UBlackboardKeyType : public UObject
{
    DECLARE_CLASS(UBlackboardKeyType, UObject)
public:
    virtual EBlackboardValueKind GetValueKind() const { return EBlackboardValueKind::Bool; }
    // Whether a key of this type can stand where OtherType is asked for (same kind; object and
    // class keys also need a base class that derives from the other's).
    virtual bool IsAllowedByFilter(const UBlackboardKeyType& FilterType) const;
};
