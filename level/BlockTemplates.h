#pragma once
// Resource paths of the block and item templates. Level maps name a block's template in its
// "template" property; the hero's template fields take the item templates.
namespace tavlo::BlockTemplates {

// Bonus blocks by contents ("Prefabs/Level/bonus" holds a coin).
constexpr const char* kBonusCoin = "Prefabs/Level/bonus";
constexpr const char* kBonusMush = "Prefabs/Level/bonus_mush";
constexpr const char* kBonusStar = "Prefabs/Level/bonus_star";
constexpr const char* kBonusDiamond = "Prefabs/Level/bonus_diamond";
constexpr const char* kBonusBalloon = "Prefabs/Level/bonus_balloon";
// Hidden blocks by contents ("Prefabs/Level/hidden" holds a coin).
constexpr const char* kHiddenCoin = "Prefabs/Level/hidden";
constexpr const char* kHiddenMush = "Prefabs/Level/hidden_mush";
constexpr const char* kHiddenStar = "Prefabs/Level/hidden_star";
constexpr const char* kHiddenDiamond = "Prefabs/Level/hidden_diamond";
// Bricks: plain, and by contents (the map's mapObjHealth must name the same contents).
constexpr const char* kBrick = "Prefabs/Level/brick";
constexpr const char* kBrickCoin = "Prefabs/Level/brick_coin";
constexpr const char* kBrickMush = "Prefabs/Level/brick_mush";
constexpr const char* kBrickStar = "Prefabs/Level/brick_star";
constexpr const char* kBrickDiamond = "Prefabs/Level/brick_diamond";
constexpr const char* kBrickBalloon = "Prefabs/Level/brick_balloon";

// What blocks release (the hero's brokenBlock, gCoin, gMush, gDiamond, gBomb and gStar).
constexpr const char* kBrokenBlock = "Prefabs/Items/BrokenBlock";
constexpr const char* kCoin = "Prefabs/Items/Coin";
constexpr const char* kMush = "Prefabs/Items/Mush";
constexpr const char* kDiamond = "Prefabs/Items/Diamond";
constexpr const char* kBomb = "Prefabs/Items/Bomb";
constexpr const char* kStar = "Prefabs/Items/Star";

// Brick looks by look index (the map's mapObjType): intact and used.
// 0 red, 1 blue (underground), 2 grey (castle).
constexpr const char* kBrickLooks[] = {"brick", "brick_blue", "brick_grey"};
constexpr const char* kBrickUsedLooks[] = {"block_empty", "block_empty", "block_empty"};
constexpr const char* kBrickPieceLooks[] = {"brick_piece", "brick_piece_blue", "brick_piece_grey"};

}  // namespace tavlo::BlockTemplates
