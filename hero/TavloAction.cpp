#include "hero/TavloAction.h"

#include <algorithm>
#include <charconv>

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/ItemInfo.h"
#include "core/MapObjectActive.h"
#include "core/QuestLevel.h"
#include "core/SoundBase.h"
#include "enemies/Bird.h"
#include "enemies/EWormCopy.h"
#include "enemies/Enemy.h"
#include "enemies/bosses/BossBase.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "hero/CameraFollow.h"
#include "hero/FunctionItem.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"
#include "screens/UIGameController.h"
#include "services/VuqLeaderboard.h"

namespace tavlo {

namespace {
using PlayerState = TavloPlayerController::PlayerState;

constexpr int kHeroLayer = 8;
constexpr int kCastleLayer = 17;
constexpr int kWaterHazardLayer = 20;
constexpr int kFallingBlockLayer = 26;
constexpr float kBlockCoinLift = 0.3f;
constexpr float kBlockCoinForce = 300.f;
constexpr float kBlockCoinFade = 1.f;
constexpr float kLabelRise = 10.f;
constexpr float kLabelSpeed = 3.5f;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

int ItemScore(size_t index) {
  if (GameDataController::Instance && GameDataController::Instance->item)
    return GameDataController::Instance->item->ScoreAt(index);
  return 0;
}

// Played only while the effect source is quiet.
void PlayEffect(SoundBase::Clip SoundBase::*clip) {
  if (SoundBase::Instance) SoundBase::Instance->PlaySoundEffect(SoundBase::Instance.get()->*clip);
}
}  // namespace

// ---- the coin event ----

int TavloAction::IntEvent::Add(const Object* owner, Fn fn) {
  Listener l{next_++, owner ? owner->lifeToken() : std::weak_ptr<char>{}, owner != nullptr, std::move(fn)};
  listeners_.push_back(std::move(l));
  return listeners_.back().token;
}

void TavloAction::IntEvent::Remove(int token) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->token == token) {
      listeners_.erase(it);
      return;
    }
}

void TavloAction::IntEvent::Raise(int value) {
  // A copy, so a listener may subscribe or leave while the event runs.
  auto snapshot = listeners_;
  for (auto& l : snapshot) {
    if (l.bound && l.ownerLife.expired()) {
      Remove(l.token);
      continue;
    }
    if (l.fn) l.fn(value);
  }
}

// ---- life ----

void TavloAction::Awake() {
  instance = this;
  tavloController = GetComponent<TavloPlayerController>();
  finishRecord = LevelFinishRecord{};
  if (!particleWin) particleWin = MakeWinBurst();
}

// The celebration at the pole: a burst of gold sparks, ready to play where the hero is. It is an
// object of its own rather than a child, so the hero's own children stay as his warps count them.
ParticleSystem* TavloAction::MakeWinBurst() {
  GameObject* g = GameObject::Create("particleWin");
  g->SetActive(false);  // set up before it wakes, so it does not go off at once
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.5f;
  ps->burstCount = 40;
  ps->startLifetime = 1.2f;
  ps->startSpeedMin = 2.f;
  ps->startSpeedMax = 5.f;
  ps->angleMin = 20;
  ps->angleMax = 160;
  ps->startSize = 0.18f;
  ps->endSize = 0.04f;
  ps->gravityModifier = 0.4f;
  ps->startColor = Color{1.f, 0.85f, 0.3f, 1.f};
  ps->endColor = Color{1.f, 0.6f, 0.1f, 0.f};
  ps->sortingLayerName = "TavloPlayer";
  ps->sortingOrder = 3;
  g->SetActive(true);
  return ps;
}

void TavloAction::OnEnable() {
  coinToken_ = evAddCoin.Add(this, [this](int coins) { Instance_evBuyCoin(coins); });
}

void TavloAction::OnDisable() {
  evAddCoin.Remove(coinToken_);
  coinToken_ = 0;
}

void TavloAction::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool TavloAction::HeroDead() const { return tavloController && tavloController->playerState == PlayerState::DIE; }
bool TavloAction::HeroImmortal() const { return tavloController && tavloController->immotal; }

void TavloAction::Update() {
  // The castle walk: the hero runs right every frame until the castle trigger ends the level.
  if (moveFinish && tavloController) tavloController->MovePlayer(1);
}

// ---- contacts ----

