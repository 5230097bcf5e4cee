/*
 * Makes a bullet fly out, slow to a halt and come back to its caster, like a boomerang. Each tick
 * steers by writing the velocity of the movement component owned by the bullet's
 * ProjectileComponent. The phases run Idle, Outbound, ApexStall, Returning, and one tick may pass
 * through several of them. The flight falls back to Idle when the bullet is inactive, has hit
 * something or is caught, so the same component serves the next launch.
 */
#include "Feature/Bullet/BulletReturnFlightComponent.h"

#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(BulletReturnFlightSettings, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, MaxTravelDistance, CPF_Edit);
    REFLECT_PROPERTY(Struct, OvershootDistanceAfterTarget, CPF_Edit);
    REFLECT_PROPERTY(Struct, ApexStallDuration, CPF_Edit);
    REFLECT_PROPERTY(Struct, InitialReturnTurnRate, CPF_Edit);
    REFLECT_PROPERTY(Struct, MaxReturnTurnRate, CPF_Edit);
    REFLECT_PROPERTY(Struct, TurnRateRampStartDistance, CPF_Edit);
    REFLECT_PROPERTY(Struct, TurnRateRampEndDistance, CPF_Edit);
    REFLECT_PROPERTY(Struct, CatchRadius, CPF_Edit);
}

IMPLEMENT_CLASS(UBulletReturnFlightComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Settings, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnReturnCaught, CPF_BlueprintAssignable);
}

namespace
{
constexpr double SmallNumber = 1.0e-4;

// The vertical part dropped and the rest made unit; zero for a (nearly) vertical vector.
FVector HorizontalUnit(const FVector& Vector)
{
    const FVector Flat(Vector.X, Vector.Y, 0.0);
    const double SizeSquared = Flat.SizeSquared();
    // Compares the squared length, so 1.0e-8 here means a length of 1.0e-4.
    return SizeSquared < 1.0e-8 ? FVector::ZeroVector : Flat / FMath::Sqrt(SizeSquared);
}

double HorizontalDistance(const FVector& A, const FVector& B)
{
    return FVector(A.X - B.X, A.Y - B.Y, 0.0).Size();
}

// Current turned toward Desired (both horizontal units) by at most MaxDegrees about the vertical.
FVector TurnToward(const FVector& Current, const FVector& Desired, double MaxDegrees)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos has no
    // result; the clamp prevents that.
    const double Angle = FMath::RadiansToDegrees(std::acos(FMath::Clamp(Current | Desired, -1.0, 1.0)));
    if (Angle <= MaxDegrees)
    {
        return Desired;
    }
    // The sign of the cross product's Z picks the shorter way round: from (1, 0) toward (0, 1) it
    // is positive, and 30 degrees gives about (0.87, 0.5). For exactly opposite directions Z is 0
    // and the turn goes the positive way instead of getting stuck.
    const double Side = (Current ^ Desired).Z >= 0.0 ? 1.0 : -1.0;
    const double Step = FMath::DegreesToRadians(MaxDegrees) * Side;
    const double Cos = std::cos(Step);
    const double Sin = std::sin(Step);
    return FVector(Current.X * Cos - Current.Y * Sin, Current.X * Sin + Current.Y * Cos, 0.0);
}

// The bullet's homing target comes first, then the target its caster is attacking. The returned
// pointer refers to OutPoint, so it is valid only as long as the caller's variable; null means
// there is no target.
const FVector* FindTargetPoint(const ABulletActorBase& Bullet, const AActor& Caster, FVector& OutPoint)
{
    const AActor* Target = Bullet.ProjectileComponent ? Bullet.ProjectileComponent->HomingTarget : nullptr;
    if (!Target)
    {
        const ACharacterBase* Character = Cast<ACharacterBase>(&Caster);
        Target = Character ? Character->GetAttackingTarget() : nullptr;
    }
    if (!Target)
    {
        return nullptr;
    }
    OutPoint = Target->GetActorLocation();
    return &OutPoint;
}
} // namespace

UBulletReturnFlightComponent::UBulletReturnFlightComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UBulletReturnFlightComponent::BeginPlay()
{
    Super::BeginPlay();
    // With an owner of another type this stays null, and each tick merely resets the flight.
    OwnerBullet = Cast<ABulletActorBase>(GetOwner());
}

void UBulletReturnFlightComponent::ResetFlight()
{
    Phase = EReturnFlightPhase::Idle;
    StartLocation = FVector::ZeroVector;
    LaunchSpeed = 0.0f;
    StallTimeLeft = 0.0f;
    ApexSpeed = 0.0f;
    ApexDirection = FVector::ZeroVector;
}

// The turn rate rises as the bullet nears the caster. With a ramp from 1000 to 200 and rates of 90
// and 360, a distance of 600 gives a ramp of 0.5 and a rate of 225. Beyond the ramp the nearer
// limit applies.
float UBulletReturnFlightComponent::GetTurnRate(float Distance) const
{
    const float Start = Settings.TurnRateRampStartDistance;
    const float End = Settings.TurnRateRampEndDistance;
    float Ramp = 0.0f;
    if (FMath::Abs(Start - End) > SmallNumber)
    {
        Ramp = FMath::Clamp((Start - Distance) / (Start - End), 0.0f, 1.0f);
    }
    else
    {
        // Start and end nearly equal would divide by almost zero, so the ramp becomes a single
        // step at End.
        Ramp = Distance <= End ? 1.0f : 0.0f;
    }
    return Settings.InitialReturnTurnRate +
           (Settings.MaxReturnTurnRate - Settings.InitialReturnTurnRate) * Ramp;
}

