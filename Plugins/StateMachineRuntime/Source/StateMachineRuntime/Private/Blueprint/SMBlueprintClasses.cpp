/*
 * Registers the blueprint classes, the class and connection rules, the validators and the
 * description structs with reflection, each under the StateMachineRuntime script package.
 * USMCompilerLog also gets its method bodies here, and they do nothing.
 */
#include "Blueprint/SMBlueprint.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMCompilerLog.h"
#include "Blueprint/SMConnectionValidator.h"
#include "Blueprint/SMNodeBlueprint.h"
#include "Blueprint/SMNodeBlueprintGeneratedClass.h"
#include "Blueprint/SMNodeClassRule.h"
#include "Blueprint/SMNodeDescription.h"
#include "Blueprint/SMNodeWidgetInfo.h"
#include "Instance/SMNodeInstance.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMStateMachineInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMBlueprintGeneratedClass, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Class, RootGuid);
}

// The empty body registers the class without properties of its own.
IMPLEMENT_CLASS(USMNodeBlueprintGeneratedClass, "/Script/StateMachineRuntime") {}

IMPLEMENT_CLASS(USMBlueprint, "/Script/StateMachineRuntime")
{
    // Sets the config name to Engine for this class; USMNodeBlueprint below is registered with the
    // same name and version properties.
    Class.ConfigName(TEXT("Engine"));
    REFLECT_PROPERTY(Class, AssetVersion);
    REFLECT_PROPERTY(Class, PluginVersion);
}

IMPLEMENT_CLASS(USMNodeBlueprint, "/Script/StateMachineRuntime")
{
    Class.ConfigName(TEXT("Engine"));
    REFLECT_PROPERTY(Class, AssetVersion);
    REFLECT_PROPERTY(Class, PluginVersion);
}

IMPLEMENT_CLASS(USMCompilerLog, "/Script/StateMachineRuntime") {}

// Accepts a message and drops it. The parameter names are commented out because the body reads
// none of them.
void USMCompilerLog::Log(ESMCompilerLogType /*Severity*/, const FString& /*Message*/) const {}

// Has no effect either, so a caller gets no sign that a property message went unrecorded.
void USMCompilerLog::LogProperty(FName /*PropertyName*/, const USMNodeInstance* /*NodeInstance*/,
                                 const FString& /*Message*/, ESMCompilerLogType /*Severity*/,
                                 bool /*bHighlight*/, bool /*bSilent*/, int32 /*ArrayIndex*/) const
{
}

// Holds the two switches of a class rule; the state, state machine and transition rules below
// register one class property apiece.
IMPLEMENT_STRUCT(FSMNodeClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, bIncludeChildren);
    REFLECT_PROPERTY(Struct, bNOT);
}

IMPLEMENT_STRUCT(FSMStateClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, StateClass);
}

IMPLEMENT_STRUCT(FSMStateMachineClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, StateMachineClass);
}

IMPLEMENT_STRUCT(FSMTransitionClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, TransitionClass);
}

// Describes a connection by its two end states and the state machine it lies in.
IMPLEMENT_STRUCT(FSMNodeConnectionRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, FromState);
    REFLECT_PROPERTY(Struct, ToState);
    REFLECT_PROPERTY(Struct, InStateMachine);
}

IMPLEMENT_STRUCT(FSMConnectionValidator, "/Script/StateMachineRuntime") {}

// Keeps inbound and outbound rules apart, so the two directions can be restricted independently.
IMPLEMENT_STRUCT(FSMStateConnectionValidator, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, AllowedInboundStates);
    REFLECT_PROPERTY(Struct, AllowedOutboundStates);
    REFLECT_PROPERTY(Struct, AllowedInStateMachines);
}

IMPLEMENT_STRUCT(FSMTransitionConnectionValidator, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, AllowedConnections);
}

// Combines lists of allowed node classes with switches for references, parents and nested state
// machines.
IMPLEMENT_STRUCT(FSMStateMachineNodePlacementValidator, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, AllowedStates);
    REFLECT_PROPERTY(Struct, AllowedTransitions);
    REFLECT_PROPERTY(Struct, bAllowReferences);
    REFLECT_PROPERTY(Struct, bAllowParents);
    REFLECT_PROPERTY(Struct, bAllowSubStateMachines);
    REFLECT_PROPERTY(Struct, DefaultSubStateMachineClass);
}

IMPLEMENT_STRUCT(FSMNodeDescription, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, Name);
    REFLECT_PROPERTY(Struct, Category);
    REFLECT_PROPERTY(Struct, Description);
}

IMPLEMENT_STRUCT(FSMNodeWidgetInfo, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMTextDisplayWidgetInfo, "/Script/StateMachineRuntime") {}