void TavloAction::HurtByStone(GameObject* other, const char* deathLog) {
  auto* hero = tavloController.get();
  if (GameData::playerHasMush || GameData::playerCanShoot) {
    GameData::playerHasMush = false;
    GameData::playerCanShoot = false;
    if (hero && hero->item) hero->item->SetPlayerNormal();
    Physics2D::IgnoreLayerCollision(kHeroLayer, kWaterHazardLayer, true);
    if (hero) hero->immotal = true;
  } else if (GameData::playerHasSheild) {
    // A part without a circle still costs the shield; only the collider step is skipped.
    if (auto* circle = other->GetComponent<CircleCollider2D>()) circle->SetIsTrigger(true);
    GameData::playerHasSheild = false;
    if (hero) hero->immotal = true;
  } else {
    Log::Info(deathLog);
    if (hero && hero->playerDie) hero->playerDie->Die();
  }
}

void TavloAction::OnTriggerEnter2D(Collider2D* otherCollider) {
  if (!otherCollider || HeroDead()) return;
  GameObject* other = otherCollider->gameObject();
  auto* hero = tavloController.get();
  const std::string& name = other->name;
  const std::string& tag = other->tag;

  if (name == "SpriderWeb" && hero && hero->playerDie) hero->playerDie->Die();

  if (name == "castle_finish") {
    if (hero) hero->isMoveToCastle = true;
    if (moveFinish) EnterCastle();
    // Once per play screen: walking back in (or a second castle collider) must not open it again.
    if (!dialogRequested_) {
      dialogRequested_ = true;
      finishRecord.dialogOpened = true;
      ++finishRecord.dialogRequests;
      if (GameController::Instance) GameController::Instance->ShowDialogLevelComplete();
    }
  }

  if (tag == "Trap" && hero && hero->playerDie) hero->playerDie->Die();

  // A part of a boss that is blinking after a hit does nothing to him.
  if (tag == "elementBossStone" && !HeroImmortal()) {
    Transform* parent = other->transform().parent();
    BossBase* boss = parent ? parent->gameObject()->GetComponent<BossBase>() : nullptr;
    if (boss && !boss->hurtable) return;
  }
  const bool seaMine = Contains(tag, "sea_bomb");
  if ((seaMine || tag == "elementBossStone") && !HeroImmortal()) {
    if (seaMine) {
      PlayEffect(&SoundBase::explosion);
      if (auto* anim = other->GetComponent<Animator>()) anim->Play("explosive");
    }
    HurtByStone(other, "Die16");
  }

  if (name == "BombAnimation") {
    GameData::playerHasMush = true;
    GameData::playerCanShoot = true;
    GameData::scores += ItemScore(2);
    if (hero && hero->item) hero->item->SetPlayerHasMush();
    PlayEffect(&SoundBase::acEatMush);
    if (Transform* parent = other->transform().parent()) parent->gameObject()->SetActive(false);
  }

  if (Contains(tag, "star")) {
    Log::Info("star");
    GameData::playerHasSheild = true;
    Physics2D::IgnoreLayerCollision(kHeroLayer, kFallingBlockLayer, true);
    other->SetActive(false);
    GameData::scores += kStarScore;
  }

  if (Contains(tag, "CameraBorder") && hero && hero->testControll) hero->testControll->MoveCancel();

  if (tag == "EnemiesObstacles" && !check) {
    check = true;
    if (CameraFollow::Instance) {
      Vector3 p = other->transform().position();
      CameraFollow::Instance->SetCamMeetBoss(p.x, p.y);
    }
  }
}

void TavloAction::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  auto* hero = tavloController.get();

  if (!HeroDead()) {
    if (other->name == "Head_Fly") {
      // The flyer stops its patrol, stops blocking the hero and dies by its stomp death.
      Transform* parent = other->transform().parent();
      Enemy* en = parent ? parent->gameObject()->GetComponent<Enemy>() : nullptr;
      if (en && en->haveBoots == Enemy::HAVE_BOOTS::NO) {
        if (auto* bird = parent->gameObject()->GetComponent<Bird>()) bird->moveDir = Bird::MOVE_DIR::NORMAL;
        if (auto* box = parent->gameObject()->GetComponent<BoxCollider2D>()) box->SetIsTrigger(true);
        en->Die();
      }
    }
    if (other->tag == "elementBossStone" && !HeroImmortal()) HurtByStone(other, "Die17");
  }

  if (Contains(other->tag, "CameraBorder") && hero && hero->testControll) hero->testControll->MoveCancel();

  // The pole: a short cast to the right whatever the facing, so touching it from any side scores.
  const Vector2 from = transform().position();
  RaycastHit2D hit = Physics2D::Linecast(from, from + Vector2{kPoleReach, 0}, Physics2D::GetMask({"Bonus"}));
  if (hit && hit.gameObject()->CompareTag("Bonus") && hero && !hero->isCanEarnBonus) Finish(hit.gameObject());

  if (hero && hero->isCanEarnBonus && hero->txtScoreBonus) {
    Transform& label = hero->txtScoreBonus->transform();
    label.SetPosition(
        Vector3::MoveTowards(label.position(), hero->vPos + Vector3{0, kLabelRise, 0}, kLabelSpeed * Time::deltaTime));
  }
}