bool UBulletReturnFlightComponent::ShouldTurn(const ABulletActorBase& Bullet, const FVector& Velocity,
                                              const FVector* TargetPoint) const
{
    const FVector Location = Bullet.GetActorLocation();
    // A negative dot product means the target lies behind the direction of flight. The bullet must
    // also be OvershootDistanceAfterTarget away from it, so it flies on a little before turning.
    if (TargetPoint && ((*TargetPoint - Location) | Velocity) < 0.0 &&
        FVector::Dist(Location, *TargetPoint) >= Settings.OvershootDistanceAfterTarget)
    {
        return true;
    }
    // Straight-line distance from the start, which also turns the bullet when there is no target
    // or it missed by far.
    return FVector::Dist(Location, StartLocation) >= Settings.MaxTravelDistance;
}

void UBulletReturnFlightComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ABulletActorBase* Bullet = OwnerBullet.Get();
    UProjectileMovementComponent* Movement =
        Bullet && Bullet->ProjectileComponent ? Bullet->ProjectileComponent->GetMovementComponent() : nullptr;
    // Resetting here lets the next activation record its own start and speed.
    if (!Bullet || !Bullet->IsActivated() || Bullet->HasHit() || !Movement)
    {
        ResetFlight();
        return;
    }
    if (Phase == EReturnFlightPhase::Idle)
    {
        // Taken on the first tick that finds the bullet active with a movement component, so
        // distance and speed count from there.
        LaunchSpeed = Movement->Velocity.Size();
        StartLocation = Bullet->GetActorLocation();
        Phase = EReturnFlightPhase::Outbound;
    }
    AActor* Caster = Bullet->BulletOwner.Get();
    const ACharacterBase* CasterCharacter = Cast<ACharacterBase>(Caster);
    // With nobody to return to, the bullet expires instead of flying on.
    if (!Caster || (CasterCharacter && CasterCharacter->IsDead()))
    {
        Bullet->ExpireBullet();
        return;
    }
    FVector TargetStorage;
    const FVector* TargetPoint = FindTargetPoint(*Bullet, *Caster, TargetStorage);
    FVector Velocity = Movement->Velocity;

    if (Phase == EReturnFlightPhase::Outbound)
    {
        if (!ShouldTurn(*Bullet, Velocity, TargetPoint))
        {
            return;
        }
        Phase = EReturnFlightPhase::ApexStall;
        StallTimeLeft = Settings.ApexStallDuration;
        ApexSpeed = Velocity.Size();
        // The stall and the return are flown level, so the vertical part is dropped; a bullet
        // flying straight up or down takes its facing instead.
        ApexDirection = HorizontalUnit(Velocity);
        if (ApexDirection.IsZero())
        {
            ApexDirection = HorizontalUnit(Bullet->GetActorForwardVector());
        }
        Movement->bIsHomingProjectile = false;
        // Clearing the target component matters beyond the flag: the projectile component's tick
        // may set the flag again, but without a target the movement applies no homing pull.
        Movement->HomingTargetComponent.Reset();
    }
    if (Phase == EReturnFlightPhase::ApexStall)
    {
        StallTimeLeft -= DeltaTime;
        if (StallTimeLeft > 0.0f)
        {
            // Speed falls in a straight line to zero: at 800 with 0.1 of 0.4 seconds left it is
            // 200. The lower bound on the divisor guards against a stall duration of zero.
            const float Left =
                FMath::Clamp(StallTimeLeft / FMath::Max(Settings.ApexStallDuration, 1.0e-4f), 0.0f, 1.0f);
            Velocity = ApexDirection * (ApexSpeed * Left);
        }
        else
        {
            Phase = EReturnFlightPhase::Returning;
            // The return starts at the greater of the launch and apex speeds, still heading
            // outward; the block below begins turning it in this same tick.
            Velocity = ApexDirection * FMath::Max(LaunchSpeed, ApexSpeed);
        }
    }
    if (Phase == EReturnFlightPhase::Returning)
    {
        const FVector CasterLocation = Caster->GetActorLocation();
        const FVector Location = Bullet->GetActorLocation();
        const double Distance = HorizontalDistance(Location, CasterLocation);
        if (Distance <= Settings.CatchRadius)
        {
            // Reset before the listeners run, so they find the flight idle and no state from here
            // outlives the catch.
            ResetFlight();
            OnReturnCaught.Broadcast(Bullet, Caster);
            Bullet->ReturnCaught();
            return;
        }
        const double Speed = Velocity.Size();
        const FVector Desired = HorizontalUnit(CasterLocation - Location);
        if (Speed > SmallNumber && !Desired.IsZero())
        {
            const FVector Current = HorizontalUnit(Velocity);
            const float TurnRate = GetTurnRate(static_cast<float>(Distance));
            // A turn rate of 0 means no limit, and the bullet heads straight for the caster.
            // Otherwise the rate is in degrees per second: 180 over a tick of 0.02 seconds allows
            // 3.6 degrees. Only the heading changes, the speed is kept.
            const FVector Heading = TurnRate == 0.0f || Current.IsZero()
                                        ? Desired
                                        : TurnToward(Current, Desired, TurnRate * DeltaTime);
            Velocity = Heading * Speed;
        }
    }
    // Reached only while stalling or returning; an outbound bullet returns earlier and keeps the
    // velocity its movement component gave it.
    Movement->Velocity = Velocity;
}
