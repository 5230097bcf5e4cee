// The command component's side that reaches other enemies: sending through the world's command
// manager and registering its enemy as a receiver.
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"

namespace
{
// The list of the priority in the component's world, when its owner is an enemy; null otherwise.
CommandTargetArray* RegistrationList(const UCommandComponent& Component, ECommandPriority Priority,
                                     ACharacterAIBase*& OutEnemy)
{
    UCommandManagerSubsystem* Manager = UCommandManagerSubsystem::Get(&Component);
    // OutEnemy is written even when null is returned, so callers should go by the returned list.
    OutEnemy = Cast<ACharacterAIBase>(Component.GetOwner());
    if (!Manager || !OutEnemy)
    {
        return nullptr;
    }
    return Manager->FindTargets(Priority);
}
} // namespace

// Returns true when at least one target was chosen, whatever the receivers then do with the
// command.
bool UCommandComponent::SendCommand(const SendCommandParams& Params)
{
    UCommandManagerSubsystem* Manager = UCommandManagerSubsystem::Get(this);
    if (!Manager)
    {
        return false;
    }
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Targets = Manager->GetValidCommandTargets(Params);
    // One set of data serves the whole loop, so the receivers share the same CommandParams object
    // and should not treat it as their own.
    CommandData Data;
    Data.CommandName = Params.CommandName;
    Data.CommandPriority = Params.CommandPriority;
    Data.NewCommandPolicy = Params.NewCommandPolicy;
    Data.CommandParams = Params.CommandParams;
    for (const TWeakObjectPtr<ACharacterAIBase>& Target : Targets)
    {
        // An earlier receiver's reaction may have removed this enemy, so it is resolved again just
        // before delivery.
        ACharacterAIBase* Enemy = Target.Get();
        if (UCommandComponent* Receiver = Enemy ? Enemy->GetCommandComponent() : nullptr)
        {
            Receiver->ReceiveCommand(Data);
        }
    }
    return !Targets.IsEmpty();
}

// Lists are kept per priority: an enemy registered only for High is not found by a command of
// another priority. Registering twice leaves one entry.
void UCommandComponent::RegisterAsCommandTarget(ECommandPriority Priority)
{
    ACharacterAIBase* Enemy = nullptr;
    CommandTargetArray* List = RegistrationList(*this, Priority, Enemy);
    if (!List)
    {
        return;
    }
    const TWeakObjectPtr<ACharacterAIBase> Entry(Enemy);
    if (!List->Targets.Contains(Entry))
    {
        List->Targets.Add(Entry);
    }
}

void UCommandComponent::UnregisterAsCommandTarget(ECommandPriority Priority)
{
    ACharacterAIBase* Enemy = nullptr;
    CommandTargetArray* List = RegistrationList(*this, Priority, Enemy);
    // A list is returned only together with an enemy, which is why Enemy can be dereferenced in
    // the second test.
    if (!List || !Enemy->GetCommandComponent())
    {
        return;
    }
    const TWeakObjectPtr<ACharacterAIBase> Entry(Enemy);
    List->Targets.RemoveAll([&Entry](const TWeakObjectPtr<ACharacterAIBase>& Each) { return Each == Entry; });
}
