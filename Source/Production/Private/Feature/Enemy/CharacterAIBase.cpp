#include "Feature/Enemy/CharacterAIBase.h"

#include "GameFramework/Controller.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterAIBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EnemyRank, CPF_Edit | CPF_BlueprintVisible);
}

ACharacterAIBase::ACharacterAIBase() = default;

ACharacterAIBase::ACharacterAIBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void ACharacterAIBase::SetPoolActive(bool bNewActive)
{
    ApplyPoolActiveState(bNewActive);
    if (bNewActive)
    {
        if (!GetController() && AIControllerClass)
        {
            SpawnDefaultController();
        }
    }
    else if (AController* OldController = GetController())
    {
        DetachFromControllerPendingDestroy();
        OldController->Destroy();
    }
    Super::SetPoolActive(bNewActive);
}