void TavloAction::OnTriggerExit2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other || HeroDead() || !other->CompareTag("Enemy")) return;
  Enemy* en = other->GetComponent<Enemy>();
  if (!en) return;
  // Leaving a swimmer hurts, the shield or not; a shielded hero knocks off the others but flyers.
  if (en->enemyType == Enemy::ENEMY_TYPE::SWIM) {
    if (!HeroImmortal()) Enemy::HurtHero(tavloController.get(), true);
  } else if (en->enemyType != Enemy::ENEMY_TYPE::FLY && GameData::playerHasSheild &&
             !other->GetComponent<EWormCopy>()) {
    en->Die2(Enemy::Cause::shield);
  }
}

// ---- the finish ----

int TavloAction::SegmentPoints(const std::string& name) {
  int value = 0;
  const char* begin = name.data();
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (name.empty() || ec != std::errc() || ptr != end) {
    Log::Error(Log::Cat("finish pole: segment '", name, "' is not named with its points; it counts 0"));
    return 0;
  }
  return value;
}

void TavloAction::Finish(GameObject* segment) {
  auto* hero = tavloController.get();
  if (GameController::Instance) GameController::Instance->SetNextLevel();
  if (particleWin) {
    particleWin->transform().SetPosition(transform().position());
    particleWin->Play();
  }
  hero->isCanEarnBonus = true;
  hero->scoreBonus = SegmentPoints(segment->name);
  finishRecord.reached = true;
  finishRecord.poleBonus = hero->scoreBonus;
  if (hero->txtScoreBonus) {
    // The label stays at the segment: it leaves the hero, who walks on to the castle, and keeps a
    // plain upright size whatever his size and facing.
    Transform& label = hero->txtScoreBonus->transform();
    label.SetParent(&segment->transform(), false);
    label.SetLocalScale({1, 1, 1});
    label.SetLocalMirrorY(false);
    label.SetLocalEulerZ(0);
    label.SetPosition(segment->transform().position());
    hero->txtScoreBonus->text = "+ " + std::to_string(hero->scoreBonus);
    hero->txtScoreBonus->gameObject()->SetActive(true);
  }
  GameData::scores += hero->scoreBonus;
  hero->isAutoMove = true;
  SetStarFinish();
  if (CameraFollow::Instance) CameraFollow::Instance->SetCamFinish();
  hero->isMoveToCastle = true;
  MoveDown();
  if (GameController::Instance) GameController::Instance->gameState = GameController::GAME_STATE::WIN;
  EventDispatcherExtension::PostEvent(this, EventID::WinPlayer);
}

void TavloAction::MoveDown() {
  auto* hero = tavloController.get();
  if (!hero) return;
  hero->isCanMove = true;
  if (GameController::Instance && GameController::Instance->gGameGUI)
    GameController::Instance->gGameGUI->SetActive(false);

  const Vector3 p = transform().position();
  float target = p.y;
  if (GameObject* marker = GameObject::FindWithTag("posGroundFinish")) {
    const float stand = GameData::playerHasMush ? kStandBig : kStandSmall;
    target = marker->transform().position().y + stand;
  } else {
    // Without the marker the hero slides to his own height and walks on: the finish never sticks.
    Log::Error("finish pole: no object tagged \"posGroundFinish\"; the hero stays at his height");
  }
  if (transform().localScale().x < 0) {
    transform().SetLocalEulerZ(0);
    transform().SetLocalMirrorY(true);
  }
  // 3 units per second, linear. The body is held still meanwhile, so gravity does not build up a
  // fall for the moment the slide lets go.
  const float seconds = std::max(0.f, (p.y - target) / kSlideSpeed);
  Ref<TavloPlayerController> heroRef = hero;
  Tween::Value(gameObject(), p.y, target, seconds, [this, heroRef](float y) {
    Vector3 q = transform().position();
    q.y = y;
    transform().SetPosition(q);
    if (heroRef && heroRef->rig2d) heroRef->rig2d->SetVelocity({0, 0});
  }).OnComplete([this] { MoveFinish(); });
}

void TavloAction::MoveFinish() {
  Physics2D::IgnoreLayerCollision(kHeroLayer, kCastleLayer, true);
  if (tavloController) tavloController->playerState = PlayerState::MOVE_RIGHT;
  moveFinish = true;
}

