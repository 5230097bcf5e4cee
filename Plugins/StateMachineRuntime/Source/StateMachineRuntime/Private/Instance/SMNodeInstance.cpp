#include "Instance/SMNodeInstance.h"

#include "Blueprint/SMCompilerLog.h"
#include "Blueprint/SMEditorGraphNodeInterface.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Instance/SMInputUtils.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "Kismet/GameplayStatics.h"
#include "Nodes/SMGraphProperty_Base_Runtime.h"
#include "Nodes/SMNode_Base.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMState_Base.h"
#include "SMReflectionHelpers.h"
#include "SMUtils.h"

IMPLEMENT_CLASS(USMInstanceInterface, "/Script/StateMachineRuntime") {}

IMPLEMENT_CLASS(USMNodeInstance, "/Script/StateMachineRuntime", CLASS_Abstract | CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, bHasGameConstructionScripts, CPF_Edit);
    REFLECT_PROPERTY(Class, bEvalDefaultProperties, CPF_Edit);
    REFLECT_PROPERTY(Class, bAutoEvalExposedProperties, CPF_Edit);
    SMReflection::AddObjectReferenceAs(Class, TEXT("NodeIcon"), &USMNodeInstance::NodeIcon,
                                       UObject::StaticClass(), CPF_Edit);
    REFLECT_PROPERTY(Class, NodeIconSize, CPF_Edit);
    REFLECT_PROPERTY(Class, NodeIconTintColor, CPF_Edit);
    REFLECT_PROPERTY(Class, bResetVariablesOnInitialize, CPF_Edit);
    REFLECT_PROPERTY(Class, bIsThreadSafe, CPF_Edit);
    REFLECT_PROPERTY(Class, InputComponent, CPF_Transient);
    REFLECT_PROPERTY(Class, AutoReceiveInput, CPF_Edit);
    REFLECT_PROPERTY(Class, InputPriority, CPF_Edit);
    REFLECT_PROPERTY(Class, bBlockInput, CPF_Edit);
    REFLECT_PROPERTY(Class, TemplateGuid);

    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    REFLECT_FUNCTION(Class, OnRootStateMachineStart, {}, Event);
    REFLECT_FUNCTION(Class, OnRootStateMachineStop, {}, Event);
    REFLECT_FUNCTION(Class, GetTimeInState, {}, Event | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsInEndState, {}, Event | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasUpdated, {}, Event | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnPreCompileValidate, {TEXT("CompilerLog")}, Event);
    REFLECT_FUNCTION(Class, ConstructionScript, {}, Event);
    REFLECT_FUNCTION(Class, ResetVariables, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EvaluateGraphProperties, {TEXT("bTargetOnly")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetNodeIconSize, {}, Event | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetNodeIconTintColor, {}, Event | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetOwningEditorGraphNode, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsEditorExecution, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, WithExecutionEnvironment, {TEXT("ExecutionEnvironment")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetNodeDescriptionText, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetDisplayName, {TEXT("NewDisplayName")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetNodeColor, {TEXT("NewColor")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetNodeDescriptionText, {TEXT("NewDescription")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetUseCustomColor, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetUseCustomIcon, {TEXT("bValue")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetVariableHidden, {TEXT("VariableName"), TEXT("bSetHidden")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetVariableReadOnly, {TEXT("VariableName"), TEXT("bSetIsReadOnly")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetInputComponent, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsInitializedAndReadyForInputEvents, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnContextPawnControllerChanged, {TEXT("Pawn"), TEXT("NewController")}, FUNC_None);
    REFLECT_FUNCTION(Class, K2_TryGetOwningEditorGraphNode, {TEXT("EditorNode"), TEXT("IsValidNode")},
                     FUNC_BlueprintCallable);
}

void USMNodeInstance::NativeInitialize()
{
    bIsInitialized = true;
    InitializedFrame = GFrameCounter;
    if (AutoReceiveInput == ESMNodeInput::Disabled || !GetWorld() ||
        !FSMInputUtils::CanReceiveInput(GetClass()))
    {
        return;
    }
    APlayerController* Controller = nullptr;
    int32 Priority = InputPriority;
    bool bBlock = bBlockInput;
    bool bFollowController = false;
    if (AutoReceiveInput == ESMNodeInput::UseContextController)
    {
        Controller = FSMInputUtils::ControllerFromContext(GetContext());
        bFollowController = true;
    }
    else if (AutoReceiveInput == ESMNodeInput::UseOwningStateMachine)
    {
        const USMInstance* Owner = Cast<USMInstance>(GetOuter());
        if (!Owner)
        {
            return;
        }
        Controller = FSMInputUtils::InstanceInputController(*Owner);
        Priority = Owner->InputPriority;
        bBlock = Owner->bBlockInput;
        bFollowController = Owner->AutoReceiveInput == ESMStateMachineInput::UseContextController;
    }
    else
    {
        const int32 Index = static_cast<int32>(AutoReceiveInput) - static_cast<int32>(ESMNodeInput::Player0);
        Controller = UGameplayStatics::GetPlayerController(GetWorld(), Index);
    }
    if (bFollowController)
    {
        FSMInputUtils::BindControllerChange(this);
    }
    if (Controller)
    {
        FSMInputUtils::CreateInputComponent(Controller, this, InputComponent, Priority, bBlock,
                                            !Cast<APawn>(GetContext()));
    }
}

void USMNodeInstance::NativeShutdown()
{
    bIsInitialized = false;
    InitializedFrame = 0;
    if (UWorld* World = GetWorld())
    {
        FSMInputUtils::RemoveInputComponent(World, InputComponent);
    }
    FSMInputUtils::UnbindControllerChange(this);
}

bool USMNodeInstance::IsInitializedAndReadyForInputEvents() const
{
    return bIsInitialized && GFrameCounter != InitializedFrame;
}

void USMNodeInstance::OnContextPawnControllerChanged(APawn* Pawn, AController* NewController)
{
    if (!Pawn || Pawn != FSMInputUtils::FirstPawnOuter(this))
    {
        return;
    }
    FSMInputUtils::RebindInputComponent(GetWorld(), NewController, this, InputComponent, InputPriority,
                                        bBlockInput);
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

void USMNodeInstance::ResetVariables()
{
    USMInstance* Owner = Cast<USMInstance>(GetOuter());
    if (!Owner || !OwningNode)
    {
        return;
    }
    FName TemplateName;
    if (OwningNode->NodeInstance == this)
    {
        TemplateName = OwningNode->TemplateName;
    }
    else
    {
        const int32 Index = OwningNode->StackNodeInstances.Find(this);
        if (OwningNode->StackTemplateNames.IsValidIndex(Index))
        {
            TemplateName = OwningNode->StackTemplateNames[Index];
        }
    }
    const UObject* Template = FSMUtils::FindTemplate(Owner->GetClass(), TemplateName);
    if (!Template || Template == this || !Template->IsA(GetClass()))
    {
        return;
    }
    static const FName TemplateGuidName(TEXT("TemplateGuid"));
    for (TFieldIterator<FProperty> It(GetClass()); It; ++It)
    {
        const FProperty* Property = *It;
        if (Property->HasAnyPropertyFlags(CPF_InstancedReference) ||
            CastField<FDelegatePropertyBase>(Property))
        {
            continue;
        }
        if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
        {
            if ((Struct->Struct && Struct->Struct->IsChildOf(FSMGraphProperty_Base::StaticStruct())) ||
                Property->GetFName() == TemplateGuidName)
            {
                continue;
            }
        }
        Property->CopyCompleteValue_InContainer(this, Template);
    }
}

void USMNodeInstance::EvaluateGraphProperties(bool bTargetOnly)
{
    if (!OwningNode)
    {
        return;
    }
    if (bTargetOnly)
    {
        OwningNode->ExecuteGraphProperties(this, &TemplateGuid);
        return;
    }
    TArray<FGuid> Templates;
    OwningNode->TemplateVariableGraphProperties.GetKeys(Templates);
    for (const FGuid& Template : Templates)
    {
        OwningNode->ExecuteGraphProperties(this, &Template);
    }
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
