#include "Instance/SMNodeInstance.h"

#include "Blueprint/SMCompilerLog.h"
#include "Blueprint/SMEditorGraphNodeInterface.h"
#include "EngineGlobals.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "Nodes/SMNode_Base.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMState_Base.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMInstanceInterface, "/Script/StateMachineRuntime") {}

IMPLEMENT_CLASS(USMNodeInstance, "/Script/StateMachineRuntime", CLASS_Abstract | CLASS_ThreadSafe)
{
    Class.Property(TEXT("bHasGameConstructionScripts"), &USMNodeInstance::bHasGameConstructionScripts,
                   CPF_Edit);
    Class.Property(TEXT("bEvalDefaultProperties"), &USMNodeInstance::bEvalDefaultProperties, CPF_Edit);
    Class.Property(TEXT("bAutoEvalExposedProperties"), &USMNodeInstance::bAutoEvalExposedProperties,
                   CPF_Edit);
    SMReflection::AddObjectReferenceAs(Class, TEXT("NodeIcon"), &USMNodeInstance::NodeIcon,
                                       UObject::StaticClass(), CPF_Edit);
    Class.Property(TEXT("NodeIconSize"), &USMNodeInstance::NodeIconSize, CPF_Edit);
    Class.Property(TEXT("NodeIconTintColor"), &USMNodeInstance::NodeIconTintColor, CPF_Edit);
    Class.Property(TEXT("bResetVariablesOnInitialize"), &USMNodeInstance::bResetVariablesOnInitialize,
                   CPF_Edit);
    Class.Property(TEXT("bIsThreadSafe"), &USMNodeInstance::bIsThreadSafe, CPF_Edit);
    Class.Property(TEXT("InputComponent"), &USMNodeInstance::InputComponent, CPF_Transient);
    Class.Property(TEXT("AutoReceiveInput"), &USMNodeInstance::AutoReceiveInput, CPF_Edit);
    Class.Property(TEXT("InputPriority"), &USMNodeInstance::InputPriority, CPF_Edit);
    Class.Property(TEXT("bBlockInput"), &USMNodeInstance::bBlockInput, CPF_Edit);
    Class.Property(TEXT("TemplateGuid"), &USMNodeInstance::TemplateGuid);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    Class.Function(TEXT("OnRootStateMachineStart"), &USMNodeInstance::OnRootStateMachineStart, {}, Event);
    Class.Function(TEXT("OnRootStateMachineStop"), &USMNodeInstance::OnRootStateMachineStop, {}, Event);
    Class.Function(TEXT("GetTimeInState"), &USMNodeInstance::GetTimeInState, {}, Event | FUNC_BlueprintPure);
    Class.Function(TEXT("IsInEndState"), &USMNodeInstance::IsInEndState, {}, Event | FUNC_BlueprintPure);
    Class.Function(TEXT("HasUpdated"), &USMNodeInstance::HasUpdated, {}, Event | FUNC_BlueprintPure);
    Class.Function(TEXT("OnPreCompileValidate"), &USMNodeInstance::OnPreCompileValidate,
                   {TEXT("CompilerLog")}, Event);
    Class.Function(TEXT("ConstructionScript"), &USMNodeInstance::ConstructionScript, {}, Event);
    Class.Function(TEXT("GetNodeIconSize"), &USMNodeInstance::GetNodeIconSize, {},
                   Event | FUNC_BlueprintPure);
    Class.Function(TEXT("GetNodeIconTintColor"), &USMNodeInstance::GetNodeIconTintColor, {},
                   Event | FUNC_BlueprintPure);
    Class.Function(TEXT("GetOwningEditorGraphNode"), &USMNodeInstance::GetOwningEditorGraphNode, {},
                   FUNC_BlueprintPure);
    Class.Function(TEXT("K2_TryGetOwningEditorGraphNode"), &USMNodeInstance::K2_TryGetOwningEditorGraphNode,
                   {TEXT("EditorNode"), TEXT("IsValidNode")}, FUNC_BlueprintCallable);
}

void USMNodeInstance::NativeInitialize()
{
    bIsInitialized = true;
    InitializedFrame = GFrameCounter;
}

void USMNodeInstance::NativeShutdown()
{
    bIsInitialized = false;
    InitializedFrame = 0;
}

void USMNodeInstance::OnRootStateMachineStart()
{
    if (DispatchScriptEvent(this, TEXT("OnRootStateMachineStart")))
    {
        return;
    }
    OnRootStateMachineStart_Implementation();
}

