// The editor-graph descriptions that graph properties carry: the pin type of an exposed variable
// and the member reference to it. The running game only stores them (no editor runs here), so
// they hold the fields content writes and nothing reads them at run time.
#pragma once

#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class UObject;

// The type of a graph pin: category ("bool", "struct", ...), sub-category and the type object.
struct STATEMACHINERUNTIME_API FEdGraphPinType
{
    DECLARE_STRUCT(FEdGraphPinType)

    FName PinCategory;
    FName PinSubCategory;
    TWeakObjectPtr<UObject> PinSubCategoryObject;
    bool bIsReference = false;
    bool bIsConst = false;
};

// A reference to a class member by owner, name and guid.
struct STATEMACHINERUNTIME_API FMemberReference
{
    DECLARE_STRUCT(FMemberReference)

    UObject* MemberParent = nullptr;
    FName MemberName;
    FGuid MemberGuid;
    bool bSelfContext = false;
};
