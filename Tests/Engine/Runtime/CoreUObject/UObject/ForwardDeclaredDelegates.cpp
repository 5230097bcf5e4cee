// Registers and broadcasts with UTestLateTarget known only by its forward declaration.
#include "ForwardDeclaredDelegates.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTestLateHolder, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, OnArrival);
}

void UTestLateHolder::Announce(UTestLateTarget* Target)
{
    OnArrival.Broadcast(Target);
}
