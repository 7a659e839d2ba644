#pragma once
// What a sliding boosting snail does to a kind it runs into that is neither a general enemy nor
// another snail: the hit-count enemies (EnemyBase) implement it next to their base and die by it:
//   class EnemyBase : public ComponentOf<EnemyBase, HeroHitTarget>, public SnailShellTarget {
//     void KilledBySnailShell() override { Die(); }
//   };
// The snail finds it with its probe ahead (the live enemies' layer) while it slides. The flower
// ("flower_fly" in its name) implements it too: any touch of a snail's trigger kills it, in every
// state of the snail.
namespace tavlo {

class SnailShellTarget {
 public:
  virtual ~SnailShellTarget() = default;
  virtual void KilledBySnailShell() = 0;
};

}  // namespace tavlo
