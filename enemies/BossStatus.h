#pragma once
// What every boss shows to the runner's "boss" report section, whatever its family. A boss component
// derives from BossStatus beside its component base and joins the list when it wakes:
//   class BossRHINO : public ComponentOf<BossRHINO>, public BossStatus { ... };
//   void BossRHINO::Awake() { BossStatus::Join(this, this); }
// The section shows the first boss of the scene that joined and still exists (switched off included),
// or null when there is none.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tavlo {

class Component;

class BossStatus {
 public:
  struct View {
    std::string kind;   // the template name, e.g. "boss_scorpion"
    std::string state;  // the boss's own state name
    int hitsLeft = 0;
    bool hurtable = false;      // its own flag: false from a hit until the blink ends
    bool fightStarted = false;  // the hero has met it
    bool dead = false;
    float healthBar = 1;  // the HUD's boss bar fill, 0..1
  };

  virtual ~BossStatus() = default;
  virtual View BossView() const = 0;

  // Called from the boss component's Awake; templates are left out.
  static void Join(const Component* owner, const BossStatus* status);
  // The first joined boss that still exists, or none.
  static const BossStatus* Current();
  static void Reset();

 private:
  struct Entry {
    Ref<Component> owner;
    const BossStatus* status;
  };
  static inline std::vector<Entry> all_;
};

}  // namespace tavlo
