/*
 * Looks up the player data row for an actor through the traversal config ID it supplies, and gives
 * null if the actor lacks the interface or no character config exists.
 */
#include "Feature/Traversal/TraversalOwnerInterface.h"

#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTraversalOwnerInterface, "/Script/Production") {}

const PlayerDataTable* ITraversalOwnerInterface::FindTraversalRow(const AActor* Owner)
{
    const ITraversalOwnerInterface* Traversal = Cast<ITraversalOwnerInterface>(Owner);
    const UCharacterDataAsset* Config = Traversal ? FGameCoreLibrary::GetCharacterConfig() : nullptr;
    // Config can be set only when Traversal is, so one test covers both.
    return Config ? Config->GetDataRow<PlayerDataTable>(EDataTableConfigType::Player,
                                                        Traversal->GetTraversalConfigID(), FString())
                  : nullptr;
}