// The walk ends at the castle's door: he stops there and goes in, drawn behind the castle, so he
// neither walks on past it nor falls off the end of the map behind the panel.
void TavloAction::EnterCastle() {
  moveFinish = false;
  auto* hero = tavloController.get();
  if (!hero) return;
  if (hero->rig2d) hero->rig2d->SetVelocity({0, hero->rig2d->velocity().y});
  if (hero->isAnimNormal()) hero->anim->SetFloat("speed", 0);
  if (Transform* body = transform().GetChild(1))
    if (auto* sr = body->gameObject()->GetComponent<SpriteRenderer>()) {
      sr->sortingLayerName = "Map";
      sr->sortingOrder = kInsideCastleOrder;
    }
}

void TavloAction::SetStarFinish() {
  const bool autoMove = tavloController && tavloController->isAutoMove;
  if (!autoMove && GameData::typeMap != 7) return;
  const int level = GameController::Instance ? GameController::Instance->curLevel : GameData::level;
  const int earned = QuestLevel::StarsEarned(GameData::totalM1, GameData::totalM2);
  const int old = GameData::LevelStars(level);
  GameData::SetLevelStars(level, std::max(old, earned));
  Log::Info("star");
  const int gain = earned > old ? earned - old : 0;
  GameDataController::SetStar(gain);
  finishRecord.starsAwarded = earned;
  finishRecord.starTotalGain = AddSaturated(finishRecord.starTotalGain, gain);
  GameData::SetTotalScore(ToIntSaturated(GameData::scores));
  SendLeaderboard();
}

// The screen's leaderboard panel takes the new star total and fetches afresh when it next opens.
void TavloAction::SendLeaderboard() {
  VuqLeaderboard* board = VuqLeaderboard::Instance.get();
  if (!board) {
    Log::Info("leaderboard: no panel in this screen; the score is not sent");
    return;
  }
  board->UpdateLeaderboardClick();
  board->getSuccessLeaderboard = false;
  finishRecord.leaderboardSent = true;
}

// ---- coins ----

void TavloAction::InitCoinFromBlock(Vector3 position) {
  if (HeroDead()) return;
  GameData::scores += ItemScore(0);
  GameData::totalCoinx2 = AddSaturated(GameData::totalCoinx2, 1);
  GameData::SetCoin(1);
  evAddCoin.Raise(1);

  GameObject* tmpl = tavloController && tavloController->gCoin ? tavloController->gCoin.get() : nullptr;
  if (!tmpl) return;
  GameObject* coin = Instantiate(tmpl, Vector3{position.x, position.y + kBlockCoinLift, 0});
  if (!coin) return;
  coin->transform().SetLocalEulerZ(0);
  if (auto* box = coin->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  auto* body = coin->AddComponent<Rigidbody2D>();
  body->AddForce({0, kBlockCoinForce});
  if (auto* marker = coin->GetComponent<MapObjectActive>()) marker->isActive = true;
  // Fades out over 1 s, then goes.
  Ref<GameObject> released = coin;
  bool fading = false;
  for (auto* r : coin->GetComponentsInChildren<SpriteRenderer>(true)) {
    TweenHandle h = Tween::Fade(r, Color{r->color.r, r->color.g, r->color.b, 0}, kBlockCoinFade);
    if (!fading)
      h.OnComplete([released] {
        if (released) Destroy(released.get());
      });
    fading = true;
  }
  if (!fading) Destroy(coin, kBlockCoinFade);
}

void TavloAction::Instance_evBuyCoin(int /*coins*/) {
  auto* gc = GameController::Instance.get();
  if (!gc) return;
  if (gc->ui && gc->ui->txtCoin) gc->ui->txtCoin->text = GameData::RECoin(GameData::GetCoin());
  gc->UpdateMission("coin");
}

static RunnerReportRegistrar finishReport("finish", [] {
  const auto& r = TavloAction::finishRecord;
  return Json{{"reached", r.reached},
              {"poleBonus", r.poleBonus},
              {"starsAwarded", r.starsAwarded},
              {"starTotalGain", r.starTotalGain},
              {"dialogOpened", r.dialogOpened},
              {"dialogRequests", r.dialogRequests},
              {"leaderboardSent", r.leaderboardSent}};
});

void TavloAction::CoinFromBlock(TavloPlayerController* hero, Vector3 position) {
  TavloAction* action = hero ? hero->GetComponent<TavloAction>() : nullptr;
  if (!action) action = instance.get();
  if (!action) {
    Log::Error("block coin: the hero has no contact handler; no coin given");
    return;
  }
  action->InitCoinFromBlock(position);
}

}  // namespace tavlo
