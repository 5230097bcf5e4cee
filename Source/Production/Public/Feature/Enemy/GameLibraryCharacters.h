// UGameLibraryCharacters: the characters inside a sphere or a capsule, and among them the enemies
// that can be qi-drained now. Each character is listed once, in the order the overlap query found
// it; the listed actors to ignore are never listed. A missing world gives an empty list.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class AActor;
class ACharacterAIBase;
class ACharacterBase;
class UWorld;

class PRODUCTION_API UGameLibraryCharacters : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibraryCharacters, UBlueprintFunctionLibrary)
public:
    static TArray<ACharacterBase*> GetAllCharactersInSphere(UWorld* World,
                                                            const TArray<AActor*>& ActorsToIgnore,
                                                            FVector Center, float Radius);
    static TArray<ACharacterBase*> GetAllCharactersInCapsule(UWorld* World,
                                                             const TArray<AActor*>& ActorsToIgnore,
                                                             FVector Center, float Radius, float HalfHeight);
    static TArray<ACharacterAIBase*>
    FindAllQiDrainableCharactersInSphere(UWorld* World, const TArray<AActor*>& ActorsToIgnore, FVector Center,
                                         float Radius);
    static TArray<ACharacterAIBase*>
    FindAllQiDrainableCharactersInCapsule(UWorld* World, const TArray<AActor*>& ActorsToIgnore,
                                          FVector Center, float Radius, float HalfHeight);
};
