// The traversal console command: what the player's wall-jump and wall-run components hold now
// (detection, the wall found, cooldowns, whether a jump or a run is allowed) and the ledge
// landing assist's state.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Traversal/LedgeLandingAssistComponent.h"
#include "Feature/Traversal/WallJumpComponent.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"

namespace
{
using GameConsoleVariables::Answer;

const TCHAR* OnOff(bool bValue)
{
    return bValue ? TEXT("on") : TEXT("off");
}

const TCHAR* YesNo(bool bValue)
{
    return bValue ? TEXT("yes") : TEXT("no");
}

// A null component gives a short text instead of ending the command, so the other parts of the
// dump are still printed. The wall-run and ledge-assist helpers follow the same rule.
FString DescribeWallJump(const UWallJumpComponent* WallJump)
{
    if (!WallJump)
    {
        return TEXT("wall jump: none");
    }
    const AActor* Wall = WallJump->DetectedWallActor.Get();
    // The cooldown is printed as current value over maximum, for example 0.35/1.00. Whether a jump
    // is allowed is asked of the component at this moment and not worked out from the fields
    // beside it, so the line can show a wall found and still say no.
    return FString::Printf(TEXT("wall jump: detection %s, wall %s, cooldown %.2f/%.2f, can jump %s"),
                           OnOff(WallJump->bDetectingWall), Wall ? *Wall->GetName() : TEXT("none"),
                           WallJump->WallJumpCooldown.Value, WallJump->WallJumpCooldown.MaxValue,
                           YesNo(WallJump->CanWallJump()));
}

FString DescribeWallRun(const UWallRunComponent* WallRun)
{
    if (!WallRun)
    {
        return TEXT("wall run: none");
    }
    // The side is printed whether or not a wall was found. IsWallOnRight gives only two answers,
    // so "left" next to "wall none" means no more than that it returned false.
    return FString::Printf(
        TEXT("wall run: detection %s, ground check %s, wall %s, side %s, cooldown %.2f/%.2f, can run %s"),
        OnOff(WallRun->bIsActivate), OnOff(WallRun->bGroundCheck),
        WallRun->bCanWallRunNow ? TEXT("found") : TEXT("none"),
        WallRun->IsWallOnRight() ? TEXT("right") : TEXT("left"), WallRun->WallRunCooldown.Value,
        WallRun->WallRunCooldown.MaxValue, YesNo(WallRun->CanWallRun()));
}

FString DescribeAssist(const ULedgeLandingAssistComponent* Assist)
{
    if (!Assist)
    {
        return TEXT("ledge assist: none");
    }
    // The remaining cooldown is clamped for display only: a stored -0.02 prints as 0.00 and the
    // component keeps its value. Enabled and active are separate flags and are both shown, since
    // an enabled assist may be idle.
    return FString::Printf(TEXT("ledge assist: %s, %s, pushing %s, cooldown %.2f"),
                           Assist->bEnabled ? TEXT("enabled") : TEXT("disabled"),
                           Assist->bAssistActive ? TEXT("active") : TEXT("inactive"), YesNo(Assist->bPushing),
                           FMath::Max(0.0f, Assist->CooldownRemaining));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Traversal.Dump");
    (void)Args;
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    // Reached with a null pointer both when there is no player character and when it is of another
    // class; everything below needs the traversal components of this class.
    if (!Player)
    {
        Answer(Name, TEXT("there is no player"));
        return;
    }
    const FVector At = Player->GetActorLocation();
    // Joins the three descriptions into one answer, so a single line holds a consistent picture
    // taken within one call. The location is rounded to whole units, which is enough to find the
    // spot in the level.
    Answer(Name, FString::Printf(TEXT("%s; %s; %s; super gliding %s; the player at X=%.0f Y=%.0f Z=%.0f"),
                                 *DescribeWallJump(Player->GetWallJumpComponent()),
                                 *DescribeWallRun(Player->GetWallRunComponent()),
                                 *DescribeAssist(Player->LedgeLandingAssistComp),
                                 YesNo(Player->IsSuperGliding()), At.X, At.Y, At.Z));
}

struct FTraversalCommands : GameConsoleVariables::FWorldCommandSet
{
    FTraversalCommands()
    {
        // The help text lists what the dump prints, so a part added to the line above should be
        // named here as well.
        Add(TEXT("Traversal.Dump"),
            TEXT("Traversal.Dump - the player's wall-jump and wall-run detection, walls, cooldowns and "
                 "permissions, the ledge landing assist's state and whether the player may super-glide"),
            &DumpCommand);
    }
};

// Its constructor registers the command at static initialisation; no player is looked up until the
// command runs.
FTraversalCommands GTraversalCommands;
} // namespace
