// Registers and broadcasts with UTestLateTarget known only by its forward declaration.
#include "ForwardDeclaredDelegates.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTestLateHolder, "/Script/CoreUObjectTests")
{
    Class.Property(TEXT("OnArrival"), &UTestLateHolder::OnArrival);
}

void UTestLateHolder::Announce(UTestLateTarget* Target)
{
    OnArrival.Broadcast(Target);
}
