/*
 * Gives a pooled actor a geometry collection body that can be broken and then rebuilt from its
 * original asset. BeginPlay saves the body's collision, object state and damage settings; when the
 * actor's pool play ends, ResetDestruction destroys the body, makes a new one and writes the saved
 * settings onto it. BeginPlay therefore has to run before a reset, or the new body gets whatever
 * the saved fields held until then.
 */
#include "Feature/Encounter/Pool/DestructiblePooledActor.h"

#include "GeometryCollection/GeometryCollectionComponent.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogDestructiblePool, Log, All);

IMPLEMENT_CLASS(ADestructiblePooledActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GeometryCollectionComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OriginalGeometryCollection, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ResetDestruction, {}, FUNC_BlueprintCallable);
}

// Keeps the parent from creating a subobject named DefaultSceneRoot, since the geometry collection
// is to be the root.
ADestructiblePooledActor::ADestructiblePooledActor()
    : ADestructiblePooledActor(FObjectInitializer::Get().DoNotCreateDefaultSubobject(FName(TEXT("DefaultSceneRoot"))))
{
}

ADestructiblePooledActor::ADestructiblePooledActor(const FObjectInitializer& ObjectInitializer)
{
    // The initializer in effect already knows the body replaces the pooled actor's scene root.
    (void)ObjectInitializer;
    GeometryCollectionComponent =
        CreateDefaultSubobject<UGeometryCollectionComponent>(TEXT("UGeometryCollectionComp"));
    SetRootComponent(GeometryCollectionComponent);
}

void ADestructiblePooledActor::BeginPlay()
{
    Super::BeginPlay();
    if (!GeometryCollectionComponent)
    {
        return;
    }
    // These four values live on the actor because the component they come from does not survive a
    // reset.
    CollisionObjectType = GeometryCollectionComponent->GetCollisionObjectType();
    CollisionResponses = GeometryCollectionComponent->GetCollisionResponseToChannels();
    ObjectStateType = GeometryCollectionComponent->ObjectType;
    DamagePropagationData = GeometryCollectionComponent->DamagePropagationData;
}

void ADestructiblePooledActor::ResetDestruction()
{
    // Without an original asset the broken body stays as it is, because there would be nothing to
    // fill a new one with.
    if (!GeometryCollectionComponent || !OriginalGeometryCollection)
    {
        return;
    }
    // The new body takes the old one's place, and the components attached to it follow.
    const FTransform BodyTransform = GeometryCollectionComponent->GetComponentTransform();
    // Taken as a copy before the destroy, which detaches the children and so changes the
    // component's own list.
    const TArray<USceneComponent*> Children = GeometryCollectionComponent->GetAttachChildren();
    GeometryCollectionComponent->DestroyComponent();
    GeometryCollectionComponent = NewObject<UGeometryCollectionComponent>(this);
    if (!GeometryCollectionComponent)
    {
        UE_LOG(LogDestructiblePool, Warning, TEXT("%s: no new body could be made; the actor is left without one"),
               *GetName());
        return;
    }
    SetRootComponent(GeometryCollectionComponent);
    GeometryCollectionComponent->SetWorldTransform(BodyTransform);
    GeometryCollectionComponent->RegisterComponent();
    for (USceneComponent* Child : Children)
    {
        // A child may have died with the old body or belong to another actor; those are not
        // attached again.
        if (IsValid(Child) && Child->GetOwner() == this)
        {
            Child->AttachToComponent(GeometryCollectionComponent,
                                     FAttachmentTransformRules::KeepWorldTransform);
        }
    }
    GeometryCollectionComponent->SetRestCollection(OriginalGeometryCollection, true);
    GeometryCollectionComponent->SetSimulatePhysics(false);
    GeometryCollectionComponent->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    GeometryCollectionComponent->ObjectType = ObjectStateType;
    GeometryCollectionComponent->SetCollisionObjectType(CollisionObjectType);
    GeometryCollectionComponent->SetCollisionResponseToChannels(CollisionResponses);
    GeometryCollectionComponent->DamagePropagationData = DamagePropagationData;
    // Comes after the settings above, so the physics state is built from the restored values.
    GeometryCollectionComponent->RecreatePhysicsState();
}

void ADestructiblePooledActor::EVENT_OnPoolEndPlay_Implementation()
{
    // Runs before the parent's handling, so the parent already finds the new body in place.
    ResetDestruction();
    Super::EVENT_OnPoolEndPlay_Implementation();
}
