// FNavAvoidanceMask: a set of avoidance groups, one bit each (groups 0 to 31). Agents belong to
// groups and name the groups they avoid and the groups they ignore; ignoring wins.
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"

struct ENGINE_API FNavAvoidanceMask
{
    DECLARE_STRUCT(FNavAvoidanceMask)

    int32 Packed = 0;

    void SetGroup(int32 GroupID) { Packed |= (1 << GroupID); }
    void ClearGroup(int32 GroupID) { Packed &= ~(1 << GroupID); }
    bool HasGroup(int32 GroupID) const { return (Packed & (1 << GroupID)) != 0; }
    void ClearAll() { Packed = 0; }
    void SetFlagsDirectly(uint32 InFlags) { Packed = static_cast<int32>(InFlags); }

    bool operator==(const FNavAvoidanceMask&) const = default;
};
