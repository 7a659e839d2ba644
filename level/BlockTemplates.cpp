// The block and item templates: bonus and hidden blocks by contents, bricks by contents, the brick
// debris, and the items blocks release.
#include "level/BlockTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "level/BonusBlock.h"
#include "level/BrokenBlock.h"
#include "level/DestroyableBlock.h"
#include "level/DestroyableBlockParent.h"
#include "level/HiddenBlock.h"
#include "level/ItemMoveUp.h"
#include "level/Mush.h"

namespace tavlo {

namespace {

// The bonus part's collider: a thin strip along the block's underside, narrower than the block and
// reaching a little below it, so only a head coming up from below bumps it.
constexpr Vector2 kBumpStripSize{0.9f, 0.12f};
constexpr Vector2 kBumpStripOffset{0, -0.5f};
constexpr float kItemScale = 0.6f;

int MapLayer() { return Physics2D::NameToLayer("Map"); }

SpriteRenderer* AddSprite(GameObject* g, const char* sprite, const char* layer = "Map", int order = 0) {
  auto* sr = g->AddComponent<SpriteRenderer>(sprite);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

void Sparkle(GameObject* parent, Color tint) {
  GameObject* fx = GameObject::Create("sparkle", parent);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->burstCount = 12;
  ps->startLifetime = 0.5f;
  ps->startColor = tint;
  ps->endColor = {tint.r, tint.g, tint.b, 0};
  ps->sortingLayerName = "Foreground";
}

// A block object tagged "Block" on the "Map" layer, with its bonus part (child 0).
GameObject* BlockBody(GameObject* root, const char* sprite) {
  root->tag = "Block";
  root->SetLayer(MapLayer());
  AddSprite(root, sprite);
  root->AddComponent<BoxCollider2D>(Vector2{1, 1});
  GameObject* part = GameObject::Create("bonus", root);
  part->SetLayer(MapLayer());
  part->AddComponent<BoxCollider2D>(kBumpStripSize, kBumpStripOffset);
  return part;
}

void BuildBonus(GameObject* root, BonusBlock::bonusType type) {
  GameObject* part = BlockBody(root, "block_bonus1");
  root->AddComponent<Animator>("BonusBlock");
  part->AddComponent<BonusBlock>()->type = type;
}

// Hidden: the block's own collider starts switched off, so neither contacts nor the hero's ground
// probes find it before the reveal. The bonus part (a trigger once the level set-up has run) sits on
// the default layer for the same reason.
void BuildHidden(GameObject* root, BonusBlock::bonusType type) {
  BuildBonus(root, type);
  root->GetComponent<BoxCollider2D>()->SetEnabled(false);
  root->transform().GetChild(0)->gameObject()->SetLayer(0);
  auto* hidden = root->AddComponent<HiddenBlock>();
  hidden->lmPlayer = 1 << 8;
  hidden->sprite = root->GetComponent<SpriteRenderer>();
}

void BuildBrick(GameObject* root, DestroyableBlock::BonusType type) {
  GameObject* part = BlockBody(root, BlockTemplates::kBrickLooks[0]);
  part->name = "brick";
  auto* parent = root->AddComponent<DestroyableBlockParent>();
  for (const char* s : BlockTemplates::kBrickLooks) parent->mySpr.push_back(Sprites::Get(s));
  for (const char* s : BlockTemplates::kBrickUsedLooks) parent->spr.push_back(Sprites::Get(s));
  part->AddComponent<DestroyableBlock>()->_bonusType = type;
}

// Four quarters flying out to both sides, the upper two higher.
void BuildBrokenBlock(GameObject* root) {
  struct Piece {
    const char* name;
    float x, y;
    int dir;
    bool up;
  };
  const Piece pieces[] = {{"pieceTopLeft", -0.25f, 0.25f, -1, true},
                          {"pieceTopRight", 0.25f, 0.25f, 1, true},
                          {"pieceBottomLeft", -0.25f, -0.25f, -1, false},
                          {"pieceBottomRight", 0.25f, -0.25f, 1, false}};
  for (const Piece& p : pieces) {
    GameObject* g = GameObject::Create(p.name, root);
    g->transform().SetLocalPosition({p.x, p.y, 0});
    AddSprite(g, BlockTemplates::kBrickPieceLooks[0], "Foreground");
    auto* piece = g->AddComponent<BrokenBlock>();
    piece->dir = p.dir;
    piece->isUp = p.up;
    for (const char* s : BlockTemplates::kBrickPieceLooks) piece->spr.push_back(Sprites::Get(s));
  }
}

// The block coin: tagged "Coin" with a box collider and its sparkle as child 0.
void BuildCoin(GameObject* root) {
  root->tag = "Coin";
  Sparkle(root, {1.f, 0.9f, 0.3f, 1});
  root->transform().SetLocalScale({kItemScale, kItemScale, 1});
  AddSprite(root, "coin_1", "Map", 1);
  root->AddComponent<Animator>("coin");
  root->AddComponent<BoxCollider2D>(Vector2{0.7f, 0.9f})->SetIsTrigger(true);
}

// The mushroom: a kinematic trigger while it rises out of its block. The circle stays smaller than
// the wall probe's reach (0.2) and the ground probe's (0.3), so both can see past it.
void BuildMush(GameObject* root) {
  auto* body = root->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetFreezeRotation(true);
  root->AddComponent<CircleCollider2D>(0.18f)->SetIsTrigger(true);
  auto* mush = root->AddComponent<Mush>();
  mush->layerMap = Physics2D::GetMask({"Map", "Platform"});
  GameObject* ground = GameObject::Create("mushground", root);
  ground->transform().SetLocalPosition({0, -0.3f, 0});
  GameObject* look = GameObject::Create("sprite", root);
  look->transform().SetLocalPosition({0, 0.04f, 0});
  look->transform().SetLocalScale({0.5f, 0.5f, 1});
  AddSprite(look, "mushroom", "Map", -1);
}

// A floating item rises out of its block with ItemMoveUp on a child.
void FloatChild(GameObject* root) { GameObject::Create("moveUp", root)->AddComponent<ItemMoveUp>(); }

void BuildStar(GameObject* root) {
  root->tag = "star";
  root->transform().SetLocalScale({kItemScale, kItemScale, 1});
  AddSprite(root, "item_star", "Map", -1);
  root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  root->AddComponent<CircleCollider2D>(0.4f)->SetIsTrigger(true);
  FloatChild(root);
}

// The fire item: the pickup is its child "BombAnimation", which lifts the holder.
void BuildBomb(GameObject* root) {
  root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* item = GameObject::Create("BombAnimation", root);
  item->transform().SetLocalScale({kItemScale, kItemScale, 1});
  AddSprite(item, "item_fireflower", "Map", -1);
  item->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.9f})->SetIsTrigger(true);
  item->AddComponent<ItemMoveUp>();
}

// The diamond: child 0 is the pickup tagged "diamond", switched off until the diamond arms.
void BuildDiamond(GameObject* root) {
  root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* gem = GameObject::Create("diamond", root);
  gem->tag = "diamond";
  Sparkle(gem, {0.6f, 0.9f, 1.f, 1});
  gem->transform().SetLocalScale({kItemScale, kItemScale, 1});
  AddSprite(gem, "item_diamond", "Map", -1);
  auto* box = gem->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.8f});
  box->SetIsTrigger(true);
  box->SetEnabled(false);
  FloatChild(root);
}

