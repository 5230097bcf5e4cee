// The class that ForwardDeclaredDelegates.h only forward-declares.
#pragma once

#include "ForwardDeclaredDelegates.h"

#include <string>
#include <vector>

class UTestLateTarget : public UObject
{
    DECLARE_CLASS(UTestLateTarget, UObject)

    void HandleArrival(UTestLateTarget* Target);

    std::vector<std::string> Arrivals;
};
