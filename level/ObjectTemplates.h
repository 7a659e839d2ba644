#pragma once
// The templates of the level's platforms, trampoline, hazards and falling block, by resource path.
// A level map places one by its class ("Prefabs/Level/<class>"); its other properties are the
// template's editor settings (see assets/levels/README.md).
namespace tavlo::ObjectTemplates {

constexpr const char* kPlatformVertical = "Prefabs/Level/MovingPlatformVertical";
constexpr const char* kPlatformHorizontal = "Prefabs/Level/MovingPlatformHorizontal";
constexpr const char* kPlatformGravity = "Prefabs/Level/MovingPlatformGravity";
constexpr const char* kShuttle = "Prefabs/Level/pHorizontal";
constexpr const char* kZigzag = "Prefabs/Level/Zigzag";
constexpr const char* kColumnUp = "Prefabs/Level/PlatformMutilUp";
constexpr const char* kColumnDown = "Prefabs/Level/PlatformMutilDown";
constexpr const char* kWheel = "Prefabs/Level/RotateMotor";
constexpr const char* kSeeSaw = "Prefabs/Level/MotorNormal";
constexpr const char* kRotatingBar = "Prefabs/Level/MyController";
constexpr const char* kBridge = "Prefabs/Level/Collapsed";
constexpr const char* kCrumbling = "Prefabs/Level/StandDestroyBlock";
constexpr const char* kBoxUp = "Prefabs/Level/BoxUp";
constexpr const char* kBoxDown = "Prefabs/Level/BoxDown";
constexpr const char* kTrampoline = "Prefabs/Level/Trampoline";
constexpr const char* kTrap = "Prefabs/Level/Trap";
constexpr const char* kChain = "Prefabs/Level/Chain";
constexpr const char* kThreeChain = "Prefabs/Enemies/chain3";  // the level loader's placeholder kind
constexpr const char* kLavaFireBall = "Prefabs/Level/FireBall";
constexpr const char* kGunUp = "Prefabs/Level/GunUp";
constexpr const char* kGunDown = "Prefabs/Level/GunDown";
constexpr const char* kBall = "Prefabs/Level/Ball";
constexpr const char* kRollingLog = "Prefabs/Level/DestroyableObject";
constexpr const char* kSnowball = "Prefabs/Level/snowball";
constexpr const char* kEgg = "Prefabs/Level/Egg";
constexpr const char* kSeaMine = "Prefabs/Level/SeaBoom";
constexpr const char* kFallingBlock = "Prefabs/Level/FBlock";

// Sizes the tests and maps rely on.
constexpr float kPlatformWidth = 3;
constexpr float kPlatformHeight = 0.375f;
constexpr float kColumnSpacing = 3;
constexpr int kColumnPlatforms = 4;
constexpr float kWheelRadius = 3;

}  // namespace tavlo::ObjectTemplates
