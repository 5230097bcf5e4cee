#include "Feature/Narrative/Cutscene/CutsceneAnchor.h"

#include "Components/ArrowComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACutsceneAnchor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnchorName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ArrowComponent, CPF_BlueprintVisible | CPF_InstancedReference);
}

IMPLEMENT_CLASS(ACutsceneRoot, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnchorName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bSameSublevel, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ArrowComponent, CPF_BlueprintVisible | CPF_InstancedReference);
}

namespace
{
UArrowComponent* MakeArrow(AActor& Owner, const FLinearColor& Color)
{
    UArrowComponent* Arrow = Owner.CreateDefaultSubobject<UArrowComponent>(TEXT("ArrowComponent"));
    Arrow->ArrowSize = 5.0f;
    Arrow->ArrowLength = 150.0f;
    Arrow->SetArrowColor(Color);
    Owner.SetRootComponent(Arrow);
    return Arrow;
}
} // namespace

ACutsceneAnchor::ACutsceneAnchor()
{
    PrimaryActorTick.bCanEverTick = false;
    ArrowComponent = MakeArrow(*this, FLinearColor(0.0f, 0.0f, 1.0f, 1.0f));
}

ACutsceneRoot::ACutsceneRoot()
{
    PrimaryActorTick.bCanEverTick = false;
    ArrowComponent = MakeArrow(*this, FLinearColor(1.0f, 0.0f, 1.0f, 1.0f));
}

void ACutsceneRoot::BeginPlay()
{
    Super::BeginPlay();
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    for (ACutsceneAnchor* Anchor : TActorRange<ACutsceneAnchor>(World))
    {
        if (Anchor->AnchorName == AnchorName && (!bSameSublevel || Anchor->GetLevel() == GetLevel()))
        {
            AttachToActor(Anchor, FAttachmentTransformRules::SnapToTargetIncludingScale);
        }
    }
}
