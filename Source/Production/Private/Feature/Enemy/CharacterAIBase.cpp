#include "Feature/Enemy/CharacterAIBase.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "GameFramework/Controller.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterAIBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EnemyRank, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WeaponTypeLeftHanded, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WeaponTypeRightHanded, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Behavior, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, VoiceLines, CPF_Edit);
    REFLECT_FUNCTION(Class, GetEnemyRank, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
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

USoundSubtitleSetAsset* ACharacterAIBase::FindVoiceLine(const FGameplayTag& Tag) const
{
    USoundSubtitleSetAsset* const* Line = VoiceLines.Find(Tag);
    return Line ? *Line : nullptr;
}
