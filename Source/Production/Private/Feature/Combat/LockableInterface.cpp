#include "Feature/Combat/LockableInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULockableInterface, "/Script/Production")
{
    Class.Function(TEXT("GetFocusLocation"), &ILockableInterface::GetFocusLocation, {},
                   FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable);
}
