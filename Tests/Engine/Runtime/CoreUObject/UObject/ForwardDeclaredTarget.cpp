/*
 * Makes the delegate signature where UTestLateTarget is complete, and records each arrival by
 * name, a null one as "null".
 */
#include "ForwardDeclaredTarget.h"

#include "UObject/Reflection.h"

IMPLEMENT_DYNAMIC_DELEGATE_SIGNATURE(FOnTestLateArrival)

IMPLEMENT_CLASS(UTestLateTarget, "/Script/CoreUObjectTests")
{
    REFLECT_FUNCTION(Class, HandleArrival, {TEXT("Target")});
}

void UTestLateTarget::HandleArrival(UTestLateTarget* Target)
{
    Arrivals.push_back(Target ? Target->GetName().ToStdString() : std::string("null"));
}
