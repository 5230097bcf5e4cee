/*
 * Base for components that drive an AI's logic: it finds the owning controller and blackboard,
 * holds the pause state and delivers AI messages. HandleMessage only queues a message, and
 * TickComponent later passes it to the observers whose name and request ID match. While paused,
 * messages stay queued and blackboard notifications are held back, until ResumeLogic lifts both.
 */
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

const FName UBrainComponent::AIMessage_MoveFinished(TEXT("MoveFinished"));
const FName UBrainComponent::AIMessage_RepathFailed(TEXT("RepathFailed"));
const FName UBrainComponent::AIMessage_QueryFinished(TEXT("QueryFinished"));

UBrainComponent::UBrainComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    // The engine calls InitializeComponent only on components that ask for it with this flag.
    bWantsInitializeComponent = true;
}

void UBrainComponent::OnRegister()
{
    Super::OnRegister();
    AIOwner = Cast<AAIController>(GetOwner());
    // A blackboard that is already set is kept, so running this again from InitializeComponent
    // does not replace it.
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
    // Only logs at this level and leaves the pause state and queued messages alone.
    UE_LOG(LogAIModule, Verbose, TEXT("%s: stopping logic (%s)"), *GetName(), *Reason);
}

void UBrainComponent::PauseLogic(const FString& Reason)
{
    UE_LOG(LogAIModule, Verbose, TEXT("%s: pausing logic (%s)"), *GetName(), *Reason);
    // A repeated pause stops here, so the blackboard is paused once however many times this is
    // called.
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
    // Resuming without an earlier pause leaves the blackboard untouched but still returns
    // Continue.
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

void UBrainComponent::HandleMessage(const FAIMessage& Message)
{
    // Delivery waits for the next unpaused tick, so observers are not called from inside the
    // sender.
    MessagesToProcess.Add(Message);
}

void UBrainComponent::RegisterMessageObserver(const void* Owner, FName MessageName, FAIRequestID RequestID,
                                              TFunction<void(const FAIMessage&)> Callback)
{
    MessageObservers.Add(FMessageObserver{Owner, MessageName, RequestID, MoveTemp(Callback)});
}

void UBrainComponent::UnregisterMessageObservers(const void* Owner)
{
    // Owner is compared by address only, and all observers registered under it go at once.
    MessageObservers.RemoveAll([Owner](const FMessageObserver& Observer) { return Observer.Owner == Owner; });
}

void UBrainComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (bIsPaused || MessagesToProcess.IsEmpty())
    {
        return;
    }
    // Takes the whole batch out first. A message posted by a callback lands in the emptied queue
    // and waits for a later tick, so the array being walked does not change.
    const TArray<FAIMessage> Messages = MoveTemp(MessagesToProcess);
    MessagesToProcess.Reset();
    for (const FAIMessage& Message : Messages)
    {
        // Observers may come and go while being told: take the matching ones first.
        TArray<TFunction<void(const FAIMessage&)>> Callbacks;
        for (const FMessageObserver& Observer : MessageObservers)
        {
            if (Observer.MessageName == Message.MessageName &&
                Observer.RequestID.IsEquivalent(Message.RequestID))
            {
                // Copies the function, so it stays usable even if an earlier callback removes its
                // observer from MessageObservers. Such an observer still gets this one message.
                Callbacks.Add(Observer.Callback);
            }
        }
        for (const auto& Callback : Callbacks)
        {
            Callback(Message);
        }
    }
}
