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
    Class.Property(TEXT("RootGuid"), &USMBlueprintGeneratedClass::RootGuid);
}

IMPLEMENT_CLASS(USMNodeBlueprintGeneratedClass, "/Script/StateMachineRuntime") {}

IMPLEMENT_CLASS(USMBlueprint, "/Script/StateMachineRuntime")
{
    Class.ConfigName(TEXT("Engine"));
    Class.Property(TEXT("AssetVersion"), &USMBlueprint::AssetVersion);
    Class.Property(TEXT("PluginVersion"), &USMBlueprint::PluginVersion);
}

IMPLEMENT_CLASS(USMNodeBlueprint, "/Script/StateMachineRuntime")
{
    Class.ConfigName(TEXT("Engine"));
    Class.Property(TEXT("AssetVersion"), &USMNodeBlueprint::AssetVersion);
    Class.Property(TEXT("PluginVersion"), &USMNodeBlueprint::PluginVersion);
}

IMPLEMENT_CLASS(USMCompilerLog, "/Script/StateMachineRuntime") {}

void USMCompilerLog::Log(ESMCompilerLogType /*Severity*/, const FString& /*Message*/) const {}

void USMCompilerLog::LogProperty(FName /*PropertyName*/, const USMNodeInstance* /*NodeInstance*/,
                                 const FString& /*Message*/, ESMCompilerLogType /*Severity*/,
                                 bool /*bHighlight*/, bool /*bSilent*/, int32 /*ArrayIndex*/) const
{
}

IMPLEMENT_STRUCT(FSMNodeClassRule, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("bIncludeChildren"), &FSMNodeClassRule::bIncludeChildren);
    Struct.Property(TEXT("bNOT"), &FSMNodeClassRule::bNOT);
}

IMPLEMENT_STRUCT(FSMStateClassRule, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("StateClass"), &FSMStateClassRule::StateClass);
}

IMPLEMENT_STRUCT(FSMStateMachineClassRule, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("StateMachineClass"), &FSMStateMachineClassRule::StateMachineClass);
}

IMPLEMENT_STRUCT(FSMTransitionClassRule, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("TransitionClass"), &FSMTransitionClassRule::TransitionClass);
}

IMPLEMENT_STRUCT(FSMNodeConnectionRule, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("FromState"), &FSMNodeConnectionRule::FromState);
    Struct.Property(TEXT("ToState"), &FSMNodeConnectionRule::ToState);
    Struct.Property(TEXT("InStateMachine"), &FSMNodeConnectionRule::InStateMachine);
}

IMPLEMENT_STRUCT(FSMConnectionValidator, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMStateConnectionValidator, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("AllowedInboundStates"), &FSMStateConnectionValidator::AllowedInboundStates);
    Struct.Property(TEXT("AllowedOutboundStates"), &FSMStateConnectionValidator::AllowedOutboundStates);
    Struct.Property(TEXT("AllowedInStateMachines"), &FSMStateConnectionValidator::AllowedInStateMachines);
}

IMPLEMENT_STRUCT(FSMTransitionConnectionValidator, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("AllowedConnections"), &FSMTransitionConnectionValidator::AllowedConnections);
}

IMPLEMENT_STRUCT(FSMStateMachineNodePlacementValidator, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("AllowedStates"), &FSMStateMachineNodePlacementValidator::AllowedStates);
    Struct.Property(TEXT("AllowedTransitions"), &FSMStateMachineNodePlacementValidator::AllowedTransitions);
    Struct.Property(TEXT("bAllowReferences"), &FSMStateMachineNodePlacementValidator::bAllowReferences);
    Struct.Property(TEXT("bAllowParents"), &FSMStateMachineNodePlacementValidator::bAllowParents);
    Struct.Property(TEXT("bAllowSubStateMachines"),
                    &FSMStateMachineNodePlacementValidator::bAllowSubStateMachines);
    Struct.Property(TEXT("DefaultSubStateMachineClass"),
                    &FSMStateMachineNodePlacementValidator::DefaultSubStateMachineClass);
}

IMPLEMENT_STRUCT(FSMNodeDescription, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("Name"), &FSMNodeDescription::Name);
    Struct.Property(TEXT("Category"), &FSMNodeDescription::Category);
    Struct.Property(TEXT("Description"), &FSMNodeDescription::Description);
}

IMPLEMENT_STRUCT(FSMNodeWidgetInfo, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMTextDisplayWidgetInfo, "/Script/StateMachineRuntime") {}