void USMNodeInstance::OnRootStateMachineStop()
{
    if (DispatchScriptEvent(this, TEXT("OnRootStateMachineStop")))
    {
        return;
    }
    OnRootStateMachineStop_Implementation();
}

void USMNodeInstance::RunConstructionScript()
{
    if (bHasGameConstructionScripts)
    {
        ConstructionScript();
    }
}

float USMNodeInstance::GetTimeInState() const
{
    float Result = 0.0f;
    if (DispatchScriptEventWithResult(this, TEXT("GetTimeInState"), Result))
    {
        return Result;
    }
    return GetTimeInState_Implementation();
}

bool USMNodeInstance::IsInEndState() const
{
    bool bResult = false;
    if (DispatchScriptEventWithResult(this, TEXT("IsInEndState"), bResult))
    {
        return bResult;
    }
    return IsInEndState_Implementation();
}

bool USMNodeInstance::HasUpdated() const
{
    bool bResult = false;
    if (DispatchScriptEventWithResult(this, TEXT("HasUpdated"), bResult))
    {
        return bResult;
    }
    return HasUpdated_Implementation();
}

void USMNodeInstance::OnPreCompileValidate(USMCompilerLog* CompilerLog)
{
    if (DispatchScriptEvent(this, TEXT("OnPreCompileValidate"), CompilerLog))
    {
        return;
    }
    OnPreCompileValidate_Implementation(CompilerLog);
}

void USMNodeInstance::ConstructionScript()
{
    if (DispatchScriptEvent(this, TEXT("ConstructionScript")))
    {
        return;
    }
    ConstructionScript_Implementation();
}

UTexture2D* USMNodeInstance::GetNodeIcon() const
{
    return GetNodeIcon_Implementation();
}

FVector2D USMNodeInstance::GetNodeIconSize() const
{
    FVector2D Result;
    if (DispatchScriptEventWithResult(this, TEXT("GetNodeIconSize"), Result))
    {
        return Result;
    }
    return GetNodeIconSize_Implementation();
}

FLinearColor USMNodeInstance::GetNodeIconTintColor() const
{
    FLinearColor Result;
    if (DispatchScriptEventWithResult(this, TEXT("GetNodeIconTintColor"), Result))
    {
        return Result;
    }
    return GetNodeIconTintColor_Implementation();
}

float USMNodeInstance::GetTimeInState_Implementation() const
{
    return OwningNode ? OwningNode->TimeInState : 0.0f;
}

bool USMNodeInstance::IsInEndState_Implementation() const
{
    if (!OwningNode)
    {
        return false;
    }
    const FSMState_Base* State = OwningNode->AsStateBase();
    return State ? State->IsInEndState() : OwningNode->bIsInEndState;
}

bool USMNodeInstance::HasUpdated_Implementation() const
{
    return OwningNode && OwningNode->bHasUpdated;
}

UObject* USMNodeInstance::GetContext() const
{
    const USMInstance* Instance = Cast<USMInstance>(GetOuter());
    return Instance ? Instance->GetContext() : nullptr;
}

USMInstance* USMNodeInstance::GetStateMachineInstance(bool bTopMostInstance) const
{
    USMInstance* Instance = Cast<USMInstance>(GetOuter());
    return Instance && bTopMostInstance ? Instance->GetPrimaryReferenceOwner() : Instance;
}

USMStateMachineInstance* USMNodeInstance::GetOwningStateMachineNodeInstance() const
{
    FSMStateMachine* Owner = OwningNode ? OwningNode->GetOwnerNode() : nullptr;
    return Owner ? Cast<USMStateMachineInstance>(Owner->GetOrCreateNodeInstance()) : nullptr;
}

FGuid USMNodeInstance::GetGuid() const
{
    return OwningNode ? OwningNode->PathGuid : FGuid();
}

FString USMNodeInstance::GetNodeName() const
{
    return OwningNode ? OwningNode->NodeName : FString();
}

FVector2D USMNodeInstance::GetNodePosition() const
{
    return OwningNode ? OwningNode->NodePosition : FVector2D(0.0, 0.0);
}

TScriptInterface<ISMEditorGraphNodeInterface> USMNodeInstance::GetOwningEditorGraphNode() const
{
    return nullptr;
}

void USMNodeInstance::K2_TryGetOwningEditorGraphNode(
    TScriptInterface<ISMEditorGraphNodeInterface>& EditorNode, ESMValidEditorNode& IsValidNode) const
{
    EditorNode = nullptr;
    IsValidNode = ESMValidEditorNode::IsNotValidEditorNode;
}

bool USMNodeInstance::IsActive() const
{
    return OwningNode && OwningNode->IsActive();
}
