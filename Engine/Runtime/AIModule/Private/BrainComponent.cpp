#include "BrainComponent.h"

#include "AIController.h"
#include "AIModuleLog.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBrainComponent, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, StopLogic, {TEXT("Reason")});
    REFLECT_FUNCTION(Class, IsRunning);
    REFLECT_FUNCTION(Class, IsPaused);
}

UBrainComponent::UBrainComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    bWantsInitializeComponent = true;
}

void UBrainComponent::OnRegister()
{
    Super::OnRegister();
    AIOwner = Cast<AAIController>(GetOwner());
    if (!BlackboardComp && AIOwner)
    {
        BlackboardComp = AIOwner->GetBlackboardComponent();
    }
}

void UBrainComponent::InitializeComponent()
{
    Super::InitializeComponent();
    OnRegister();
}

void UBrainComponent::StopLogic(const FString& Reason)
{
    UE_LOG(LogAIModule, Verbose, TEXT("%s: stopping logic (%s)"), *GetName(), *Reason);
}

void UBrainComponent::PauseLogic(const FString& Reason)
{
    UE_LOG(LogAIModule, Verbose, TEXT("%s: pausing logic (%s)"), *GetName(), *Reason);
    if (bIsPaused)
    {
        return;
    }
    bIsPaused = true;
    if (BlackboardComp)
    {
        BlackboardComp->PauseObserverNotifications();
    }
}

EAILogicResuming::Type UBrainComponent::ResumeLogic(const FString& Reason)
{
    UE_LOG(LogAIModule, Verbose, TEXT("%s: resuming logic (%s)"), *GetName(), *Reason);
    if (bIsPaused)
    {
        bIsPaused = false;
        if (BlackboardComp)
        {
            BlackboardComp->ResumeObserverNotifications(true);
        }
    }
    return EAILogicResuming::Continue;
}

UBlackboardComponent* UBrainComponent::GetBlackboardComponent() const
{
    return BlackboardComp;
}

AAIController* UBrainComponent::GetAIOwner() const
{
    return AIOwner;
}
