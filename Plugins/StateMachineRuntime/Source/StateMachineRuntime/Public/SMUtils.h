// FSMUtils: helpers shared across the runtime.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/Guid.h"
#include "UObject/NameTypes.h"

#include "Containers/Set.h"

class FProperty;
class FSMGraphPropertyCache;
class FStructProperty;
class UClass;
class UObject;
class USMInstance;
class USMNodeInstance;
struct FSMExposedFunctionHandler;
struct FSMGraphProperty_Base_Runtime;
struct FSMNode_Base;

struct STATEMACHINERUNTIME_API FSMUtils
{
    // The guid of a text: every character above 127 counts as '?', the bytes are hashed with MD5
    // and the digest (as 32 lowercase hex digits) is read as a guid, each word four digest bytes
    // big-endian. Equal texts give equal guids on every run.
    static FGuid StringToGuidHash(const FString& Text);

    // The object named Name under the class default object of Class or of one of its super
    // classes (the templates of nodes and references); null otherwise.
    static UObject* FindTemplate(const UClass* Class, FName Name);

    // The node structure a struct property holds inside Container, or null when the property is
    // not a node property.
    static FSMNode_Base* NodeFromProperty(const FProperty* Property, void* Container);
    // Runs each resolved handler of the list on its target: the node instance for
    // SM_NodeInstance, the instance for SM_Graph. Unresolved and SM_None handlers, null targets
    // and targets being destroyed are skipped. Params is the function's parameter block (or null
    // for functions without parameters).
    static void ExecuteHandlerList(USMInstance* Instance, USMNodeInstance* NodeInstance,
                                   TArray<FSMExposedFunctionHandler>& Handlers, void* Params);
    // Whether the property holds a node structure.
    static bool IsNodeProperty(const FProperty* Property);

    // The graph-property members of Class, inherited ones included: struct members of the
    // graph-property family and arrays of them. Looked up in the cache first (a hit answers a
    // copy) and stored there on a miss; without a cache they are collected each time. True when
    // any was found.
    static bool FindGraphPropertyFields(const UClass* Class, TSet<FProperty*>& OutFields,
                                        FSMGraphPropertyCache* Cache = nullptr);
    // The graph properties Container (an object of Class) holds in those members, array
    // elements included, in member order.
    static void CollectGraphProperties(const UClass* Class, void* Container,
                                       TArray<FSMGraphProperty_Base_Runtime*>& OutProperties,
                                       FSMGraphPropertyCache* Cache = nullptr);
    // The state-machine struct members of Class (with Flags bit 0 also the inherited ones). When
    // none is found the search moves to the parent class while it is a generated state-machine
    // class, whose root guid is written to InOutRootGuid. True when any was found.
    static bool FindStateMachineProperties(const UClass* Class, TSet<FStructProperty*>& OutProperties,
                                           FGuid& InOutRootGuid, int32 Flags = 1);
};
