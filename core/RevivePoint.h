#pragma once
// A place to restart the hero from after a revive or a replay.
namespace tavlo {

struct RevivePoint {
  float groundX = 0;  // the x used to order and search points
  float X = 0;
  float Y = 0;
  bool isHidden = false;  // inside the level's secret area

  RevivePoint() = default;
  RevivePoint(float groundX_, float x, float y, bool hidden) : groundX(groundX_), X(x), Y(y), isHidden(hidden) {}

  // Sorted lists run from the right end of the level to its start: larger groundX first, then larger X.
  int CompareTo(const RevivePoint& o) const {
    if (groundX != o.groundX) return groundX > o.groundX ? -1 : 1;
    if (X != o.X) return X > o.X ? -1 : 1;
    return 0;
  }
  bool operator<(const RevivePoint& o) const { return CompareTo(o) < 0; }
  // Strictly behind `probe`: further left on the ground line, or level with it and further left.
  bool IsBehind(const RevivePoint& probe) const {
    return groundX < probe.groundX || (groundX == probe.groundX && X < probe.X);
  }
};

}  // namespace tavlo