struct Registrar {
  Registrar() {
    using B = BonusBlock::bonusType;
    using D = DestroyableBlock::BonusType;
    namespace T = BlockTemplates;
    Resources::RegisterTemplate(T::kBonusCoin, [](GameObject* r) { BuildBonus(r, B::coin); });
    Resources::RegisterTemplate(T::kBonusMush, [](GameObject* r) { BuildBonus(r, B::mush); });
    Resources::RegisterTemplate(T::kBonusStar, [](GameObject* r) { BuildBonus(r, B::star); });
    Resources::RegisterTemplate(T::kBonusDiamond, [](GameObject* r) { BuildBonus(r, B::diamond); });
    Resources::RegisterTemplate(T::kBonusBalloon, [](GameObject* r) { BuildBonus(r, B::baloon); });
    Resources::RegisterTemplate(T::kHiddenCoin, [](GameObject* r) { BuildHidden(r, B::coin); });
    Resources::RegisterTemplate(T::kHiddenMush, [](GameObject* r) { BuildHidden(r, B::mush); });
    Resources::RegisterTemplate(T::kHiddenStar, [](GameObject* r) { BuildHidden(r, B::star); });
    Resources::RegisterTemplate(T::kHiddenDiamond, [](GameObject* r) { BuildHidden(r, B::diamond); });
    Resources::RegisterTemplate(T::kBrick, [](GameObject* r) { BuildBrick(r, D::none); });
    Resources::RegisterTemplate(T::kBrickCoin, [](GameObject* r) { BuildBrick(r, D::coin); });
    Resources::RegisterTemplate(T::kBrickMush, [](GameObject* r) { BuildBrick(r, D::mush); });
    Resources::RegisterTemplate(T::kBrickStar, [](GameObject* r) { BuildBrick(r, D::star); });
    Resources::RegisterTemplate(T::kBrickDiamond, [](GameObject* r) { BuildBrick(r, D::diamond); });
    Resources::RegisterTemplate(T::kBrickBalloon, [](GameObject* r) { BuildBrick(r, D::balloon); });
    Resources::RegisterTemplate(T::kBrokenBlock, BuildBrokenBlock);
    Resources::RegisterTemplate(T::kCoin, BuildCoin);
    Resources::RegisterTemplate(T::kMush, BuildMush);
    Resources::RegisterTemplate(T::kDiamond, BuildDiamond);
    Resources::RegisterTemplate(T::kBomb, BuildBomb);
    Resources::RegisterTemplate(T::kStar, BuildStar);
  }
} registrar;

}  // namespace

}  // namespace tavlo
