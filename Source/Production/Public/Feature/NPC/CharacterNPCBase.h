// ACharacterNPCBase: a person the player can talk to. It derives from the engine character, not
// from the game's character base. So far it has its speak socket and the look-at box: while the
// player stands in the box, the NPC's anim instance turns head (and body) toward the player.
//
// Rules a caller must know:
// - The look-at box's handlers are bound at begin play and unbound at end play.
// - The look-at needs the mesh's anim instance to be a UAnimInstanceCharacterNPCBase; with any
//   other anim instance the box does nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/SpeakableActorInterface.h"
#include "GameFramework/Character.h"

class UAnimInstanceCharacterNPCBase;
class UBoxComponent;
class UPrimitiveComponent;
struct FHitResult;

class PRODUCTION_API ACharacterNPCBase : public ACharacter, public ISpeakableActorInterface
{
    DECLARE_CLASS(ACharacterNPCBase, ACharacter)
public:
    ACharacterNPCBase();
    explicit ACharacterNPCBase(const FObjectInitializer& ObjectInitializer);

    static constexpr const TCHAR* LookAtTriggerProfile = TEXT("TriggerBoxPreset");

    FName SpeakSocketName = FName(TEXT("SpeakSocket"));
    UBoxComponent* LookAtTargetTriggerBoxComponent = nullptr;
    float LookAtTargetHeadAlphaTarget = 1.0f;
    float LookAtTargetBodyAlphaTarget = 0.0f;
    float LookAtTargetHeightOffset = 50.0f;
    float LookAtTargetInterpDuration = 1.0f;
    bool bKeepLookAtDuringDialogue = true;
    FName LookAtTargetBoneName = FName(TEXT("Head_Jnt"));

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    UAnimInstanceCharacterNPCBase* GetAnimInstanceCharacterNPCBase() const;
    bool GetSpeakSlotNameAttached(FName& OutSlotName, USceneComponent*& OutAttachComponent) const override;

    // The player entering the box becomes the look-at target; leaving it ends the look-at.
    void LookAtTargetTriggerBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                            bool bFromSweep, const FHitResult& SweepResult);
    void LookAtTargetTriggerBoxEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                          UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
};
