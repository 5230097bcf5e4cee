// A header as engine and game headers write them: dynamic delegates over a class it only
// forward-declares (ForwardDeclaredTarget.h defines it). Any source may include it, one that
// includes UObject/Reflection.h too.
#pragma once

#include "CoreUObject.h"

class UTestLateTarget;

// Its signature is made where UTestLateTarget is complete (ForwardDeclaredTarget.cpp), so the
// holder can register a property of it without seeing the class (ForwardDeclaredDelegates.cpp).
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTestLateArrival, UTestLateTarget*, Target);
DECLARE_DYNAMIC_DELEGATE_SIGNATURE_ELSEWHERE(FOnTestLateArrival)

// Not reflected anywhere: declaring and holding it needs nothing of UTestLateTarget.
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FOnTestLateQuery, UTestLateTarget*, Target);

class UTestLateHolder : public UObject
{
    DECLARE_CLASS(UTestLateHolder, UObject)

    FOnTestLateArrival OnArrival;
    FOnTestLateQuery OnQuery;

    // Broadcasts where UTestLateTarget is only forward-declared.
    void Announce(UTestLateTarget* Target);
};
