// USMBlueprintUtils: the static function library through which content and the game create
// state-machine instances.
//
// Rules a caller must know:
// - Creation answers null, and makes nothing, for a class that is not a USMInstance class, a
//   null context, or a template whose class is not exactly the requested class.
// - The new instance's outer is the context. With bInitializeNow it is initialised at once with
//   the context; otherwise the caller initialises it before starting it.
// - The K2_ forms are the script-callable ones. K2_CreateStateMachineInstanceAsync answers the
//   new instance at once, uninitialised, and registers a latent action (in the context's world,
//   else the callback target's) that initialises it and resumes the calling graph once the
//   initialisation has ended (without a callback target it initialises the instance all the
//   same and resumes nothing). Without any world there is no frame to resume in: the instance is
//   then initialised at once and nothing is registered.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"

class USMInstance;
struct FLatentActionInfo;

class STATEMACHINERUNTIME_API USMBlueprintUtils : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(USMBlueprintUtils, UBlueprintFunctionLibrary)

public:
    static USMInstance* CreateStateMachineInstance(UClass* StateMachineClass, UObject* Context,
                                                   bool bInitializeNow);
    static USMInstance* CreateStateMachineInstanceFromTemplate(UClass* StateMachineClass, UObject* Context,
                                                               USMInstance* Template, bool bInitializeNow);

    static USMInstance* K2_CreateStateMachineInstance(UClass* StateMachineClass, UObject* Context,
                                                      bool bInitializeNow);
    static USMInstance* K2_CreateStateMachineInstancePure(UClass* StateMachineClass, UObject* Context,
                                                          bool bInitializeNow);
    static USMInstance* K2_CreateStateMachineInstanceAsync(UClass* StateMachineClass, UObject* Context,
                                                           FLatentActionInfo LatentInfo);
};
