// USMBlueprintUtils: the static function library through which content and the game create
// state-machine instances.
//
// Rules a caller must know:
// - Creation answers null, and makes nothing, for a class that is not a USMInstance class, a
//   null context, or a template whose class is not exactly the requested class.
// - The new instance's outer is the context. With bInitializeNow it is initialised at once with
//   the context; otherwise the caller initialises it before starting it.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

class USMInstance;

class USMBlueprintUtils : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(USMBlueprintUtils, UBlueprintFunctionLibrary)

public:
    static USMInstance* CreateStateMachineInstance(UClass* StateMachineClass, UObject* Context,
                                                   bool bInitializeNow);
    static USMInstance* CreateStateMachineInstanceFromTemplate(UClass* StateMachineClass, UObject* Context,
                                                               USMInstance* Template, bool bInitializeNow);
};
