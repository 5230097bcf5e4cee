/*
 * Works out how much longer the spring arm must be for a list of extra actors to fit in the
 * viewport. The list holds weak references; Update drops the dead ones, picks those in range and
 * writes the resulting addition to the shared camera state. The computation tests points of each
 * target against the present view and, if some lie outside, searches by halving for an addition
 * that brings them in. Deactivation sets the addition back to zero.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerIncludeTarget.h"

#include "Camera/CameraComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "Math/RotationMatrix.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(UPlayerCameraControllerIncludeTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IncludeTargets, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, AddIncludeTarget, {"Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveIncludeTarget, {"Actor"}, FUNC_BlueprintCallable);
}

namespace
{
// The camera's view as the include test sees it.
struct FIncludeFrame
{
    FVector Location;
    FVector Forward;
    FVector Right;
    FVector Up;
    // Tangents of half the view angles: at a depth D the view is 2 * D * TanHorizontal wide and 2
    // * D * TanVertical high.
    double TanHorizontal = 0.0;
    double TanVertical = 0.0;
    // Margins are fractions of the viewport, from 0 to 0.5 after ClampMargin.
    double MarginTop = 0.0;
    double MarginBottom = 0.0;
    double MarginHorizontal = 0.0;

    // Projects the point to viewport fractions as seen from the camera moved by Offset; X runs
    // from left to right and Y from top to bottom. At depth 200, 100 to the right and with
    // TanHorizontal 1, X is 100 / 400 + 0.5 = 0.75, which a horizontal margin of 0.2 accepts and
    // one of 0.3 rejects.
    bool Holds(const FVector& Point, const FVector& Offset) const
    {
        const FVector Delta = Point - (Location + Offset);
        const double Depth = FVector::DotProduct(Delta, Forward);
        // A point level with the camera would divide by zero and one behind it would be mirrored
        // into view. The negated test also rejects a depth that is not a number.
        if (!(Depth > 0.0))
        {
            return false;
        }
        const double X = FVector::DotProduct(Delta, Right) / (2.0 * Depth * TanHorizontal) + 0.5;
        const double Y = 0.5 - FVector::DotProduct(Delta, Up) / (2.0 * Depth * TanVertical);
        return X >= MarginHorizontal && X <= 1.0 - MarginHorizontal && Y >= MarginTop && Y <= 1.0 - MarginBottom;
    }
};

double ClampMargin(float Margin)
{
    // With both opposite margins at 0.5 only the centre line is left; larger ones would leave no
    // range that a point could meet.
    return FMath::Clamp(static_cast<double>(Margin), 0.0, 0.5);
}
} // namespace

void UPlayerCameraControllerIncludeTarget::AddIncludeTarget(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    // An actor is listed once however often it is added, so one removal is enough.
    for (const TWeakObjectPtr<AActor>& Entry : IncludeTargets)
    {
        if (Entry.Get() == Actor)
        {
            return;
        }
    }
    IncludeTargets.Add(Actor);
}

void UPlayerCameraControllerIncludeTarget::RemoveIncludeTarget(AActor* Actor)
{
    // Runs backward because RemoveAt moves the later entries down, and a forward loop would skip
    // one.
    for (int32 Index = IncludeTargets.Num() - 1; Index >= 0; --Index)
    {
        if (IncludeTargets[Index].Get() == Actor)
        {
            IncludeTargets.RemoveAt(Index);
        }
    }
}

bool UPlayerCameraControllerIncludeTarget::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera || (Camera->CameraMode != EPlayerCameraMode::LockTarget && !Camera->bAutoTargeting))
    {
        return false;
    }
    for (const TWeakObjectPtr<AActor>& Target : IncludeTargets)
    {
        if (Target.IsValid())
        {
            return true;
        }
    }
    return false;
}

void UPlayerCameraControllerIncludeTarget::Update(float DeltaTime)
{
    UPlayerCameraControllerBase::Update(DeltaTime);
    for (int32 Index = IncludeTargets.Num() - 1; Index >= 0; --Index)
    {
        if (!IncludeTargets[Index].IsValid())
        {
            IncludeTargets.RemoveAt(Index);
        }
    }
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!IsActive() || !Camera)
    {
        return;
    }
    const float Range = Camera->IncludeTargetParams.ActivationRange;
    const FVector PlayerLocation = FGameCoreLibrary::ActorLocation(Camera->GetOwner());
    TArray<AActor*> InRange;
    for (const TWeakObjectPtr<AActor>& Entry : IncludeTargets)
    {
        AActor* Target = Entry.Get();
        // A range of 0 or less means no distance limit.
        if (Target && (Range <= 0.0f || FVector::Distance(FGameCoreLibrary::ActorLocation(Target), PlayerLocation) <=
                                            static_cast<double>(Range)))
        {
            InRange.Add(Target);
        }
    }
    // Being active needs only a live target, not one in range, so the addition is written as 0
    // here when all of them are too far away.
    Camera->CameraState.DesiredArmAddition = InRange.IsEmpty() ? 0.0f : ComputeIncludeAddition(InRange);
}

void UPlayerCameraControllerIncludeTarget::OnDeactivated()
{
    if (UPlayerCameraComponent* Camera = GetPlayerCameraComponent())
    {
        Camera->CameraState.DesiredArmAddition = 0.0f;
    }
}

float UPlayerCameraControllerIncludeTarget::ComputeIncludeAddition(const TArray<AActor*>& Targets) const
{
    // Counts the rounds of fit tests in this call: 1 when all targets already fit, 2 when even the
    // maximum is too short, otherwise 2 plus SearchHalvings.
    LastFrameTestCount = 0;
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    const UCameraComponent* View = Camera ? Camera->GetCameraComponent() : nullptr;
    if (!View)
    {
        return 0.0f;
    }
    // Both sides must be above 0: a side of 0 would make the aspect ratio 0 or not a number.
    const FVector2D Viewport = FGameCoreLibrary::GetViewportSize(Camera);
    if (!(Viewport.X > 0.0) || !(Viewport.Y > 0.0))
    {
        return 0.0f;
    }
    const PlayerCameraIncludeTargetParams& Params = Camera->IncludeTargetParams;
    FIncludeFrame Frame;
    const FRotationMatrix Axes(View->GetComponentRotation());
    Frame.Location = View->GetComponentLocation();
    Frame.Forward = Axes.GetUnitAxis(EAxis::X);
    Frame.Right = Axes.GetUnitAxis(EAxis::Y);
    Frame.Up = Axes.GetUnitAxis(EAxis::Z);
    Frame.TanHorizontal = std::tan(FMath::DegreesToRadians(static_cast<double>(View->FieldOfView) / 2.0));
    // The field of view is horizontal, so the vertical tangent follows from the aspect ratio: 90
    // degrees at 1920 by 1080 gives 1 and 1 / 1.7778 = 0.5625.
    Frame.TanVertical = Frame.TanHorizontal / (Viewport.X / Viewport.Y);
    Frame.MarginTop = ClampMargin(Params.ViewportMarginTop);
    Frame.MarginBottom = ClampMargin(Params.ViewportMarginBottom);
    Frame.MarginHorizontal = ClampMargin(Params.ViewportMarginHorizontal);
    // The search models a longer arm as the camera moving straight away from the owner. A camera
    // that sits on the owner gives no such direction, and the addition is 0.
    const FVector Back = (Frame.Location - FGameCoreLibrary::ActorLocation(Camera->GetOwner())).GetSafeNormal();
    if (Back.IsNearlyZero(0.0001))
    {
        return 0.0f;
    }
    const IPlayerCameraOwnerInterface* Player = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner());
    TArray<TArray<FVector>> PointSets;
    for (const AActor* Target : Targets)
    {
        TArray<FVector> Points;
        // An owner that gives no face centres for a target leaves its location as the single point
        // to fit.
        if (!Player || !Player->GetCameraBoundsFaceCenters(Target, Points) || Points.IsEmpty())
        {
            Points = {FGameCoreLibrary::ActorLocation(Target)};
        }
        PointSets.Add(MoveTemp(Points));
    }
    const auto Fits = [&Frame](const TArray<FVector>& Points, double Addition, const FVector& Direction)
    {
        for (const FVector& Point : Points)
        {
            if (!Frame.Holds(Point, Direction * Addition))
            {
                return false;
            }
        }
        return true;
    };
    // The current frame: the targets that already fit need nothing.
    ++LastFrameTestCount;
    // Holds pointers into PointSets, which must not change from here on. Only these targets take
    // part in the search below.
    TArray<const TArray<FVector>*> Outside;
    for (const TArray<FVector>& Points : PointSets)
    {
        if (!Fits(Points, 0.0, Back))
        {
            Outside.Add(&Points);
        }
    }
    if (Outside.IsEmpty())
    {
        return 0.0f;
    }
    const auto AllFit = [&](double Addition)
    {
        ++LastFrameTestCount;
        for (const TArray<FVector>* Points : Outside)
        {
            if (!Fits(*Points, Addition, Back))
            {
                return false;
            }
        }
        return true;
    };
    const double Max = Params.MaxSpringArmAddition;
    // When even the longest addition does not fit every target, it is still used, as the closest
    // the arm can come.
    if (!AllFit(Max))
    {
        return static_cast<float>(Max);
    }
    // High has passed the test and Low has failed it, since an addition of 0 left these targets
    // outside. The halving keeps that true, so the returned High is a tested fit. With a maximum
    // of 400 and 130 needed, the tries 200, 100, 150 and 125 narrow the range to 125 and 150. This
    // relies on a longer arm still fitting whatever a shorter one fits.
    double Low = 0.0;
    double High = Max;
    for (int32 Step = 0; Step < SearchHalvings; ++Step)
    {
        const double Mid = (Low + High) / 2.0;
        if (AllFit(Mid))
        {
            High = Mid;
        }
        else
        {
            Low = Mid;
        }
    }
    return static_cast<float>(High);
}
